#pragma once
// Match-3 rule types that the board core names only by pointer (hub events, registry, Info).

namespace game {

class ALevelGoal;
class TargetPanel;
class TutorMessage;

}  // namespace game
