/*
 * Answers the game's host calls on the desktop through a table of methods that keep best scores,
 * show them in an overlay, save shared posts and count ad requests. The score and share entries
 * lead to static functions, while the ad entries change state held by the activity itself. Scores
 * live in the settings store under one key per rank: recording reads the list, rewrites it and
 * flushes, and the leaderboard reads it back the same way.
 */
#include "host/desktop_activity.h"

#include <algorithm>
#include <string>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "engine/store/settings_store.h"
#include "host/overlay.h"
#include "host/shared_folder.h"
#include "host/toast.h"

namespace host {
namespace {
constexpr const char* kVoid = "()V";
constexpr const char* kScoreSignature = "(Ljava/lang/String;I)V";
constexpr const char* kShareSignature = "(Ljava/lang/String;Ljava/lang/String;)V";

// Ranks count from zero, so with five scores kept the keys run from leaderboard.0, the best, to
// leaderboard.4.
std::string scoreKey(int rank) {
    return "leaderboard." + std::to_string(rank);
}

// Returns a reference, so the fallback for a missing or non-string argument must be a static that
// outlives the call.
const std::string& stringAt(const Arguments& arguments, std::size_t index) {
    static const std::string none;
    if (index >= arguments.size()) return none;
    const auto* text = std::get_if<std::string>(&arguments[index]);
    return text ? *text : none;
}

int intAt(const Arguments& arguments, std::size_t index) {
    if (index >= arguments.size()) return 0;
    const auto* value = std::get_if<int>(&arguments[index]);
    return value ? *value : 0;
}
} // namespace

std::shared_ptr<DesktopActivity> DesktopActivity::create() {
    return std::shared_ptr<DesktopActivity>(new DesktopActivity());
}

std::shared_ptr<MethodTable> DesktopActivity::methods() {
    auto table = std::make_shared<MethodTable>();
    // Needs a shared owner to exist already, which create() ensures. The ad entries capture this
    // pointer, and the activity holds no pointer back to the table, so no ownership cycle forms.
    std::shared_ptr<DesktopActivity> self = shared_from_this();
    // The empty body still gives these names an entry, so the lookup succeeds and the call is
    // logged.
    const auto logged = [](const Arguments&) {};
    table->define("gameServicesSignIn", kVoid, logged);
    table->define("rateApp", kVoid, logged);
    table->define("inviteFriendGooglePlus", kVoid, logged);
    table->define("showLeaderboards", kVoid, [](const Arguments&) { showLeaderboard(); });
    // The score is the second argument; the string before it is not used, so all submissions share
    // one list.
    table->define("updateTopScoreLeaderboard", kScoreSignature,
                  [](const Arguments& arguments) { recordScore(intAt(arguments, 1)); });
    table->define("showAd", kVoid, [self](const Arguments&) {
        self->_ads.bannerVisible = true;
        ++self->_ads.bannerShows;
    });
    table->define("hideAd", kVoid, [self](const Arguments&) {
        self->_ads.bannerVisible = false;
        ++self->_ads.bannerHides;
    });
    table->define("loadLargeAd", kVoid, [self](const Arguments&) { ++self->_ads.largeAdLoads; });
    table->define("showLargeAd", kVoid, [self](const Arguments&) { ++self->_ads.largeAdShows; });
    for (const char* what : {"shareActivity", "shareFacebook", "shareTwitter"}) {
        // Captures only the pointer, which stays valid after the loop because it refers to a
        // string literal.
        table->define(what, kShareSignature, [what](const Arguments& arguments) {
            share(what, stringAt(arguments, 0), stringAt(arguments, 1));
        });
    }
    return table;
}

std::vector<int> DesktopActivity::topScores() {
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    std::vector<int> scores;
    // Stops at the first missing rank, so the stored keys must run without gaps from zero.
    for (int rank = 0; rank < kTopScores && store->hasKey(scoreKey(rank)); ++rank) {
        scores.push_back(store->getIntegerForKey(scoreKey(rank), 0));
    }
    return scores;
}

void DesktopActivity::recordScore(int score) {
    std::vector<int> scores = topScores();
    scores.push_back(score);
    // With 50, 40, 30, 20, 10 stored, a new 35 gives 50, 40, 35, 30, 20 and the 10 drops out.
    std::stable_sort(scores.begin(), scores.end(), [](int a, int b) { return a > b; });
    if (scores.size() > static_cast<std::size_t>(kTopScores)) scores.resize(kTopScores);
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    for (std::size_t rank = 0; rank < scores.size(); ++rank) {
        store->setIntegerForKey(scoreKey(static_cast<int>(rank)), scores[rank]);
    }
    store->flush();
}

void DesktopActivity::showLeaderboard() {
    // A second request while the board is up changes nothing.
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    auto* shown = scene ? scene->getChildByName<Overlay*>(kOverlayName) : nullptr;
    if (shown && !shown->isDismissed()) return;
    Overlay* overlay = Overlay::show(kOverlayName);
    if (!overlay) return;
    const float size = overlay->getContentSize().width / 16.0f;
    overlay->addLine("Best scores", 0, size * 1.2f);
    const std::vector<int> scores = topScores();
    if (scores.empty()) overlay->addLine("No scores yet", 2, size);
    for (std::size_t i = 0; i < scores.size(); ++i) {
        overlay->addLine(std::to_string(i + 1) + ".   " + std::to_string(scores[i]), static_cast<int>(i) + 2,
                         size);
    }
    overlay->addLine("Tap to close", kTopScores + 3, size * 0.7f);
    overlay->setDismissible(true);
}

void DesktopActivity::share(const char* what, const std::string& text, const std::string& picturePath) {
    const SharedPost post = saveSharedPost(what, text, picturePath);
    if (post.textFile.empty()) {
        showToast("Could not save the post");
        return;
    }
    eng::log("HOST: %s saved to %s", what, post.textFile.c_str());
    showToast("Saved to " + sharedFolder());
}

} // namespace host
