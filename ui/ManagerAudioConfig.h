#pragma once
// The player's music and sound switches, kept as the stored volumes "MusicVolume" and
// "SoundsVolume" (1 until the player turns one off).

namespace game {

class ManagerAudioConfig {
public:
    static constexpr const char* MusicVolumeKey = "MusicVolume";
    static constexpr const char* SoundsVolumeKey = "SoundsVolume";

    static bool IfMusicEnabled();
    static bool IfSoundEnabled();
    // Stored at once.
    static void SetMusicEnabledState(bool enabled);
    static void SetSoundEnabledState(bool enabled);
};

}  // namespace game
