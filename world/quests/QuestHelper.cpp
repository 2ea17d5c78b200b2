/*
 * Answers questions about quests and moves them forward, drawing on three sources: the dialogue
 * system's quest log for states and entries, its Lua quest fields for text such as type, target
 * and position, and the configuration asset for default conditions and rewards. CreateQuestEntity
 * turns those fields into components of a meta-data entity, and the other helpers find the running
 * quests through these entities. Progress goes through SetNextQuestState, while costs and rewards
 * are booked by SpendResources and AddReward. Nothing is cached here, so each call sees the
 * current state, and the shared contexts must exist before the first one.
 */
#include "world/quests/QuestHelper.h"

#include <string_view>

#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/extensions/IEnumarableExtensions.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/MetaDataMatcher.h"
#include "core/helpers/LocationsHelper.h"
#include "core/helpers/VectorExtension.h"
#include "core/resources/ContextsResources.h"
#include "platform/base/EnumInfo.h"
#include "platform/dialogue/DialogueDatabase.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/dialogue/QuestLog.h"
#include "platform/log/Log.h"
#include "platform/math/Numerics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "services/config/ConfigurableRoot.h"
#include "ui/config/ObjectView.h"
#include "services/config/QuestConditions.h"
#include "services/config/QuestsDataConfig.h"
#include "world/characters/CharacterHelper.h"

namespace game::QuestHelper {

namespace {

namespace dialogue = platform::dialogue;

// Added to the height alone: a character at (2, 0, 5) gives an icon position of (2, 0.5, 5).
constexpr float InjuryIconHeight = 0.5f;

Contexts& Root() { return *Contexts::sharedInstance(); }

dialogue::QuestLog& Quests() { return dialogue::DialogueManager::Instance().questLog(); }

// Callers take empty text to mean that the field is not set.
std::string Field(const std::string& questName, std::string_view field) {
    return dialogue::DialogueManager::Instance().lua().GetQuestField(questName, field).asString();
}

// A plain cast between the dialogue system's enum and the game's, so the two must keep the same
// numeric values.
QuestState StateOf(const std::string& questName) { return static_cast<QuestState>(Quests().GetQuestState(questName)); }

// Progress counts a grantable quest as done already, whereas IsSuccessed demands full success.
bool IsDoneOrGrantable(dialogue::QuestState state) {
    return state == dialogue::QuestState::Success || state == dialogue::QuestState::Grantable;
}

// Null when the root component, the root asset or its quest config is missing; callers then go on
// without designer defaults.
const QuestsDataConfig* Config() {
    AssetsContext& assets = *Root().assets();
    if (!assets.hasConfigurableRoot()) return nullptr;
    const ConfigurableRoot* root = assets.configurableRoot()->value.Get();
    return root ? root->QuestsDataConfig.get() : nullptr;
}

const QuestsData* ConfigData(const std::string& questName) {
    const QuestsDataConfig* config = Config();
    return config ? config->Find(questName) : nullptr;
}

platform::Vector3 ParsedOrZero(const std::string& text) {
    platform::Vector3 vector{};
    VectorExtension::TryToParse(vector, text);
    return vector;
}

// The target character's view position, raised to where the quest's icon stands.
bool TryGetInjuryPosition(const std::string& questName, platform::Vector3& position) {
    position = {};
    CharacterEntity* character = Root().character()->ById(Field(questName, "Target"));
    if (!character || !character->hasView()) return false;
    ObjectView* view = character->view()->view.Get();
    if (!view) return false;
    position = view->transform()->position() + platform::Vector3{0.0f, InjuryIconHeight, 0.0f};
    return true;
}

bool IsZero(platform::Vector3 v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

}  // namespace

// On unreadable text the default is returned outright, so the result does not depend on what a
// failed parse leaves in the variable.
QuestType GetQuestType(const std::string& questName) {
    QuestType type = QuestType::SimpleAction;
    const std::string text = Field(questName, "QuestType");
    if (text.empty() || !platform::EnumInfo<QuestType>::TryParse(text, type, true)) return QuestType::SimpleAction;
    return type;
}

bool TryGetQuestConversation(const std::string& questName, std::string& conversation) {
    conversation = Field(questName, "Conversation");
    return !conversation.empty();
}

// The group name is itself a quest field holding JSON with a list of quests, all of which must
// have succeeded; one that is merely grantable still blocks the start. A missing field or an empty
// list blocks nothing.
bool CanStartByGroup(const std::string& questName, const std::string& groupName) {
    const std::string text = Field(questName, groupName);
    if (text.empty()) return true;
    const QuestsGroup group = QuestsGroup::FromJson(text, "\"" + groupName + "\" of quest " + questName);
    for (const std::string& quest : group.Quests)
        if (!IsSuccessed(quest)) return false;
    return true;
}

bool IsSuccessed(const std::string& questName) { return StateOf(questName) == QuestState::Success; }

std::string GetQuestGlobalChapter(const std::string& questName) { return Field(questName, "Global Chapter"); }

platform::Vector3 GetQuestPosition(const std::string& questName) {
    if (GetQuestType(questName) == QuestType::Injury) {
        // An injury quest stands at its target character, so the position is read from the
        // character's view at each call. The result of the lookup can be dropped because a failed
        // one leaves zero.
        platform::Vector3 position;
        TryGetInjuryPosition(questName, position);
        return position;
    }
    return ParsedOrZero(Field(questName, "Position"));
}

// The zero vector stands for no point, so a navigation point placed exactly at the origin is
// reported as absent and callers fall back to the quest position.
bool TryGetQuestNavigationPosition(const std::string& questName, platform::Vector3& point) {
    point = {};
    const std::string text = Field(questName, "NavigationPoint");
    if (text.empty()) return false;
    point = ParsedOrZero(text);
    return !IsZero(point);
}

// Tries the sources from the most specific to the most general: the injured character, the last
// point of the conversation's InitialVexaPosition, the navigation point, and finally the quest
// position. An injury quest stops at the first of these, even when the character is not found and
// the result is zero.
platform::Vector3 GetInitialCharacterPosition(const std::string& questName) {
    if (GetQuestType(questName) == QuestType::Injury) {
        platform::Vector3 position;
        if (!TryGetInjuryPosition(questName, position))
            platform::Debug::Log("Cann't found initial character point for quest: " + questName);
        return position;
    }
    std::string title;
    if (TryGetQuestConversation(questName, title)) {
        const dialogue::Conversation* conversation =
            dialogue::DialogueManager::Instance().masterDatabase().GetConversation(title);
        if (conversation && conversation->FieldExists("InitialVexaPosition")) {
            const std::deque<platform::Vector3> points = CharacterHelper::GetTarget(
                conversation->LookupValue("InitialVexaPosition"), GetQuestPosition(questName));
            if (!points.empty()) return points.back();
        }
    }
    platform::Vector3 point;
    if (TryGetQuestNavigationPosition(questName, point)) return point;
    return GetQuestPosition(questName);
}

// Makes a new entity on each call without looking for one of the same name, so callers decide when
// a quest needs one.
MetaDataEntity* CreateQuestEntity(const std::string& questName) {
    MetaDataEntity* entity = Root().metaData()->CreateEntity();
    entity->AddQuestName(questName);
    entity->AddQuestType(GetQuestType(questName));

    const QuestsData* data = ConfigData(questName);
    const std::string conditionText = Field(questName, "Condition");
    QuestConditions conditions;
    // Text that does not read is logged by the reader and then treated as no text, so the
    // designer's condition still applies rather than none at all.
    if (!conditionText.empty() && conditionText != EmptyConditionText &&
        Meta::Quests::TryDeserialize(conditionText, conditions, "quest " + questName))
        entity->AddQuestCondition(std::move(conditions));
    else if (data)
        entity->AddQuestCondition(data->Condition);
    // Rewards come from the config alone. A quest missing there gets no reward component, and
    // MetaOrdersSystem then does not count it as an earn-coins quest even if it costs coins.
    if (data) entity->AddQuestReward(data->Rewards);

    // An unset target or scene adds no component, and readers test for that: an order without a
    // target gets a random customer, and a quest without a scene counts as in the active location.
    const std::string target = Field(questName, "Target");
    if (!target.empty()) entity->AddQuestTarget(target);
    const std::string scene = Field(questName, "Scene");
    if (!scene.empty()) entity->AddQuestScene(scene);
    return entity;
}

// Sets the entity to null when nothing matches, so GetQuestCondition can pass it on without
// checking the result.
bool GetQuestEntity(const std::string& questName, MetaDataEntity*& entity) {
    for (MetaDataEntity* quest : GetActiveQuests())
        if (quest->questName()->value == questName) {
            entity = quest;
            return true;
        }
    entity = nullptr;
    return false;
}

bool GetRandomQuestEntity(MetaDataEntity*& entity) {
    // This is a copy of the list, so shuffling it leaves the group's own order alone.
    std::vector<MetaDataEntity*> quests = GetActiveQuests();
    IEnumarableExtensions::Shuffle(quests);
    entity = quests.empty() ? nullptr : quests.front();
    return entity != nullptr;
}

// Active here means that an entity with a quest name exists, whatever the quest log says; the
// overload with a state filters by the log.
std::vector<MetaDataEntity*> GetActiveQuests() {
    return Root().metaData()->GetGroup(MetaDataMatcher::QuestName())->GetEntities();
}

std::vector<MetaDataEntity*> GetActiveQuests(QuestState state) {
    std::vector<MetaDataEntity*> quests;
    for (MetaDataEntity* quest : GetActiveQuests())
        if (StateOf(quest->questName()->value) == state) quests.push_back(quest);
    return quests;
}

std::vector<std::string> GetActiveQuestsNames() {
    std::vector<std::string> names;
    for (MetaDataEntity* quest : GetActiveQuests()) names.push_back(quest->questName()->value);
    return names;
}

// The entity and the config may each be null at this point; GetCondition receives both and settles
// which one supplies the condition.
QuestConditions GetQuestCondition(const std::string& questId) {
    MetaDataEntity* entity = nullptr;
    GetQuestEntity(questId, entity);
    return Meta::Quests::GetCondition(entity, questId, Config());
}

// A quest that demands no building carries the default condition, so equality with it means false.
// The output is overwritten in either case.
bool TryGetBuildingCondition(const std::string& questName, QuestBuildingCondition& condition) {
    condition = GetQuestCondition(questName).buildingCondition;
    if (condition == Meta::Quests::DefaultBuildingCondition()) return false;
    return true;
}

// Auto tests and the no-cost flag pass before any balance is read.
bool CanCompleteQuest(const QuestConditions& conditions) {
    Contexts& root = Root();
    if (root.metaData()->IsAutoTest() || ContextsFlags::NoCost()) return true;
    return ContextsResources::HasResources(root, conditions.resources);
}

bool IsCanCompleteQuest(const std::string& questName) { return CanCompleteQuest(GetQuestCondition(questName)); }

// Completes at most one entry per call, and entries count from 1. With three entries and the first
// done, one call completes the second and returns; the next completes the third and makes the
// quest grantable. A quest without entries becomes grantable at once.
void SetNextQuestState(const std::string& questName) {
    dialogue::QuestLog& log = Quests();
    const int32_t count = log.GetQuestEntryCount(questName);
    for (int32_t entry = 1; entry <= count; ++entry) {
        if (log.GetQuestEntryState(questName, entry) == dialogue::QuestState::Success) continue;
        log.SetQuestEntryState(questName, entry, dialogue::QuestState::Success);
        if (entry < count) return;
        break;
    }
    // A quest already grantable (its start cut off, or its cost not affordable then) is taken
    // up again: the unchanged state raises no change of its own.
    if (log.GetQuestState(questName) == dialogue::QuestState::Grantable) {
        log.AnnounceQuestState(questName);
        return;
    }
    log.SetQuestState(questName, dialogue::QuestState::Grantable);
}

void GetQuestProgress(const std::string& questName, int32_t& current, int32_t& max) {
    dialogue::QuestLog& log = Quests();
    max = log.GetQuestEntryCount(questName);
    current = 0;
    // A quest without entries is shown as a single step, 0 of 1 or 1 of 1, so max is at least 1
    // and can be used as a divisor.
    if (max <= 0) {
        max = 1;
        current = IsDoneOrGrantable(log.GetQuestState(questName)) ? 1 : 0;
        return;
    }
    for (int32_t entry = 1; entry <= max; ++entry)
        if (log.GetQuestEntryState(questName, entry) == dialogue::QuestState::Success) ++current;
}

namespace {

// Quests in any state count towards max, including those not started. In a chapter of five quests
// with two mini-games, one of them done, the mini-game count is 1 of 2. Unlike the progress of a
// single quest, max can be 0 here.
void ChapterProgress(const std::string& chapter, bool miniGamesOnly, int32_t& current, int32_t& max) {
    current = 0;
    max = 0;
    if (chapter.empty()) return;
    dialogue::QuestLog& log = Quests();
    for (const std::string& quest : log.GetAllQuests(dialogue::kAnyQuestState, chapter)) {
        if (miniGamesOnly && GetQuestType(quest) != QuestType::MiniGame) continue;
        ++max;
        if (IsDoneOrGrantable(log.GetQuestState(quest))) ++current;
    }
}

std::string IdOf(WorldEntity* entity) { return entity && entity->hasID() ? entity->iD()->value : std::string(); }

}  // namespace

void GetQuestChapterProgress(const std::string& chapter, int32_t& current, int32_t& max) {
    ChapterProgress(chapter, false, current, max);
}

void GetMiniGamesChapterProgress(const std::string& chapter, int32_t& current, int32_t& max) {
    ChapterProgress(chapter, true, current, max);
}

// Takes the first running quest that demands this building. The group keeps no fixed order, so
// when two quests demand the same one, either may be returned.
bool TryGetAssociativeQuest(WorldEntity* entity, std::string& questName) {
    questName.clear();
    const std::string id = IdOf(entity);
    // An object without an id would match every quest that demands no building.
    if (id.empty()) return false;
    for (MetaDataEntity* quest : GetActiveQuests()) {
        const std::string& name = quest->questName()->value;
        const QuestState state = StateOf(name);
        if (state != QuestState::Active && state != QuestState::Grantable) continue;
        QuestBuildingCondition condition;
        if (TryGetBuildingCondition(name, condition) && condition.buildingId == id) {
            questName = name;
            return true;
        }
    }
    return false;
}

// Reads the first Mignon entry of the associated quest's cost and drops its fraction, so 2.9 gives
// 2. No matching quest and no such entry both give 0.
int32_t GetMignonCountForObject(WorldEntity* entity) {
    std::string questName;
    if (!TryGetAssociativeQuest(entity, questName)) return 0;
    for (const Resource& resource : GetQuestCondition(questName).resources)
        if (resource.type == ResourceType::Mignon) return platform::TruncToInt32(resource.value);
    return 0;
}

// Unlike TryGetAssociativeQuest, this accepts a quest in any log state as long as its entity
// exists. The empty id is refused for the same reason as there.
bool TryGetTaskBuildingPosition(const std::string& buildingId, platform::Vector3& position) {
    position = {};
    if (buildingId.empty()) return false;
    for (MetaDataEntity* quest : GetActiveQuests()) {
        const std::string& name = quest->questName()->value;
        QuestBuildingCondition condition;
        if (TryGetBuildingCondition(name, condition) && condition.buildingId == buildingId) {
            position = GetQuestPosition(name);
            return true;
        }
    }
    return false;
}

// Does not test whether the player can pay; that is the job of CanCompleteQuest, asked beforehand.
void SpendResources(const std::string& questName) {
    Contexts& root = Root();
    if (root.metaData()->IsAutoTest()) return;
    // Each resource is copied because its sign is flipped: a cost of 50 is booked as -50. The list
    // is a data member of the returned value, which keeps that value alive for the whole loop.
    for (Resource resource : GetQuestCondition(questName).resources) {
        resource.value = -resource.value;
        ContextsResources::AddResource(root, resource,
                                       ResourceInfoChange::Create(ResourceInfoCategory::Quest, questName));
    }
    // One save after the loop covers both groups of data, since a cost can hold merge elements as
    // well as plain resources.
    root.playerData()->Save(DataTypes::Merge | DataTypes::Resources);
}

// The running quest's own reward goes before the config, which still answers once the entity is
// gone. No value means that no reward is known, which differs from an empty list.
std::optional<ResourceList> GetQuestReward(const std::string& questName) {
    MetaDataEntity* entity = nullptr;
    if (GetQuestEntity(questName, entity) && entity->hasQuestReward()) return entity->questReward()->value;
    if (const QuestsData* data = ConfigData(questName)) return data->Rewards;
    return std::nullopt;
}

// Hands the rewards back so the caller knows what was granted; without a value nothing is added.
// Each call grants them again, so it must run once per completed quest.
void AddReward(const std::string& questName, std::optional<ResourceList>& rewards) {
    rewards = GetQuestReward(questName);
    if (!rewards) return;
    Contexts& root = Root();
    for (const Resource& resource : rewards->elements)
        ContextsResources::AddResource(root, resource,
                                       ResourceInfoChange::Create(ResourceInfoCategory::QuestReward, questName));
}

}  // namespace game::QuestHelper
