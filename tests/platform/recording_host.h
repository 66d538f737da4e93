/*
 * Installs a table of recording functions for the lifetime of one object, so a test can check
 * which host methods were called and with what. Each function appends a HostCall to a list it
 * shares with the object, and the destructor takes the table away again. The table is global to
 * the activity, so only one such object should exist at a time.
 */
#pragma once
// A host activity class for tests: every method the bridge may call, each
// recording its name, signature and arguments.

#include <memory>
#include <string>
#include <vector>

#include "host/activity.h"

namespace testing_support {

struct HostCall {
    std::string name;
    std::string signature;
    host::Arguments arguments;
    // Lets a test compare whole calls, or lists of them, with a single ==.
    bool operator==(const HostCall&) const = default;
};

class RecordingHost {
public:
    // The methods of the phone's activity class, by name and signature.
    static constexpr std::pair<const char*, const char*> kMethods[] = {
        {"gameServicesSignIn", "()V"},
        {"rateApp", "()V"},
        {"showLeaderboards", "()V"},
        {"updateTopScoreLeaderboard", "(Ljava/lang/String;I)V"},
        {"showAd", "()V"},
        {"hideAd", "()V"},
        {"showLargeAd", "()V"},
        {"loadLargeAd", "()V"},
        {"shareActivity", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {"shareFacebook", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {"shareTwitter", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {"inviteFriendGooglePlus", "()V"},
    };

    RecordingHost() : _calls(std::make_shared<std::vector<HostCall>>()) {
        auto table = std::make_shared<host::MethodTable>();
        for (const auto& [name, signature] : kMethods) {
            // Each function holds its own share of the list and copies of both strings, not a
            // pointer to this object, so a table that someone still keeps can be called after the
            // host is gone.
            table->define(name, signature,
                          [calls = _calls, n = std::string(name),
                           s = std::string(signature)](const host::Arguments& arguments) {
                              calls->push_back({n, s, arguments});
                          });
        }
        host::Activity::setMethods(table);
    }
    ~RecordingHost() { host::Activity::setMethods(nullptr); }
    // A copy's destructor would uninstall the table while the first host still needs it.
    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;

    const std::vector<HostCall>& calls() const { return *_calls; }
    void clear() { _calls->clear(); }

private:
    std::shared_ptr<std::vector<HostCall>> _calls;
};

} // namespace testing_support
