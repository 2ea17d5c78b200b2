/*
 * Builds the level-up event, turning the reward list into text once, in the constructor, so the
 * record doesn't depend on the list afterwards.
 */
#include "services/analytics/NewLevelAnalyticData.h"

#include "platform/text/Format.h"

namespace game {

NewLevelAnalyticData::NewLevelAnalyticData(int32_t level, const ResourceList& rewards)
    : AnalyticData(AnalyticsEvents::new_level), _level(level), _rewards(RewardsText(rewards)) {}

AnalyticParameters NewLevelAnalyticData::BaseToDictionary() const {
    AnalyticParameters parameters;
    parameters.Add(KeyNewLevel, platform::Boxed(platform::Format("{0}", _level)));
    parameters.Add(KeyRewardId, platform::Boxed(_rewards));
    return parameters;
}

std::string NewLevelAnalyticData::RewardsText(const ResourceList& rewards) {
    std::string text;
    for (size_t i = 0; i < rewards.elements.size(); ++i) {
        const Resource& reward = rewards.elements[i];
        // The separator goes before every reward but the first, so an empty list gives empty text.
        if (i) text += '/';
        // Nothing separates type and id, so a Coin reward with an empty id and value 100 becomes
        // "Coin_100".
        text += platform::Format("{0}{1}_{2}", platform::EnumInfo<ResourceType>::ToString(reward.type), reward.id,
                                 reward.value);
    }
    return text;
}

}  // namespace game
