#pragma once
// A sound file for tests that play one: mono 16-bit PCM at 22,050 Hz.

#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <string>

namespace testing_support {

// A 440 Hz tone of `amplitude` (0: silence) lasting `seconds`, as a WAV file at `path`.
inline void writeWavTone(const std::string& path, float seconds, double amplitude = 8000.0) {
    constexpr std::uint32_t kRate = 22050;
    const auto samples = static_cast<std::uint32_t>(seconds * kRate);
    std::string wav;
    const auto put = [&wav](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            wav += static_cast<char>((value >> (8 * i)) & 0xff);
    };
    wav += "RIFF";
    put(36 + samples * 2, 4);
    wav += "WAVEfmt ";
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(kRate, 4);
    put(kRate * 2, 4);
    put(2, 2);
    put(16, 2);
    wav += "data";
    put(samples * 2, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        const double s = std::sin(2.0 * std::numbers::pi * 440.0 * i / kRate) * amplitude;
        put(static_cast<std::uint32_t>(static_cast<std::int16_t>(s)) & 0xffff, 2);
    }
    std::ofstream(path, std::ios::binary) << wav;
}

} // namespace testing_support
