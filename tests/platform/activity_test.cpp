/*
 * Checks how a host call finds its method and runs it. The arguments must fit the signature text
 * in kind, number and order, and the installed table must hold the name with that same signature.
 * The table is shared by the whole process through setMethods, so a test that installs one also
 * takes it away again.
 */
#include "platform/activity.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/fresh_state.h"

namespace {
using platform::Arguments;

struct SignatureCase {
    const char* signature;
    Arguments arguments;
    bool matches;
};

TEST(HostActivity, SignaturesListTheArgumentKindsInOrder) {
    const std::string text = "t";
    const SignatureCase cases[] = {
        {"()V", {}, true},
        {"()V", {1}, false},
        {"(I)V", {1}, true},
        {"(I)V", {text}, false},
        {"(Ljava/lang/String;I)V", {text, 3}, true},
        {"(Ljava/lang/String;I)V", {3, text}, false},
        {"(Ljava/lang/String;I)V", {text}, false},
        {"(Ljava/lang/String;Ljava/lang/String;)V", {text, text}, true},
        {"(Ljava/lang/String;Ljava/lang/String;)V", {text, text, text}, false},
        {"(Ljava/lang/Object;)V", {text}, false},
        {"(Ljava/lang/String;", {text}, false},
        {"", {}, false},
    };
    for (const SignatureCase& c : cases) {
        EXPECT_EQ(platform::matchesSignature(c.signature, c.arguments), c.matches) << c.signature;
    }
}

TEST(HostActivity, CallsFindTheirMethodByNameAndSignatureAndAreLogged) {
    testing_support::FreshState state("host_activity");
    auto table = std::make_shared<platform::MethodTable>();
    Arguments received;
    table->define("updateTopScoreLeaderboard", "(Ljava/lang/String;I)V",
                  [&received](const Arguments& arguments) { received = arguments; });
    platform::Activity::setMethods(table);

    EXPECT_TRUE(platform::Activity::callStaticMethod("updateTopScoreLeaderboard", "(Ljava/lang/String;I)V",
                                                     {std::string("id"), 9}));
    EXPECT_EQ(received, (Arguments{std::string("id"), 9}));
    EXPECT_TRUE(state.logged("HOST: updateTopScoreLeaderboard (Ljava/lang/String;I)V"));

    state.log.clear();
    // The argument 9 fits (I)V, but the table holds this name under another signature, so the call
    // fails. Neither failed call may leave a log line.
    EXPECT_FALSE(platform::Activity::callStaticMethod("updateTopScoreLeaderboard", "(I)V", {9}));
    EXPECT_FALSE(platform::Activity::callStaticMethod("rateApp", "()V"));
    EXPECT_TRUE(state.log.empty());
    platform::Activity::setMethods(nullptr);
    EXPECT_FALSE(platform::Activity::callStaticMethod("updateTopScoreLeaderboard", "(Ljava/lang/String;I)V",
                                                      {std::string("id"), 9}));
}

TEST(HostActivity, AMethodMayReplaceTheTableWhileItRuns) {
    testing_support::FreshState state("host_activity_replace");
    int calls = 0;
    auto table = std::make_shared<platform::MethodTable>();
    table->define("rateApp", "()V", [&calls](const Arguments&) {
        platform::Activity::setMethods(nullptr);
        ++calls; // the closure is still alive: the call holds the table
    });
    platform::Activity::setMethods(table);
    // Gives up the test's own reference, which leaves the table to the activity. Clearing it from
    // inside the method would then destroy the running closure, and its captured reference with
    // it, if the call held no reference of its own.
    table.reset();
    EXPECT_TRUE(platform::Activity::callStaticMethod("rateApp", "()V"));
    EXPECT_EQ(calls, 1);
    // The replacement takes effect from the next call on.
    EXPECT_FALSE(platform::Activity::callStaticMethod("rateApp", "()V"));
}

} // namespace
