/*
 * Shows an earned reward as an icon, then grants it by adding an animated resource with a
 * quest-reward reason. StartEffect launches Effect on the shared routine host; Effect plays the
 * pop-up, waits for a free screen, leaves the icon up for a while and finally calls TryFly. Fly
 * takes the same path earlier on request. Both work on one FlightState, so a flight made through
 * Fly during the waits ends the routine without a second grant.
 */
#include "world_ui/tasks/RewardFlyIcon.h"

#include <utility>

#include "activities_common/ActivitiesHelper.h"
#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"
#include "core/data/ResourceCollectTarget.h"
#include "core/flags/ContextsFlags.h"
#include "core/helpers/CoroutineHelper.h"
#include "core/resources/ContextsResources.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Graphics.h"
#include "ui/elements/ElementStatus.h"
#include "ui/hud/HUD.h"
#include "ui/hud/TopPanelCommon.h"

namespace game {

namespace {

// A missing HUD or panel counts as not shown, so the wait goes on.
bool TopPanelShown() {
    platform::Handle<HUD> hud = HUD::Instance();
    return hud && hud->TopPanel && hud->TopPanel->Status() == ElementStatus::Shown;
}

// Missing contexts count as loading, which lets Wait end instead of polling forever.
bool IsLoading() {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    return !contexts || ContextsFlags::IsLoading(*contexts);
}

}  // namespace

struct RewardFlyIcon::FlightState {
    bool flown = false;
};

const platform::Ref<RewardFlyIcon::FlightState>& RewardFlyIcon::Flight() {
    // Lets Fly work on an icon whose StartEffect has not run yet.
    if (!_flight) _flight = platform::MakeRef<FlightState>();
    return _flight;
}

void RewardFlyIcon::StartEffect(const std::string& questName, platform::Vector3 startPosition, const Resource& resource) {
    _resource = resource;
    // A copy of a shown icon must not share its flight.
    _flight = platform::MakeRef<FlightState>();
    if (platform::Image* image = _image.Get())
        image->sprite = ContextsResources::ResourceIcon(Contexts::sharedInstance().get(), resource);
    CoroutineHelper* host = CoroutineHelper::Instance();
    // Without a host no routine starts, but the resource and flight are already stored, so Fly can
    // still grant the reward.
    if (!host) {
        platform::Debug::LogWarning("The reward of the quest '" + questName + "' cannot fly: the routine host is gone", this);
        return;
    }
    host->StartCoroutine(Effect(platform::Handle<RewardFlyIcon>(this), _flight, questName, startPosition, resource));
}

bool RewardFlyIcon::Fly(const std::string& questName) {
    return TryFly(platform::Handle<RewardFlyIcon>(this), *Flight(), questName, _resource);
}

void RewardFlyIcon::Release() { gameObject()->SetActive(false); }

void RewardFlyIcon::OnRemap(platform::ObjectRemap& remap) {
    Behaviour::OnRemap(remap);
    remap.Remap(_image);
}

bool RewardFlyIcon::TryFly(platform::Handle<RewardFlyIcon> self, FlightState& flight, const std::string& questName,
                           const Resource& resource) {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    // Refused before the flag is set, so the caller may try again later.
    if (!contexts || contexts->metaData()->IsImportantAction()) return false;
    flight.flown = true;
    ResourceCollectTarget target = ResourceCollectTarget::Empty();
    if (self) {
        self->_isFlying = true;
        self->Release();
        target = ResourceCollectTargetExtensions::GetResourceCollectTargetData(*self->transform());
    }
    ContextsResources::AddAnimatedResource(*contexts, resource,
                                           ResourceInfoChange::Create(ResourceInfoCategory::QuestReward, questName),
                                           target, nullptr);
    return true;
}

// The handle, name and resource are taken by value because the coroutine runs on after StartEffect
// returns, when references to its arguments could dangle.
platform::Routine RewardFlyIcon::Effect(platform::Handle<RewardFlyIcon> self, platform::Ref<FlightState> flight,
                                        std::string questName, platform::Vector3 startPosition, Resource resource) {
    if (self) {
        platform::Transform& icon = *self->transform();
        icon.set_position(startPosition);
        platform::Ref<platform::Sequence> sequence = platform::Tweens::NewSequence();
        // The icon drops one unit in 0.2 s while the picture grows from zero to full size. The
        // pulse then goes to 1.1 and back, two loops of 0.1 s, so the whole sequence lasts 0.4 s.
        sequence->Append(platform::DOMove(icon, startPosition + platform::Vector3{0.0f, -1.0f, 0.0f}, 0.2f));
        if (platform::Image* image = self->_image.Get()) {
            platform::Transform& picture = *image->transform();
            picture.set_localScale(platform::Vector3::zero());
            platform::Ref<platform::Tween> grow = platform::DOScale(picture, 1.0f, 0.2f);
            grow->SetEase(platform::Ease::InOutSine);
            sequence->Join(grow);
            platform::Ref<platform::Tween> pulse = platform::DOScale(picture, 1.1f, 0.1f);
            pulse->SetEase(platform::Ease::InOutSine).SetLoops(2, platform::LoopType::Yoyo);
            sequence->Append(pulse);
        }
        sequence->Play();
    }
    co_yield platform::WaitForSeconds{FirstDelay};
    co_yield Wait(self);
    // During this pause the icon stays up and a call to Fly can take the reward early. The screen
    // is checked again afterwards because it may have become busy meanwhile.
    co_yield platform::WaitForSeconds{ShowDelay};
    co_yield Wait(self);
    // The icon may be gone by now, so the flag that counts is the shared one.
    if (flight->flown) co_return;
    // An important action at this moment would lose the reward: the flight waits it out.
    while (!TryFly(self, *flight, questName, resource)) co_yield platform::WaitForSeconds{CheckInterval};
}

platform::Routine RewardFlyIcon::Wait(platform::Handle<RewardFlyIcon> self) {
    // The condition is tested first, so a free screen costs no delay. Loading is looked at only
    // after an interval, and ending here ends just the wait: Effect carries on towards the grant.
    while (ActivitiesHelper::HasBlockedConditions() || !TopPanelShown()) {
        co_yield platform::WaitForSeconds{CheckInterval};
        if (IsLoading()) {
            if (self) self->Release();
            co_return;
        }
    }
}

}  // namespace game
