#pragma once
// Where the speaker panels send an emotion picture's name for its sound. Nothing plays until a
// player is set (the audio configuration's emotion table, or a test's recorder). Resets with the
// runtime.

#include <functional>
#include <string>

namespace game::EmotionSounds {

using Player = std::function<void(const std::string& emotionName)>;

void SetPlayer(Player player);
void Play(const std::string& emotionName);

}  // namespace game::EmotionSounds
