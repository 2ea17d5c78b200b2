/*
 * Declares one record class per kind of progress event. Each class fixes its event id, keeps its
 * values in private members set at construction, and turns them into named parameters in
 * BaseToDictionary. The quest class also offers static senders that build and send in one step.
 * The others add none, so their records are built first and then sent through the inherited Send,
 * where the flush is chosen.
 */
#pragma once
// The analytics events of the player's progress: quests received and completed, daily tasks,
// one-time and server events, and the meta tutorial's steps.

#include <cstdint>
#include <string>

#include "platform/base/EnumInfo.h"
#include "services/analytics/AnalyticData.h"

namespace game {

// Because the underlying type is given, this declaration is enough to store and pass a QuestType
// by value without including its definition. The definition must use the same underlying type.
enum class QuestType : int32_t;

class QuestActionAnalyticData final : public AnalyticData {
public:
    // The enumerator names are what goes out under "action", so renaming one changes the reported
    // data, not just the code.
    enum class Action : int32_t { recieved = 0, complete = 1 };
    PLATFORM_NESTED_ENUM(Action, recieved, complete)

    static constexpr const char* KeyAction = "action";
    static constexpr const char* KeyQuestId = "quest_id";
    static constexpr const char* KeyQuestType = "quest_type";
    static constexpr const char* KeyRewardId = "reward_id";
    static constexpr const char* KeyGold = "gold";
    // Despite the key's text, the value is the list of condition items, not the quest's name.
    static constexpr const char* KeyName = "name";

    // The rewards, condition items and gold come from the designer quest table; a quest it lacks
    // keeps them empty and 0.
    QuestActionAnalyticData(Action action, std::string questId, QuestType questType);
    AnalyticParameters BaseToDictionary() const override;
    AnalyticsEvents Event() const override { return AnalyticsEvents::quest_action; }

    // Both flush the buffer.
    static void SendRecieved(const std::string& questId, QuestType questType);
    static void SendComplete(const std::string& questId, QuestType questType);

private:
    Action _action;
    std::string _questId;
    QuestType _questType;
    // Copied from the table as text during construction, so later table changes don't affect a
    // record already built.
    std::string _rewards;
    // Comes from the quest's condition, not its rewards, and stays 0 when the condition has no
    // Coin entry.
    int32_t _gold = 0;
    // Condition resources joined with "/", leaving out Coin and Mignon; empty when nothing else is
    // required.
    std::string _items;
};

// Both values are a snapshot given by the caller; the progress is passed on without clamping or
// rounding.
class DailyTaskProgressAnalyticData final : public AnalyticData {
public:
    static constexpr const char* KeyTaskId = "task_id";
    static constexpr const char* KeyProgress = "progress";

    // `progress` is the daily tasks' progress value at the time.
    DailyTaskProgressAnalyticData(std::string taskId, float progress);
    AnalyticParameters BaseToDictionary() const override;
    AnalyticsEvents Event() const override { return AnalyticsEvents::daily_task; }

private:
    std::string _taskId;
    float _progress;
};

// Trigger and action are free text here, unlike the quest event's enum, so nothing checks their
// spelling and callers must use the same words each time.
class EventActionAnalyticData final : public AnalyticData {
public:
    static constexpr const char* KeyEventName = "event_name";
    static constexpr const char* KeyTrigger = "trigger";
    static constexpr const char* KeyAction = "action";

    // The strings are taken by value and moved into the members, so a caller can hand over a
    // temporary without an extra copy.
    EventActionAnalyticData(std::string eventName, std::string trigger, std::string action);
    AnalyticParameters BaseToDictionary() const override;
    AnalyticsEvents Event() const override { return AnalyticsEvents::event_action; }

private:
    std::string _eventName;
    std::string _trigger;
    std::string _action;
};

// Holds two separate integers; since both have the same type, swapping them in a call would
// compile without complaint.
class EventFinishAnalyticData final : public AnalyticData {
public:
    static constexpr const char* KeyEventName = "event_name";
    static constexpr const char* KeyScore = "score";
    static constexpr const char* KeyLadderScore = "ladder_score";

    EventFinishAnalyticData(std::string eventName, int32_t score, int32_t ladderScore);
    AnalyticParameters BaseToDictionary() const override;
    AnalyticsEvents Event() const override { return AnalyticsEvents::event_finish; }

private:
    std::string _eventName;
    int32_t _score;
    int32_t _ladderScore;
};

class TutorialAnalyticData final : public AnalyticData {
public:
    static constexpr const char* KeyStepName = "step_name";

    // Explicit, so a plain string can't turn into a tutorial record by accident.
    explicit TutorialAnalyticData(std::string step);
    AnalyticParameters BaseToDictionary() const override;
    AnalyticsEvents Event() const override { return AnalyticsEvents::tutorial; }

private:
    std::string _step;
};

}  // namespace game
