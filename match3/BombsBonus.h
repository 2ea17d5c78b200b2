#pragma once
// The bonus of a won match-3 level that turns the moves left into specials: each run burns up
// to bombsCount moves, flies a special from the moves counter onto a plain chip for each (or
// puts it there at once), then sets off every special on the field in random order, in small
// groups. Bonus time runs it again until no move, no special and no coin flight is left.

#include <cstdint>
#include <vector>

#include "board/contents/CompleteBonus.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Handle.h"

namespace game {

class AChip;
class ASlotContent;
class CollectionEffect;
class Slot;
class StrikeEffect;

class BombsBonus : public CompleteBonus {
public:
    // Designer values.
    // The most moves turned into specials in one run.
    int32_t bombsCount = 8;
    // After more than this many detonations the group pause follows; 0 or less: no pauses.
    int32_t _groupMembers = 4;
    float _groupDelay = 0.5f;
    float _explosionDelay = 0.0f;
    // The specials to place, one drawn for each move; empty: the bonus is complete at once.
    std::vector<platform::Handle<AChip>> bombTypes;
    // The flight from the moves counter to the slot; none places the specials at once.
    platform::Handle<CollectionEffect> nodeEffect;

    // Takes the tap-to-continue control on its own object or under it.
    void Awake() override;
    void OnRemap(platform::ObjectRemap& remap) override;
    void OnKill() override;

    bool IsComplete() override;
    // One run: moves into specials, then the detonations.
    platform::Routine Logic() override;
    // Every live special in an active slot of the field.
    std::vector<ASlotContent*> FindPowerups();
    platform::Routine CollapseAllPowerups();

    // Slots still waiting for their special in the current run.
    size_t PendingCount() const { return _candidates.size(); }

private:
    struct Candidate {
        platform::Handle<game::Slot> slot;
        // The flight on its way there; none when placed at once.
        platform::Handle<CollectionEffect> flight;
        platform::Handle<AChip> special;
    };

    std::vector<platform::Handle<game::Slot>> CollectCandidates();
    // Starts the flight of a special to the slot; false when no flight can be played.
    bool Fly(Candidate& candidate);
    void OnFlightReached(StrikeEffect* effect);
    // Puts the special in place of the slot's chip and drops the slot from the candidates.
    void Place(game::Slot* slot, AChip* special);
    bool IsFieldActive();
    bool HasPowerups();

    std::vector<Candidate> _candidates;
    // A run that found no plain chip and no special on a field at rest: the moves left can
    // never be turned into specials, so the bonus gives them up instead of running for ever.
    bool _stalled = false;
};

}  // namespace game
