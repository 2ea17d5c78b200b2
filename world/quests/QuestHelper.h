#pragma once
// The one way the game reads a quest: its fields in the dialogue database, its state and entries
// in the quest log, its entity in the metaData context (type, condition, reward, target and
// scene cached while a location is played), its positions, cost and reward. Holds no state;
// works on the shared contexts.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/data/Resource.h"
#include "core/meta/MetaDataTypes.h"
#include "platform/math/Vectors.h"

namespace game {

class MetaDataEntity;
class WorldEntity;
enum class QuestState : int32_t;

namespace QuestHelper {

// A quest's "Custom" condition text that stands for no condition at all.
inline constexpr const char* EmptyConditionText = "0/0//Destroyed/Custom";

// Field "QuestType" by name, case ignored; SimpleAction when it names no type.
QuestType GetQuestType(const std::string& questName);
// Field "Conversation"; false when it is empty.
bool TryGetQuestConversation(const std::string& questName, std::string& conversation);
// Field `groupName` as a quest group: true when it is empty or lists no quests, else whether
// every listed quest has succeeded.
bool CanStartByGroup(const std::string& questName, const std::string& groupName);
bool IsSuccessed(const std::string& questName);
std::string GetQuestGlobalChapter(const std::string& questName);
// An injury quest stands 0.5 above its target character's view (zero without that character);
// any other at its "Position" (zero when missing or unreadable).
platform::Vector3 GetQuestPosition(const std::string& questName);
// Field "NavigationPoint"; false when it is empty, unreadable or the zero vector.
bool TryGetQuestNavigationPosition(const std::string& questName, platform::Vector3& point);
// Where the heroine starts for the quest: an injury quest's target character, else the last
// of its conversation's "InitialVexaPosition" points, else its navigation point, else its
// position.
platform::Vector3 GetInitialCharacterPosition(const std::string& questName);

// A new quest entity from the quest's fields and the designer's quest data; callers look for an
// existing one first.
MetaDataEntity* CreateQuestEntity(const std::string& questName);
bool GetQuestEntity(const std::string& questName, MetaDataEntity*& entity);
bool GetRandomQuestEntity(MetaDataEntity*& entity);
std::vector<MetaDataEntity*> GetActiveQuests();
// The quest entities whose quest stands in `state` in the quest log.
std::vector<MetaDataEntity*> GetActiveQuests(QuestState state);
std::vector<std::string> GetActiveQuestsNames();

// The entity's condition, else the designer's, else no condition.
QuestConditions GetQuestCondition(const std::string& questId);
// False, with the empty building condition, when the quest demands no building.
bool TryGetBuildingCondition(const std::string& questName, QuestBuildingCondition& condition);
// Always while the automatic test plays or costs are off; else whether the player holds it all.
bool CanCompleteQuest(const QuestConditions& conditions);
bool IsCanCompleteQuest(const std::string& questName);
// Marks the first entry not yet succeeded as succeeded; once the last entry is done (or there
// are none) the quest becomes grantable. A quest already grantable raises its change again, so
// the quest states take it up anew.
void SetNextQuestState(const std::string& questName);
// Entries succeeded of all entries; a quest without entries counts 1 of 1 once it is grantable
// or succeeded, else 0 of 1.
void GetQuestProgress(const std::string& questName, int32_t& current, int32_t& max);
// The chapter's quests in the quest log, and how many of them are succeeded or grantable; 0 of 0
// for the empty chapter.
void GetQuestChapterProgress(const std::string& chapter, int32_t& current, int32_t& max);
// The same over the chapter's mini-game quests.
void GetMiniGamesChapterProgress(const std::string& chapter, int32_t& current, int32_t& max);
// The first running or grantable quest whose building condition names the world object's id.
bool TryGetAssociativeQuest(WorldEntity* entity, std::string& questName);
// The minions the object's quest asks for (its first Mignon resource, truncated); 0 without.
int32_t GetMignonCountForObject(WorldEntity* entity);
// The position of the first quest entity whose building condition names `buildingId`.
bool TryGetTaskBuildingPosition(const std::string& buildingId, platform::Vector3& position);

// Takes the quest's cost from the player (not while the automatic test plays) and asks for the
// merge and resource parts to be saved.
void SpendResources(const std::string& questName);
// The entity's reward, else the designer's, else none.
std::optional<ResourceList> GetQuestReward(const std::string& questName);
// Gives the player the quest's reward, which `rewards` receives (none without one).
void AddReward(const std::string& questName, std::optional<ResourceList>& rewards);

}  // namespace QuestHelper

}  // namespace game
