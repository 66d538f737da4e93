#pragma once
// The static methods of the host activity class, by name and signature: the one
// list that the bridge calls, each platform's activity answers and the tests record.

namespace platform {

struct HostMethod {
    const char* name;
    const char* signature;
};

namespace host_methods {
// The game service and the store.
inline constexpr HostMethod kGameServicesSignIn{"gameServicesSignIn", "()V"};
inline constexpr HostMethod kRateApp{"rateApp", "()V"};
inline constexpr HostMethod kInviteFriendGooglePlus{"inviteFriendGooglePlus", "()V"};

// The leaderboard; a score is sent as (board, score).
inline constexpr HostMethod kShowLeaderboards{"showLeaderboards", "()V"};
inline constexpr HostMethod kUpdateTopScoreLeaderboard{"updateTopScoreLeaderboard", "(Ljava/lang/String;I)V"};

// The banner and the full-screen ad.
inline constexpr HostMethod kShowAd{"showAd", "()V"};
inline constexpr HostMethod kHideAd{"hideAd", "()V"};
inline constexpr HostMethod kShowLargeAd{"showLargeAd", "()V"};
inline constexpr HostMethod kLoadLargeAd{"loadLargeAd", "()V"};

// Sharing, each as (text, picture path).
inline constexpr HostMethod kShareActivity{"shareActivity", "(Ljava/lang/String;Ljava/lang/String;)V"};
inline constexpr HostMethod kShareFacebook{"shareFacebook", "(Ljava/lang/String;Ljava/lang/String;)V"};
inline constexpr HostMethod kShareTwitter{"shareTwitter", "(Ljava/lang/String;Ljava/lang/String;)V"};
} // namespace host_methods

inline constexpr HostMethod kHostMethods[] = {
    host_methods::kGameServicesSignIn,
    host_methods::kRateApp,
    host_methods::kInviteFriendGooglePlus,
    host_methods::kShowLeaderboards,
    host_methods::kUpdateTopScoreLeaderboard,
    host_methods::kShowAd,
    host_methods::kHideAd,
    host_methods::kShowLargeAd,
    host_methods::kLoadLargeAd,
    host_methods::kShareActivity,
    host_methods::kShareFacebook,
    host_methods::kShareTwitter,
};

} // namespace platform
