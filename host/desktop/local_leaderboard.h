#pragma once
// The desktop's leaderboard: the five best scores kept in the settings store, and
// shown in an overlay over the running scene (a tap or Back closes it).

#include <string>
#include <vector>

#include "platform/leaderboard.h"

namespace host {

class LocalLeaderboard final : public platform::Leaderboard {
public:
    static constexpr int kTopScores = 5;
    static constexpr const char* kOverlayName = "host.leaderboard";

    // The desktop has one board: `board` is not kept.
    void submitScore(const std::string& board, int score) override;
    // A second request while the board is up changes nothing.
    void show() override;

    // Best first; the scores submitted so far, at most kTopScores.
    static std::vector<int> topScores();
    static void recordScore(int score);
};

} // namespace host
