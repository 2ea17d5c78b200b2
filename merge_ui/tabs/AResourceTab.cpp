/*
 * Keeps a board counter in step with its flying icons. When a matching item is collected, its
 * amount is first held as pending, then moved share by share onto icons in the air, and each
 * landing lets the counter rise by what that icon carried. The shown number is therefore derived
 * afresh from the actual count, the _inAir list and _pendingResources, and code that changes one
 * of these must keep the others in balance. Derived tabs supply the actual count and decide which
 * player-data component triggers an update.
 */
#include "merge_ui/tabs/AResourceTab.h"

#include <algorithm>
#include <string>

#include "ui/shop/ShopWindowController.h"
#include "board/contents/ALiveContent.h"
#include "board/contents/BoardSession.h"
#include "board/contents/ContentPool.h"
#include "board/engine/Project.h"
#include "board/engine/SceneNodes.h"
#include "board/session/SessionInfo.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "merge/contents/MergeElements.h"
#include "merge/rule/MergeDragRule.h"
#include "board/contents/effects/CollectionEffect.h"
#include "platform/log/Log.h"
#include "platform/random/EngineRandom.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"

namespace game::BoardScreen {

// The _subscribed flag records that the hub handler was added, so OnDestroy does not remove one
// from a tab that never started.
void AResourceTab::Start() {
    if (_buyBitton) _buyBitton->onClick.AddListener(platform::Bind(this, &AResourceTab::BuyButtonClicked));
    Project::OnSlotContentPrepareToDestroy() += platform::Bind(this, &AResourceTab::SlotContentPrepareToDestroyHandler);
    _subscribed = true;
    OnStart();
}

// Only the pending part is dropped; icons already in the air stay counted until they land.
void AResourceTab::OnDisable() {
    if (_pendingResources == 0) return;
    _pendingResources = 0;
    UpdateCount();
}

void AResourceTab::OnDestroy() {
    if (_subscribed)
        Project::OnSlotContentPrepareToDestroy() -=
            platform::Bind(this, &AResourceTab::SlotContentPrepareToDestroyHandler);
    _subscribed = false;
    if (_buyBitton) _buyBitton->onClick.RemoveListener(platform::Bind(this, &AResourceTab::BuyButtonClicked));
    // Icons still flying outlive the tab: their landing must not call into it.
    for (const auto& effect : _inAir)
        if (effect) effect->onReach -= platform::Bind(this, &AResourceTab::ItemArrivedHandler);
    _inAir.clear();
    UnsubscribeResourceCountChange();
}

void AResourceTab::OnRemap(platform::ObjectRemap& remap) {
    AObject::OnRemap(remap);
    remap.Remap(_buyBitton);
    remap.Remap(_counter);
    remap.Remap(_icon);
    remap.Remap(_progress);
}

void AResourceTab::OnStart() {
    SubscribeOnResourceCountChange();
    UpdateCount();
}

void AResourceTab::BuyButtonClicked() { BuyButtonClickedHandler(); }

void AResourceTab::BuyButtonClickedHandler() {
    ShopWindowController::OpenShopWindow(_resourceType, nullptr, WindowSource::Default);
}

// Handles whose effect no longer exists are skipped, so a lost icon stops holding its amount back.
int32_t AResourceTab::GetInAirCount() const {
    int32_t sum = 0;
    for (const auto& effect : _inAir)
        if (effect) sum += effect->ResourceCount();
    return sum;
}

// With 120 held, 30 in the air and 20 pending, the counter shows 70; when an icon carrying 10
// lands, it shows 80.
int32_t AResourceTab::ShownCount() { return GetActualCount() - GetInAirCount() - _pendingResources; }

void AResourceTab::UpdateCount() {
    const int32_t shown = ShownCount();
    if (_counter) _counter->set_text(std::to_string(shown));
    // Every board counter's bar is measured against the energy cap.
    UpdateProgress(static_cast<float>(shown) / static_cast<float>(Contexts::MaxEnergy));
}

void AResourceTab::UpdateProgress(float fill) {
    if (_progress) _progress->set_fillAmount(fill);
}

int32_t AResourceTab::IconsForGrade(int32_t grade) const {
    // Grades count from 1 and the map from 0. With a map of 1, 3, 5, grade 2 gives 3 icons, while
    // grades 0 and 4 fall outside and give 1.
    const int32_t index = grade - 1;
    if (index < 0 || index >= static_cast<int32_t>(_collectCountsMap.size())) return 1;
    // An entry below one would launch nothing and keep the amount pending for ever, or divide
    // by zero: it flies a single icon.
    return std::max(1, _collectCountsMap[static_cast<size_t>(index)]);
}

void AResourceTab::SlotContentPrepareToDestroyHandler(ASlotContent* content) {
    auto* item = dynamic_cast<AResource*>(content);
    // Items of other kinds are ignored, as is everything while the tab has no template to compare
    // with.
    if (!item || !_resource || !item->EqualContent(_resource.Get())) return;
    // Items destroyed for another reason than being collected start no flight.
    if (item->HitReason() != game::HitReason::Collect) return;
    SessionInfo* session = Current();
    MergeDragRule* rule = session ? session->MergeRule.Get() : nullptr;
    // Without a session or a merge rule the amount is 0: the icons still fly but carry nothing.
    const int32_t amount = rule ? rule->GetResourceCount(item) : 0;
    // Icon, grade and position are read now because the item is about to be destroyed; the routine
    // works on its own copies and never touches the item.
    platform::Ref<platform::Sprite> icon = item->GetIcon(item->Layer() - 1);
    const platform::Vector3 origin = item->transform()->position();
    StartCoroutine(CollectResourceAnimated(std::move(icon), IconsForGrade(item->Layer()), amount, origin));
}

platform::Routine AResourceTab::CollectResourceAnimated(platform::Ref<platform::Sprite> icon, int32_t icons,
                                                        int32_t amount, platform::Vector3 origin) {
    icons = std::max(1, icons);
    // The whole amount is held back before the first icon leaves, so an update in the middle of
    // the launches does not show shares that have yet to fly.
    _pendingResources += amount;
    // The last icon takes the remainder, so the shares add up to the amount: 10 over 3 icons flies
    // as 3, 3 and 4, and 2 over 5 icons as four zeros and a 2.
    const int32_t remainder = amount % icons;
    for (int32_t i = 0; i < icons; ++i) {
        int32_t count = amount / icons;
        if (i == icons - 1) count += remainder;
        platform::Vector3 from = origin;
        // Larger groups start from random points in a disc around the item, which keeps the icons
        // from covering one another.
        if (icons > UnscatteredIcons) {
            const platform::Vector2 shift = platform::EngineRandom::insideUnitCircle() * ScatterRadius;
            from.x += shift.x;
            from.y += shift.y;
        }
        SpawnCollectionEffect(icon, count, from);
        co_yield WaitForSecondsAsFixedFrames(IconInterval);
    }
}

void AResourceTab::SpawnCollectionEffect(const platform::Ref<platform::Sprite>& icon, int32_t count,
                                         platform::Vector3 from) {
    platform::Handle<ContentPool> pool = _collectionEffect ? Content() : nullptr;
    CollectionEffect* effect = pool ? pool->Emit<CollectionEffect>(_collectionEffect.Get(), false, true) : nullptr;
    // This share leaves the pending amount on both paths. With an effect, the same count joins the
    // icons in the air, so the shown number does not move; without one, it is shown at once.
    _pendingResources -= count;
    if (!effect) {
        // Without an icon the amount is shown at once rather than kept pending.
        platform::Debug::LogError("The board tab " + name() + " has no collection effect; " + std::to_string(count) +
                                  " is counted without a flight.");
        UpdateCount();
        return;
    }
    BoardSession::PutUnderSceneFolder(*this, effect->transform(), false);
    Utils::Reset(effect->transform());
    // The position is set after the reset, so the start point stands.
    effect->transform()->set_position(from);
    effect->SetIcon(icon);
    effect->SetResourceCount(count);
    if (_icon) effect->SetTarget(_icon->transform());
    _inAir.push_back(platform::Handle<CollectionEffect>(effect));
    // The list entry and the handler are in place before Play, so even an immediate landing is
    // counted.
    effect->onReach += platform::Bind(this, &AResourceTab::ItemArrivedHandler);
    effect->Play();
}

void AResourceTab::ItemArrivedHandler(StrikeEffect* effect) {
    if (!effect) return;
    // The effect comes from a pool and may fly again, so the handler is taken off at each landing;
    // otherwise a reused effect would call it twice.
    effect->onReach -= platform::Bind(this, &AResourceTab::ItemArrivedHandler);
    auto it = std::find_if(_inAir.begin(), _inAir.end(),
                           [effect](const platform::Handle<CollectionEffect>& e) { return e.Get() == effect; });
    if (it != _inAir.end()) _inAir.erase(it);
    // The icon must be off the list by now, or its amount would still be subtracted.
    UpdateCount();
}

// One component is followed at a time: a new call ends the previous one, and a null entity just
// ends it.
void AResourceTab::FollowComponent(PlayerDataEntity* entity, int32_t componentIndex) {
    StopFollowingComponent();
    if (!entity) return;
    _followed = entity;
    _followedIndex = componentIndex;
    _followed->OnComponentReplaced += platform::Bind(this, &AResourceTab::ComponentReplacedHandler);
}

void AResourceTab::StopFollowingComponent() {
    if (_followed) _followed->OnComponentReplaced -= platform::Bind(this, &AResourceTab::ComponentReplacedHandler);
    _followed = nullptr;
    _followedIndex = -1;
}

void AResourceTab::ComponentReplacedHandler(platform::ecs::Entity* entity, int index,
                                            platform::ecs::IComponent* previous, platform::ecs::IComponent* next) {
    (void)entity, (void)previous, (void)next;
    // The entity raises this for its other components too, so the index filters out unrelated
    // changes.
    if (index == _followedIndex) UpdateCount();
}

}  // namespace game::BoardScreen
