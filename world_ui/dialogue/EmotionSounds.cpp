/*
 * Keeps one replaceable callback in the runtime's static state and passes emotion names to it,
 * dropping them while none is set.
 */
#include "world_ui/dialogue/EmotionSounds.h"

#include "platform/base/StaticState.h"

namespace game::EmotionSounds {

namespace {
struct State {
    Player player;
};
State& Slot() { return platform::StaticState<State>::Get(); }
}  // namespace

void SetPlayer(Player player) { Slot().player = std::move(player); }

void Play(const std::string& emotionName) {
    if (Slot().player) Slot().player(emotionName);
}

}  // namespace game::EmotionSounds
