#pragma once
// The game's calls into the host activity: ads, sharing, the game service's
// sign-in, scores and leaderboard, rating, and screenshots. Each call looks its
// host method up by name and signature at the moment it is made; a host without
// that method does nothing.

#include <cstdint>
#include <string>

#include "platform/show_video_delegate.h"

enum class AdmobPosition { Top, Bottom };

class AppManager {
public:
    // Game overs so far; a full-screen ad is loaded on every third.
    static std::uint32_t gameOverCount;
    // Not owned: the main menu sets it when built and clears it when destroyed.
    static com::zelbo::glyphfury::ShowVideoDelegate* showVideoDelegate;

    static void loginGameCenter();
    static void rate();
    // The host has one board; the identifier is not passed on.
    static void showLeaderboard(const std::string& leaderboardId);
    static void sendScore(int score, const std::string& leaderboardId);
    // A banner; the host places it itself.
    static void showAd(AdmobPosition position);
    static void hideAd();
    static void showLargeAdmob();
    // Only when gameOverCount is a multiple of 3.
    static void loadLargeAdmob();
    static void share(const std::string& text, const std::string& imagePath);
    static void shareFacebook(const std::string& text, const std::string& imagePath);
    static void shareTwitter(const std::string& text, const std::string& imagePath);

    // The running scene drawn off screen at the window's size, saved with alpha
    // as `fileName` in the writable folder.
    static void screenShot(const std::string& fileName);
    // The screen captured to "image.png", then shared with an empty text.
    static void capture();
};
