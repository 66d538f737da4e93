// MP3 files through libmp3lame.
#pragma once

#include <string>

#include "content/sound/signal.h"

namespace content::sound {

bool writeMp3(const std::string& path, const Stereo& samples);

} // namespace content::sound
