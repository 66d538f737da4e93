#pragma once
// The host activity class as the game sees it: static methods found by name and
// signature at each call (the names and signatures are in host_methods.h). The
// program installs its platform's table at start-up; a test installs its own to
// record the calls, or none at all, in which case every call finds nothing and
// does nothing.
//
// Signatures use the host's type codes: "I" an int, "Ljava/lang/String;" a string,
// "V" after the closing parenthesis no result.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/host_methods.h"

namespace platform {

using Argument = std::variant<int, std::string>;
using Arguments = std::vector<Argument>;
using StaticMethod = std::function<void(const Arguments&)>;

class MethodTable {
public:
    // Replaces a method of the same name and signature.
    void define(const std::string& name, const std::string& signature, StaticMethod method);
    void define(const HostMethod& method, StaticMethod body) {
        define(method.name, method.signature, std::move(body));
    }
    // Null when the class has no such method.
    const StaticMethod* find(const std::string& name, const std::string& signature) const;

private:
    std::map<std::pair<std::string, std::string>, StaticMethod> _methods;
};

// True when the arguments' kinds are those the signature lists, in order.
bool matchesSignature(const std::string& signature, const Arguments& arguments);

class Activity {
public:
    // The class whose methods the game reaches; null removes every method.
    static void setMethods(std::shared_ptr<MethodTable> methods);
    // Looks the method up now; when found, logs the call ("HOST: name signature")
    // and runs it. False when there is no such method.
    static bool callStaticMethod(const std::string& name, const std::string& signature,
                                 const Arguments& arguments = {});
    static bool call(const HostMethod& method, const Arguments& arguments = {}) {
        return callStaticMethod(method.name, method.signature, arguments);
    }
};

} // namespace platform
