/*
 * Builds the subscriber list and keeps its reward marks up to date. Init reuses pooled rows,
 * creates the ones it lacks, hides the surplus and hooks each filled row to CheckSubscribers. That
 * method runs once at the end of Init and again whenever a row reports its reward as handled,
 * moving the waiting rows up and setting both notifiers.
 */
#include "activities/photofeed/VoriruredSubsView.h"

#include <string>

#include "activities/photofeed/AvatarsConfig.h"
#include "activities/photofeed/PhotoFeedCommon.h"
#include "ui/buttons/VoriruredMergeHUDButton.h"
#include "activities/photofeed/VoriruredSubscriber.h"
#include "core/Contexts.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/scene/Transform.h"
#include "ui/elements/IconNotifier.h"
#include "ui/hud/HUD.h"

namespace game {

void VoriruredSubsView::Init(VoriruredWindow& rootWindow) {
    VoriruredBaseView::Init(rootWindow);
    Contexts* contexts = PhotoFeed::ContextsOr(nullptr);
    const int32_t count = PhotoFeed::SubscriptionsCount(contexts);
    const SubscriptionsData data = PhotoFeed::LoadSubscriptions(contexts);
    const platform::Ref<PhotoFeed::SubscriptionsConfig> config = PhotoFeed::Subscribers(contexts);
    for (int32_t i = 0; i < count; ++i) {
        const size_t at = static_cast<size_t>(i);
        // Indices rise by one from 0, so at most one row is missing at each step and a single
        // push_back is enough.
        if (_subscribersPool.size() < at + 1) {
            if (!_subscriberTemplate) {
                platform::Debug::LogError("VoriruredSubsView: no row template for subscriber " + std::to_string(i));
                break;
            }
            _subscribersPool.push_back(
                platform::Object::Instantiate(_subscriberTemplate, _poolRoot ? _poolRoot.Get() : transform()));
        }
        const platform::Handle<VoriruredSubscriber>& row = _subscribersPool[at];
        if (!row) continue;
        std::string key, name, description;
        platform::Ref<platform::Sprite> picture;
        if (config) {
            config->GetTexts(i, key, name, description);
            if (config->SubscribersIcons) picture = config->SubscribersIcons->GetDataById(i).sprite;
        }
        // Pooled rows can still carry the handler from an earlier Init; clearing it first keeps
        // CheckSubscribers from running twice for one reward.
        row->OnSubscribeHandled.Clear();
        // A row hidden by an earlier Init with a smaller count has to be shown again, as
        // CheckSubscribers passes over inactive rows.
        row->gameObject()->SetActive(true);
        row->SetVisual(picture, key, name, description);
        row->SetData(i, data);
        row->OnSubscribeHandled += platform::Bind(this, &VoriruredSubsView::CheckSubscribers);
    }
    // With 5 pooled rows and a count of 3, rows 3 and 4 are hidden but stay in the pool for later.
    for (size_t i = static_cast<size_t>(count); i < _subscribersPool.size(); ++i)
        if (_subscribersPool[i]) _subscribersPool[i]->gameObject()->SetActive(false);
    if (_noSubsRoot) _noSubsRoot->SetActive(count == 0);
    CheckSubscribers();
}

void VoriruredSubsView::CheckSubscribers() {
    bool waiting = false;
    for (const platform::Handle<VoriruredSubscriber>& row : _subscribersPool) {
        if (!row || !row->gameObject()->activeSelf() || row->RewardCollected()) continue;
        // Each waiting row goes to the very front, so later ones end up above earlier ones: with
        // rows 0 and 2 of three waiting, the order becomes 2, 0, 1. The pool's own order is
        // untouched, so its positions still match subscriber indices.
        row->transform()->SetAsFirstSibling();
        waiting = true;
    }
    if (platform::Handle<HUD> hud = HUD::Instance())
        if (hud->VorirUredButton && hud->VorirUredButton->Notifier()) hud->VorirUredButton->Notifier()->Mark(waiting);
    if (_iconNotifier) _iconNotifier->Mark(waiting);
}

void VoriruredSubsView::OnRemap(platform::ObjectRemap& remap) {
    VoriruredBaseView::OnRemap(remap);
    remap.Remap(_subscriberTemplate);
    remap.Remap(_poolRoot);
    remap.Remap(_noSubsRoot);
    remap.Remap(_iconNotifier);
}

}  // namespace game
