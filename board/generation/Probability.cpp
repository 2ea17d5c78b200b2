/*
 * Formats one spawn entry as text, with its raw weight, its normalized share and the two ends of
 * its range.
 */
#include "board/generation/Probability.h"

#include "platform/base/EnumInfo.h"
#include "platform/text/Format.h"

namespace game {

std::string Probability::ToString() const {
    return platform::Format("{0}({1}) = OriginalValue: {2} Normalized:{3} [{4}, {5}]", ItemData.Name,
                            platform::ToString(ItemData.Color), OriginalValue, NormalizedValue, MinNormalized,
                            MaxNormalized);
}

}  // namespace game
