// 16-bit PCM WAV files.
#pragma once

#include <string>

#include "content/sound/signal.h"

namespace content::sound {

bool writeWave(const std::string& path, const Mono& samples);

} // namespace content::sound
