#pragma once
// Picks the slot a single-slot strike goes for: every open slot of the field is rated by what it
// holds (hard obstacles, goal targets, chips that feed other features) and one of the best is
// drawn from the logic random, so a replay picks the same slot. The chosen slot is marked, so a
// second strike in flight picks another one; the striker clears the mark when it hits.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "board/data/ItemColor.h"
#include "board/engine/AObject.h"
#include "platform/math/VectorInt.h"
#include "platform/scene/Handle.h"

namespace game {

class ALevelGoal;
class ASlotContent;
class FallPortal;
class Slot;

class SmartTargetSelector : public AObject {
public:
    using Ratings = std::map<int32_t, std::vector<platform::Handle<Slot>>>;

    // Designer values: points per content by template name, and the feature rates.
    std::map<std::string, int32_t, std::less<>> _contentValuations;
    int32_t _octopusRate = 60;
    int32_t _passThroughRate = 40;
    int32_t _cryptRate = 40;
    int32_t _carpetRate = 40;
    int32_t _escapistRate = 10;
    int32_t _jarsRate = 15;
    int32_t _simpleChipNotInDropRate = 10;
    int32_t _layerRate = 1;

    SmartTargetSelector();
    // A copy keeps the designer values only: no ratings, results or caches of a session.
    SmartTargetSelector(const SmartTargetSelector& o);

    // The chosen slot, or none. `ownSlot` (the striker's, may be none) is never chosen and
    // tells whether the striker carries carpet.
    Slot* GetTarget(Slot* ownSlot, bool ignorePriorities);
    // Different slots in choice order, some entries none; the list is reused by the next call.
    const std::vector<platform::Handle<Slot>>& GetTargetsForMultipleInstances(Slot* ownSlot,
                                                                              int32_t countOfInstances);
    void ResetRatings() { _evaluatedSlots.clear(); }
    const Ratings& EvaluatedSlots() const { return _evaluatedSlots; }

    bool _hasPassingThrough();
    bool _hasTeleports();
    bool _hasCarpets();

    int32_t PassThroughValue(Slot* slot);
    int32_t TeleportsValue(platform::Vector2Int pos);
    int32_t CarpetValue(Slot* ownSlot, Slot* slot);
    int32_t OctopusValue(Slot* slot);
    int32_t ContentValue(platform::Vector2Int pos, ASlotContent* content);
    int32_t GoalValue(platform::Vector2Int pos, ASlotContent* content);
    int32_t LayerValue(platform::Vector2Int pos, ASlotContent* content);

    // The largest score whose list is not empty; the smallest int when there is none.
    static int32_t Max(const Ratings& results);

    // The rating log of developer builds; both do nothing elsewhere.
    void CollectDebugInfo(platform::Vector2Int slotPos, const std::string& source, int32_t value);
    void LogDebugInfo(platform::Vector2Int pos);

    void OnRemap(platform::ObjectRemap& remap) override;

private:
    Slot* GetTargetWithPriorities(Slot* ownSlot);
    Slot* GetTargetIgnoringPriorities(Slot* ownSlot);
    // What the ratings ask of a content's class, found once per class: the walk asks it of
    // every content on the field, and each cast costs string compares.
    struct ContentKind {
        const std::type_info* type = nullptr;
        bool chip = false;
        bool block = false;
        bool simpleChip = false;
        bool escapeChip = false;
        bool jar = false;
        bool layered = false;
    };
    ContentKind KindOf(ASlotContent* content);
    bool IsTargeted(ASlotContent* content);
    bool IsPassThroughGoal(ALevelGoal* goal);
    // Whether the strike may be aimed at the slot at all.
    bool IsOpen(Slot* slot, Slot* ownSlot);
    int32_t Rate(Slot* slot, Slot* ownSlot, std::optional<int32_t> matchDate);
    void TellGoals(ASlotContent* content);
    bool IsGenerated(ItemColor color);
    // The session's match counter; none outside a session with a rule.
    std::optional<int32_t> MatchDate();

    std::vector<platform::Handle<Slot>> _targets;
    Ratings _evaluatedSlots;
    struct CoordLess {
        bool operator()(platform::Vector2Int a, platform::Vector2Int b) const {
            return a.x != b.x ? a.x < b.x : a.y < b.y;
        }
    };
    // Label and points per rated slot, in the order recorded.
    std::map<platform::Vector2Int, std::vector<std::pair<std::string, int32_t>>, CoordLess> _debugInfo;
    std::optional<bool> _isPassingThroughChecked;
    std::vector<platform::Handle<ALevelGoal>> _passThroughGoals;
    std::optional<bool> _isTeleportsChecked;
    std::vector<platform::Handle<FallPortal>> _teleports;
    std::optional<bool> _isCarpetssChecked;
    platform::Handle<ALevelGoal> _carpetGoal;
    // Reused by the walks over the field.
    std::vector<Slot*> _candidates;
    std::vector<FallPortal*> _foundTeleports;
    std::vector<ContentKind> _kinds;
};

}  // namespace game
