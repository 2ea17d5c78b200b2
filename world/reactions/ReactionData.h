#pragma once
// The designer records of the characters' own reactions: the base record (chance, condition and
// the sequencer text it plays) and its three kinds, a character's collection of them, and the
// condition that decides whether a reaction may be chosen now.

#include <string>
#include <vector>

#include "core/characters/CharacterTypes.h"
#include "platform/base/Ref.h"
#include "platform/dialogue/QuestLog.h"

namespace game {

// A quest that must be in one of the states of `questState`.
struct QuestCondition {
    std::string questName;
    platform::dialogue::QuestState questState = platform::dialogue::QuestState::Unassigned;
};

// A dialogue-system condition: every Lua text true (an error counts as false) and every quest in
// one of its states. An empty condition always holds.
struct ReactionCondition {
    std::vector<std::string> luaConditions;
    std::vector<QuestCondition> questConditions;

    bool IsTrue() const;
};

class ReactionData {
public:
    virtual ~ReactionData() = default;

    float chance = 0.0f;    // percent; 0 or less asks for an equal share
    std::string location;   // designer label only
    platform::Ref<ReactionCondition> conditions = platform::MakeRef<ReactionCondition>();
    std::string sequence;   // "Character0" stands for the acting character

    // Replaces the quest part of the condition, making an empty condition first when none is held.
    void SetQuestCondition(const std::vector<QuestCondition>& questConditions);
};

class DialogueReactionData : public ReactionData {
public:
    std::string dialogueListener;  // "Character1" in the sequence
};

class MonologueReactionData : public ReactionData {
public:
    std::vector<std::string> tokens;  // the candidate bark lines
};

class PathReactionData : public ReactionData {
public:
    std::vector<std::string> path;  // designer notes; walks are built from the scene's idle spots
};

struct ReactionProbability {
    ReactionType Type = ReactionType::None;
    float Probability = 0.0f;  // weight; 0 excludes the type
};

class ReactionDataCollection {
public:
    std::string CharacterID;
    float RandomStartDelayMin = 0.0f;
    float RandomStartDelayMax = 0.0f;
    float RandomPathTimeMin = 0.0f;
    float RandomPathTimeMax = 0.0f;
    std::vector<ReactionProbability> Probabilites;
    float PathActionProbability = 0.0f;  // percent, per idle spot passed
    std::vector<platform::Ref<MonologueReactionData>> Monologues;
    std::vector<platform::Ref<PathReactionData>> Paths;
    std::vector<platform::Ref<ReactionData>> Animations;
    std::vector<platform::Ref<DialogueReactionData>> Dialogues;
};

}  // namespace game
