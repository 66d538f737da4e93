// Bakes every sound file into the resource root given as the only argument.
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/sound/effects.h"
#include "content/sound/mp3_file.h"
#include "content/sound/music.h"
#include "content/sound/wave_file.h"

// Exits with 2 when the argument count is wrong and with 1 at the first file that cannot be
// written; files written before that stay on disk.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s RESOURCE_ROOT\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    // Creates missing parent folders too and accepts a folder that already exists, so baking again
    // into the same root works. writeMp3 opens its file without creating folders.
    std::filesystem::create_directories(root / "sounds");
    for (const content::sound::Effect& effect : content::sound::makeEffects()) {
        if (!content::sound::writeWave((root / effect.file).string(), effect.samples)) {
            std::fprintf(stderr, "bake_sounds: cannot write %s\n", effect.file.c_str());
            return 1;
        }
    }
    if (!content::sound::writeMp3((root / "sounds/background.mp3").string(), content::sound::makeMusic())) {
        std::fprintf(stderr, "bake_sounds: cannot write sounds/background.mp3\n");
        return 1;
    }
    return 0;
}
