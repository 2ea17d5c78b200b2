/*
 * Turns a won level's unused moves into specials on plain chips and then detonates them. Logic
 * picks random slots, lists them in _candidates, and for each one either launches a flight with
 * Fly or calls Place at once. Flights land on their own schedule through OnFlightReached, so
 * _candidates is the shared record of what is still owed, and Place strikes a slot off it. Once
 * the list is empty, CollapseAllPowerups sets off the specials. IsComplete judges the result by
 * the moves, the _stalled flag, the live specials and the coins.
 */
#include "match3/BombsBonus.h"

#include <algorithm>
#include <string>

#include "board/contents/AChip.h"
#include "board/contents/BoardSession.h"
#include "board/contents/ContentPool.h"
#include "board/contents/RuntimeContentManager.h"
#include "board/contents/SlotContents.h"
#include "board/engine/ConsequentRandom.h"
#include "board/engine/SceneNodes.h"
#include "board/session/CoinsAssistant.h"
#include "board/session/FieldAssistant.h"
#include "board/session/BoardPanels.h"
#include "board/session/Info.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "match3/Falling.h"
#include "match3/Match3SwapRule.h"
#include "board/contents/TapToContinue.h"
#include "board/contents/effects/CollectionEffect.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"

namespace game {

namespace {

// The pause after each special is placed, and before the detonations start.
constexpr float PlacementDelay = 0.1f;

// Blocked or covered slots are refused before the chip is looked at, and a chip qualifies only if
// it implements IDefaultSlotContent.
bool IsPlainChipSlot(Slot* slot) {
    if (!slot || slot->Block() || slot->Cover) return false;
    AChip* chip = slot->Chip();
    return chip && dynamic_cast<IDefaultSlotContent*>(chip) != nullptr;
}

// A missing slot, chip or colour interface gives Unknown, so the caller needs no checks of its
// own.
ItemColor ColorOf(Slot* slot) {
    AChip* chip = slot ? slot->Chip() : nullptr;
    const IColored* colored = chip ? chip->Colored() : nullptr;
    return colored ? colored->Color() : ItemColor::Unknown;
}

// A live special in an active slot.
ASlotContent* AsPowerup(ALiveContent* entry) {
    // The cast yields null for a null entry as well as for content of another kind, so expired
    // handles simply fail the test.
    auto* content = dynamic_cast<ASlotContent*>(entry);
    return content && !content->FreeInPool && content->Bomb() && content->IsActiveContent() ? content : nullptr;
}

}  // namespace

void BombsBonus::Awake() {
    CompleteBonus::Awake();
    if (!_forceComplete) _forceComplete = GetComponentInChildren<TapToContinue>(true);
}

void BombsBonus::OnRemap(platform::ObjectRemap& remap) {
    CompleteBonus::OnRemap(remap);
    remap.Remap(_forceComplete);
}

void BombsBonus::OnKill() {
    // A flight still on its way then finds no candidate of its own when it lands.
    _candidates.clear();
    // A stall belongs to one bonus; left set, it would make IsComplete ignore the moves the next
    // time this object is used.
    _stalled = false;
    CompleteBonus::OnKill();
}

// With 3 moves left the answer is false until a run stalls; after that the moves no longer count,
// but live specials and uncollected coins still hold the bonus open.
bool BombsBonus::IsComplete() {
    // Logic also returns at once without types or a session, so any other answer here would repeat
    // empty runs for ever.
    if (bombTypes.empty()) return true;
    SessionInfo* session = Current();
    if (!session) return true;
    if (!session->NoMovesLeft() && !_stalled) return false;
    if (HasPowerups()) return false;
    platform::Handle<game::CoinsAssistant> coins = CoinsAssistant();
    return !coins || coins->IsAllCoinsCollected();
}

// The list holds raw pointers valid for the moment of the call; code that keeps them across a
// yield must wrap them in handles, as CollapseAllPowerups does.
std::vector<ASlotContent*> BombsBonus::FindPowerups() {
    std::vector<ASlotContent*> found;
    platform::Ref<game::RuntimeContentManager> live = RuntimeContentManager();
    if (!live) return found;
    for (const platform::Handle<ALiveContent>& entry : live->All)
        if (ASlotContent* content = AsPowerup(entry.Get())) found.push_back(content);
    return found;
}

bool BombsBonus::HasPowerups() {
    // Asked every frame of bonus time: no list is made.
    platform::Ref<game::RuntimeContentManager> live = RuntimeContentManager();
    return live && std::any_of(live->All.begin(), live->All.end(),
                               [](const platform::Handle<ALiveContent>& entry) { return AsPowerup(entry.Get()); });
}

std::vector<platform::Handle<Slot>> BombsBonus::CollectCandidates() {
    std::vector<platform::Handle<Slot>> slots;
    platform::Ref<game::SlotManager> manager = SlotManager();
    if (!manager) return slots;
    for (Slot* slot : manager->GetAllActive())
        if (IsPlainChipSlot(slot)) slots.emplace_back(slot);
    return slots;
}

// Without a Falling the field counts as at rest.
bool BombsBonus::IsFieldActive() {
    game::Falling* falling = Falling::Of(*this);
    return falling && falling->IsFieldActive();
}

platform::Routine BombsBonus::Logic() {
    platform::Handle<BombsBonus> self(this);
    SessionInfo* session = Current();
    if (!session || bombTypes.empty()) co_return;

    // With 12 moves left and a bombsCount of 8 this run spends 8; the other 4 wait for the next
    // run.
    const int32_t moves = std::min(session->GetMovesCount(), bombsCount);
    std::vector<platform::Handle<Slot>> slots = CollectCandidates();
    // Random slots are dropped until one remains per move: 20 slots and 8 moves mean 12 removals.
    // The clamp to 0 keeps a negative count from drawing out of an already empty list.
    while (static_cast<int32_t>(slots.size()) > std::max(moves, 0))
        slots.erase(slots.begin() + ConsequentRandom::Range(0, static_cast<int32_t>(slots.size())));
    // The survivors are still in field order; shuffling makes the order of placement random too.
    ConsequentRandom::Shuffle(slots);

    if (moves > 0 && slots.empty()) {
        // Nothing can be placed now; on a field at rest with no special left, nothing ever will.
        if (!IsFieldActive() && !HasPowerups()) {
            // The warning is given once per stall, however many runs follow.
            if (!_stalled)
                platform::Debug::LogWarning("Bombs bonus: no plain chip to turn the " + std::to_string(moves) +
                                            " moves left into specials; the bonus ends without them");
            _stalled = true;
        }
    } else if (!slots.empty()) {
        _stalled = false;
    }

    // All slots are listed before the first flight starts, so PendingCount covers the whole run
    // from the beginning.
    _candidates.clear();
    for (const platform::Handle<Slot>& slot : slots) _candidates.push_back({slot, nullptr, nullptr});

    for (const platform::Handle<Slot>& slot : slots) {
        if (!self) co_return;
        session = Current();
        // The move is paid before the flight is tried, so a slot costs one move whether its
        // special flies or is placed at once.
        if (session) session->BurnMove();
        // Looked up afresh for each slot, because landings during the pauses erase entries and
        // shift the rest.
        auto it = std::find_if(_candidates.begin(), _candidates.end(),
                               [&](const Candidate& c) { return c.slot == slot; });
        if (it != _candidates.end() && !Fly(*it)) {
            // Fly refuses before it draws a special, so this is the only draw for the slot.
            it->special = ConsequentRandom::RandomElement(bombTypes);
            // Place erases the entry, so the iterator must not be used after this call.
            Place(slot.Get(), it->special.Get());
        }
        co_yield WaitForSecondsAsFixedFrames(PlacementDelay);
    }

    // The flights land from their own routines; one that ended without landing places its
    // special at once, so that its burnt move is not lost.
    while (self && !_candidates.empty()) {
        auto lost = std::find_if(_candidates.begin(), _candidates.end(),
                                 [](const Candidate& c) { return !c.flight || c.flight->FreeInPool; });
        if (lost == _candidates.end()) {
            co_yield nullptr;
            continue;
        }
        platform::Debug::LogWarning("Bombs bonus: a flight ended before it landed; its special is placed");
        // Copied out before Place erases the entry. Place also removes entries whose slot is gone,
        // so each rescue shortens the list and the loop can end.
        const platform::Handle<Slot> slot = lost->slot;
        const platform::Handle<AChip> special = lost->special;
        Place(slot.Get(), special.Get());
    }
    if (!self) co_return;

    // The new specials are no longer born in the current match pass: explosions may hit them.
    if (Match3SwapRule* rule = Match3SwapRule::Of(*this)) ++rule->MatchDate;
    co_yield WaitForSecondsAsFixedFrames(PlacementDelay);
    if (!self) co_return;
    co_yield StartCoroutine(CollapseAllPowerups());
}

// Every false return comes before the candidate is changed, which lets Logic fall back to placing
// directly.
bool BombsBonus::Fly(Candidate& candidate) {
    if (!nodeEffect) return false;
    platform::Handle<game::Info> info = Info();
    MoveCounterPanel* counter = info ? info->MoveCounterUI.Get() : nullptr;
    platform::TextLabel* label = counter ? counter->FlightStartLabel() : nullptr;
    if (!label || !label->gameObject()->activeInHierarchy()) return false;
    Slot* slot = candidate.slot.Get();
    platform::Handle<ContentPool> pool = Content();
    if (!slot || !pool) return false;
    CollectionEffect* flight = pool->Emit<CollectionEffect>(nodeEffect.Get(), false, true);
    if (!flight) return false;
    BoardSession::PutUnderSceneFolder(*this, flight->transform(), false);
    Utils::Reset(flight->transform());
    flight->transform()->set_position(label->transform()->position());
    flight->SetTarget(slot->transform());
    // Drawn after the flight's own draws at its emission.
    candidate.special = ConsequentRandom::RandomElement(bombTypes);
    flight->SetItem(candidate.special.Get(), ColorOf(slot));
    // The handle lets a landing that outlives the bonus pass without effect.
    flight->onReach += [self = platform::Handle<BombsBonus>(this)](StrikeEffect* effect) {
        if (self) self->OnFlightReached(effect);
    };
    // Stored before Play because OnFlightReached finds the entry by its flight. After Play the
    // reference must not be used, as a landing erases the entry.
    candidate.flight = flight;
    flight->Play();
    return true;
}

// An effect with no entry is ignored, so a flight whose special was already placed cannot place a
// second one.
void BombsBonus::OnFlightReached(StrikeEffect* effect) {
    auto it = std::find_if(_candidates.begin(), _candidates.end(), [effect](const Candidate& c) {
        return c.flight && static_cast<StrikeEffect*>(c.flight.Get()) == effect;
    });
    if (it == _candidates.end()) return;
    const platform::Handle<Slot> slot = it->slot;
    const platform::Handle<AChip> special = it->special;
    Place(slot.Get(), special.Get());
}

void BombsBonus::Place(Slot* slot, AChip* special) {
    // The entry goes first, before any early return, so a failed placement cannot keep Logic
    // waiting.
    std::erase_if(_candidates, [slot](const Candidate& c) { return c.slot.Get() == slot || !c.slot; });
    // A slot that vanished or went inactive during the flight receives nothing.
    if (!slot || !slot->IsActiveSlot) return;
    if (!special) {
        platform::Debug::LogError("Bombs bonus " + name() + " has an empty entry in its special types");
        return;
    }
    platform::Handle<game::FieldAssistant> field = FieldAssistant();
    if (!field) return;
    game::Falling* falling = Falling::Of(*this);
    // Gravity must neither fill nor empty the slot between the kill and the new special.
    if (falling) falling->AddContentToGravityLocker(slot, Falling::LockReason::ContentReplace, this);
    field->Add(special, slot, ItemColor::Unknown, true);
    // Reason and locker must match those of the lock above. If no other lock remains, this also
    // queues the slot for filling.
    if (falling) falling->RemoveContentFromGravityLocker(slot, Falling::LockReason::ContentReplace, this);
}

// The list is taken once at the start; specials that appear during the explosions are left to a
// later run, which HasPowerups makes IsComplete ask for.
platform::Routine BombsBonus::CollapseAllPowerups() {
    platform::Handle<BombsBonus> self(this);
    std::vector<platform::Handle<ASlotContent>> powerups;
    for (ASlotContent* content : FindPowerups()) powerups.emplace_back(content);
    int32_t count = 0;
    while (!powerups.empty()) {
        // Filtered again on each pass, since one explosion may have used up other specials in the
        // list.
        std::erase_if(powerups, [](const platform::Handle<ASlotContent>& p) {
            return !p || p->FreeInPool || p->IsDestroying() || !p->Bomb();
        });
        if (powerups.empty()) co_return;
        const int32_t at = ConsequentRandom::Range(0, static_cast<int32_t>(powerups.size()));
        const platform::Handle<ASlotContent> chosen = powerups[static_cast<size_t>(at)];
        // Removed before it explodes, so no special is chosen twice.
        powerups.erase(powerups.begin() + at);
        chosen->Bomb()->Explode(HitReason::Reaction);
        ++count;
        if (!self) co_return;
        co_yield WaitForSecondsAsFixedFrames(_explosionDelay);
        if (!self) co_return;
        // With _groupMembers at 4 the pause comes when count reaches 5, after which counting
        // restarts from 0.
        if (_groupMembers >= 1 && count > _groupMembers) {
            count = 0;
            co_yield WaitForSecondsAsFixedFrames(_groupDelay);
            if (!self) co_return;
        }
    }
}

}  // namespace game
