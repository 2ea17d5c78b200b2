/*
 * Runs one subscriber row: its texts, its subscribe button and the single gem that button pays.
 * SetData must supply the index and the reward record before a press has any effect. Subscribe
 * marks the reward as taken, stores the record, then starts the resource animation, and
 * OnSubscribeHandled fires once that ends, or at once if it could not start.
 */
#include "activities/photofeed/VoriruredSubscriber.h"

#include <utility>

#include "activities/photofeed/PhotoFeedCommon.h"
#include "core/Contexts.h"
#include "core/data/Resource.h"
#include "core/data/ResourceCollectTarget.h"
#include "core/resources/ContextsResources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"

namespace game {

void VoriruredSubscriber::Start() { Bind(); }

void VoriruredSubscriber::Bind() {
    // Both Start and SetData call this, in whichever order they come, and _bound keeps the
    // listener single.
    if (_bound || !_subscribeButton) return;
    _bound = true;
    _subscribeButton->onClick.AddListener(platform::Bind(this, &VoriruredSubscriber::Subscribe));
}

void VoriruredSubscriber::SetData(int32_t index, SubscriptionsData data) {
    _index = index;
    _data = std::move(data);
    const size_t at = static_cast<size_t>(index);
    // A record shorter than the index means the reward is not taken yet: with two entries, index 3
    // reads as false and the button shows. The sign test comes first because a negative index
    // would wrap in the cast.
    _rewardCollected = index >= 0 && at < _data.GainedRewards.size() && _data.GainedRewards[at];
    Bind();
    if (_subscribeButton) _subscribeButton->gameObject()->SetActive(!_rewardCollected);
}

void VoriruredSubscriber::SetVisual(const platform::Ref<platform::Sprite>& picture, const std::string& login,
                                    const std::string& name, const std::string& shop) {
    if (_icon) _icon->sprite = picture;
    if (_login) _login->set_text(login);
    if (_name) _name->set_text(name);
    if (_shop) _shop->set_text(shop);
}

void VoriruredSubscriber::Subscribe() {
    // A second press before the button hides must not pay the gem twice.
    if (_rewardCollected || _index < 0) return;
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    if (_subscribeButton) {
        _subscribeButton->onClick.RemoveListener(platform::Bind(this, &VoriruredSubscriber::Subscribe));
        // Clearing the flag along with the listener lets a later SetData bind the button again.
        _bound = false;
        _subscribeButton->gameObject()->SetActive(false);
    }
    // The record is written before the flight so that closing the window mid-flight keeps it.
    const size_t at = static_cast<size_t>(_index);
    // The record grows only as far as needed: with two entries and index 4 it becomes five long,
    // entries 2 and 3 staying false.
    if (_data.GainedRewards.size() <= at) _data.GainedRewards.resize(at + 1, false);
    _data.GainedRewards[at] = true;
    _rewardCollected = true;
    Contexts* contexts = PhotoFeed::ContextsOr(nullptr);
    PhotoFeed::StoreSubscriptions(contexts, _data);

    const ResourceCollectTarget target =
        _rewardIcon ? ResourceCollectTargetExtensions::GetResourceCollectTargetData(*_rewardIcon->transform())
                    : ResourceCollectTarget::Empty();
    // The animation may outlast the row, so its callback holds a handle and does nothing once the
    // row is gone.
    const platform::Handle<VoriruredSubscriber> self(this);
    PlayerDataEntity* request =
        contexts ? ContextsResources::AddAnimatedResource(
                       *contexts, Resource(ResourceType::Gem, 1),
                       ResourceInfoChange::Create(ResourceInfoCategory::Offer, gameObject()->name()), target,
                       [self] {
                           if (VoriruredSubscriber* row = self.Get()) row->SubscribeCompleteAction();
                       })
                 : nullptr;
    // With no request there is no animation to wait for, so the listeners are told straight away
    // and the reward marks still refresh.
    if (!request) SubscribeCompleteAction();
}

void VoriruredSubscriber::SubscribeCompleteAction() {
    OnSubscribeHandled.Invoke();
    // Handlers serve for one reward only; VoriruredSubsView adds its own again on the next Init.
    OnSubscribeHandled.Clear();
}

void VoriruredSubscriber::OnRemap(platform::ObjectRemap& remap) {
    Behaviour::OnRemap(remap);
    remap.Remap(_icon);
    remap.Remap(_login);
    remap.Remap(_name);
    remap.Remap(_shop);
    remap.Remap(_rewardIcon);
    remap.Remap(_subscribeButton);
}

}  // namespace game
