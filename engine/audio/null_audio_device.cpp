/*
 * Answers each device call without doing any work, so Audio runs its usual path on a machine
 * without sound.
 */
#include "engine/audio/null_audio_device.h"

namespace eng {

bool NullAudioDevice::loadEffect(const std::string&, std::string&) {
    return true;
}
// Audio turns the negative handle into id 0, nothing playing.
int NullAudioDevice::playEffect(const std::string&, bool, float, float, float) {
    return -1;
}
void NullAudioDevice::stopEffect(int) {}
void NullAudioDevice::stopAllEffects() {}
bool NullAudioDevice::isEffectPlaying(int) const {
    return false;
}
bool NullAudioDevice::loadMusic(const std::string&, std::string&) {
    return true;
}
// Success here lets Audio record the track as current, though isMusicPlaying() stays false.
bool NullAudioDevice::playMusic(const std::string&, bool) {
    return true;
}
void NullAudioDevice::stopMusic() {}
void NullAudioDevice::unloadMusic(const std::string&) {}
bool NullAudioDevice::isMusicPlaying() const {
    return false;
}
void NullAudioDevice::setMusicVolume(float) {}

} // namespace eng
