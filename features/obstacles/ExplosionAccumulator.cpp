/*
 * Counts hits down through layers and, when the last one goes, strikes the chips of one colour
 * with lightning. Hit starts Strike, which picks the colour, gathers targets, holds each target's
 * slot against falling and starts one Bolt per target; Bolt lands the hit and UnlockContent lets
 * the slot go. The list of locks and the waiting flag are shared by all of these: while either is
 * set, Hit does nothing. The flag is cleared by the event for the next move, so Initialize must
 * have subscribed first. OnKill undoes all of it for reuse.
 */
#include "features/obstacles/ExplosionAccumulator.h"

#include <algorithm>
#include <optional>
#include <string>

#include "board/contents/ContentPool.h"
#include "board/contents/HitBehaviours.h"
#include "board/contents/ShockWave.h"
#include "board/data/MergeRecords.h"
#include "board/data/SlotSettings.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/engine/Utils.h"
#include "board/session/FieldAssistant.h"
#include "board/slots/Slot.h"
#include "features/obstacles/BoxBlock.h"
#include "features/obstacles/BoxData.h"
#include "board/contents/LevelSettings.h"
#include "board/contents/SimpleChip.h"
#include "match3/Falling.h"
#include "match3/bombs/PuzzleEffect.h"
#include "board/contents/effects/ParticleEffect.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game {

// Members left out here keep their defaults: zero layers, no subscription, no hit sources.
// Initialize relies on that to set up the copy from scratch. A new designer field has to be listed
// here, and a new handle in OnRemap as well.
ExplosionAccumulator::ExplosionAccumulator(const ExplosionAccumulator& o)
    : ABlock(o),
      ILayered(o),
      IConfigurable(o),
      _layersRoot(o._layersRoot),
      _activeLightning(o._activeLightning),
      _deactivationEffect(o._deactivationEffect),
      _delayBetweenStrikes(o._delayBetweenStrikes),
      _strikeDuration(o._strikeDuration),
      _delayBeforeDeactivation(o._delayBeforeDeactivation),
      _deactivationTime(o._deactivationTime),
      Layers(o.Layers) {}

void ExplosionAccumulator::OnRemap(platform::ObjectRemap& remap) {
    ABlock::OnRemap(remap);
    remap.Remap(_layersRoot);
    remap.Remap(_activeLightning);
    remap.Remap(_deactivationEffect);
    for (platform::Handle<platform::GameObject>& layer : Layers) remap.Remap(layer);
}

// An unset handle is passed over, so each picture of the prefab is optional.
void ExplosionAccumulator::Show(const platform::Handle<platform::GameObject>& node, bool value) {
    if (node) node->SetActive(value);
}

void ExplosionAccumulator::Initialize() {
    ABlock::Initialize();
    // Dropping the old hit sources first keeps a second Initialize from leaving two sets, which
    // could count one match twice.
    ReleaseBehaviours();
    _nearMatchBeh = platform::MakeRef<HitOnNearMatchBehaviour>(this);
    _nearRiddleBeh = platform::MakeRef<HitOnNearChipDestroyedByRiddleBehaviour>(this);
    Subscribe();
    // Zero means that no level settings have been applied since creation or the last OnKill. The
    // block then gets one layer, so its first hit strikes; a layer already set by
    // ApplyContentSettings is kept.
    if (_primordialLayer == 0) {
        _layer = 1;
        _primordialLayer = 1;
    }
}

// The flag allows repeated calls without a second handler on either event, and lets OnKill and
// OnDestroy both unsubscribe.
void ExplosionAccumulator::Subscribe() {
    if (_subscribed) return;
    Project::OnSlotContentDestroyed() += platform::Bind(this, &ExplosionAccumulator::OnContentDestroyed);
    Project::OnStartWaitingNextMove() += platform::Bind(this, &ExplosionAccumulator::OnStartWaitingNextMove);
    _subscribed = true;
}

void ExplosionAccumulator::Unsubscribe() {
    if (!_subscribed) return;
    Project::OnSlotContentDestroyed() -= platform::Bind(this, &ExplosionAccumulator::OnContentDestroyed);
    Project::OnStartWaitingNextMove() -= platform::Bind(this, &ExplosionAccumulator::OnStartWaitingNextMove);
    _subscribed = false;
}

void ExplosionAccumulator::OnStartWaitingNextMove() { _isWaitingNextMove = false; }

void ExplosionAccumulator::ApplyContentSettings(game::Slot* slot, SlotContent* info) {
    // Below 1 reads 1; above the pictures it is clamped so that a layer is always shown.
    _layer = ReadLayerSetting(*this, slot, info, GetLayerCount(), name());
    // Remembered as the count to refill to after each strike.
    _primordialLayer = _layer;
    OnChangeLayer(_layer);
    SetColors(info);
}

// Expands the record into a flat list, one element per strike: entries with Index 3, Count 2 and
// Index 5, Count 1 give 3, 3, 5. A count of zero or less adds nothing.
void ExplosionAccumulator::SetColors(SlotContent* info) {
    if (!info || !info->HasParameter(BoxDataKey)) return;
    const std::string text = info->Item(BoxDataKey)->Text;
    // The box's record: the accumulator reads only the colours of its contents.
    std::optional<BoxData> record;
    try {
        std::vector<std::string> wrongKinds;
        record = platform::JsonUtility::FromJson<BoxData>(text, wrongKinds);
        // Fields of the wrong kind reject the whole record. This and the exception path return
        // before the list is cleared, so a half-read record cannot replace good colours.
        if (!wrongKinds.empty()) {
            platform::Debug::LogError(
                Utils::FormatText("Accumulator {0}: its boxdata does not read ({1}); it keeps its colours.",
                                  WhereOnField(*this, Slot()), wrongKinds[0]),
                gameObject());
            return;
        }
    } catch (const platform::Exception& e) {
        platform::Debug::LogError(
            Utils::FormatText("Accumulator {0}: its boxdata does not read ({1}); it keeps its colours.",
                              WhereOnField(*this, Slot()), e.Message()),
            gameObject());
        return;
    }
    // An empty text is no record: the colours stay as they were.
    if (!record) return;
    _predefinedColors.clear();
    _currentPredefinedColorIndex = 0;
    for (const ContentData& entry : record->Contents) {
        int32_t count = entry.Count;
        if (count > MaxColorRepeat) {
            platform::Debug::LogWarning(
                Utils::FormatText("Accumulator {0}: a colour repeats {1} times; it is cut to {2}.",
                                  WhereOnField(*this, Slot()), count, MaxColorRepeat),
                gameObject());
            count = MaxColorRepeat;
        }
        for (int32_t i = 0; i < count; ++i) _predefinedColors.push_back(static_cast<ItemColor>(entry.Index));
    }
}

ItemColor ExplosionAccumulator::GetPredefinedColor() {
    // Leaving early here also keeps the remainder below from dividing by zero.
    if (_predefinedColors.empty()) return ItemColor::Unknown;
    if (_currentPredefinedColorIndex < 0 ||
        _currentPredefinedColorIndex >= static_cast<int32_t>(_predefinedColors.size()))
        _currentPredefinedColorIndex = 0;
    const ItemColor color = _predefinedColors[static_cast<size_t>(_currentPredefinedColorIndex)];
    // With three colours the index runs 0, 1, 2 and then (2 + 1) % 3 = 0. It lives on between
    // strikes, so successive strikes walk through the list.
    _currentPredefinedColorIndex = (_currentPredefinedColorIndex + 1) % static_cast<int32_t>(_predefinedColors.size());
    return color;
}

// Layer 2 shows element 1 and hides the others; a layer outside 1 to the length hides them all.
void ExplosionAccumulator::OnChangeLayer(int32_t layer) {
    for (size_t i = 0; i < Layers.size(); ++i) Show(Layers[i], layer == static_cast<int32_t>(i) + 1);
}

int32_t ExplosionAccumulator::Hit(game::HitReason reason, bool ignoreLayers, bool ignoreSpawn) {
    (void)reason, (void)ignoreLayers, (void)ignoreSpawn;
    // The two tests cover different spans: if the next move is announced while bolts are still
    // under way, the flag is already down but the remaining locks still refuse hits.
    if (!_contentLocks.empty() || _isWaitingNextMove) return 0;
    const int32_t was = _layer;
    _layer = was - 1;
    // With three layers the hits go 3 to 2, 2 to 1, and the third refills to 3 and strikes.
    if (was <= 1) {
        _layer = _primordialLayer;
        // Set before the routine's first wait, so no further hit of this frame counts.
        _isWaitingNextMove = true;
        StartCoroutine(Strike());
    }
    OnChangeLayer(_layer);
    return 0;
}

ItemColor ExplosionAccumulator::LargestColor() {
    platform::Handle<game::FieldAssistant> field = RunTimeInstance() ? FieldAssistant() : nullptr;
    return field ? field->GetColorForLargestAmountChipsOnTheField<SimpleChip>() : ItemColor::Unknown;
}

platform::Routine ExplosionAccumulator::Strike() {
    _isWaitingNextMove = true;
    ItemColor color = _predefinedColors.empty() ? LargestColor() : GetPredefinedColor();
    // An Unknown entry in the level's list falls back to the commonest colour too.
    if (color == ItemColor::Unknown) color = LargestColor();

    std::vector<platform::Handle<ASlotContent>> targets;
    targets.reserve(MaxTargets);
    // Targets are gathered once, before the first wait, so chips that appear during the strike are
    // not added.
    PuzzleEffect::GetTargets(targets, color, this, MaxTargets);

    Show(_activeLightning, true);
    Show(_layersRoot, false);
    platform::Handle<ContentPool> pool = RunTimeInstance() ? Content() : nullptr;
    for (const platform::Handle<ASlotContent>& target : targets) {
        // A target that left its slot while earlier bolts went out is passed over.
        game::Slot* slot = target ? target->Slot() : nullptr;
        if (!slot) continue;
        Falling::Hold(*this, slot, Falling::LockReason::WaitingForExplode, this);
        // The slot is stored with the target because the target may move, and the release must go
        // to the slot that was held.
        _contentLocks.emplace_back(target, platform::Handle<game::Slot>(slot));
        // The bolt is only the picture; without a pool the hit still comes from the routine
        // started below.
        if (auto* bolt = pool ? pool->Emit<LightningStrikeEffect>(nullptr, false, true) : nullptr) {
            bolt->transform()->set_position(Position());
            bolt->SetTarget(slot);
            bolt->Play();
        }
        // Bolts overlap: with the default timings the second leaves at about 0.1 s, before the
        // first hits at 0.15 s.
        StartCoroutine(Bolt(target));
        co_yield WaitForSecondsAsFixedFrames(_delayBetweenStrikes);
    }
    // Counted from the last bolt, the light stays on for 0.1 + 0.45 = 0.55 s by default, longer
    // than the 0.15 s that bolt needs to land. If the delays are changed, keep that order. With no
    // targets, the show still plays.
    co_yield WaitForSecondsAsFixedFrames(_delayBeforeDeactivation);
    Show(_activeLightning, false);
    Show(_deactivationEffect, true);
    Show(_layersRoot, true);
    co_yield WaitForSecondsAsFixedFrames(_deactivationTime);
    Show(_deactivationEffect, false);
}

platform::Routine ExplosionAccumulator::Bolt(platform::Handle<ASlotContent> target) {
    co_yield WaitForSecondsAsFixedFrames(_strikeDuration);
    ASlotContent* content = target.Get();
    // The lock decides, not the handle alone: a target destroyed on the way has lost its lock
    // through OnContentDestroyed, and its object may already serve as another chip.
    const bool locked = content && std::any_of(_contentLocks.begin(), _contentLocks.end(),
                                                [&](const auto& entry) { return entry.first.Get() == content; });
    if (!locked) co_return;
    if (auto* targetable = dynamic_cast<ITargetable*>(content)) targetable->set_TargetedBy(std::string());
    // The hit goes to the slot the target is in now; a target without a slot is not hit but is
    // still unlocked below.
    if (game::Slot* slot = content->Slot()) {
        // A chip born in this move would refuse the hit as too young; the bolt hits it anyway.
        if (ASlotContent* top = slot->CurrentContent()) top->BirthDate = -1;
        // Taken before the hit, which may send the target back to the pool.
        const platform::Vector3 at = content->Position();
        slot->Hit(HitReason::Riddle, false);
        ShockWave::Launch(at, ShockWaveRadius, ShockWaveForce, 0.0f);
    }
    // Needed when the target survives the hit. If the hit destroyed it, the event has already
    // removed the lock and this call finds nothing.
    UnlockContent(content);
}

void ExplosionAccumulator::UnlockContent(ASlotContent* content) {
    auto it = std::find_if(_contentLocks.begin(), _contentLocks.end(),
                           [&](const auto& entry) { return entry.first.Get() == content; });
    if (it == _contentLocks.end()) return;
    // Copied before the erase, which destroys the entry the iterator points to.
    platform::Handle<game::Slot> slot = it->second;
    _contentLocks.erase(it);
    if (slot) Falling::Release(*this, slot.Get(), Falling::LockReason::WaitingForExplode, this);
}

void ExplosionAccumulator::OnContentDestroyed(ASlotContent* content) {
    if (_contentLocks.empty() || !content) return;
    UnlockContent(content);
}

// Resets the block for the pool. The unlocking loop ends because each pass erases one entry: the
// last one matches its own pointer if no earlier one does.
void ExplosionAccumulator::OnKill() {
    _primordialLayer = 0;
    Show(_activeLightning, false);
    Show(_deactivationEffect, false);
    Show(_layersRoot, true);
    // Each held slot is let go too: a slot left locked would never refill.
    while (!_contentLocks.empty()) UnlockContent(_contentLocks.back().first.Get());
    // Has to be cleared by hand, since the handler that normally does it is about to be
    // unsubscribed; a reused block would otherwise start out refusing hits.
    _isWaitingNextMove = false;
    // A pooled copy must not carry one level's colours into the next.
    _predefinedColors.clear();
    _currentPredefinedColorIndex = 0;
    ReleaseBehaviours();
    Unsubscribe();
    ABlock::OnKill();
}

void ExplosionAccumulator::OnDestroy() {
    ReleaseBehaviours();
    Unsubscribe();
    ABlock::OnDestroy();
}

// Can be called repeatedly, as the references are empty after the first call.
void ExplosionAccumulator::ReleaseBehaviours() {
    if (_nearMatchBeh) _nearMatchBeh->OnDestroy();
    if (_nearRiddleBeh) _nearRiddleBeh->OnDestroy();
    _nearMatchBeh.reset();
    _nearRiddleBeh.reset();
}

}  // namespace game
