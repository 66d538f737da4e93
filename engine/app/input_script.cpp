/*
 * Turns recorded touches and keys into text and back. load() checks and reads a file and hands its
 * text to parse(), which builds the script line by line and gives up on the first bad line; save()
 * writes what toText() produces. Both directions share the key table, while the kind words stand
 * once in kindName() and again in parse(), so a new kind has to be added in both.
 */
#include "engine/app/input_script.h"

#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/base/log.h"
#include "engine/base/short_quote.h"

namespace eng {
namespace {
struct KeyNameEntry {
    KeyCode key;
    const char* name;
};
// F1 and F12 have no entry, so scripts cannot name them.
constexpr KeyNameEntry kKeyNames[] = {{KeyCode::Back, "back"},   {KeyCode::Enter, "enter"}, {KeyCode::Space, "space"},
                                      {KeyCode::Left, "left"},   {KeyCode::Right, "right"}, {KeyCode::Up, "up"},
                                      {KeyCode::Down, "down"}};

// These words must match the ones parse() compares against, or written scripts would not read
// back.
const char* kindName(ScriptedInput::Kind kind) {
    switch (kind) {
    case ScriptedInput::Kind::Down: return "down";
    case ScriptedInput::Kind::Move: return "move";
    case ScriptedInput::Kind::Up: return "up";
    case ScriptedInput::Kind::Cancel: return "cancel";
    case ScriptedInput::Kind::Key: return "key";
    case ScriptedInput::Kind::End: return "end";
    }
    return "";
}
} // namespace

// A key outside the table gives "unknown", which keyFromName() does not accept.
const char* keyName(KeyCode key) {
    for (const auto& entry : kKeyNames) {
        if (entry.key == key) return entry.name;
    }
    return "unknown";
}

// The match is exact and case-sensitive: "back" is found, "Back" is not.
std::optional<KeyCode> keyFromName(const std::string& name) {
    for (const auto& entry : kKeyNames) {
        if (name == entry.name) return entry.key;
    }
    return std::nullopt;
}

// One bad line rejects the whole text, so a caller never gets half a script. Text with only blanks
// and comments gives an empty script, not null.
std::optional<InputScript> InputScript::parse(const std::string& text) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    unsigned long long lastFrame = 0;
    while (std::getline(lines, line)) {
        ++number;
        // The comment goes first, so "3 end # done" is read as "3 end " and a line with only a
        // comment counts as blank.
        const auto hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        ScriptedInput input;
        std::string frame;
        std::string kind;
        if (!(words >> frame)) continue; // blank
        // Digits only: a stream would read "-5" as a frame near 1.8e19.
        if (frame.size() > 1 && frame[0] == '-' && std::isdigit(static_cast<unsigned char>(frame[1]))) {
            log("SCRIPT: line %d: frames count from 0, got %s", number, shortQuote(frame).c_str());
            return std::nullopt;
        }
        // The whole word must be used up: "12x" stops at the x and is refused, and a number too
        // large for the type comes back as an error.
        const auto [end, error] = std::from_chars(frame.data(), frame.data() + frame.size(), input.frame);
        if (error != std::errc() || end != frame.data() + frame.size()) {
            log("SCRIPT: line %d: expected a frame number", number);
            return std::nullopt;
        }
        // Equal frames are fine, so several inputs can share one: 5, 5, 9 passes, but a 7 after
        // the 9 is refused.
        if (input.frame < lastFrame) {
            log("SCRIPT: line %d: frame %llu comes before frame %llu", number, input.frame, lastFrame);
            return std::nullopt;
        }
        lastFrame = input.frame;
        words >> kind;
        bool ok = true;
        if (kind == "down" || kind == "move" || kind == "up" || kind == "cancel") {
            input.kind = kind == "down"   ? ScriptedInput::Kind::Down
                         : kind == "move" ? ScriptedInput::Kind::Move
                         : kind == "up"   ? ScriptedInput::Kind::Up
                                          : ScriptedInput::Kind::Cancel;
            // A missing or non-numeric field fails the stream, which rejects the line.
            ok = static_cast<bool>(words >> input.pointer >> input.position.x >> input.position.y);
        } else if (kind == "key") {
            std::string name;
            // With no name after "key" the string stays empty, matches no entry and the line is
            // refused.
            words >> name;
            const auto key = keyFromName(name);
            ok = key.has_value();
            input.kind = ScriptedInput::Kind::Key;
            input.key = key.value_or(KeyCode::Unknown);
        } else if (kind == "end") {
            input.kind = ScriptedInput::Kind::End;
        } else {
            ok = false;
        }
        if (!ok) {
            log("SCRIPT: line %d: cannot read %s", number, shortQuote(line).c_str());
            return std::nullopt;
        }
        script._inputs.push_back(input);
    }
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& path) {
    std::error_code error;
    // Opening a folder as a stream can succeed on some platforms, so it is refused by type here. A
    // missing path passes this test and fails at the open below.
    if (std::filesystem::exists(path, error) && !std::filesystem::is_regular_file(path, error)) {
        log("SCRIPT: %s is not a file", path.c_str());
        return std::nullopt;
    }
    std::ifstream file(path);
    std::stringstream text;
    // An empty file sets the fail bit on text, not on file, so it still loads, as an empty script.
    if (file) text << file.rdbuf();
    if (!file || file.bad()) {
        log("SCRIPT: cannot read %s", path.c_str());
        return std::nullopt;
    }
    return parse(text.str());
}

std::string InputScript::toText() const {
    std::ostringstream out;
    // parse() strips this heading as a comment.
    out << "# frame kind pointer x y (world units, y up)\n";
    for (const ScriptedInput& input : _inputs) {
        out << input.frame << ' ' << kindName(input.kind);
        if (input.kind == ScriptedInput::Kind::Key) {
            // Fields follow the order parse() reads them in; an end line has none beyond frame and
            // kind.
            out << ' ' << keyName(input.key);
        } else if (input.kind != ScriptedInput::Kind::End) {
            out << ' ' << input.pointer << ' ' << input.position.x << ' ' << input.position.y;
        }
        out << '\n';
    }
    return out.str();
}

bool InputScript::save(const std::string& path) const {
    std::ofstream file(path);
    file << toText();
    // A failed open leaves the stream in a failed state, so the write does nothing and this
    // returns false.
    return static_cast<bool>(file);
}

} // namespace eng
