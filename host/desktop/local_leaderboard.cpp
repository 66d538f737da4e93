/*
 * Keeps the best scores in the settings store, one key per rank, and draws them in an overlay.
 * Recording reads the list, adds the score, sorts, trims and writes every rank back; the display
 * reads the same list.
 */
#include "host/desktop/local_leaderboard.h"

#include <algorithm>

#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "engine/store/settings_store.h"
#include "host/desktop/overlay.h"

namespace host {
namespace {
std::string scoreKey(int rank) {
    return "leaderboard." + std::to_string(rank);
}
} // namespace

void LocalLeaderboard::submitScore(const std::string&, int score) {
    recordScore(score);
}

std::vector<int> LocalLeaderboard::topScores() {
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    std::vector<int> scores;
    // Reading stops at the first missing rank, so ranks must be stored from 0 without gaps.
    for (int rank = 0; rank < kTopScores && store->hasKey(scoreKey(rank)); ++rank) {
        scores.push_back(store->getIntegerForKey(scoreKey(rank), 0));
    }
    return scores;
}

void LocalLeaderboard::recordScore(int score) {
    std::vector<int> scores = topScores();
    scores.push_back(score);
    // With 50, 40, 30, 20, 10 stored, a 35 gives 50, 40, 35, 30, 20 and the 10 drops out. Equal
    // scores each keep a place.
    std::stable_sort(scores.begin(), scores.end(), [](int a, int b) { return a > b; });
    if (scores.size() > static_cast<std::size_t>(kTopScores)) scores.resize(kTopScores);
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    for (std::size_t rank = 0; rank < scores.size(); ++rank) {
        store->setIntegerForKey(scoreKey(static_cast<int>(rank)), scores[rank]);
    }
    store->flush();
}

void LocalLeaderboard::show() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    auto* shown = scene ? scene->getChildByName<Overlay*>(kOverlayName) : nullptr;
    // A dismissed board can still be in the scene awaiting removal; it does not block a new one.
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

} // namespace host
