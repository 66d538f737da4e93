/*
 * Holds the one installed method table and routes calls into it by exact name and signature. A
 * call checks its arguments against the signature, takes its own share of the table, looks the
 * method up, logs it and runs it.
 */
#include "platform/activity.h"

#include <cassert>

#include "engine/base/log.h"

namespace platform {
namespace {
// A function-local static is built on first use, so installing a table does not depend on
// initialisation order between source files.
std::shared_ptr<MethodTable>& installed() {
    static std::shared_ptr<MethodTable> methods;
    return methods;
}

constexpr const char* kStringType = "Ljava/lang/String;";
} // namespace

void MethodTable::define(const std::string& name, const std::string& signature, StaticMethod method) {
    _methods[{name, signature}] = std::move(method);
}

const StaticMethod* MethodTable::find(const std::string& name, const std::string& signature) const {
    const auto it = _methods.find({name, signature});
    return it == _methods.end() ? nullptr : &it->second;
}

// Walks the type codes and the arguments together. For "(Ljava/lang/String;I)V" with a string and
// an int, the position moves from 1 to 19 to 20, where the closing parenthesis ends the loop with
// both arguments used.
bool matchesSignature(const std::string& signature, const Arguments& arguments) {
    if (signature.empty() || signature[0] != '(') return false;
    std::size_t at = 1;
    std::size_t index = 0;
    const std::string stringType = kStringType;
    while (at < signature.size() && signature[at] != ')') {
        if (index >= arguments.size()) return false;
        if (signature[at] == 'I') {
            if (!std::holds_alternative<int>(arguments[index])) return false;
            at += 1;
        } else if (signature.compare(at, stringType.size(), stringType) == 0) {
            if (!std::holds_alternative<std::string>(arguments[index])) return false;
            at += stringType.size();
        } else {
            return false;
        }
        ++index;
    }
    // Fails when the parenthesis never came or arguments are left over; the result type after it
    // is not examined.
    return at < signature.size() && index == arguments.size();
}

void Activity::setMethods(std::shared_ptr<MethodTable> methods) {
    installed() = std::move(methods);
}

bool Activity::callStaticMethod(const std::string& name, const std::string& signature,
                                const Arguments& arguments) {
    assert(matchesSignature(signature, arguments) && "arguments do not fit the method's signature");
    // Held for the call, so a method may replace the table without pulling it away.
    const std::shared_ptr<MethodTable> methods = installed();
    const StaticMethod* method = methods ? methods->find(name, signature) : nullptr;
    if (!method) return false;
    eng::log("HOST: %s %s", name.c_str(), signature.c_str());
    (*method)(arguments);
    return true;
}

} // namespace platform
