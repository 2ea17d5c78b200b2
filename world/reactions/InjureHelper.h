#pragma once
// Starting a minion's injury: one of the five injury quests of the dialogue database is given
// the minion as its target and one or two merge items as the medicine, and becomes active. The
// names here are the dialogue database's variables and fields the injuries live in.

#include <cstdint>
#include <string>
#include <vector>

namespace game {
class CharacterEntity;
}

namespace game::InjureHelper {

inline constexpr const char* CurrentPercentVariable = "MingonInjuryPercent";
inline constexpr const char* DeltaPercentVariable = "MingonDeltaPercent";
inline constexpr const char* StartQuestVariable = "MingonStartQuest";
inline constexpr const char* InjureNumber = "InjureNumber";
inline constexpr const char* InjureDialogIsShowed = "InjureDialogIsShowed";
inline constexpr const char* InjureQuestIgnoreCutscene = "InjureIgnoreCutScene";
inline constexpr const char* InjureObjectsVariable = "InjureObjects";

// The injury quests are this prefix followed by 0 .. QuestCount - 1.
inline constexpr const char* QuestPrefix = "Injure";
inline constexpr int32_t QuestCount = 5;

inline constexpr const char* MissingObjectsError =
    "Dialogue database must contain variable InjureObjects with objects for medicine!";

// The medicine ids "InjureObjects" offers, blanks dropped; empty (the error logged) when the
// variable is missing or holds none.
std::vector<std::string> MedicineIds();

// Starts an injury on the minion. False, and nothing changed, when all injury quests are active
// or there is no medicine to ask for: an injury whose items can never be handed over would keep
// the minion hurt for good.
bool StartQuest(CharacterEntity* minion);
// A uniformly chosen injury quest that is not Active; false and "" when there is none.
bool GetQuest(std::string& id);
// 1 to 4.
int32_t GenerateDuration();
// The serialised condition: one or two merge elements of value 1 drawn from "InjureObjects".
std::string GenerateCondition();
// `count` distinct ids from "InjureObjects", or all distinct ids there are when it holds fewer.
std::vector<std::string> GenerateMergeIDs(int32_t count);

}  // namespace game::InjureHelper
