/*
 * Encodes a float stereo buffer as a 128 kbit/s joint-stereo MP3 in memory, then writes it to disk
 * in one go; a setup or encoding failure returns false before the output file is opened.
 */
#include "content/sound/mp3_file.h"

#include <lame/lame.h>

#include <fstream>
#include <memory>
#include <vector>

namespace content::sound {

bool writeMp3(const std::string& path, const Stereo& samples) {
    std::unique_ptr<lame_global_flags, decltype(&lame_close)> lame(lame_init(), &lame_close);
    if (!lame) return false;
    lame_set_in_samplerate(lame.get(), sampleRate);
    lame_set_out_samplerate(lame.get(), sampleRate);
    lame_set_num_channels(lame.get(), 2);
    lame_set_mode(lame.get(), JOINT_STEREO);
    lame_set_brate(lame.get(), 128);
    lame_set_quality(lame.get(), 5);
    lame_set_bWriteVbrTag(lame.get(), 0);
    if (lame_init_params(lame.get()) < 0) return false;

    // Taken from the left channel alone, so the right one must hold at least as many samples.
    const auto count = static_cast<int>(samples.left.size());
    // LAME's worst case is 1.25 bytes per sample plus 7200; the extra 16384 leaves room for the
    // flush, which appends after the encoded bytes.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(count) * 5 / 4 + 7200 + 16384);
    const int written = lame_encode_buffer_ieee_float(lame.get(), samples.left.data(), samples.right.data(),
                                                      count, bytes.data(), static_cast<int>(bytes.size()));
    if (written < 0) return false;
    const int flushed =
        lame_encode_flush(lame.get(), bytes.data() + written, static_cast<int>(bytes.size()) - written);
    if (flushed < 0) return false;

    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), written + flushed);
    return static_cast<bool>(out);
}

} // namespace content::sound
