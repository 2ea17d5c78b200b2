#pragma once
// A level goal as the board core sees it: whether it is complete and what it collects.

#include "board/contents/ALiveContent.h"
#include "platform/base/Ref.h"

namespace game {

class AEffect;
class LevelDesign;
class LevelGoalInfo;
class SessionInfo;

class ALevelGoal : public ALiveContent {
public:
    // The flight a collected content takes to the goal; none when the goal collects nothing.
    platform::Handle<AEffect> collectionEffect;

    // The base keeps the info; a session's goals get no design, goal counters shown without a
    // session get no session.
    virtual void SetInfo(platform::Ref<LevelGoalInfo> info, SessionInfo* session, LevelDesign* design) {
        (void)session, (void)design;
        _info = std::move(info);
    }
    const platform::Ref<LevelGoalInfo>& Info() const { return _info; }

    virtual bool IsComplete() { return false; }
    // A flight of a collected target to this goal's counter is under way.
    virtual bool HasFlyingItems() { return false; }
    virtual bool CanCollectIt(ASlotContent* content) {
        (void)content;
        return false;
    }

protected:
    platform::Ref<LevelGoalInfo> _info;
};

}  // namespace game
