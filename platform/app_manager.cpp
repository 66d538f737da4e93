/*
 * Turns the game's requests into host method calls through Activity, with no result handed back to
 * the caller. Pictures take two other paths: screenShot renders the running scene itself and just
 * saves the file, while capture asks the director for the screen and passes the finished picture
 * on to share from its callback. The class has static state only, so no instance is needed.
 */
#include "platform/app_manager.h"

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/files/files.h"
#include "engine/render/offscreen.h"
#include "engine/scene/scene.h"
#include "platform/activity.h"
#include "platform/host_methods.h"

std::uint32_t AppManager::gameOverCount = 0;
com::zelbo::glyphfury::ShowVideoDelegate* AppManager::showVideoDelegate = nullptr;

using namespace platform::host_methods;
using platform::Activity;

void AppManager::loginGameCenter() {
    Activity::call(kGameServicesSignIn);
}

void AppManager::rate() {
    Activity::call(kRateApp);
}

void AppManager::showLeaderboard(const std::string&) {
    Activity::call(kShowLeaderboards);
}

void AppManager::sendScore(int score, const std::string& leaderboardId) {
    // The arguments follow the host signature, string then int, which reverses this method's own
    // parameter order.
    Activity::call(kUpdateTopScoreLeaderboard, {leaderboardId, score});
}

void AppManager::showAd(AdmobPosition) {
    Activity::call(kShowAd);
}

void AppManager::hideAd() {
    Activity::call(kHideAd);
}

void AppManager::showLargeAdmob() {
    Activity::call(kShowLargeAd);
}

void AppManager::loadLargeAdmob() {
    // Zero counts as a multiple too: counts 0, 3 and 6 request an ad, while 4 leaves 1 and
    // requests nothing.
    if (gameOverCount % 3 == 0) Activity::call(kLoadLargeAd);
}

void AppManager::share(const std::string& text, const std::string& imagePath) {
    Activity::call(kShareActivity, {text, imagePath});
}

void AppManager::shareFacebook(const std::string& text, const std::string& imagePath) {
    Activity::call(kShareFacebook, {text, imagePath});
}

void AppManager::shareTwitter(const std::string& text, const std::string& imagePath) {
    Activity::call(kShareTwitter, {text, imagePath});
}

void AppManager::screenShot(const std::string& fileName) {
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* scene = director->getRunningScene();
    eng::View* view = director->getView();
    bool saved = false;
    // With no running scene or no view, `saved` stays false and the failure line is logged.
    if (scene && view) {
        const eng::Size window = view->getBackend().windowPixelSize();
        const std::string path = eng::Files::getInstance()->getWritablePath() + fileName;
        saved = eng::saveOffscreenPng(scene, static_cast<int>(window.width), static_cast<int>(window.height),
                                      path);
    }
    eng::log(saved ? "save screenshot success!" : "save screenshot failed!");
}

void AppManager::capture() {
    // The lambda captures nothing and uses static members only, so no object has to outlive the
    // capture.
    eng::Director::getInstance()->captureScreen("image.png", [](bool succeeded, const std::string& path) {
        if (succeeded) {
            share("", path);
        } else {
            eng::log("Capture screen failed.");
        }
    });
}
