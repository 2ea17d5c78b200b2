#pragma once
// A bark: one of the record's lines said through the "Bark" command. The line weights live in
// the reaction, so a line just said is less likely the next time; they always add up to 100.

#include <cstdint>
#include <string>
#include <vector>

#include "world/reactions/SequencerReaction.h"

namespace game {

class MonologueReactionData;

class MonologueReaction : public SequencerReaction {
public:
    explicit MonologueReaction(const platform::Ref<MonologueReactionData>& data);

    const std::vector<int32_t>& Probabilities() const noexcept { return probabilties; }
    // Picks a line for the draw r (0 to 99) and shifts the weights; empty when no line is reached.
    std::string ChooseLine(int32_t r);

protected:
    void StartReaction(const std::string& who) override;

private:
    std::vector<int32_t> probabilties;
};

}  // namespace game
