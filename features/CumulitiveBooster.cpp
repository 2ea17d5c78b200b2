/*
 * Brings the character booster's object onto the field and ties it to the character until it
 * flies. CreateBooster makes or reuses the object, hangs it on a bone of the character's skeleton
 * and masks its sprites until the appear animation ends. That event leads through DisableMasking
 * into SetMasking, which also removes the subscription. Reset must run before the object is moved,
 * since an enabled bone follower holds it to the hand. Two static initialisers register the
 * reactions while the program loads.
 */
#include "features/CumulitiveBooster.h"

#include "features/boosters/CumulitiveBusterDecorations.h"

#include "board/engine/RunTime.h"
#include "features/boosters/CharacterBoosterReactions.h"
#include "features/boosters/PresessionBoosterReaction.h"
#include "features/obstacles/Dough.h"
#include "features/obstacles/JumpBlock.h"
#include "board/session/Info.h"
#include "match3/Match3SwapRule.h"
#include "match3/bombs/SmartTargetSelector.h"
#include "board/contents/effects/ParticleEffect.h"
#include "platform/log/Log.h"
#include "platform/render/Skeleton.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game {

// The character reactions join the registry with the booster class they serve.
[[maybe_unused]] static const bool kCharacterReactionsRegistered = RegisterCharacterReactions();
// The pre-level boosters' and obstacles' reactions join it when the first rule starts, all from
// here so that equal priorities keep this order.
[[maybe_unused]] static const bool kRuleReactionsAdded = [] {
    // The assignment replaces the whole list, so a registration put there earlier would be
    // dropped.
    Match3SwapRule::ReactionRegistrations().assign({&RegisterBoosterReactions,
                                                    // Dough grows before the jump blocks hop.
                                                    &RegisterDoughReaction, &RegisterJumpReaction});
    return true;
}();

void CumulitiveBooster::CreateBooster() {
    UpdateRuntimeLink();
    // The object is made once and kept. Later calls reuse it, which is why it is activated again
    // below after HideBoosterObject has switched it off.
    if (!BoosterObject) {
        if (!BusterDecorationDesc.BonusPrefab) {
            platform::Debug::LogError("The cumulative booster has no booster object template; nothing appears.");
            return;
        }
        BoosterObject = platform::Object::Instantiate(BusterDecorationDesc.BonusPrefab);
    }
    if (!BoosterObject) return;
    BoosterObject->SetActive(true);

    platform::Handle<RunTime> runtime = RunTimeInstance();
    platform::Handle<CumulitiveBusterDecorations> panel =
        runtime && runtime->Info ? platform::HandleCast<CumulitiveBusterDecorations>(runtime->Info->CumulitiveUI) : nullptr;
    // Without a run time, its info or the panel there is no controller. The object still appears
    // then, but follows no bone and waits for no animation end.
    boosterController = panel ? panel->CharacterController : nullptr;

    platform::Handle<platform::SkeletonAnimation> skeleton =
        boosterController ? boosterController->gameObject()->GetComponentInChildren<platform::SkeletonAnimation>(true)
                          : nullptr;
    if (skeleton) {
        platform::Handle<platform::BoneFollower> follower = BoosterObject->GetComponent<platform::BoneFollower>();
        if (!follower) follower = BoosterObject->AddComponent<platform::BoneFollower>();
        // Reset disables the follower and leaves it on the object, so a reused object needs it
        // switched on again.
        follower->set_enabled(true);
        follower->skeletonRenderer = skeleton;
        auto& bones = skeleton->Skeleton().bones;
        // The bone named "booster" wins; otherwise the last bone in the list serves. With bones
        // root, arm and hand, the object follows hand. A skeleton without bones leaves boneName as
        // it was.
        if (skeleton->Skeleton().FindBone("booster"))
            follower->boneName = "booster";
        else if (!bones.empty())
            follower->boneName = bones.back().name;
    }

    // This has to come before the subscription below, because SetMasking removes that very
    // handler. In the reverse order nothing would lift the mask when the animation ends.
    SetMasking(platform::SpriteMaskInteraction::VisibleOutsideMask);
    // Inside the character's frame until the appear animation has brought the object out.
    if (boosterController)
        boosterController->OnAppearObjectAnimationEnd += platform::Bind(this, &CumulitiveBooster::DisableMasking);

    if (auto group = BoosterObject->GetComponent<platform::SortingGroup>()) group->sortingLayerName = "UI";
    if (auto renderer = BoosterObject->GetComponent<platform::SpriteRenderer>()) {
        renderer->sprite = BusterDecorationDesc.BonusIcon;
        renderer->flipY = BusterDecorationDesc.NeedFlipY;
    }
    // The trail is looked up by name under the booster object only while none is set, so one
    // assigned beforehand is kept.
    if (!TrailEffect)
        if (platform::Transform* trail = BoosterObject->transform()->Find(trailEffectName))
            TrailEffect = trail->gameObject();
}

// The handler is removed before the object is checked, so the pending switch-off is dropped even
// when there is no booster object.
void CumulitiveBooster::SetMasking(platform::SpriteMaskInteraction interaction) {
    if (boosterController)
        boosterController->OnAppearObjectAnimationEnd -= platform::Bind(this, &CumulitiveBooster::DisableMasking);
    if (!BoosterObject) return;
    // The object's own renderer is among those of its children.
    for (auto& renderer : BoosterObject->GetComponentsInChildren<platform::SpriteRenderer>(true))
        if (renderer) renderer->maskInteraction = interaction;
}

// Only the follower is disabled; the object stays active at its place and can be moved from there.
void CumulitiveBooster::Reset() {
    if (!BoosterObject) return;
    if (auto follower = BoosterObject->GetComponent<platform::BoneFollower>()) follower->set_enabled(false);
}

CumulitiveBoosterPanelData CumulitiveBooster::PanelData() const {
    CumulitiveBoosterPanelData data;
    data.Color = Color;
    data.Amount = Amount;
    data.Icon = BusterDecorationDesc.Icon;
    data.PanelColor = BusterDecorationDesc.PanelColor;
    data.Character = BusterDecorationDesc.Character;
    data.BigIcon = BusterDecorationDesc.BigIcon;
    return data;
}

void CumulitiveBooster::HideBoosterObject() {
    if (BoosterObject) BoosterObject->SetActive(false);
}

void CumulitiveBooster::SetActiveTrailEffect(bool active) {
    if (TrailEffect) TrailEffect->SetActive(active);
}

// The subscription is bound to this booster, so it is removed before the base class handles the
// kill. Otherwise a later animation end would still call DisableMasking on it.
void CumulitiveBooster::OnKill() {
    if (boosterController)
        boosterController->OnAppearObjectAnimationEnd -= platform::Bind(this, &CumulitiveBooster::DisableMasking);
    ALiveContent::OnKill();
}

// Covers the handles to objects and components; the sprites of the description are left as they
// are.
void CumulitiveBooster::OnRemap(platform::ObjectRemap& remap) {
    ALiveContent::OnRemap(remap);
    remap.Remap(BusterDecorationDesc.Character);
    remap.Remap(BusterDecorationDesc.BonusPrefab);
    remap.Remap(BusterDecorationDesc.StartEffect);
    remap.Remap(BoosterObject);
    remap.Remap(TrailEffect);
    remap.Remap(SmartTargetSelector);
    remap.Remap(boosterController);
}

}  // namespace game
