/*
 * Reads and writes the player's choices straight through the settings store. Numbers are checked
 * as they are read, so a stray stored value never reaches a caller, and the speed and volume
 * setters ignore a value that is not on their list. Speed has a second layer: a hold kept in
 * memory, which speedPercent prefers to the stored choice until releaseSpeed ends it.
 */
#include "state/player_settings.h"

#include <algorithm>
#include <iterator>

#include "engine/store/settings_store.h"

namespace com::zelbo::glyphfury {
namespace {

eng::SettingsStore* store() {
    return eng::SettingsStore::getInstance();
}

// A stored integer that must be one of `allowed`; anything else reads as the default.
template <class Range> int oneOf(const char* key, const Range& allowed, int defaultValue) {
    // A stored speed of 90 is not among 100, 85 and 70, so it reads as 100; the store itself is
    // left as it was.
    const int stored = store()->getIntegerForKey(key, defaultValue);
    return std::find(std::begin(allowed), std::end(allowed), stored) != std::end(allowed) ? stored
                                                                                          : defaultValue;
}

// The run holding its speed, and that speed.
const void* speedHolder = nullptr;
// Counts only while speedHolder is set; releaseSpeed leaves the old number here.
int heldSpeed = 100;

int enumIndex(const char* key, int count, int defaultValue) {
    const int stored = store()->getIntegerForKey(key, defaultValue);
    // With a count of 3, the values 0 to 2 pass and 3 reads as the default, so the casts to the
    // enums yield only named values.
    return stored >= 0 && stored < count ? stored : defaultValue;
}

} // namespace

TrailWidth PlayerSettings::trailWidth() {
    // The count must grow with the enum: a fourth width would be stored but read back as Normal.
    return static_cast<TrailWidth>(enumIndex(kTrailWidthKey, 3, static_cast<int>(TrailWidth::Normal)));
}

void PlayerSettings::setTrailWidth(TrailWidth width) {
    store()->setIntegerForKey(kTrailWidthKey, static_cast<int>(width));
}

TrailColour PlayerSettings::trailColour() {
    return static_cast<TrailColour>(enumIndex(kTrailColourKey, 4, static_cast<int>(TrailColour::Red)));
}

void PlayerSettings::setTrailColour(TrailColour colour) {
    store()->setIntegerForKey(kTrailColourKey, static_cast<int>(colour));
}

bool PlayerSettings::leftHanded() {
    return store()->getBoolForKey(kLeftHandedKey, false);
}

void PlayerSettings::setLeftHanded(bool left) {
    store()->setBoolForKey(kLeftHandedKey, left);
}

bool PlayerSettings::clearEnemies() {
    return store()->getBoolForKey(kClearEnemiesKey, false);
}

void PlayerSettings::setClearEnemies(bool clear) {
    store()->setBoolForKey(kClearEnemiesKey, clear);
}

int PlayerSettings::speedPercent() {
    return speedHolder ? heldSpeed : chosenSpeedPercent();
}

int PlayerSettings::chosenSpeedPercent() {
    return oneOf(kSpeedKey, kSpeeds, 100);
}

// A new hold replaces an earlier one without asking whose it was. A percent that is not one of the
// speeds is held as 100.
void PlayerSettings::holdSpeed(const void* run, int percent) {
    speedHolder = run;
    heldSpeed = std::find(kSpeeds.begin(), kSpeeds.end(), percent) != kSpeeds.end() ? percent : 100;
}

bool PlayerSettings::releaseSpeed(const void* run) {
    // The run is compared by address only. If a new run has taken the hold before the old one lets
    // go, the old one's call changes nothing. Without the null test, a null run would match an
    // empty hold and report a release.
    if (!run || run != speedHolder) return false;
    speedHolder = nullptr;
    return true;
}

void PlayerSettings::setSpeedPercent(int percent) {
    if (std::find(kSpeeds.begin(), kSpeeds.end(), percent) != kSpeeds.end())
        store()->setIntegerForKey(kSpeedKey, percent);
}

std::string PlayerSettings::bestScoreKey(int percent) {
    return percent == 100 ? "bestScore" : "bestScore" + std::to_string(percent);
}

std::string PlayerSettings::language() {
    // Stored as 1 + the language's place in kLanguages; 0 follows the device.
    const int index = enumIndex(kLanguageKey, static_cast<int>(kLanguages.size()) + 1, 0);
    // Five values pass, 0 to 4; a stored 2 gives kLanguages[1], "fr". Reordering kLanguages would
    // change what saved numbers mean.
    return index == 0 ? "" : kLanguages[static_cast<std::size_t>(index - 1)];
}

void PlayerSettings::setLanguage(const std::string& code) {
    // Compares text, not pointers, because code is a std::string. "de" is stored as 3, and a code
    // not on the list as 0.
    const auto it = std::find(kLanguages.begin(), kLanguages.end(), code);
    store()->setIntegerForKey(kLanguageKey,
                              it == kLanguages.end() ? 0 : static_cast<int>(it - kLanguages.begin()) + 1);
}

int PlayerSettings::effectsVolume() {
    return oneOf(kEffectsVolumeKey, kVolumes, 100);
}

void PlayerSettings::setEffectsVolume(int percent) {
    if (std::find(kVolumes.begin(), kVolumes.end(), percent) != kVolumes.end())
        store()->setIntegerForKey(kEffectsVolumeKey, percent);
}

int PlayerSettings::musicVolume() {
    return oneOf(kMusicVolumeKey, kVolumes, 100);
}

void PlayerSettings::setMusicVolume(int percent) {
    if (std::find(kVolumes.begin(), kVolumes.end(), percent) != kVolumes.end())
        store()->setIntegerForKey(kMusicVolumeKey, percent);
}

} // namespace com::zelbo::glyphfury
