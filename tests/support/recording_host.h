/*
 * Installs a method table whose handlers only write down their calls, so a test can check what the
 * program asked of its host. The table is set on platform::Activity for the whole process and
 * removed by the destructor, so two recorders should not overlap.
 */
#pragma once
// A host activity for tests: every method of the host's table (host_methods.h),
// each recording its name, signature and arguments, in order.

#include <memory>
#include <string>
#include <vector>

#include "platform/activity.h"
#include "platform/host_methods.h"

namespace testing_support {

struct HostCall {
    std::string name;
    std::string signature;
    platform::Arguments arguments;
    // Memberwise equality lets a test compare a whole call, arguments included, with an expected
    // one.
    bool operator==(const HostCall&) const = default;
};

class RecordingHost {
public:
    RecordingHost() : _calls(std::make_shared<std::vector<HostCall>>()) {
        auto table = std::make_shared<platform::MethodTable>();
        for (const platform::HostMethod& method : platform::kHostMethods) {
            // Each handler holds its own share of the list and copies of the strings, not this, so
            // it stays valid even if the table outlives the recorder.
            table->define(method,
                          [calls = _calls, name = std::string(method.name),
                           signature = std::string(method.signature)](const platform::Arguments& arguments) {
                              calls->push_back({name, signature, arguments});
                          });
        }
        platform::Activity::setMethods(table);
    }
    ~RecordingHost() { platform::Activity::setMethods(nullptr); }
    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;

    const std::vector<HostCall>& calls() const { return *_calls; }
    void clear() { _calls->clear(); }

    int count(const std::string& name) const {
        int n = 0;
        // Matches by name alone, so calls that differ only in signature are counted together.
        for (const HostCall& call : *_calls)
            n += call.name == name;
        return n;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const HostCall& call : *_calls)
            out.push_back(call.name);
        return out;
    }

private:
    std::shared_ptr<std::vector<HostCall>> _calls;
};

} // namespace testing_support
