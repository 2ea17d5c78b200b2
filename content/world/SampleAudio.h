#pragma once
// The sample game's sounds: the audio manager's template "ManagerAudio" with its configuration.
// - "click", "chest_open", two emotion sounds ("vexa_happy_1" for "Happy", "vexa_sad_1" for
//   "Sad") and the board music "music_gameplay_loop_1";
// - location music and ambience per chapter: the hall's chapter "ch0" plays "music_castle" and
//   "amb_castle", the garden's chapter "ch1" plays "music_garden" and "amb_garden" (all loop);
// - a mixer exposing "SoundsVolume" and "MusicVolume".

#include "platform/scene/Handle.h"

namespace game {
class ManagerAudio;
}

namespace game::samples {

inline constexpr const char* SampleAudioManagerName = "ManagerAudio";

// Registers the template once and returns its manager, for the location loop to copy.
platform::Handle<ManagerAudio> SampleAudioManagerTemplate();

}  // namespace game::samples
