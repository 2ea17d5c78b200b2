/*
 * Plays a collapse as one tween sequence and, on its completion, replaces the matched contents
 * with the special. Match locks the slots of the taken chips, starts their destruction and joins
 * their tweens to the common sequence. The completion callback undoes the sorting lift, then
 * starts the destruction, adds the special and starts the coroutine that gives the locks back. The
 * list of slots and lifts built in Match is copied along this path, and its slot handles are
 * tested again before use. Running sequences stay in _animatingMatches until they complete or
 * OnKill stops them.
 */
#include "match3/rules/CombinationMatcher.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "board/contents/AChip.h"
#include "board/contents/ASlotContent.h"
#include "board/contents/ContentPool.h"
#include "board/contents/EffectManager.h"
#include "board/contents/ShockWave.h"
#include "board/engine/Project.h"
#include "board/engine/SortingLayersMap.h"
#include "board/session/FieldAssistant.h"
#include "board/slots/Slot.h"
#include "match3/Falling.h"
#include "match3/Match3SwapRule.h"
#include "board/contents/effects/AEffect.h"
#include "match3/rules/Solution.h"
#include "platform/log/Log.h"
#include "platform/text/Format.h"
#include "platform/random/EngineRandom.h"
#include "platform/render/RenderTweens.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace game {

namespace {

// Distances are cut off here, so the lift DistanceCap - d is 3 for the chip in the special's slot,
// 2 for one beside it and 0 from three cells on, never negative.
constexpr int32_t DistanceCap = 3;
constexpr const char* BornEffect = "BonusBornEffect";

}  // namespace

void CombinationMatcher::OnAdditionalValidate() {
    _rule = gameObject()->GetComponent<Match3SwapRule>();
}

void CombinationMatcher::OnRemap(platform::ObjectRemap& remap) {
    AObject::OnRemap(remap);
    remap.Remap(_rule);
}

void CombinationMatcher::Match(const platform::Ref<Solution>& solution) {
    if (!solution || !_rule) return;
    game::Slot* bombSlot = solution->BombSlot.Get();
    if (!bombSlot) {
        platform::Debug::LogError("A collapse without a slot for its special is not played", gameObject());
        return;
    }
    auto sequence = platform::Tweens::NewSequence();
    // Kept from the start, so that AnimatingCount includes it and OnKill can reach it.
    _animatingMatches.push_back(sequence);
    auto eased = [](platform::Ref<platform::Tween> tween) {
        tween->SetEase(platform::Ease::InSine);
        return tween;
    };

    // Affected holds the matched contents plus the attached neighbours; when the rule ignores
    // adjacencies, the matched contents alone collapse.
    const auto& taken = _rule->IgnoreAdjacencies() ? solution->Contents : solution->Affected;
    std::vector<Affected> affectedSlots;
    const platform::Vector3 target = bombSlot->transform()->position();
    for (const auto& h : taken) {
        ASlotContent* content = h.Get();
        if (!content) continue;
        // Logged only: the match goes on.
        if (content->IsDestroying()) platform::Debug::LogError("MATCHING DESTROYING CONTENTS!!", content->gameObject());
        auto* chip = dynamic_cast<AChip*>(content);
        // A content that is no chip takes a matching hit through its slot instead of flying. It
        // gets no lock, no lift and no entry in affectedSlots.
        if (!chip) {
            if (content->Slot()) content->Slot()->Hit(HitReason::Matching, false);
            continue;
        }
        game::Slot* slot = chip->Slot();
        chip->Mover().Reset();
        // ReleaseLocks takes this lock off again by naming the same reason and the same rule.
        if (slot) _rule->Falling->AddContentToGravityLocker(slot, LockReason::Matching, _rule.Get());
        chip->StartDestroyingExternally(HitReason::Matching);

        platform::Transform& t = *chip->transform();
        auto own = platform::Tweens::NewSequence();
        // Stays 0 for the chip in the special's slot, which thereby gets the full lift.
        int32_t d = 0;
        if (slot == bombSlot) {
            // The chip where the special is born swells, then fades away.
            own->Append(eased(platform::DOScale(t, 1.13f, 0.03f)));
            own->AppendInterval(0.029f);
            if (auto sprite = chip->GetMainRenderer()) own->Append(eased(platform::DOFade(*sprite, 0.0f, 0.15f)));
            own->Join(eased(platform::DOScale(t, 0.6f, 0.15f)));
        } else {
            // The others fly in, stretched along their way.
            t.set_localScale({1.0f, 1.0f, 1.0f});
            own->Append(eased(platform::DOMove(t, target, 0.24f)));
            // A chip without a slot is treated as if it stood in the special's slot: it is not
            // stretched and d stays 0.
            const platform::Vector2Int from = slot ? slot->Coord() : bombSlot->Coord();
            if (from.x != bombSlot->X()) {
                own->Join(eased(platform::DOScale(t, platform::Vector3{1.14f, 0.88f, 1.0f}, 0.02f)));
                d = std::abs(from.x - bombSlot->X());
            }
            if (from.y != bombSlot->Y()) {
                own->Join(eased(platform::DOScale(t, platform::Vector3{0.88f, 1.14f, 1.0f}, 0.02f)));
                d = std::abs(from.y - bombSlot->Y());
            }
            d = std::min(d, DistanceCap);
        }
        // Joined sequences run side by side, so the longest sets the length: a flight takes 0.24
        // s, the swelling chip 0.03 + 0.029 + 0.15 = 0.209 s.
        sequence->Join(own);
        if (auto sprite = chip->GetMainRenderer()) sprite->sortingOrder += DistanceCap - d;
        if (slot) affectedSlots.push_back({platform::Handle<game::Slot>(slot), DistanceCap - d});
    }

    // The special's birth effect shows as the chips arrive.
    const float bornAt = std::clamp(sequence->Duration(), 0.0f, 1.0f);
    // The callbacks hold a handle and not this, because the object may be gone when they run.
    platform::Handle<CombinationMatcher> self(this);
    platform::Tweens::DelayedCall(bornAt, [self, target] {
        if (!self) return;
        auto effects = self->EffectManager();
        auto pool = self->Content();
        if (effects && pool && pool->GetPrefab<AEffect>(BornEffect))
            effects->PlayEffect<AEffect>(BornEffect, target, ItemColor::Unknown);
    });

    // A bare pointer serves as the key; a Ref captured by the sequence's own callback would keep
    // the sequence alive through itself.
    const platform::Sequence* key = sequence.get();
    sequence->OnComplete([self, solution, affectedSlots, key] {
        if (!self) return;
        // The lift comes off before the collapse is finished, since after that the slots' chips
        // are destroyed or replaced by the special.
        for (const Affected& a : affectedSlots) {
            AChip* chip = a.slot ? a.slot->Chip() : nullptr;
            if (!chip) continue;
            if (auto sprite = chip->GetMainRenderer()) sprite->sortingOrder -= a.lift;
        }
        self->OnCombinationCollapseAnimationComplete(solution, affectedSlots);
        self->Forget(key);
    });
}

// The key is compared by address and not dereferenced.
void CombinationMatcher::Forget(const platform::Sequence* sequence) {
    std::erase_if(_animatingMatches, [sequence](const auto& s) { return s.get() == sequence; });
}

void CombinationMatcher::OnCombinationCollapseAnimationComplete(const platform::Ref<Solution>& solution,
                                                              const std::vector<Affected>& affectedSlots) {
    Project::OnCombinationDestroy().Invoke(_rule->GetUniqSlotsFromSolution(*solution));

    const auto& taken = _rule->IgnoreAdjacencies() ? solution->Contents : solution->Affected;
    // The coroutine takes its list and handle by value, as it may still be running after the
    // solution has been let go.
    StartCoroutine(DestroyContents(taken, solution->BombSlot));
    ++_rule->MatchTrick;
    game::Slot* bombSlot = solution->BombSlot.Get();
    if (!bombSlot) return;
    ShockWave::Launch(bombSlot->transform()->position(), WaveRadius, WaveForce, 0.0f);
    // With no chip slot held there is no special to make and no lock to give back.
    if (affectedSlots.empty()) return;

    auto field = FieldAssistant();
    // Stays null without a field service or a special template; the locks are released below in
    // that case too.
    ASlotContent* special =
        field && solution->Bomb ? field->Add(solution->Bomb.Get(), bombSlot, solution->Color, true) : nullptr;
    if (special) {
        special->BirthDate = _rule->MatchDate;
        if (bombSlot->IsBlockedByContent()) special->Hit(HitReason::PetMove, false, false);
    }
    StartCoroutine(ReleaseLocks(affectedSlots));
    if (auto* chip = dynamic_cast<AChip*>(special)) chip->Mover().TryFall();
}

// One collectable content spaces out the whole list: a wait of 0.05 s then follows each entry, so
// five contents take 0.25 s. Without one the loop does not yield and the contents go in one pass.
platform::Routine CombinationMatcher::DestroyContents(std::vector<platform::Handle<ASlotContent>> contents,
                                                      platform::Handle<game::Slot> specialSlot) {
    bool anyCollectable = false;
    for (const auto& h : contents)
        if (h && h->IsCollectable()) anyCollectable = true;
    for (const auto& h : contents) {
        if (auto* chip = dynamic_cast<AChip*>(h.Get())) {
            if (chip->Slot() && chip->Slot() == specialSlot.Get())
                if (auto sprite = chip->GetMainRenderer()) sprite->set_sortingLayerName(SortingLayersMap{}.Chips);
            chip->BirthDate = -1;
            // Shifts the chip by at most half a unit, which spreads chips that the flight has
            // piled onto one point.
            const platform::Vector2 offset = platform::EngineRandom::insideUnitCircle() * 0.5f;
            chip->set_Position(chip->Position() + platform::Vector3{offset.x, offset.y, 0.0f});
            chip->DestroyImmediately(HitReason::Matching);
        }
        if (anyCollectable) co_yield WaitForSecondsAsFixedFrames(CollectableDelay);
    }
}

// Keeps the locks for another 0.29 s, counted in fixed frames, and passes over slots that have
// gone in the meantime.
platform::Routine CombinationMatcher::ReleaseLocks(std::vector<Affected> affectedSlots) {
    co_yield WaitForSecondsAsFixedFrames(ReleaseDelay);
    // A field being prepared again has dropped its locks already.
    if (IsPreparing() || !_rule) co_return;
    for (const Affected& a : affectedSlots)
        if (a.slot) _rule->Falling->RemoveContentFromGravityLocker(a.slot.Get(), LockReason::Matching, _rule.Get());
}

// Sequences are killed before the list lets go of them, since dropping the reference alone need
// not stop a tween.
void CombinationMatcher::OnKill() {
    for (const auto& sequence : _animatingMatches)
        if (sequence) sequence->Kill();
    _animatingMatches.clear();
}

}  // namespace game
