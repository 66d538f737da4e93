/*
 * Implements a tagged union whose strings, vectors and maps live on the heap and belong to exactly
 * one Value. The type tag decides which union member is valid, so tag and union are always changed
 * together. Copying duplicates the whole tree through copyFrom(), while moving passes the pointer
 * on and leaves the source Null. The as...() readers switch on the tag and fall back to a neutral
 * result, parsing strings with the helpers at the top.
 */
#include "engine/base/value.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/base/real_text.h"

// Scalars convert among themselves: numbers to text and back (a string reads as a
// number only when all of it is one), booleans as 0/1 and "true"/"false".
// Vectors and maps convert to nothing but themselves.

namespace eng {
namespace {

std::string_view trimmed(std::string_view text) {
    const char* spaces = " \t\r\n";
    const auto first = text.find_first_not_of(spaces);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(spaces) - first + 1);
}

bool parseInteger(std::string_view text, long long& out) {
    text = trimmed(text);
    // from_chars does not accept a leading plus sign, so one is dropped here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Requires the whole text to be used: "12" passes, while "12.5" stops at the point and fails,
    // which lets asInt() try it as a real.
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

bool parseReal(std::string_view text, double& out) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    return parseRealText(text, out);
}

int clampToInt(long long v) {
    // Saturates instead of wrapping: 3000000000 becomes 2147483647.
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// Truncates toward zero; out-of-range values saturate and NaN reads as 0.
int doubleToInt(double d) {
    if (std::isnan(d)) return 0;
    // The bounds are tested before the cast because casting an out-of-range double to int is
    // undefined.
    if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(d);
}

const ValueVector& emptyVector() {
    // asValueVector() returns a reference, so the fallback has to outlive the call; one shared
    // empty vector does.
    static const ValueVector empty;
    return empty;
}

const ValueMap& emptyMap() {
    static const ValueMap empty;
    return empty;
}

} // namespace

Value::Value(bool v) : _type(Type::Bool) {
    _u.b = v;
}
Value::Value(int v) : _type(Type::Integer) {
    _u.i = v;
}
Value::Value(double v) : _type(Type::Float) {
    _u.d = v;
}
// Without this overload a string literal would pick the bool constructor, as pointer-to-bool
// outranks a conversion to std::string. Null is stored as an empty string.
Value::Value(const char* v) : _type(Type::String) {
    _u.s = new std::string(v ? v : "");
}
Value::Value(std::string v) : _type(Type::String) {
    _u.s = new std::string(std::move(v));
}
Value::Value(ValueVector v) : _type(Type::Vector) {
    _u.v = new ValueVector(std::move(v));
}
Value::Value(ValueMap v) : _type(Type::Map) {
    _u.m = new ValueMap(std::move(v));
}

Value::Value(const Value& other) {
    copyFrom(other);
}

// Takes over the pointer and then makes the source Null, so only one of the two deletes it.
Value::Value(Value&& other) noexcept : _type(other._type), _u(other._u) {
    other._type = Type::Null;
    other._u = {};
}

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // Copy first: `other` may live inside this value's own vector or map.
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        // Detach first, for the same reason.
        const Type type = other._type;
        const auto u = other._u;
        other._type = Type::Null;
        other._u = {};
        // This may destroy `other` itself, along with the container that holds it. From here on
        // only the saved type and union are used.
        clear();
        _type = type;
        _u = u;
    }
    return *this;
}

Value::~Value() {
    clear();
}

// Deleting a vector or map destroys the Values inside it, so the whole tree below goes too. Ends
// as Null, which makes a second call harmless.
void Value::clear() {
    switch (_type) {
    case Type::String:
        delete _u.s;
        break;
    case Type::Vector:
        delete _u.v;
        break;
    case Type::Map:
        delete _u.m;
        break;
    case Type::Null:
    case Type::Bool:
    case Type::Integer:
    case Type::Float:
        break;
    }
    _type = Type::Null;
    _u = {};
}

// Overwrites the union without freeing it, so the target must not own anything yet; the copy
// constructor is the only caller.
void Value::copyFrom(const Value& other) {
    _type = other._type;
    switch (other._type) {
    case Type::String:
        _u.s = new std::string(*other._u.s);
        break;
    case Type::Vector:
        _u.v = new ValueVector(*other._u.v);
        break;
    case Type::Map:
        _u.m = new ValueMap(*other._u.m);
        break;
    case Type::Null:
    case Type::Bool:
    case Type::Integer:
    case Type::Float:
        // Scalars hold no pointer, so copying the union is enough.
        _u = other._u;
        break;
    }
}

bool Value::asBool() const {
    switch (_type) {
    case Type::Bool:
        return _u.b;
    case Type::Integer:
        return _u.i != 0;
    case Type::Float:
        return _u.d != 0.0;
    case Type::String: {
        // Surrounding blanks are ignored, but the words must be lower case. Other text is true
        // only as a nonzero number: "0.5" is true, "0" and "yes" are false.
        const std::string_view text = trimmed(*_u.s);
        if (text == "true") return true;
        if (text == "false") return false;
        double d = 0.0;
        return parseReal(text, d) && d != 0.0;
    }
    case Type::Null:
    case Type::Vector:
    case Type::Map:
        break;
    }
    return false;
}

int Value::asInt() const {
    switch (_type) {
    case Type::Bool:
        return _u.b ? 1 : 0;
    case Type::Integer:
        return _u.i;
    case Type::Float:
        return doubleToInt(_u.d);
    case Type::String: {
        long long i = 0;
        // Integers are tried first to avoid a detour through double. "2.9" fails here, parses as a
        // real and truncates to 2; an integer too long for long long also falls through and
        // saturates.
        if (parseInteger(*_u.s, i)) return clampToInt(i);
        double d = 0.0;
        if (parseReal(*_u.s, d)) return doubleToInt(d);
        // "true" reads as 1 to match how a Bool converts; any other text that is not a number
        // gives 0.
        return trimmed(*_u.s) == "true" ? 1 : 0;
    }
    case Type::Null:
    case Type::Vector:
    case Type::Map:
        break;
    }
    return 0;
}

double Value::asDouble() const {
    switch (_type) {
    case Type::Bool:
        return _u.b ? 1.0 : 0.0;
    case Type::Integer:
        return _u.i;
    case Type::Float:
        return _u.d;
    case Type::String: {
        double d = 0.0;
        if (parseReal(*_u.s, d)) return d;
        return trimmed(*_u.s) == "true" ? 1.0 : 0.0;
    }
    case Type::Null:
    case Type::Vector:
    case Type::Map:
        break;
    }
    return 0.0;
}

std::string Value::asString() const {
    switch (_type) {
    case Type::Bool:
        return _u.b ? "true" : "false";
    case Type::Integer:
        return std::to_string(_u.i);
    case Type::Float:
        // A whole number loses its fraction in the text: 2.0 becomes "2", which looks the same as
        // an Integer.
        return realToText(_u.d);
    case Type::String:
        return *_u.s;
    case Type::Null:
    case Type::Vector:
    case Type::Map:
        break;
    }
    return {};
}

const ValueVector& Value::asValueVector() const {
    // The reference points into this value, so it is good only until the value is reassigned or
    // destroyed.
    return _type == Type::Vector ? *_u.v : emptyVector();
}

const ValueMap& Value::asValueMap() const {
    return _type == Type::Map ? *_u.m : emptyMap();
}

} // namespace eng
