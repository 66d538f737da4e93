#pragma once
// Recorded input: touches and keys with the frame they happened in, as a small
// text format that people can read and write.
//
//   # comment
//   <frame> down <pointer> <x> <y>     a finger (or the mouse) touches, world units
//   <frame> move <pointer> <x> <y>
//   <frame> up <pointer> <x> <y>
//   <frame> cancel <pointer> <x> <y>
//   <frame> key <name>                 back, enter, space, left, right, up, down
//   <frame> end                        the program ends after this frame
//
// Frames count from 0, the first frame the application draws; lines must not go
// back in frame order. Positions are world (design) units, y up, so a script
// plays the same on any window size.

#include <optional>
#include <string>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/base/geometry.h"

namespace eng {

struct ScriptedInput {
    unsigned long long frame = 0;
    enum class Kind { Down, Move, Up, Cancel, Key, End } kind = Kind::Down;
    int pointer = 0;
    Vec2 position;
    KeyCode key = KeyCode::Unknown;
};

class InputScript {
public:
    // Null (and a log line naming the line, quoting at most a short prefix of it) when the
    // text is not a valid script.
    static std::optional<InputScript> parse(const std::string& text);
    // Null (and a log line) for a missing file, a folder or anything else not a plain file.
    static std::optional<InputScript> load(const std::string& path);
    std::string toText() const;
    bool save(const std::string& path) const;

    void add(const ScriptedInput& input) { _inputs.push_back(input); }
    const std::vector<ScriptedInput>& inputs() const { return _inputs; }

private:
    std::vector<ScriptedInput> _inputs;
};

const char* keyName(KeyCode key);
std::optional<KeyCode> keyFromName(const std::string& name);

} // namespace eng
