/*
 * Looks up a subscriber's texts by index and works out how many subscribers a number of completed
 * orders has earned.
 */
#include "ui/config/SubscriptionsConfig.h"

#include "core/localization/LocalizationHelper.h"

namespace game {

namespace {

bool InRange(int32_t id, const std::vector<std::string>& list) {
    return id >= 0 && static_cast<size_t>(id) < list.size();
}

}  // namespace

namespace PhotoFeed {

void SubscriptionsConfig::GetTexts(int32_t id, std::string& key, std::string& name, std::string& description) const {
    key.clear();
    name.clear();
    description.clear();
    if (InRange(id, _tokenNames)) {
        const std::string& token = _tokenNames[static_cast<size_t>(id)];
        LocalizationHelper::HasLocalization(token, name);
        key = token;
        constexpr std::string_view prefix = "characters/";
        // Removes every occurrence, searching again from the same position because the erase
        // shifts the rest left: "characters/baker" becomes "baker".
        for (size_t at = key.find(prefix); at != std::string::npos; at = key.find(prefix, at)) key.erase(at, prefix.size());
    }
    // Checked apart from the names, so a shorter description list still leaves key and name
    // filled.
    if (InRange(id, _tokenDescriptions))
        LocalizationHelper::HasLocalization(_tokenDescriptions[static_cast<size_t>(id)], description);
}

int32_t SubscriptionsConfig::GetSubscriptionsCount(int32_t completedCount) const {
    int32_t count = 0;
    for (int32_t threshold : _subscriptions) {
        // Stopping at the first unreached threshold relies on ascending order: 5, 10, 20 with 12
        // completed gives 2.
        if (completedCount < threshold) break;
        ++count;
    }
    return count;
}

}  // namespace PhotoFeed

}  // namespace game
