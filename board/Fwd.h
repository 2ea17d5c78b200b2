#pragma once
// The board core's types, for headers that only point to them.

namespace game {

class RunTime;
class Project;
class AObject;
class Info;
class CumulativeBoosterPanel;
class MoveCounterPanel;
class ASessionGoal;
class ACumulitiveBooster;
class SlotPlatform;
class SessionInfo;
class SessionAssistant;
class FieldAssistant;
class SlotManager;
class Slot;
class RuntimeContentManager;
class ContentPool;
class ALiveContent;
class ASlotContent;
class BoosterAssistant;
class EffectManager;
class ControlAssistant;
class CoinsAssistant;
class LevelRule;
class GameCamera;
class ABooster;
class ABlock;
class DetailedUnlockInfo;
class DialogueStep;

}  // namespace game
