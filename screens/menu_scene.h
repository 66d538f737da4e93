#pragma once
// The main menu: coins owned, play, the shop, the leaderboard, the settings, the sound switch,
// coins for a rewarded video, and logging in to and sharing on the social networks.

#include <string>

#include "engine/scene/layer.h"
#include "platform/ad_service_listener.h"
#include "platform/google_plus_helper_delegate.h"
#include "platform/show_video_delegate.h"
#include "platform/social_service.h"

namespace eng {
class CustomListener;
class EventCustom;
class Scene;
class Text;
} // namespace eng

namespace com::zelbo::glyphfury {

class MenuScene : public eng::Layer,
                  public ShowVideoDelegate,
                  public platform::AdServiceListener,
                  public GooglePlusHelperDelegate {
public:
    static eng::Scene* createScene();
    static MenuScene* create();
    bool init() override;
    ~MenuScene() override;
    void onExit() override;
    void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

    void ReceiveOnSuccess() override;
    virtual eng::Text* getLabelCoin() const { return labelCoin; }
    virtual void setLabelCoin(eng::Text* label) { labelCoin = label; }
    void onInviteFriendSuccess() override;

    void onChartboostCached(const std::string& location) override;
    bool onChartboostShouldDisplay(const std::string& location) override;
    void onChartboostDisplay(const std::string& location) override;
    void onChartboostDismiss(const std::string& location) override;
    void onChartboostClose(const std::string& location) override;
    void onChartboostClick(const std::string& location) override;
    void onChartboostReward(const std::string& location, int reward) override;
    void onChartboostFailedToLoad(const std::string& location, platform::AdLoadError error) override;
    void onChartboostFailToRecordClick(const std::string& location, platform::AdClickError error) override;
    void onChartboostConfirmation() override;
    void onChartboostCompleteStore() override;

    void playGame();
    void storeGame();
    void practiceGame();
    void scoreGame();
    void rateGame();
    void btnFacebookCallbak();
    void btnTwitterCallBack();
    void btnGoogleCallBack();
    void onSocialLoginFinished(eng::EventCustom* event);
    void onSocialActionFinishedEvent(eng::EventCustom* event);
    void capture();
    void afterCaptured(bool succeeded, const std::string& path);

    eng::Node* getRootNode() const { return rootNode; }
    platform::Provider getProvider() const { return provider; }

private:
    void startCountUp(int target);
    void countUpTick();
    void payRemainingCoins();
    void setSoundButtons(bool on);

    eng::Text* labelCoin = nullptr;
    eng::Node* rootNode = nullptr;
    platform::Provider provider = platform::Provider::Facebook;
    eng::CustomListener* loginListener = nullptr;  // owned by the dispatcher
    eng::CustomListener* actionListener = nullptr; // owned by the dispatcher
    int countUpTarget = 0;
    int countUpFinal = 0; // the coins once the count-up has paid everything
};

// State shared by every menu for the whole process.
extern bool flag;
extern bool rewardPending;
extern int rewardAmount;
extern int rewardTicks;

} // namespace com::zelbo::glyphfury
