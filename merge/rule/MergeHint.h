#pragma once
// Points the idle player to a move: after a quiet spell two items that merge play their hint
// animation, or, when nothing merges, one spawner that can spawn plays its activity animation.
// Any action on the board clears a shown hint and restarts the timer.

#include <cstdint>
#include <utility>
#include <vector>

#include "board/Fwd.h"
#include "platform/base/Event.h"
#include "platform/scene/Handle.h"

namespace game {

class AMergeContent;
class ASlotContent;
class ASpawner;
class ALiveContent;
class MergeDragRule;
class SessionInfo;
enum class SpawnSource : int32_t;

// Orders pairs of items by the distance in x and y between the two items, nearest first.
struct ElementsDistanceComparer {
    bool operator()(const std::pair<AMergeContent*, AMergeContent*>& a,
                    const std::pair<AMergeContent*, AMergeContent*>& b) const;
    static float Distance(const std::pair<AMergeContent*, AMergeContent*>& pair);
};

class MergeHint {
public:
    static constexpr const char* HintAnimationKey = "Hint";
    using Hint = std::pair<platform::Handle<AMergeContent>, platform::Handle<AMergeContent>>;

    explicit MergeHint(MergeDragRule* rule) : _rule(rule) {}
    MergeHint(const MergeHint&) = delete;
    MergeHint& operator=(const MergeHint&) = delete;

    // The shown hint: two items that merge, (spawner, none), or (none, none).
    Hint CurrentHint;

    void Initialize();
    void OnKill();
    // Due after the current rule's HintDelay from now.
    void Start();
    // Once a frame while the level plays: shows the hint when it is due.
    void Update();
    void Clear();
    void ShowHint();
    bool CanBeMerged(AMergeContent* item) const;
    // Game seconds at which the hint is due; 0 when not scheduled.
    float ShowTime() const { return _showTime; }

private:
    MergeDragRule* _rule;
    float _showTime = 0.0f;
    std::vector<AMergeContent*> _contents;
    std::vector<std::pair<AMergeContent*, AMergeContent*>> _merges;
    std::vector<ASpawner*> _spawners;
    ElementsDistanceComparer _distanceComparer;
    bool _subscribed = false;

    // Clears a shown hint and schedules the next one.
    void Restart();
    void OnContentSpawned(ASlotContent* content, ABlock* spawner, SpawnSource source, int32_t layer);
    void OnContentRemoved(ALiveContent* content);
    void OnMergeToolUsed(ALiveContent* tool);
    bool IsSessionRunning() const;

    platform::Delegate<void(ABlock*)> _onDragStart = [this](ABlock*) { Restart(); };
    platform::Delegate<void(SessionInfo*)> _onLevelPipelineStart = [this](SessionInfo*) { Start(); };
    platform::Delegate<void(ASlotContent*, ABlock*, SpawnSource, int32_t)> _onContentSpawned =
        [this](ASlotContent* content, ABlock* spawner, SpawnSource source, int32_t layer) {
            OnContentSpawned(content, spawner, source, layer);
        };
    platform::Delegate<void(ALiveContent*)> _onContentRemoved = [this](ALiveContent* c) { OnContentRemoved(c); };
    platform::Delegate<void(ALiveContent*)> _onMergeToolUsed = [this](ALiveContent* t) { OnMergeToolUsed(t); };
};

}  // namespace game
