#pragma once
// Calls on the shared audio manager by sound name, for code that names its sounds as text.
// Each does nothing while no manager lives (most unit tests and tools).

#include <string>
#include <string_view>
#include <vector>

namespace game::SharedAudioCalls {

void PlayAudioClip(std::string_view soundId);
// One name of the list, drawn at random.
void PlayAudioClip(const std::vector<std::string>& soundIds);
void StopAudio(std::string_view soundId);
void StopAudioAll(float speedInSeconds, float delay);
void PlayMetaMusic(float fadeIn, float delayExtra);

}  // namespace game::SharedAudioCalls
