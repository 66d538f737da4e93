// A host activity made of a platform's services, and the null services the game
// talks to before a program installs its own.
#include "platform/host_activity.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ad_service.h"
#include "platform/ad_service_listener.h"
#include "platform/social_service.h"

namespace {
using namespace platform::host_methods;
using platform::Activity;
using platform::HostMethod;

// Every service of a host, writing down what it was asked, one line a request.
struct Services : platform::Leaderboard, platform::Sharing, platform::DisplayAds {
    // The pieces are joined with single blanks, so submitScore("b", 42) is written down as "score
    // b 42".
    void submitScore(const std::string& board, int score) override {
        heard.push_back("score " + board + " " + std::to_string(score));
    }
    void show() override { heard.push_back("board"); }
    // The channel opens the line. An empty picture still leaves the blank before it, which is why
    // the expected Twitter lines end in a space.
    void share(const std::string& channel, const std::string& text, const std::string& picture) override {
        heard.push_back(channel + " " + text + " " + picture);
    }
    void showBanner() override { heard.push_back("banner on"); }
    void hideBanner() override { heard.push_back("banner off"); }
    void loadFullScreen() override { heard.push_back("full load"); }
    void showFullScreen() override { heard.push_back("full show"); }
    std::vector<std::string> heard;
};

class HostActivityTest : public testing::Test {
protected:
    // Builds a table from just the chosen parts and makes it the current one. The chosen parts all
    // point to the one services object, so their requests land in a single list in the order they
    // came.
    void install(bool leaderboard, bool sharing, bool ads) {
        platform::HostServices parts;
        if (leaderboard) parts.leaderboard = services;
        if (sharing) parts.sharing = services;
        if (ads) parts.ads = services;
        Activity::setMethods(platform::hostActivityMethods(parts));
    }
    // The table is set through a static function and would outlive the test, so it is taken back
    // here. Otherwise the next test would start with this one's methods, and the services would
    // stay alive.
    void TearDown() override { Activity::setMethods(nullptr); }

    // Shared because the installed table becomes a second owner. The fixture is built anew for
    // each test, so heard starts empty.
    std::shared_ptr<Services> services = std::make_shared<Services>();
};

struct RequestCase {
    HostMethod method;
    platform::Arguments arguments;
    const char* heard; // nullptr: nothing behind the method
};

TEST_F(HostActivityTest, EveryMethodOfTheTableReachesItsService) {
    install(true, true, true);
    const std::string text = "hi", picture = "/p.png";
    const RequestCase cases[] = {
        {kShowLeaderboards, {}, "board"},
        {kUpdateTopScoreLeaderboard, {std::string("b"), 42}, "score b 42"},
        {kShowAd, {}, "banner on"},
        {kHideAd, {}, "banner off"},
        {kLoadLargeAd, {}, "full load"},
        {kShowLargeAd, {}, "full show"},
        {kShareActivity, {text, picture}, "shareActivity hi /p.png"},
        {kShareFacebook, {text, picture}, "shareFacebook hi /p.png"},
        {kShareTwitter, {text, std::string()}, "shareTwitter hi "},
        {kGameServicesSignIn, {}, nullptr},
        {kRateApp, {}, nullptr},
        {kInviteFriendGooglePlus, {}, nullptr},
    };
    // Stops the test before the loop when the counts differ, so a method added to the table has to
    // get a case here as well.
    ASSERT_EQ(std::size(cases), std::size(platform::kHostMethods)) << "a method of the table has no case";
    for (const RequestCase& c : cases) {
        // Cleared for each case, so the comparison below sees one request and not the earlier
        // ones.
        services->heard.clear();
        EXPECT_TRUE(Activity::call(c.method, c.arguments)) << c.method.name;
        // A method with nothing behind it must still be accepted: the call returns true and the
        // list stays empty.
        EXPECT_EQ(services->heard, c.heard ? std::vector<std::string>{c.heard} : std::vector<std::string>{})
            << c.method.name;
    }
}

TEST_F(HostActivityTest, AMissingServiceLeavesItsMethodsOut) {
    // With sharing alone, the leaderboard and ad methods are absent and their calls return false.
    // kRateApp has no service behind it, so it stays callable.
    install(false, true, false);
    EXPECT_FALSE(Activity::call(kShowLeaderboards));
    EXPECT_FALSE(Activity::call(kUpdateTopScoreLeaderboard, {std::string(), 1}));
    EXPECT_FALSE(Activity::call(kShowAd));
    EXPECT_FALSE(Activity::call(kLoadLargeAd));
    EXPECT_TRUE(Activity::call(kShareTwitter, {std::string("t"), std::string()}));
    EXPECT_TRUE(Activity::call(kRateApp));
    // The single line also shows that neither the refused calls nor kRateApp reached the services.
    EXPECT_EQ(services->heard, std::vector<std::string>{"shareTwitter t "});
}

TEST_F(HostActivityTest, TheTableKeepsItsServicesAlive) {
    install(true, false, false);
    const std::weak_ptr<Services> watched = services;
    // Gives up the fixture's own pointer. The parts in install() were local and are gone, so the
    // table is the owner that remains.
    services.reset();
    ASSERT_FALSE(watched.expired());
    EXPECT_TRUE(Activity::call(kShowLeaderboards));
    EXPECT_EQ(watched.lock()->heard, std::vector<std::string>{"board"});
    // The pointer locked above ended with its statement, so dropping the table must destroy the
    // services at once.
    Activity::setMethods(nullptr);
    EXPECT_TRUE(watched.expired());
}

struct CountingListener : platform::AdServiceListener {
    bool onChartboostShouldDisplay(const std::string&) override {
        ++heard;
        return true;
    }
    void onChartboostDisplay(const std::string&) override { ++heard; }
    int heard = 0;
};

class ShowingService : public platform::AdService {
public:
    void showRewardedVideo(const std::string& location) override { shown.push_back(location); }
    std::vector<std::string> shown;
};

TEST(NullServices, StandInUntilAServiceIsInstalledAndAfterItIsTakenBack) {
    platform::AdService* null = platform::AdService::current();
    ASSERT_NE(null, nullptr);
    CountingListener listener;
    // The null service keeps the listener it is given but does not call it, so the count stays 0
    // after a video is asked for.
    null->setListener(&listener);
    null->showRewardedVideo("Level Complete");
    EXPECT_EQ(null->getListener(), &listener) << "a menu clears only its own registration";
    EXPECT_EQ(listener.heard, 0);
    // The listener is a local of this test, while the null service stays in place after it, so the
    // registration is removed.
    null->setListener(nullptr);

    ShowingService installed;
    // Installed by raw pointer to a local object, so it has to be taken back before the test ends.
    // Passing nullptr brings back the same null object as before.
    platform::AdService::setCurrent(&installed);
    EXPECT_EQ(platform::AdService::current(), &installed);
    platform::AdService::current()->showRewardedVideo("Level Complete");
    EXPECT_EQ(installed.shown, std::vector<std::string>{"Level Complete"});
    platform::AdService::setCurrent(nullptr);
    EXPECT_EQ(platform::AdService::current(), null);

    platform::SocialService* social = platform::SocialService::current();
    ASSERT_NE(social, nullptr);
    social->initialize("secret");
    social->initializeProfile({});
    // The null social service accepts the login request, yet the provider does not count as logged
    // in afterwards.
    social->login(platform::Provider::Twitter);
    EXPECT_FALSE(social->isLoggedIn(platform::Provider::Twitter));
}

} // namespace
