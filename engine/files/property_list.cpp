/*
 * Turns the bytes of an XML property list into a tree of values. The XML is first parsed whole, an
 * optional <plist> wrapper is stepped over, and then a single Reader walks the elements
 * recursively: read() picks the conversion by element name, and the dictionary and array readers
 * call it again for their children. Failure travels in the reader's error string and not in the
 * returned value, so the containers look at that string after each child and stop. A partly built
 * tree is dropped at the end, so a caller gets either the whole list or Null with a reason.
 */
#include "engine/files/property_list.h"

#include <charconv>
#include <climits>
#include <cstring>
#include <pugixml.hpp>
#include <string_view>

#include "engine/base/real_text.h"

namespace eng {
namespace {

// Deeper than any list we write; keeps the recursive reader's stack small.
constexpr int kMaxDepth = 128;

// The result is a view into the caller's text and must not outlive it. For " 42\n" the first kept
// character is at 1 and the last at 2, so the length is 2 - 1 + 1 = 2 and the view is "42".
std::string_view trimmed(std::string_view text) {
    const char* spaces = " \t\r\n";
    const auto first = text.find_first_not_of(spaces);
    // Blank or empty text has to leave here, because substr throws when it starts at npos.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(spaces) - first + 1);
}

// Input text quoted in an error message: short, and on one line.
std::string quoted(std::string_view text) {
    constexpr std::size_t kLongest = 40;
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size() && i < kLongest; ++i) {
        // Through a signed char the bytes of UTF-8 letters would be negative and pass for control
        // characters; unsigned, they are kept as they are.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        out += c < 0x20 || c == 0x7f ? '?' : static_cast<char>(c);
    }
    if (text.size() > kLongest) out += "...";
    return out + "\"";
}

std::string tag(std::string_view name) {
    return "<" + std::string(name.substr(0, 40)) + ">";
}

// The error is not reset between reads, so one reader serves one document.
class Reader {
public:
    std::string error;

    Value read(pugi::xml_node node, int depth) {
        // The root element is depth 0 and each level adds one, so depth 128 is still read and 129
        // is refused. Plain values count as a level too, since the test comes before the name is
        // looked at.
        if (depth > kMaxDepth) return fail("nesting deeper than " + std::to_string(kMaxDepth));
        const std::string_view name = node.name();
        if (name == "dict") return readDict(node, depth);
        if (name == "array") return readArray(node, depth);
        if (name == "true" || name == "false") {
            // checkEmpty has already set the error, so the Null returned here counts as a failure
            // and not as a value.
            if (!checkEmpty(node)) return {};
            return Value(name == "true");
        }
        // Unknown names are refused before the text is read, so that the message names the element
        // itself and not something found inside it.
        if (name != "string" && name != "integer" && name != "real" && name != "key")
            return fail("unknown element " + tag(name));
        std::string text;
        if (!readText(node, text)) return {};
        if (name == "string") return Value(std::move(text));
        if (name == "integer") return readInteger(text);
        if (name == "real") return readReal(text);
        // Only "key" is left at this point. readDict takes its own keys, so this one stands in an
        // array or at the root.
        return fail("<key> " + quoted(text) + " outside a <dict>");
    }

    // Keeps the first reason, which is the one nearest the cause, and returns Null so that callers
    // can fail and return in one statement.
    Value fail(std::string why) {
        if (error.empty()) error = std::move(why);
        return {};
    }

private:
    Value readDict(pugi::xml_node node, int depth) {
        ValueMap map;
        std::string key;
        // A flag is needed beside the key because an empty <key/> is a valid key and could not be
        // told from no key at all.
        bool haveKey = false;
        for (pugi::xml_node child : node.children()) {
            if (!isElement(child)) continue;
            if (std::string_view(child.name()) == "key") {
                if (haveKey) return fail("<key> " + quoted(key) + " has no value");
                if (!readText(child, key)) return {};
                haveKey = true;
                continue;
            }
            if (!haveKey) return fail(tag(child.name()) + " in a <dict> without a <key>");
            Value value = read(child, depth + 1);
            if (!error.empty()) return {};
            // When a key occurs twice the later value replaces the earlier one.
            map.insert_or_assign(std::move(key), std::move(value));
            key.clear();
            haveKey = false;
        }
        if (haveKey) return fail("<key> " + quoted(key) + " has no value");
        return Value(std::move(map));
    }

    Value readArray(pugi::xml_node node, int depth) {
        ValueVector items;
        for (pugi::xml_node child : node.children()) {
            if (!isElement(child)) continue;
            items.push_back(read(child, depth + 1));
            if (!error.empty()) return {};
        }
        return Value(std::move(items));
    }

    // from_chars takes neither leading spaces nor a plus sign, so both are removed first; a minus
    // sign it reads itself.
    Value readInteger(const std::string& text) {
        std::string_view digits = trimmed(text);
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        long long v = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
        // The end check refuses "12abc", where the conversion stops happily after 12. Numbers too
        // big for long long also fail here, while 3000000000 converts and is caught by the int
        // range test below.
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
            return fail("<integer> " + quoted(text) + " is not a whole number");
        if (v < INT_MIN || v > INT_MAX) return fail("<integer> " + quoted(text) + " is out of range");
        return Value(static_cast<int>(v));
    }

    Value readReal(const std::string& text) {
        std::string_view digits = trimmed(text);
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        double v = 0.0;
        if (!parseRealText(digits, v)) return fail("<real> " + quoted(text) + " is not a number");
        return Value(v);
    }

    // Text and CDATA pieces joined (a comment may split them); elements are not allowed.
    bool readText(pugi::xml_node node, std::string& text) {
        // The dictionary reader passes the same string for each key, so old text must go first. An
        // element without text succeeds and gives "".
        text.clear();
        for (pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                text += child.value();
            } else if (isElement(child)) {
                fail(tag(child.name()) + " inside " + tag(node.name()));
                return false;
            }
        }
        return true;
    }

    bool checkEmpty(pugi::xml_node node) {
        for (pugi::xml_node child : node.children()) {
            // Blank text is let through because the parse flags keep a lone run of spaces as a
            // text node, as in <true> </true>.
            if (isElement(child) || !trimmed(child.value()).empty()) {
                fail(tag(node.name()) + " must be empty");
                return false;
            }
        }
        return true;
    }

    static bool isElement(pugi::xml_node node) { return node.type() == pugi::node_element; }
};

pugi::xml_node firstElement(pugi::xml_node parent) {
    for (pugi::xml_node child : parent.children())
        if (child.type() == pugi::node_element) return child;
    return {};
}

} // namespace

// The parser works on its own copy of the buffer, and the strings are copied into the values, so
// the result depends on neither once this returns.
PropertyListResult parsePropertyList(const void* data, std::size_t size) {
    PropertyListResult result;
    pugi::xml_document document;
    // Whitespace-only strings keep their spaces.
    const pugi::xml_parse_result parsed =
        document.load_buffer(data, size, pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!parsed) {
        result.error = std::string(parsed.description()) + " at byte " + std::to_string(parsed.offset);
        return result;
    }
    pugi::xml_node top = firstElement(document);
    if (!top) {
        result.error = "no root element";
        return result;
    }
    // Just one wrapper is removed; a <plist> directly inside another reaches the reader and is
    // reported as an unknown element.
    if (std::strcmp(top.name(), "plist") == 0) {
        top = firstElement(top);
        if (!top) {
            result.error = "empty <plist>";
            return result;
        }
    }
    Reader reader;
    result.root = reader.read(top, 0);
    result.error = std::move(reader.error);
    // ok() looks at the error, so the error must be moved into the result before this test.
    if (!result.ok()) result.root = Value();
    return result;
}

} // namespace eng
