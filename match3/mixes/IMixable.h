#pragma once
// A special that plays a combined effect with its swap partner; of two mixable chips the one
// with the higher priority leads the mix.

#include <cstdint>

#include "platform/loop/Routine.h"

namespace game {

class AChip;

class IMixable {
public:
    virtual ~IMixable() = default;
    virtual int32_t GetMixingLogicPriority() const = 0;
    // The partner may be empty.
    virtual platform::Routine Mixing(AChip* secondChip) = 0;
};

}  // namespace game
