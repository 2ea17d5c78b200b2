#pragma once
// A level goal as the session makes it from the design and asks it; the match-3 goals derive
// from it.

#include <vector>

#include "board/contents/ALiveContent.h"
#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"

namespace game {

class ASlotContent;
class LevelDesign;
class LevelGoalInfo;
class SessionInfo;

class ASessionGoal : public ALiveContent {
public:
    // A session's goals get no design, goal counters shown without a session get no session.
    virtual void SetInfo(platform::Ref<LevelGoalInfo> info, SessionInfo* session, LevelDesign* design) = 0;
    virtual bool IsComplete() = 0;
    // Whether the goal counts that content when it is collected.
    virtual bool CanCollectIt(ASlotContent* content) = 0;
    // Not complete yet, and would count the content with a flight to its counter.
    virtual bool CollectsWithFlight(ASlotContent* content) = 0;
    // Makes its counters and shows on them the values of the info alone, as counters shown
    // without a session; the counters' nodes.
    virtual std::vector<platform::Handle<platform::Transform>> ShowCountersOfInfo() = 0;
};

}  // namespace game
