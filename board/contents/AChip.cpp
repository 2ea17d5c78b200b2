/*
 * Takes a chip from set-up to its return to the pool. Initialize ties its mover to the gravity of
 * the current rule; FallStarted and Landed then keep that gravity's set of falling chips in step
 * with the chip's state, and TryMatch settles it. Flashing subscribes the chip to the static
 * events of Project, which are shared by all chips, so each way out of use has to remove those
 * listeners. OnKill prepares the chip for reuse, while OnDestroy ends it.
 */
#include "board/contents/AChip.h"

#include <utility>

#include "board/contents/BoardSession.h"
#include "board/contents/FieldGravity.h"
#include "board/contents/Presentation.h"
#include "board/engine/Project.h"
#include "board/session/LevelRule.h"
#include "board/slots/Slot.h"
#include "platform/log/Log.h"
#include "platform/render/RenderTweens.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace game {
namespace {

// Removes every equal listener: a chip asked to flash twice still leaves the hub clean.
template <class... A, class H>
void RemoveAll(platform::Event<A...>& event, const H& handler) {
    while (event.Contains(handler)) event -= handler;
}

}  // namespace

// The mover has no gravity yet; Initialize supplies it.
AChip::AChip() : _mover(this, nullptr) {}

// The mover is built anew because it points back to its owner; a copied one would move the
// original chip. The target mark and the tweens start empty too. The picture and root handles
// still name the original's parts until OnRemap exchanges them.
AChip::AChip(const AChip& o)
    : ASlotContent(o), ITargetable(o), _mainRend(o._mainRend), _root(o._root), _mover(this, nullptr) {}

platform::Transform* AChip::Root() const {
    return _root.Get();
}

void AChip::OnRemap(platform::ObjectRemap& remap) {
    ASlotContent::OnRemap(remap);
    remap.Remap(_mainRend);
    remap.Remap(_root);
}

void AChip::Initialize() {
    ASlotContent::Initialize();
    // A pooled chip may come back under another rule; it reports to the one playing now.
    LevelRule* rule = BoardSession::Rule(*this);
    platform::Ref<FieldGravity> gravity = rule ? rule->Gravity() : nullptr;
    // With no rule or no gravity, the mover keeps the controller it had.
    if (gravity && gravity != _mover.Falling()) _mover.set_Falling(std::move(gravity));
}

bool AChip::ReadyForMatching() const {
    return CanBeMatched && State() == ContentState::Static;
}

void AChip::KillAppearTweens() {
    // Either tween may be missing: none exists before the first appearance, and a chip without a
    // picture has no fade.
    if (_scaleSequence) _scaleSequence->Kill();
    if (_alphaTween) _alphaTween->Kill();
}

void AChip::PlayAwakeAnimation() {
    platform::Transform* root = Root();
    if (!root) {
        ASlotContent::PlayAwakeAnimation();
        return;
    }
    // A reused chip may still have tweens from its last appearance, which would fight the new ones
    // over scale and alpha.
    KillAppearTweens();
    platform::SpriteRenderer* picture = _mainRend.Get();
    if (picture) picture->color = platform::Color(1.0f, 1.0f, 1.0f, 0.0f);
    root->set_localScale(platform::Vector3::zero());
    _scaleSequence = platform::Tweens::NewSequence();
    // The chip pops in: from nothing to 1.09 at 0.2 s, back to 0.97 at 0.3 s and to full size at
    // 0.45 s. The picture is opaque by the end of the first step.
    if (HasFieldUnderOnAwake) {
        if (picture) _alphaTween = platform::DOFade(*picture, 1.0f, 0.2f);
        _scaleSequence->Append(platform::DOScale(*root, 1.09f, 0.2f));
        _scaleSequence->Append(platform::DOScale(*root, 0.97f, 0.1f));
        _scaleSequence->Append(platform::DOScale(*root, 1.0f, 0.15f));
    } else {
        if (picture) _alphaTween = platform::DOFade(*picture, 1.0f, 0.3f);
        root->set_localScale(platform::Vector3::one());
        _scaleSequence->Append(platform::DOScaleX(*root, 1.0f, 0.3f));
        _scaleSequence->Join(platform::DOScaleY(*root, 1.0f, 0.15f));
    }
    // The sequence dies with the root it scales.
    _scaleSequence->SetTarget(static_cast<const platform::Object*>(root));
}

void AChip::Setup(game::Slot* slot, platform::Vector2Int rectSize) {
    ASlotContent::Setup(slot, rectSize);
    if (_mover.IsFalling()) platform::Debug::LogError("FALLING ON SETUP!", gameObject());
}

void AChip::TryMatch() {
    if (IsDestroying()) return;
    // The order of the test matters. A chip that can take damage becomes Static without TryCollect
    // being asked; any other gets the chance to collect itself, and if it does, its state is left
    // alone.
    if (CanReceiveDamage(game::HitReason::Unknown) || !TryCollect()) set_State(ContentState::Static);
}

void AChip::FallStarted() {
    if (FieldGravity* falling = FallingController()) falling->AddFalling(this);
    set_State(ContentState::Falling);
}

void AChip::Landed() {
    // Leaves the gravity's set before settling, so match processing started by the Static state
    // does not find the chip still listed as falling.
    if (FieldGravity* falling = FallingController()) falling->RemoveFalling(this);
    TryMatch();
}

void AChip::ResetState() {
    // Must come before the mover's Reset, because IsFalling is read from the mover. While the
    // board is being prepared, the gravity is not told.
    if (!BoardSession::IsPreparing(*this) && _mover.IsFalling())
        if (FieldGravity* falling = FallingController()) falling->RemoveFalling(this);
    _mover.Reset();
    set_State(ContentState::Unchecked);
}

void AChip::ParentRemove() {
    // The slot may already hold another chip, and that one must stay.
    if (game::Slot* slot = Slot(); slot && slot->Chip() == this) slot->set_Chip(nullptr);
}

// ---- flashing ----

void AChip::Flashing() {
    if (NativeAnimator) NativeAnimator->Play("Flashing");
    if (Animator) Animator->Play("Flashing");
    if (Sound) Sound->Play("Flashing");
    // Each call subscribes again, so two calls leave two equal listeners on each event.
    // StopFlashing removes them all at once.
    Project::OnMoveMade() += platform::Bind(this, &AChip::StopFlashing);
    Project::OnBoosterActivated() += platform::Bind(this, &AChip::StopFlashing);
    Project::OnTutorialShow() += platform::Bind(this, &AChip::OnTutorialShow);
    Project::DialogueShow() += platform::Bind(this, &AChip::OnDialogueShow);
}

void AChip::StopFlashing() {
    if (NativeAnimator) NativeAnimator->Play("UnFlashing");
    if (Animator) Animator->Complete("Flashing");
    RemoveAll(Project::OnMoveMade(), platform::Bind(this, &AChip::StopFlashing));
    RemoveAll(Project::OnBoosterActivated(), platform::Bind(this, &AChip::StopFlashing));
    RemoveAll(Project::OnTutorialShow(), platform::Bind(this, &AChip::OnTutorialShow));
    RemoveAll(Project::DialogueShow(), platform::Bind(this, &AChip::OnDialogueShow));
}

void AChip::OnTutorialShow(bool shown) {
    // The event also reports hiding, with false, which does not end the flashing.
    if (shown) StopFlashing();
}

void AChip::OnDialogueShow(bool shown) {
    if (shown) StopFlashing();
}

void AChip::BoosterFlashing() {
    if (NativeAnimator) NativeAnimator->Play("Flashing");
    if (Animator) Animator->Play("Flashing");
    Project::OnBoosterCanceled() += platform::Bind(this, &AChip::BoosterStopFlashing);
    // Flashing listens to this event too, but with another method, so ending one kind of flashing
    // leaves the other's listener in place.
    Project::OnBoosterActivated() += platform::Bind(this, &AChip::BoosterStopFlashing);
}

void AChip::BoosterStopFlashing() {
    if (NativeAnimator) NativeAnimator->Play("UnFlashing");
    if (Animator) Animator->Complete("Flashing");
    RemoveAll(Project::OnBoosterCanceled(), platform::Bind(this, &AChip::BoosterStopFlashing));
    RemoveAll(Project::OnBoosterActivated(), platform::Bind(this, &AChip::BoosterStopFlashing));
}

// Drops the listeners of both kinds of flashing without playing the UnFlashing animation, for a
// chip that is going out of use.
void AChip::RemoveListeners() {
    RemoveAll(Project::OnMoveMade(), platform::Bind(this, &AChip::StopFlashing));
    RemoveAll(Project::OnBoosterActivated(), platform::Bind(this, &AChip::StopFlashing));
    RemoveAll(Project::OnTutorialShow(), platform::Bind(this, &AChip::OnTutorialShow));
    RemoveAll(Project::DialogueShow(), platform::Bind(this, &AChip::OnDialogueShow));
    RemoveAll(Project::OnBoosterCanceled(), platform::Bind(this, &AChip::BoosterStopFlashing));
    RemoveAll(Project::OnBoosterActivated(), platform::Bind(this, &AChip::BoosterStopFlashing));
}

// ---- end of use ----

void AChip::OnKill() {
    KillAppearTweens();
    ParentRemove();
    ASlotContent::OnKill();
    // A chip killed in mid-fall is taken out of the gravity's set here, and it goes back to the
    // pool as Unchecked.
    ResetState();
    set_TargetedBy("");
    RemoveListeners();
}

void AChip::OnDestroy() {
    // Ends the tweens on the chip's own transform, which must not go on moving an object that is
    // being destroyed.
    platform::DOKill(*transform());
    RemoveListeners();
    ASlotContent::OnDestroy();
}

}  // namespace game
