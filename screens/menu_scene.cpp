/*
 * Runs the main menu: it leads to the other scenes, switches the sound and pays coins for videos
 * and social actions. Building the layer registers it with AppManager, the ad service and the
 * event dispatcher, and the destructor takes those registrations back. Rewards end in a count-up
 * that stores the whole sum first and then raises the shown coins one by one, with the rest
 * settled on leaving. A video's reward waits in file-level variables from the reward callback to
 * the dismissal, and a social login goes on to a story or a screenshot for the provider chosen
 * last.
 */
#include "screens/menu_scene.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/director/transition.h"
#include "engine/events/event_dispatcher.h"
#include "engine/layout/layout_loader.h"
#include "engine/layout/timeline.h"
#include "engine/scene/scene.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/game_scene.h"
#include "platform/ad_service.h"
#include "platform/app_config.h"
#include "platform/app_manager.h"
#include "screens/practice_scene.h"
#include "screens/refusal.h"
#include "screens/resume_button.h"
#include "screens/screen_helpers.h"
#include "screens/settings_scene.h"
#include "screens/shop_scene.h"
#include "state/global.h"
#include "state/language_manager.h"
#include "state/lib.h"

namespace com::zelbo::glyphfury {

// Set once the Facebook story dialog has been opened from its button or a social action has
// finished; from then on that button refuses. It is no member, so it outlasts the menu layer.
bool flag = false;
// True from the reward callback until the dismissal that pays it.
bool rewardPending = false;
// Written by the reward callback and read when the count-up starts, so the two must come in that
// order.
int rewardAmount = 0;
// Coins shown so far in the current count-up; startCountUp resets it.
int rewardTicks = 0;

namespace {
// Names the count-up timer. Starting, stopping and asking whether coins are still owed must all
// use this key.
constexpr const char* kCountUpKey = "next";
// Seconds per coin: a reward of 20 takes about 0.6 seconds to count up.
constexpr float kCountUpInterval = 0.03f;
constexpr const char* kMusic = "sounds/background.mp3";

// Writes the settings store only; the count in Global is left for the caller to change.
void storeCoins(int coins) {
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    store->setIntegerForKey("coin", coins);
    store->flush();
}

// The score between the two localised pieces, spaced as every share text is.
std::string shareText() {
    LanguageManager* texts = LanguageManager::getInstance();
    return texts->getStringForKey("highscore share1") + " " + ::to_string(Global::getInstance()->score) + " " +
           texts->getStringForKey("highscore share2");
}
} // namespace

eng::Scene* MenuScene::createScene() {
    eng::Scene* scene = eng::Scene::create();
    if (MenuScene* layer = MenuScene::create()) scene->addChild(layer);
    return scene;
}

MenuScene* MenuScene::create() { return eng::createAutoreleased<MenuScene>(); }

bool MenuScene::init() {
    if (!Layer::init()) return false;
    setKeyboardEnabled(true);
    // Registered by raw pointer, so the destructor has to withdraw it.
    AppManager::showVideoDelegate = this;

    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    // The listener is kept because its callback holds a raw pointer to this layer and must be
    // removed before the layer is gone.
    loginListener =
        dispatcher->addCustomEventListener(platform::SocialService::kLoginFinishedEvent,
                                           [this](eng::EventCustom* event) { onSocialLoginFinished(event); });
    actionListener = dispatcher->addCustomEventListener(
        platform::SocialService::kSocialActionFinishedEvent,
        [this](eng::EventCustom* event) { onSocialActionFinishedEvent(event); });

    addScreenBackground(this);

    rootNode = eng::LayoutLoader::load("MenuScene.csb");
    if (rootNode) {
        // The size comes before doLayout, which arranges the nodes for the visible area.
        rootNode->setContentSize(eng::Director::getInstance()->getVisibleSize());
        eng::LayoutLoader::doLayout(rootNode);
        addChild(rootNode);
        if (eng::Timeline* timeline = eng::LayoutLoader::loadTimeline("MenuScene.csb")) {
            rootNode->runAction(timeline);
            timeline->gotoFrameAndPlay(0, true);
        }
    }

    labelCoin = findChild<eng::Text>(findChild<eng::Node>(rootNode, "spMoney"), "textCoin");
    if (labelCoin) labelCoin->setString(::to_string(Global::getInstance()->coin));

    auto* video = findChild<eng::Button>(rootNode, "btnViewVideo");
    eng::Node* earn = findChild<eng::Node>(video, "textEarn");
    eng::Node* earnPressed = findChild<eng::Node>(video, "textEarnPress");
    attachPressedLook(video, earn, earnPressed, [] {
        Lib::shared()->playEffect("sounds/button.wav");
        // This only asks for the video. The coins come later, through the reward and dismiss
        // callbacks of this layer.
        platform::AdService::current()->showRewardedVideo("Level Complete");
    });

    attachClick(findChild<eng::Button>(rootNode, "btnFacebook"), [this] { btnFacebookCallbak(); });
    attachClick(findChild<eng::Button>(rootNode, "btnTwitter"), [this] { btnTwitterCallBack(); });
    attachClick(findChild<eng::Button>(rootNode, "btnGooglePlus"), [this] { btnGoogleCallBack(); });
    attachClick(findChild<eng::Button>(rootNode, "btnPlay"), [this] { playGame(); });
    attachClick(findChild<eng::Button>(rootNode, "btnScore"), [this] { scoreGame(); });
    attachClick(findChild<eng::Button>(rootNode, "btnPractice"), [this] { practiceGame(); });
    attachClick(findChild<eng::Button>(rootNode, "btnSettings"), [] {
        eng::Director::getInstance()->replaceScene(
            eng::TransitionScene::createFade(0.5f, SettingsScene::createScene()));
    });
    attachResumeButton(rootNode);

    auto* store = findChild<eng::Button>(rootNode, "btnStore");
    eng::Node* storeSprite = findChild<eng::Node>(store, "spStore");
    // The store button's sprite hides while held: it is the "normal" look, with no pressed one.
    attachPressedLook(store, storeSprite, nullptr, [this] {
        Lib::shared()->playEffect("sounds/button.wav");
        storeGame();
    });

    const bool soundOn = Lib::shared()->isSoundEnable();
    // The buttons are set from the stored state first, so that they agree with whether music
    // starts.
    setSoundButtons(soundOn);
    if (soundOn) Lib::shared()->playMusic(kMusic);
    if (auto* on = findChild<eng::Button>(rootNode, "btnVolumeOn")) {
        on->addClickEventListener([this](eng::Ref*) {
            setSoundButtons(false);
            Lib::shared()->setSoundEnable(false);
            Lib::shared()->stopMusic();
            Lib::shared()->playEffect("sounds/button.wav");
        });
    }
    if (auto* off = findChild<eng::Button>(rootNode, "btnVolumeOff")) {
        off->addClickEventListener([this](eng::Ref*) {
            setSoundButtons(true);
            // Sound is enabled before the music is asked for, so playMusic is not called while
            // sound is still off.
            Lib::shared()->setSoundEnable(true);
            Lib::shared()->playMusic(kMusic);
            Lib::shared()->playEffect("sounds/button.wav");
        });
    }

    // The service has one current listener, and the menu built last takes the place.
    platform::AdService::current()->setListener(this);

    const std::string earnText = LanguageManager::getString("video_money");
    setText(video, "textEarn", earnText);
    setText(video, "textEarnPress", earnText);
    std::string broken = earnText;
    // Replaces the eighth character by a line break so that the text fills two lines: "Get 100
    // coins" becomes "Get 100" above "coins". A text shorter than eight is left whole.
    if (broken.size() >= 8) broken[7] = '\n';
    for (const char* name : {"textEarnF", "textEarnT", "textEarnG"}) setText(rootNode, name, broken);

    AppManager::showAd(AdmobPosition::Bottom);
    return true;
}

// Shows exactly one of the two buttons, and tolerates a layout that lacks either.
void MenuScene::setSoundButtons(bool on) {
    if (auto* button = findChild<eng::Node>(rootNode, "btnVolumeOn")) button->setVisible(on);
    if (auto* button = findChild<eng::Node>(rootNode, "btnVolumeOff")) button->setVisible(!on);
}

void MenuScene::onExit() {
    // Coins still being counted up are paid before the menu goes away.
    payRemainingCoins();
    // The base class comes after the payout, which needs the count-up timer still scheduled to
    // know that coins are owed.
    Layer::onExit();
}

MenuScene::~MenuScene() {
    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    dispatcher->removeEventListener(loginListener);
    dispatcher->removeEventListener(actionListener);
    // A new menu can be built and registered before the old one is destroyed. Comparing with this
    // keeps the old menu from clearing the new one's registration; the ad listener below is
    // treated the same way.
    if (AppManager::showVideoDelegate == this) AppManager::showVideoDelegate = nullptr;
    if (platform::AdService::current()->getListener() == this)
        platform::AdService::current()->setListener(nullptr);
}

void MenuScene::onKeyReleased(eng::KeyCode key, eng::Event*) {
    if (key == eng::KeyCode::Back) eng::Director::getInstance()->end();
}

// --- Coin count-up --------------------------------------------------------------------

void MenuScene::startCountUp(int target) {
    // A count-up still running is settled first, since its target and final sum are about to be
    // overwritten.
    payRemainingCoins();
    rewardTicks = 0;
    countUpTarget = target;
    // The whole reward is stored before the first coin shows: a run started from the
    // menu reloads the stored counts while the count-up may still be going on.
    Coins final = Global::getInstance()->coin;
    // At least one coin is added because the tick adds a coin before it tests the target: with a
    // target of 0 one coin still appears, and the stored sum has to match.
    final += std::max(target, 1); // a huge reward stops at the most coins
    // Kept for payRemainingCoins. From 100 coins and a target of 20 this is 120, stored at once
    // while the label goes from 101 to 120.
    countUpFinal = final;
    storeCoins(countUpFinal);
    schedule([this](float) { countUpTick(); }, kCountUpKey, kCountUpInterval);
}

// Raises the count in Global and the label together, and stops itself when the target is reached.
// It does not write to the store, which holds the final sum already.
void MenuScene::countUpTick() {
    Global* global = Global::getInstance();
    global->coin += 1;
    rewardTicks += 1;
    if (labelCoin) labelCoin->setString(::to_string(global->coin));
    if (rewardTicks >= countUpTarget) unschedule(kCountUpKey);
}

void MenuScene::payRemainingCoins() {
    // The scheduled timer is itself the sign that coins are owed, so a call without a count-up, or
    // a second call, changes nothing.
    if (!isScheduled(kCountUpKey)) return;
    unschedule(kCountUpKey);
    // Sets the final sum instead of adding a remainder: stopped at 107 on the way to 120, the
    // count jumps to 120.
    Global::getInstance()->coin = countUpFinal;
    if (labelCoin) labelCoin->setString(::to_string(countUpFinal));
}

// Relies on rewardAmount having been set by the reward callback.
void MenuScene::ReceiveOnSuccess() {
    eng::log("onReceive");
    startCountUp(rewardAmount);
}

void MenuScene::onInviteFriendSuccess() {
    eng::log("onReceive");
    // A fixed reward, the same as for a finished social action.
    startCountUp(20);
}

// --- Rewarded video ----------------------------------------------------------------------

void MenuScene::onChartboostCached(const std::string&) { eng::log("onChartboostCached"); }

bool MenuScene::onChartboostShouldDisplay(const std::string&) {
    eng::log("onChartboostShouldDisplay");
    return true;
}

// The music stops while the video is on the screen and starts again in onChartboostClose.
void MenuScene::onChartboostDisplay(const std::string&) {
    Lib::shared()->stopMusic();
    eng::log("onChartboostDisplay");
}

void MenuScene::onChartboostDismiss(const std::string&) {
    eng::log("onChartboostDismiss");
    // A video dismissed without a reward pays nothing.
    if (rewardPending) {
        ReceiveOnSuccess();
        // Cleared after paying, so that another dismissal does not pay the same reward again.
        rewardPending = false;
    }
}

void MenuScene::onChartboostClose(const std::string&) {
    Lib::shared()->playMusic(kMusic);
    eng::log("onChartboostClose");
}

void MenuScene::onChartboostClick(const std::string&) { eng::log("onChartboostClick"); }

// Only notes the reward. Paying waits for the dismissal, so that the count-up runs when the video
// has gone.
void MenuScene::onChartboostReward(const std::string&, int reward) {
    eng::log("onChartboostReward");
    rewardPending = true;
    rewardAmount = reward;
}

void MenuScene::onChartboostFailedToLoad(const std::string&, platform::AdLoadError) {
    eng::log("onChartboostFailedToLoad");
}

void MenuScene::onChartboostFailToRecordClick(const std::string&, platform::AdClickError) {
    eng::log("onChartboostFailToRecordClick");
}

void MenuScene::onChartboostConfirmation() { eng::log("onChartboostConfirmation"); }
void MenuScene::onChartboostCompleteStore() { eng::log("onChartboostCompleteStore"); }

// --- Navigation ---------------------------------------------------------------------------

void MenuScene::playGame() {
    eng::Director::getInstance()->replaceScene(
        eng::TransitionScene::createSlideInFromTop(0.5f, GameScene::createScene()));
}

void MenuScene::storeGame() {
    eng::Director::getInstance()->replaceScene(eng::TransitionScene::createFade(0.5f, ShopScene::createScene()));
}

void MenuScene::practiceGame() {
    eng::Director::getInstance()->replaceScene(
        eng::TransitionScene::createFade(0.5f, PracticeScene::createScene()));
}

void MenuScene::scoreGame() { AppManager::showLeaderboard("thornel_highscore"); }

void MenuScene::rateGame() { AppManager::rate(); }

// --- Social networks ------------------------------------------------------------------------

void MenuScene::btnFacebookCallbak() {
    // Remembered because the login result arrives later as an event, and the story or upload made
    // from there needs to know the network.
    provider = platform::Provider::Facebook;
    platform::SocialService* social = platform::SocialService::current();
    if (!social->isLoggedIn(platform::Provider::Facebook)) {
        // The press ends with the login request; onSocialLoginFinished opens a story with the
        // score once the login is done.
        social->login(platform::Provider::Facebook);
        return;
    }
    if (!flag) {
        const platform::AppConfig& config = platform::AppConfig::current();
        social->openStoryDialog(platform::Provider::Facebook, "Tarvenhold", "decription", "have fun",
                                config.menuStoreLink, config.storyPictureLink);
        // Set as soon as the dialog is opened, so the next press is refused without waiting for
        // the finished event.
        flag = true;
    } else {
        refuse(findChild<eng::Node>(rootNode, "btnFacebook")); // it has paid already
    }
}

void MenuScene::btnTwitterCallBack() {
    eng::log("btnTwitter");
    provider = platform::Provider::Twitter;
    platform::SocialService* social = platform::SocialService::current();
    // Here being logged in already is the refusing case. The post is made from the login event
    // instead, by way of capture and afterCaptured.
    if (social->isLoggedIn(platform::Provider::Twitter)) {
        eng::log("Tweet");
        refuse(findChild<eng::Node>(rootNode, "btnTwitter")); // it has paid already
    } else {
        eng::log("Login Twitter");
        social->login(platform::Provider::Twitter);
    }
}

// Follows the same course as the Twitter button: a login leads to the screenshot upload, and an
// existing login is refused.
void MenuScene::btnGoogleCallBack() {
    eng::log("btnGoogle");
    provider = platform::Provider::Google;
    platform::SocialService* social = platform::SocialService::current();
    if (social->isLoggedIn(platform::Provider::Google)) {
        eng::log("google is login");
        refuse(findChild<eng::Node>(rootNode, "btnGooglePlus")); // it has paid already
    } else {
        eng::log("Loging google...");
        social->login(platform::Provider::Google);
    }
}

void MenuScene::onSocialLoginFinished(eng::EventCustom* event) {
    eng::log("Login finish");
    // The event carries an untyped pointer, so the cast holds only for senders that attach a
    // UserProfile. A missing event or missing data ends the handler.
    const auto* profile = static_cast<const platform::UserProfile*>(event ? event->getUserData() : nullptr);
    if (!profile) return;
    // The name in the profile picks the course to take, while the calls that follow use the
    // provider stored by the button.
    if (profile->providerName == "facebook") {
        const platform::AppConfig& config = platform::AppConfig::current();
        platform::SocialService::current()->openStoryDialog(provider, "Tarvenhold", "ZELBO Entertaiment",
                                                            shareText(), config.menuStoreLink,
                                                            config.scoreStoryPictureLink);
    } else if (profile->providerName == "twitter") {
        eng::log("twitter");
        capture();
    } else if (profile->providerName == "google") {
        capture();
    }
}

void MenuScene::capture() {
    // The reference is copied into the callback, which keeps the layer alive even if the scene is
    // replaced before the capture completes.
    eng::RefPtr<MenuScene> keep(this); // the capture completes on the next drawn frame
    eng::Director::getInstance()->captureScreen(
        "image.png", [keep](bool succeeded, const std::string& path) { keep->afterCaptured(succeeded, path); });
}

void MenuScene::afterCaptured(bool succeeded, const std::string& path) {
    // Without a picture nothing is uploaded.
    if (!succeeded) {
        eng::log("Capture screen failed.");
        return;
    }
    const std::string message = shareText() + " " + platform::AppConfig::current().menuStoreLink;
    // The provider is read now and not when the capture was started, so a button pressed in
    // between would change the target.
    platform::SocialService::current()->uploadImage(provider, message, path);
}

void MenuScene::onSocialActionFinishedEvent(eng::EventCustom* event) {
    // Set for every network, so a finished action elsewhere also makes the Facebook button refuse.
    flag = true;
    const auto* result =
        static_cast<const platform::SocialActionResult*>(event ? event->getUserData() : nullptr);
    // The result serves only the log line; the reward below does not depend on it.
    if (result) {
        char message[512];
        // snprintf cuts the text at 511 characters, so a long payload is shortened and cannot
        // overrun the buffer.
        std::snprintf(message, sizeof message, "Social action %s on %s has finished (%s)",
                      platform::SocialService::actionTypeName(result->type),
                      platform::SocialService::providerName(result->network), result->payload.c_str());
        platform::SocialService::debugLog("ProfileEventHandler >>>", message);
    }
    // If a video reward is still counting up, startCountUp settles it before these 20 coins are
    // added.
    startCountUp(20);
}

} // namespace com::zelbo::glyphfury
