// The game's sound effects, each a short mono recipe.
#pragma once

#include <string>
#include <vector>

#include "content/sound/signal.h"

namespace content::sound {

struct Effect {
    std::string file; // relative to the resource root
    Mono samples;
};

// Every effect, normalised and with faded ends.
std::vector<Effect> makeEffects();

} // namespace content::sound
