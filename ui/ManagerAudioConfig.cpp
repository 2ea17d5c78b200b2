/*
 * Treats the stored volumes as on/off switches: above 0 is on, and a missing key counts as on.
 */
#include "ui/ManagerAudioConfig.h"

#include "platform/prefs/Prefs.h"

namespace game {

bool ManagerAudioConfig::IfMusicEnabled() { return platform::PlayerPrefs::GetFloat(MusicVolumeKey, 1.0f) > 0.0f; }
bool ManagerAudioConfig::IfSoundEnabled() { return platform::PlayerPrefs::GetFloat(SoundsVolumeKey, 1.0f) > 0.0f; }

// Enabling writes full volume, so a stored 0.4 becomes 1; saved at once.
void ManagerAudioConfig::SetMusicEnabledState(bool enabled) {
    platform::PlayerPrefs::SetFloat(MusicVolumeKey, enabled ? 1.0f : 0.0f);
    platform::PlayerPrefs::Save();
}

void ManagerAudioConfig::SetSoundEnabledState(bool enabled) {
    platform::PlayerPrefs::SetFloat(SoundsVolumeKey, enabled ? 1.0f : 0.0f);
    platform::PlayerPrefs::Save();
}

}  // namespace game
