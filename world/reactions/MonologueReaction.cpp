/*
 * Picks a bark line by a weighted draw, then halves that line's weight and shares the freed part
 * among the others. StartReaction makes the draw and plays the chosen line.
 */
#include "world/reactions/MonologueReaction.h"

#include <algorithm>

#include "platform/random/EngineRandom.h"
#include "world/reactions/ReactionData.h"

namespace game {

MonologueReaction::MonologueReaction(const platform::Ref<MonologueReactionData>& data) : SequencerReaction(data) {}

std::string MonologueReaction::ChooseLine(int32_t r) {
    const std::vector<std::string>& lines = static_cast<const MonologueReactionData&>(*reactionData).tokens;
    const auto n = static_cast<int32_t>(lines.size());
    if (static_cast<int32_t>(probabilties.size()) < n) {
        probabilties.assign(static_cast<size_t>(n), n > 0 ? 100 / n : 0);
        // 100 / n rounds down, so the last line takes the remainder: three lines get 33, 33 and
        // 34.
        if (n > 0) probabilties.back() += 100 - (100 / n) * n;
    }
    int32_t sum = 0;
    int32_t chosen = -1;
    for (int32_t i = 0; i < n; ++i) {
        sum += probabilties[static_cast<size_t>(i)];
        if (r < sum) {
            chosen = i;
            break;
        }
    }
    if (chosen < 0) return {};
    const int32_t p = probabilties[static_cast<size_t>(chosen)];
    const int32_t half = p / 2;
    // With weights 33, 33, 34 and r = 70 the last line drops to 17, the others gain 17 / 2 = 8,
    // and the first also takes the missing 1: 42, 41, 17.
    const int32_t share = (p - half) / (n < 2 ? 1 : n - 1);
    int32_t total = 0;
    for (int32_t i = 0; i < n; ++i) {
        int32_t& w = probabilties[static_cast<size_t>(i)];
        w = i == chosen ? std::max(p - half, 0) : std::min(w + share, 100);
        total += w;
    }
    probabilties.front() += 100 - total;
    return lines[static_cast<size_t>(chosen)];
}

void MonologueReaction::StartReaction(const std::string& who) {
    target = who;
    const std::string line = ChooseLine(platform::EngineRandom::Range(0, 100));
    Play("Bark(" + target + ", " + line + ");");
}

}  // namespace game
