#pragma once
// Texts for reports.

#include <string>

#include "platform/text/Decimal.h"

namespace game::StringHelper {

// The price's general decimal text with a point and no grouping, every decimal place kept
// ("4.99", "5.000"), as revenue reports send it.
std::string GetRevenueString(const platform::Decimal& price);

}  // namespace game::StringHelper
