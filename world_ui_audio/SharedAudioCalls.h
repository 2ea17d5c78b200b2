#pragma once
// Calls on the shared audio manager, by sound id or by the name designer data gives. Each does
// nothing while no manager lives (most unit tests and tools), so callers need no check of their own.

#include <string>
#include <string_view>
#include <vector>

#include "world_ui_audio/Fwd.h"

namespace game::SharedAudioCalls {

void PlayAudioClip(TAudio tAudio);
void PlayAudioClip(std::string_view soundId);
// One name of the list, drawn at random.
void PlayAudioClip(const std::vector<std::string>& soundIds);
void StopAudio(TAudio tAudio);
void StopAudio(std::string_view soundId);
void StopAudioAll(float speedInSeconds, float delay);
void PlayMetaMusic(float fadeIn, float delayExtra);

}  // namespace game::SharedAudioCalls
