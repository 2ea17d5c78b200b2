#pragma once
// Points the idle player to a move: after a quiet spell two items that merge play their hint
// animation, or, when nothing merges, one spawner that can spawn plays its activity animation.
// Any action on the board clears a shown hint and restarts the timer.

#include <utility>
#include <vector>

#include "platform/base/Event.h"
#include "platform/scene/Handle.h"

namespace game {

class AMergeContent;
class AMergeTool;
class ASlotContent;
class ASpawner;
class ALiveContent;
class MergeDragRule;
class SessionInfo;
enum class SpawnSource : int32_t;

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
    bool _subscribed = false;
};

}  // namespace game
