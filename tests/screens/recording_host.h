/*
 * Puts a table of static host methods in place whose handlers append each call's name and
 * arguments to one list, which a test then counts or reads in order. The object must exist before
 * the code under test makes its calls, and its destructor takes the table out again.
 */
#pragma once
// A host activity that records every static method the game calls, in order.

#include <memory>
#include <string>
#include <vector>

#include "host/activity.h"

namespace screen_tests {

class RecordingHost {
public:
    static constexpr const char* kMethods[][2] = {
        {"gameServicesSignIn", "()V"},  {"rateApp", "()V"},     {"showLeaderboards", "()V"},
        {"updateTopScoreLeaderboard", "(Ljava/lang/String;I)V"}, {"showAd", "()V"},
        {"hideAd", "()V"},              {"showLargeAd", "()V"}, {"loadLargeAd", "()V"},
        {"shareActivity", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {"shareFacebook", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {"shareTwitter", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {"inviteFriendGooglePlus", "()V"}};

    struct Call {
        std::string name;
        host::Arguments arguments;
    };

    RecordingHost() {
        auto table = std::make_shared<host::MethodTable>();
        for (const auto& method : kMethods) {
            const std::string name = method[0];
            // The handler holds a plain pointer to this object, so the table must not stay in
            // place after it is gone. The destructor and the deleted copies both serve this.
            table->define(name, method[1], [this, name](const host::Arguments& args) { calls.push_back({name, args}); });
        }
        host::Activity::setMethods(table);
    }
    ~RecordingHost() { host::Activity::setMethods(nullptr); }
    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;

    int count(const std::string& name) const {
        int n = 0;
        // A match adds 1 and any other name 0, so a method that was never called counts 0.
        for (const Call& call : calls) n += call.name == name;
        return n;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Call& call : calls) out.push_back(call.name);
        return out;
    }

    std::vector<Call> calls;
};

} // namespace screen_tests
