// The background music: a cheerful tune that loops seamlessly.
#pragma once

#include "content/sound/signal.h"

namespace content::sound {

// Rendered circularly, so notes ringing past the end continue at the start.
Stereo makeMusic();

} // namespace content::sound
