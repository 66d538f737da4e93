#pragma once
// What the browser program asks of its page: the window's size, the visitor's
// language, a seed in the address, and the save folder's copy in the browser's
// lasting storage.

#include <optional>
#include <string>

namespace host::web {

// Mounted by the page on the browser's lasting storage before the program starts.
inline constexpr const char* kSaveFolder = "/save";
// Where the page's content packages unpack.
inline constexpr const char* kResourceFolder = "/resources";

struct Screen {
    int windowWidth = 0, windowHeight = 0; // the page's window, CSS pixels
    // The device screen the game lays itself out for, in device pixels: the
    // window's shape held within the portrait shapes the art serves. The page
    // chose the art package for it, so both must be read from the page.
    int frameWidth = 0, frameHeight = 0;
};
Screen screen();

// Two lower-case letters from the browser's language, else "en".
std::string language();

// "seed=N" in the page address fixes the random generator, for tests and replays.
std::optional<long> seedFromAddress();

// Starts copying the save folder to the browser's lasting storage; the copy
// finishes after the call returns.
void persistSaveFolder();

} // namespace host::web
