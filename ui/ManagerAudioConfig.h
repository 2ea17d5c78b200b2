#pragma once
// The player's music and sound switches for code that still plays its sounds through the old
// by-name player in ui/ManagerAudio.h: that header's id names cannot share a translation unit
// with the TAudio ids, so these forward to world_ui/audio/ManagerAudioConfig.h. Once those callers
// play through the one audio manager, they include that header and this one goes.

namespace game::AudioSwitches {

inline constexpr const char* MusicVolumeKey = "MusicVolume";
inline constexpr const char* SoundVolumeKey = "SoundsVolume";

bool IfMusicEnabled();
bool IfSoundEnabled();
void SetMusicEnabledState(bool enabled);
void SetSoundEnabledState(bool enabled);

}  // namespace game::AudioSwitches
