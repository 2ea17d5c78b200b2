/*
 * Gives the photo feed one place to reach the shared contexts, config assets, login and saved
 * player values. Each reader goes through ContextsOr, so callers may pass null, and each step
 * towards a value is checked on the way. When a link is absent, the caller gets an empty reference
 * or a default instead of a failure.
 */
#include "activities/photofeed/PhotoFeedCommon.h"

#include <algorithm>
#include <string>

#include "activities/photofeed/AvatarsConfig.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include <exception>
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "services/network/Authorization.h"
#include "services/config/ConfigurableRoot.h"

namespace game::PhotoFeed {

namespace {

// Checks contexts, then assets, then the root component, and returns null at the first one that is
// absent.
ConfigurableRoot* Root(Contexts* contexts) {
    contexts = ContextsOr(contexts);
    AssetsContext* assets = contexts ? contexts->assets() : nullptr;
    return assets && assets->hasConfigurableRoot() ? assets->configurableRoot()->value.Get() : nullptr;
}

PlayerDataContext* Data(Contexts* contexts) {
    contexts = ContextsOr(contexts);
    return contexts ? contexts->playerData() : nullptr;
}

}  // namespace

Contexts* ContextsOr(Contexts* contexts) { return contexts ? contexts : Contexts::sharedInstance().get(); }

platform::Ref<AvatarsConfig> Avatars(Contexts* contexts) {
    ConfigurableRoot* root = Root(contexts);
    return root ? root->VoriruredIcons : nullptr;
}

platform::Ref<SubscriptionsConfig> Subscribers(Contexts* contexts) {
    ConfigurableRoot* root = Root(contexts);
    return root ? root->SubscribersData : nullptr;
}

platform::Ref<Authorization> Login(Contexts* contexts) {
    contexts = ContextsOr(contexts);
    NetworkContext* network = contexts ? contexts->network() : nullptr;
    // The component is tested before it is read, since it may not be there yet.
    return network && network->hasAuthorization() ? network->authorization()->value : nullptr;
}

int32_t PlayerIconId(Contexts* contexts) {
    PlayerDataContext* data = Data(contexts);
    // Without player data the result is the same default id as for a player who has not chosen.
    return data ? data->GetIntValue(PlayerIconIndexKey, DefaultIconId) : DefaultIconId;
}

int32_t SubscriptionsCount(Contexts* contexts) {
    PlayerDataContext* data = Data(contexts);
    // A stored -3 is returned as 0, so callers may cast the count to an unsigned type.
    return data ? std::max(0, data->GetIntValue(std::string(SubscriptionsData::CounterKey), 0)) : 0;
}

SubscriptionsData LoadSubscriptions(Contexts* contexts) {
    PlayerDataContext* data = Data(contexts);
    if (!data) return {};
    const std::string text = data->GetStringValue(std::string(SubscriptionsData::Key), "");
    // A parse failure must not reach the callers, so it is logged with the text and the function
    // falls through to the empty record.
    try {
        if (std::optional<SubscriptionsData> read = platform::JsonUtility::FromJson<SubscriptionsData>(text))
            return std::move(*read);
    } catch (const std::exception& e) {
        platform::Debug::LogError("PhotoFeed: the subscribers' record cannot be read (" + std::string(e.what()) +
                                  "); no reward counts as taken. Text: " + text);
    }
    return {};
}

void StoreSubscriptions(Contexts* contexts, const SubscriptionsData& record) {
    PlayerDataContext* data = Data(contexts);
    // Without player data the record is dropped silently.
    if (!data) return;
    data->SetStringValue(std::string(SubscriptionsData::Key), platform::JsonUtility::ToJson(record));
}

}  // namespace game::PhotoFeed
