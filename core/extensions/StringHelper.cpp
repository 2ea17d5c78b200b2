#include "core/extensions/StringHelper.h"

namespace game::StringHelper {

// The invariant text of a decimal is already the point-separated, ungrouped form with its scale.
std::string GetRevenueString(const platform::Decimal& price) { return price.ToString(); }

}  // namespace game::StringHelper
