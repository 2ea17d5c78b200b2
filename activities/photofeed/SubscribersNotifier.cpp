/*
 * Compares the subscriber count with the reward entries on each enable and sets the mark.
 */
#include "activities/photofeed/SubscribersNotifier.h"

#include "activities/photofeed/PhotoFeedCommon.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"

namespace game {

void SubscribersNotifier::OnEnable() {
    IconNotifier::OnEnable();
    Refresh();
}

void SubscribersNotifier::Refresh() {
    Contexts* contexts = PhotoFeed::ContextsOr(nullptr);
    const int32_t count = PhotoFeed::SubscriptionsCount(contexts);
    const size_t entries = PhotoFeed::LoadSubscriptions(contexts).GainedRewards.size();
    // With 3 subscribers and 2 entries the mark shows; with 3 entries it does not. The count is
    // never negative, so the cast cannot wrap.
    Mark(entries < static_cast<size_t>(count));
}

}  // namespace game
