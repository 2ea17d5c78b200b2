/*
 * Builds the parameters of quest, daily task, event and tutorial records. Most constructors just
 * store their arguments, and BaseToDictionary boxes them later. The quest record does more: its
 * constructor looks the quest up in the shared configuration and copies rewards, gold and items
 * out of it, so the configuration must be loaded before the record is built for these to be
 * filled.
 */
#include "services/analytics/ProgressAnalyticData.h"

#include <utility>

#include "core/Contexts.h"
#include "core/meta/MetaDataTypes.h"
#include "services/config/ConfigurableRoot.h"
#include "services/config/QuestsDataConfig.h"

namespace game {

namespace {

// Walks from the shared contexts to the quest table and returns a pointer into the configuration,
// not a copy. The caller must not delete it, and should copy what it needs, as the constructor
// below does.
const QuestsData* FindQuest(const std::string& questId) {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    // The tests run from the outside in, because each one relies on the one before. Any missing
    // link gives null, which the constructor treats the same as an unknown quest.
    if (!contexts || !contexts->assets() || !contexts->assets()->hasConfigurableRoot()) return nullptr;
    const platform::Handle<ConfigurableRoot>& root = contexts->assets()->configurableRoot()->value;
    if (!root || !root->QuestsDataConfig) return nullptr;
    return root->QuestsDataConfig->Find(questId);
}

}  // namespace

QuestActionAnalyticData::QuestActionAnalyticData(Action action, std::string questId, QuestType questType)
    : AnalyticData(AnalyticsEvents::quest_action), _action(action), _questId(std::move(questId)), _questType(questType) {
    // The lookup uses the member, because the parameter questId has already been moved from in the
    // initialiser list.
    const QuestsData* quest = FindQuest(_questId);
    // The event can still be sent without table data: action, quest id and quest type are already
    // set.
    if (!quest) return;
    _rewards = quest->Rewards.ToAnalyticString();
    bool goldFound = false;
    // Splits the condition into gold and items. For example, Coin 50, a Mignon entry, one other
    // resource and Coin 20 give a gold of 50 and an item text holding just that other resource.
    for (const Resource& resource : quest->Condition.resources) {
        if (resource.type == ResourceType::Coin) {
            // The first Coin entry wins and later ones are dropped. A flag is used rather than a
            // test for 0, so a first entry worth 0 also counts as found.
            if (!goldFound) _gold = static_cast<int32_t>(resource.value);
            goldFound = true;
            continue;
        }
        // Mignon entries show up in neither the gold nor the item text.
        if (resource.type == ResourceType::Mignon) continue;
        // Testing the text instead of the loop index avoids a leading "/" when the condition
        // starts with a skipped entry.
        if (!_items.empty()) _items += '/';
        _items += resource.ToString();
    }
}

AnalyticParameters QuestActionAnalyticData::BaseToDictionary() const {
    AnalyticParameters parameters;
    parameters.Add(KeyAction, platform::Boxed(platform::ToString(_action)));
    parameters.Add(KeyQuestId, platform::Boxed(_questId));
    parameters.Add(KeyQuestType, platform::Boxed(platform::ToString(_questType)));
    parameters.Add(KeyRewardId, platform::Boxed(_rewards));
    parameters.Add(KeyGold, platform::Boxed(_gold));
    parameters.Add(KeyName, platform::Boxed(_items));
    return parameters;
}

void QuestActionAnalyticData::SendRecieved(const std::string& questId, QuestType questType) {
    // The quest record is built at the moment of sending, so it reflects the table as it is then;
    // true asks for the flush.
    QuestActionAnalyticData(Action::recieved, questId, questType).AnalyticData::Send(true);
}

void QuestActionAnalyticData::SendComplete(const std::string& questId, QuestType questType) {
    QuestActionAnalyticData(Action::complete, questId, questType).AnalyticData::Send(true);
}

DailyTaskProgressAnalyticData::DailyTaskProgressAnalyticData(std::string taskId, float progress)
    : AnalyticData(AnalyticsEvents::daily_task), _taskId(std::move(taskId)), _progress(progress) {}

AnalyticParameters DailyTaskProgressAnalyticData::BaseToDictionary() const {
    AnalyticParameters parameters;
    parameters.Add(KeyTaskId, platform::Boxed(_taskId));
    parameters.Add(KeyProgress, platform::Boxed(_progress));
    return parameters;
}

EventActionAnalyticData::EventActionAnalyticData(std::string eventName, std::string trigger, std::string action)
    : AnalyticData(AnalyticsEvents::event_action),
      _eventName(std::move(eventName)),
      _trigger(std::move(trigger)),
      _action(std::move(action)) {}

AnalyticParameters EventActionAnalyticData::BaseToDictionary() const {
    AnalyticParameters parameters;
    parameters.Add(KeyEventName, platform::Boxed(_eventName));
    parameters.Add(KeyTrigger, platform::Boxed(_trigger));
    parameters.Add(KeyAction, platform::Boxed(_action));
    return parameters;
}

EventFinishAnalyticData::EventFinishAnalyticData(std::string eventName, int32_t score, int32_t ladderScore)
    : AnalyticData(AnalyticsEvents::event_finish),
      _eventName(std::move(eventName)),
      _score(score),
      _ladderScore(ladderScore) {}

AnalyticParameters EventFinishAnalyticData::BaseToDictionary() const {
    AnalyticParameters parameters;
    parameters.Add(KeyEventName, platform::Boxed(_eventName));
    parameters.Add(KeyScore, platform::Boxed(_score));
    parameters.Add(KeyLadderScore, platform::Boxed(_ladderScore));
    return parameters;
}

TutorialAnalyticData::TutorialAnalyticData(std::string step)
    : AnalyticData(AnalyticsEvents::tutorial), _step(std::move(step)) {}

AnalyticParameters TutorialAnalyticData::BaseToDictionary() const {
    AnalyticParameters parameters;
    parameters.Add(KeyStepName, platform::Boxed(_step));
    return parameters;
}

}  // namespace game
