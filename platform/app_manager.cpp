#include "platform/app_manager.h"

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/files/files.h"
#include "engine/render/offscreen.h"
#include "engine/scene/scene.h"
#include "host/activity.h"

std::uint32_t AppManager::gameOverCount = 0;
com::zelbo::glyphfury::ShowVideoDelegate* AppManager::showVideoDelegate = nullptr;

namespace {
constexpr const char* kVoid = "()V";
constexpr const char* kShare = "(Ljava/lang/String;Ljava/lang/String;)V";

void callHost(const char* name, const char* signature, const host::Arguments& arguments = {}) {
    host::Activity::callStaticMethod(name, signature, arguments);
}
} // namespace

void AppManager::loginGameCenter() {
    callHost("gameServicesSignIn", kVoid);
}

void AppManager::rate() {
    callHost("rateApp", kVoid);
}

void AppManager::showLeaderboard(const std::string&) {
    callHost("showLeaderboards", kVoid);
}

void AppManager::sendScore(int score, const std::string& leaderboardId) {
    callHost("updateTopScoreLeaderboard", "(Ljava/lang/String;I)V", {leaderboardId, score});
}

void AppManager::showAd(AdmobPosition) {
    callHost("showAd", kVoid);
}

void AppManager::hideAd() {
    callHost("hideAd", kVoid);
}

void AppManager::showLargeAdmob() {
    callHost("showLargeAd", kVoid);
}

void AppManager::loadLargeAdmob() {
    if (gameOverCount % 3 == 0) callHost("loadLargeAd", kVoid);
}

void AppManager::share(const std::string& text, const std::string& imagePath) {
    callHost("shareActivity", kShare, {text, imagePath});
}

void AppManager::shareFacebook(const std::string& text, const std::string& imagePath) {
    callHost("shareFacebook", kShare, {text, imagePath});
}

void AppManager::shareTwitter(const std::string& text, const std::string& imagePath) {
    callHost("shareTwitter", kShare, {text, imagePath});
}

void AppManager::screenShot(const std::string& fileName) {
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* scene = director->getRunningScene();
    eng::View* view = director->getView();
    bool saved = false;
    if (scene && view) {
        const eng::Size window = view->getBackend().windowPixelSize();
        const std::string path = eng::Files::getInstance()->getWritablePath() + fileName;
        saved = eng::saveOffscreenPng(scene, static_cast<int>(window.width), static_cast<int>(window.height),
                                      path);
    }
    eng::log(saved ? "save screenshot success!" : "save screenshot failed!");
}

void AppManager::capture() {
    eng::Director::getInstance()->captureScreen("image.png", [](bool succeeded, const std::string& path) {
        if (succeeded) {
            share("", path);
        } else {
            eng::log("Capture screen failed.");
        }
    });
}
