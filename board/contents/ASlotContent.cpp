/*
 * Runs the life of a content in a slot, from placement through hits to its death. Setup links it
 * to the slot, and Hit either takes off a layer or calls Destroy. Destroy hands a start step, an
 * effect routine and a destroying routine to DestroysExecutionOrder, whose end callback detaches
 * and kills the content; an inactive object takes the short way through DestroyImmediately. Both
 * ways end in Kill, and OnKill resets the content for its next use. The state, the slot link and
 * the last slot position are shared by these steps, so their order matters.
 */
#include "board/contents/ASlotContent.h"

#include <algorithm>

#include "board/contents/AChip.h"
#include "board/contents/BoardSession.h"
#include "board/contents/FieldGravity.h"
#include "board/contents/DestroysExecutionOrder.h"
#include "board/contents/EffectManager.h"
#include "board/contents/Presentation.h"
#include "board/contents/RuntimeContentManager.h"
#include "board/contents/SlotContents.h"
#include "board/data/ItemColorUtils.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/engine/Utils.h"
#include "board/session/FieldAssistant.h"
#include "board/session/LevelRule.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "board/contents/effects/ParticleEffect.h"
#include "board/contents/ItemColorController.h"
#include "platform/base/Recycled.h"
#include "platform/log/Log.h"
#include "platform/math/VectorText.h"
#include "platform/scene/ComponentsInChildren.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Messages.h"

namespace game {
namespace {}  // namespace

ASlotContent::ASlotContent() {
    // Templates call this by name; the method table is code, registered once.
    static const bool registered = [] {
        platform::Messages::Register("DestroyDeactivatedByParent", &ASlotContent::DestroyDeactivatedByParent);
        return true;
    }();
    (void)registered;
}

// The slot link, the last slot position and the list of waiting slots are left out, so a copy
// starts outside the field with no slot waiting for it.
ASlotContent::ASlotContent(const ASlotContent& o)
    : ALiveContent(o),
      HasFieldUnderOnAwake(o.HasFieldUnderOnAwake),
      IsSpawnComplete(o.IsSpawnComplete),
      NativeAnimator(o.NativeAnimator),
      Animator(o.Animator),
      Sound(o.Sound),
      ShortName(o.ShortName),
      DeathEffect(o.DeathEffect),
      BirthDate(o.BirthDate),
      IgnoredHitReasons(o.IgnoredHitReasons),
      SlotChangeReason(o.SlotChangeReason),
      CanBeMatched(o.CanBeMatched),
      _state(o._state),
      _hitReason(o._hitReason),
      _isUnitSize(o._isUnitSize),
      _rectangularSize(o._rectangularSize),
      _isVirtual(o._isVirtual) {
    // Room made with the copy, so that a pooled copy handed out again and again does not grow it
    // while the field refills.
    constexpr size_t kSlotsToFillRoom = 4;
    SlotsToFillOnDestroy.reserve(kSlotsToFillRoom);
}

// The copy constructor takes these handles over as they are, so they have to be remapped to the
// copy's own components.
void ASlotContent::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(NativeAnimator);
    remap.Remap(Animator);
    remap.Remap(Sound);
}

bool ASlotContent::IsCommonHitReason() const {
    return _hitReason == game::HitReason::Explosion || _hitReason == game::HitReason::BoosterUse ||
           _hitReason == game::HitReason::CarpetUnroll;
}

bool ASlotContent::HasOwnColor() const {
    if (!Colored()) return false;
    const auto* block = dynamic_cast<const ABlock*>(this);
    // A block that can hold a chip does not count as having a colour of its own, even though it
    // implements IColored.
    return !(block && block->CanItContainChip());
}

game::Slot* ASlotContent::Slot() const {
    return _slot.Get();
}

bool ASlotContent::IsActiveContent() const {
    game::Slot* slot = Slot();
    return slot && slot->IsActiveSlot;
}

// Works from the remembered coordinates, so it can answer after the slot link is cleared. The
// result is whichever active slot is at that cell now, or null when the content was never placed
// or no active slot is there.
game::Slot* ASlotContent::LastSlot() {
    if (!_lastSlotPosition) return nullptr;
    platform::Ref<game::SlotManager> manager = RunTimeInstance() ? SlotManager() : nullptr;
    return manager ? manager->GetActiveSlot(*_lastSlotPosition) : nullptr;
}

// A content named "Box" last seen at cell (2, 3) gives "Box_(2, 3)"; one that was never in a slot
// gives "Box_".
std::string ASlotContent::IdOnTheField() const {
    std::string position;
    if (_lastSlotPosition)
        position =
            "(" + std::to_string(_lastSlotPosition->x) + ", " + std::to_string(_lastSlotPosition->y) + ")";
    return name() + "_" + position;
}

platform::Vector3 ASlotContent::LocalPosition() const {
    return transform()->localPosition();
}
void ASlotContent::set_LocalPosition(platform::Vector3 value) {
    transform()->set_localPosition(value);
}
platform::Vector3 ASlotContent::Position() const {
    return transform()->position();
}
void ASlotContent::set_Position(platform::Vector3 value) {
    transform()->set_position(value);
}

std::vector<std::string> ASlotContent::GetAnimationNames() {
    std::vector<std::string> names{"Awake"};
    if (dynamic_cast<AChip*>(this)) names.emplace_back("Landing");
    names.emplace_back("Flashing");
    if (Destroyable()) {
        names.emplace_back("Destroying");
        if (Layered()) names.emplace_back("LayerDown");
    }
    if (const IColored* colored = Colored(); colored && ItemColorUtils::IsColored(colored->Color())) {
        names.emplace_back("Unpress");
        names.emplace_back("Press");
        names.emplace_back("Pressed");
    }
    return names;
}

std::vector<std::string> ASlotContent::GetSoundNames() {
    std::vector<std::string> names = GetAnimationNames();
    // "Pressed" is dropped from the sounds; OnPress and OnUnpress play only "Press" and "Unpress".
    std::erase(names, std::string("Pressed"));
    return names;
}

void ASlotContent::OnAdditionalValidate() {
    ALiveContent::OnAdditionalValidate();
    // Only empty handles are filled, so a component assigned earlier is kept.
    if (!Animator) Animator = GetComponent<ContentAnimator>();
    if (!NativeAnimator) NativeAnimator = GetComponent<NativeContentAnimator>();
    if (!Sound) Sound = GetComponent<ContentSound>();
}

void ASlotContent::Initialize() {
    ALiveContent::Initialize();
    PlayAwakeAnimation();
    if (Sound) {
        Sound->Inject(RunTimeInstance().Get());
        Sound->Play("Awake");
    }
}

void ASlotContent::PlayAwakeAnimation() {
    if (NativeAnimator) NativeAnimator->Play("Awake");
    if (Animator) Animator->Play("Awake");
}

// The parent is set before the local position and scale, so the zero and one count relative to the
// slot. A null slot keeps the present parent, but the local position and scale are still reset.
void ASlotContent::Setup(game::Slot* slot, platform::Vector2Int rectSize) {
    if (slot) transform()->SetParent(slot->transform(), true);
    transform()->set_localPosition(platform::Vector3::zero());
    transform()->set_localScale(platform::Vector3::one());
    // The link and the size are set before AttachContent, so the slot receives a content that
    // already knows its cell and its extent.
    OnSlotChanged(slot);
    UpdateRectangularSize(rectSize);
    if (slot) slot->AttachContent(this);
}

void ASlotContent::OnSlotChanged(game::Slot* slot) {
    // The old slot can be reached only through _slot, so the unsubscribing must come before the
    // link is replaced. It also keeps a second call with the same slot from subscribing twice.
    if (game::Slot* old = Slot())
        old->CoordChanged -= platform::Bind(this, &ASlotContent::OnSlotCoordChanged);
    _slot = platform::Handle<game::Slot>(slot);
    // Leaving a slot does not clear _lastSlotPosition; LastSlot and IdOnTheField rely on it
    // afterwards.
    if (!slot) return;
    _lastSlotPosition = slot->Coord();
    slot->CoordChanged += platform::Bind(this, &ASlotContent::OnSlotCoordChanged);
}

// The CoordChanged subscription stays with the slot given to the last OnSlotChanged. Undo the
// trial before a real move, because OnSlotChanged unsubscribes from whatever slot _slot names at
// that moment.
void ASlotContent::RelinkForTrial(game::Slot* slot) {
    _slot = platform::Handle<game::Slot>(slot);
    // As a real move would leave it, so undoing the trial restores it too.
    if (slot) _lastSlotPosition = slot->Coord();
}

void ASlotContent::OnSlotCoordChanged() {
    if (game::Slot* slot = Slot()) _lastSlotPosition = slot->Coord();
}

std::vector<platform::Vector2Int> ASlotContent::GetCoords() const {
    game::Slot* slot = Slot();
    // Without a slot there are no cells, so callers that loop over the result do nothing.
    if (!slot) return {};
    if (IsUnitSize()) return {slot->Coord()};
    return game::Slot::GetRectangularPositions(slot->Coord(), RectangularSize());
}

void ASlotContent::UpdateRectangularSize(platform::Vector2Int newSize) {
    // A zero side becomes 1, so {0, 2} is stored as {1, 2}. Negative sides keep their sign.
    _rectangularSize = {newSize.x == 0 ? 1 : newSize.x, newSize.y == 0 ? 1 : newSize.y};
    // Read back through the virtual getter, so a subclass that overrides the size also decides
    // whether it is a unit. The signs are ignored: {-1, 1} is still one cell.
    const platform::Vector2Int size = RectangularSize();
    _isUnitSize = std::abs(size.x) == 1 && std::abs(size.y) == 1;
}

bool ASlotContent::IsAnyPartUnderCover() {
    if (dynamic_cast<ACover*>(this)) return false;
    platform::Ref<game::SlotManager> manager = RunTimeInstance() ? SlotManager() : nullptr;
    if (!manager) return false;
    // Looks at each covered cell, so a large content counts as covered when a cover lies on just
    // one of them.
    for (platform::Vector2Int coord : GetCoords())
        if (game::Slot* slot = manager->GetActiveSlot(coord); slot && slot->Cover) return true;
    return false;
}

void ASlotContent::OnPress() {
    if (NativeAnimator) NativeAnimator->Play("Press");
    if (Animator) Animator->Play("Press");
    if (Sound) Sound->Play("Press");
}

void ASlotContent::OnUnpress() {
    if (NativeAnimator) NativeAnimator->Play("Unpress");
    if (Animator) Animator->Play("Unpress");
    if (Sound) Sound->Play("Unpress");
}

bool ASlotContent::CanReceiveDamage(game::HitReason reason) {
    return std::find(IgnoredHitReasons.begin(), IgnoredHitReasons.end(), reason) == IgnoredHitReasons.end();
}

// The checks that refuse a hit come before any change, so a refused hit leaves the reason, the
// layers and the state as they were.
int32_t ASlotContent::Hit(game::HitReason reason, bool ignoreLayers, bool ignoreSpawn) {
    if (!CanReceiveDamage(reason)) return 0;
    if (!IsSpawnComplete && !ignoreSpawn) return 0;
    // A Reaction hit may also reach a content that is not in an active slot.
    if (reason != game::HitReason::Reaction && !IsActiveContent()) return 0;
    if (Destroyable() && IsDestroying()) return 0;
    // Protects a content born after the current match count: with BirthDate 5 it refuses hits
    // while MatchDate is 4 and takes them once MatchDate is 5. Without a match-3 rule the check is
    // skipped.
    if (LevelRule* rule = BoardSession::Match3Rule(*this); rule && BirthDate > rule->MatchDate) return 0;

    set_HitReason(reason);
    ILayered* layered = Layered();
    if (!layered || ignoreLayers) {
        Destroy();
        return 0;
    }
    // Going from layer 2 to 1 only reports the change. Going from 1 to 0 first offers the
    // downgrade, and the content is destroyed only when that returns false.
    layered->set_Layer(layered->Layer() - 1);
    if (layered->Layer() > 0)
        layered->OnChangeLayer(layered->Layer());
    else if (!TryDowngradeToAnotherElement())
        Destroy();
    return 0;
}

void ASlotContent::Hide() {
    gameObject()->SetActive(false);
}
void ASlotContent::Show() {
    gameObject()->SetActive(true);
}

bool ASlotContent::IsCollectable() {
    SessionInfo* session = BoardSession::Current(*this);
    return session && session->IsCollectable(this);
}

void ASlotContent::Destroy() {
    if (!Destroyable()) return;
    // No routine is started for an inactive object. The reason stored by Hit is replaced here by
    // DeactivatedByparent.
    if (!gameObject()->activeInHierarchy()) {
        DestroyImmediately(game::HitReason::DeactivatedByparent);
        return;
    }
    if (IsDestroying()) return;
    // Asked once, so that the effect and the destroying routine are chosen for the same case.
    const bool collectable = IsCollectable();
    platform::Routine prepare = collectable ? FakeEffect() : PrepareDestroyEffect();
    platform::Routine destroying = collectable ? FakeDestroying() : Destroyable()->Destroying();
    // The callback may run after the content is gone, so it holds a handle and checks it instead
    // of using a bare pointer.
    platform::Handle<ASlotContent> self(this);
    StartCoroutine(DestroysExecutionOrder::DestroyRoutine(this, StartStep(), std::move(prepare),
                                                          std::move(destroying), [self] {
                                                              if (self) self->EndOfDestroying();
                                                          }));
    // FakeEffect does not announce the destruction as PrepareDestroyEffect does, so a collected
    // content is announced here.
    if (collectable) Project::OnSlotContentPrepareToDestroy().Invoke(this);
}

platform::Routine ASlotContent::StartStep() {
    // The press is released while the slot link still exists. OnDestroyStart then runs before the
    // state changes, so an override does not yet see the state set by the next line.
    if (game::Slot* slot = Slot(); slot && slot->IsPressed) slot->OnUnpress();
    OnDestroyStart();
    set_IsDestroying(true);
    co_yield WaitFixedFrame();
}

void ASlotContent::RaisePrepareToDestroy() {
    if (!IsVirtual()) Project::OnSlotContentPrepareToDestroy().Invoke(this);
}

platform::Routine ASlotContent::PlayDestroying() {
    if (Sound) Sound->Play("Destroying");
    if (Animator) {
        platform::Routine wait = Animator->PlayAndWait("Destroying");
        co_yield std::move(wait);
    } else {
        co_yield nullptr;
    }
}

platform::Routine ASlotContent::PrepareDestroyEffect() {
    RaisePrepareToDestroy();
    if (!DeathEffect.empty()) {
        size_t index = 0;
        ItemColor color = ItemColor::Unknown;
        if (const IColored* colored = Colored()) {
            color = colored->Color();
            const int32_t value = static_cast<int32_t>(color);
            // With five effects, colour value 2 picks effect 2, while a value of 7 or a negative
            // one falls back to effect 0. PlayEffect is still given the real colour.
            if (value >= 0 && value < static_cast<int32_t>(DeathEffect.size()))
                index = static_cast<size_t>(value);
        }
        platform::Handle<RunTime> runtime = RunTimeInstance();
        if (runtime && runtime->EffectManager && DeathEffect[index])
            runtime->EffectManager->PlayEffect(DeathEffect[index].Get(), Position(), color);
    }
    OnCreateDestroyingEffect();
    co_yield WaitForSecondsAsFixedFrames(0.05f);
}

platform::Routine ASlotContent::FakeEffect() {
    co_yield WaitFixedFrame();
    // Shrinking hides the collected content while its object stays active for the rest of the
    // routine. Setup puts the scale back to one.
    transform()->set_localScale(platform::Vector3::zero());
}

platform::Routine ASlotContent::FakeDestroying() {
    co_yield WaitFixedFrame();
}

void ASlotContent::OnEndDestroying() {
    // Must come before Kill, because OnKill clears the link through which the slot is found.
    if (game::Slot* slot = Slot()) slot->DetachContent(this);
    if (_hitReason != game::HitReason::Selling) return;
    if (SessionInfo* session = BoardSession::Current(*this))
        if (LevelRule* rule = session->Rule.Get()) rule->RegisterSuccessAction(UserAction::Remove);
}

void ASlotContent::EndOfDestroying() {
    OnEndDestroying();
    Kill();
    if (IsDebug)
        platform::Debug::LogError(Utils::FormatText("KILLED! pos:{0}, lPos:{1}",
                                                    platform::ToString(Position()),
                                                    platform::ToString(LocalPosition())));
}

// Skips the destroy routine but keeps the order of its announcements: prepare, detach, destroyed,
// kill. A content that was not Destroying gets no destroyed events from OnKill, since
// set_IsDestroying returns early there, so they are sent here.
void ASlotContent::DestroyImmediately(game::HitReason reason) {
    set_HitReason(reason);
    RaisePrepareToDestroy();
    if (game::Slot* slot = Slot()) {
        if (slot->IsPressed) slot->OnUnpress();
        // The slot is read again because OnUnpress may have changed the link.
        if (game::Slot* still = Slot()) still->DetachContent(this);
    }
    Project::OnSlotContentDestroyed().Invoke(this);
    Project::OnSomeContentDestroyed().Invoke();
    Kill();
}

// Sends no prepare event. The destroyed events follow when the content is killed and OnKill leaves
// the Destroying state.
void ASlotContent::StartDestroyingExternally(game::HitReason hitReason) {
    set_HitReason(hitReason);
    set_IsDestroying(true);
}

// Neither the state nor the slot link changes, and unlike RaisePrepareToDestroy it also announces
// a virtual content.
void ASlotContent::FabricateDestroying(game::HitReason hitReason) {
    set_HitReason(hitReason);
    Project::OnSlotContentPrepareToDestroy().Invoke(this);
}

void ASlotContent::set_IsDestroying(bool value) {
    // An unchanged value does nothing, so OnKill can pass false for a content that was never
    // Destroying without sending events.
    if (value == IsDestroying()) return;
    platform::Ref<game::RuntimeContentManager> registry =
        RunTimeInstance() ? RuntimeContentManager() : nullptr;
    if (value) {
        set_State(ContentState::Destroying);
        if (registry) registry->AddDestroying(this);
        // A dying content moves out from under its slot, so it no longer depends on the slot's
        // object while its effects play.
        if (platform::Transform* folder = BoardSession::SceneFolder(*this);
            folder && transform()->parent() != folder)
            transform()->SetParent(folder, true);
        return;
    }
    set_State(ContentState::Unchecked);
    if (registry) registry->RemoveDestroying(this);
    // While the board is being prepared, removals are silent: no destroyed events go out and no
    // slots are queued.
    if (!BoardSession::IsPreparing(*this)) {
        Project::OnSlotContentDestroyed().Invoke(this);
        Project::OnSomeContentDestroyed().Invoke();
        // The slots that waited for this death are handed to the falling controller now; those
        // that no longer exist are skipped.
        if (FieldGravity* falling = BoardSession::Falling(*this))
            for (const auto& slot : SlotsToFillOnDestroy)
                if (slot) falling->QueueToFill(slot.Get());
    }
    // Cleared even when nothing was queued, so a reused copy does not refill the slots of its last
    // use.
    SlotsToFillOnDestroy.clear();
}

void ASlotContent::set_State(ContentState value) {
    if (IsDebug) platform::Debug::LogError(Utils::FormatText("STATE:{0}->{1}", _state, value));
    // From Destroying the expected way out is Unchecked. Another target is logged, but the state
    // is still assigned below.
    if (value != ContentState::Unchecked && _state == ContentState::Destroying)
        platform::Debug::LogError(Utils::FormatText("INVALID STATE TRANSITION:{0} -> {1}", _state, value));
    _state = value;
    // Coming to rest can complete a match. The state is stored first, so the matching started here
    // already sees this content as Static.
    if (value == ContentState::Static)
        if (SessionInfo* session = BoardSession::Current(*this); session && session->Rule)
            session->Rule->ProcessMatching();
}

void ASlotContent::OnKill() {
    transform()->set_localRotation(platform::Quaternion::identity());
    IsSpawnComplete = true;
    // Runs before the birth date, the slot link and the virtual flag are reset, so listeners to
    // the destroyed events can still read them.
    set_IsDestroying(false);
    BirthDate = -1;
    OnSlotChanged(nullptr);
    set_IsVirtual(false);
    if (auto* targetable = dynamic_cast<ITargetable*>(this)) targetable->set_TargetedBy("");
    // The base comes last, so Killed listeners meet a content that is already reset and out of its
    // slot.
    ALiveContent::OnKill();
}

void ASlotContent::Repaint(ASlotContent* coloredObject, ItemColor color) {
    IColored* colored = coloredObject ? coloredObject->Colored() : nullptr;
    if (!colored) return;
    // The old colour and flag are saved before set_Color, because the event reports them after the
    // change.
    const ItemColor old = colored->Color();
    const bool oldWasPainted = colored->WasPainted();
    colored->set_Color(color);
    platform::ScratchVector<platform::Handle<ItemColorController>> controllers;
    platform::CollectComponentsInChildren(*coloredObject->gameObject(), *controllers, true);
    for (const auto& controller : *controllers) controller->SetColor(color, false);
    // Sent once the colour controllers are updated but before the content is marked as painted. A
    // null or colourless object returned earlier, without an event.
    Project::Repainted().Invoke(coloredObject, old, oldWasPainted);
    colored->set_WasPainted(true);
}

platform::Ref<platform::Sprite> ASlotContent::GetIcon(int32_t colorIndex) {
    // A negative index asks the controller for the Unknown colour. Contents without their own
    // colour or without a controller fall back to the main renderer's sprite.
    if (HasOwnColor())
        if (auto controller = gameObject()->GetComponentInChildren<ItemColorController>(true))
            return controller->GetSprite(colorIndex < 0 ? ItemColor::Unknown
                                                        : static_cast<ItemColor>(colorIndex));
    return ALiveContent::GetIcon(colorIndex);
}

void ASlotContent::PlayInnerParticles(ParticleEffect* effect) {
    if (!effect) return;
    // The effect leaves the content's hierarchy, so switching the content off in Kill does not cut
    // it short. Its position is set after the move, to start where the content is.
    if (platform::Transform* folder = BoardSession::SceneFolder(*this);
        folder && effect->transform()->parent() != folder)
        effect->transform()->SetParent(folder, true);
    effect->transform()->set_position(Position());
    effect->Play();
}

void ASlotContent::DetachAfter(float delay) {
    StartCoroutine(DetachRoutine(delay));
}

platform::Routine ASlotContent::DetachRoutine(float delay) {
    co_yield WaitForSecondsAsFixedFrames(delay);
    // The slot is looked up after the wait: a content that has moved is detached from its present
    // slot, and one that has left its slot needs nothing.
    if (game::Slot* slot = Slot()) slot->DetachContent(this);
}

FieldGravity* ASlotContent::SessionFalling() {
    return BoardSession::Falling(*this);
}

}  // namespace game

namespace game {

platform::Ref<SlotContent> ASlotContent::ParseAs(SlotContent::Type type) {
    if (IsDestroying()) return nullptr;
    auto record = platform::MakeRef<SlotContent>(name(), type);
    // Only layered contents get this entry; the value is the number of layers left now, not the
    // starting one.
    if (ILayered* layered = Layered()) record->Item(LayerKey)->set_Int(layered->Layer());
    return record;
}

}  // namespace game
