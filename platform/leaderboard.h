#pragma once
// The game service's leaderboard as a platform gives it: scores go in, the board
// is shown over the game.

#include <string>

namespace platform {

class Leaderboard {
public:
    virtual ~Leaderboard() = default;
    // `board` names the leaderboard; a platform with one board may ignore it.
    virtual void submitScore(const std::string& board, int score) = 0;
    virtual void show() = 0;
};

} // namespace platform
