/*
 * Gives a ReactionsManager the reactions of three minions. FillSampleReactions makes a collection
 * for each minion with Collection, fills the collection's lists with records from Record, and
 * hands all three over together at the end. Record puts the same Lua condition on each record, so
 * the whole set hangs on one variable, GardenAtRest.
 */
#include "content/world/SampleReactions.h"

#include <string>
#include <utility>
#include <vector>

#include "world/reactions/PathReaction.h"
#include "world/reactions/ReactionData.h"
#include "world/reactions/ReactionsManager.h"

namespace game::samples {

namespace {

// The minions have time for themselves once the Statue's unveiling has set the garden at rest.
constexpr const char* AfterTheStatue = "Variable[\"GardenAtRest\"] == true";

// Writes through conditions at once, so T's constructor must already have created that object, and
// T must also have sequence and chance.
template <class T>
platform::Ref<T> Record(std::string sequence, float chance = 0.0f) {
    auto record = platform::MakeRef<T>();
    record->sequence = std::move(sequence);
    record->chance = chance;
    record->conditions->luaConditions = {AfterTheStatue};
    return record;
}

platform::Ref<ReactionDataCollection> Collection(const char* id, float delayMin, float delayMax) {
    auto collection = platform::MakeRef<ReactionDataCollection>();
    collection->CharacterID = id;
    collection->RandomStartDelayMin = delayMin;
    collection->RandomStartDelayMax = delayMax;
    collection->RandomPathTimeMin = 4.0f;
    collection->RandomPathTimeMax = 8.0f;
    return collection;
}

}  // namespace

void FillSampleReactions(ReactionsManager& reactions) {
    reactions.MakePathReaction = &PathReaction::Make;

    auto pip = Collection("Pip", 2.0f, 4.0f);
    // Each type named here has its list filled below: Monologues, Animations and, for Movement,
    // Paths.
    pip->Probabilites = {{ReactionType::Monologue, 1.0f}, {ReactionType::Animation, 1.0f}, {ReactionType::Movement, 2.0f}};
    pip->PathActionProbability = 50.0f;
    auto hum = Record<MonologueReactionData>("");
    hum->tokens = {"Hm-hm-hmm...", "What a day of work!"};
    pip->Monologues = {hum};
    pip->Animations = {Record<ReactionData>("ChLookAt(Character0, 0, 0.3); Delay(1); ChLookAt(Character0, 180, 0.3)")};
    auto stroll = Record<PathReactionData>("");
    stroll->path = {SampleIdleSpots[0], SampleIdleSpots[1], SampleIdleSpots[2]};
    pip->Paths = {stroll};

    auto tam = Collection("Tam", 3.0f, 5.0f);
    tam->Probabilites = {{ReactionType::Dialogue, 1.0f}};
    auto greeting = Record<DialogueReactionData>("Bark(Character0, Nice statue, Bo!); Bark(Character1, We built it well.)");
    // Character1 in the sequence is this listener, while Character0 is Tam, who owns the
    // collection.
    greeting->dialogueListener = "Bo";
    tam->Dialogues = {greeting};

    auto bo = Collection("Bo", 4.0f, 6.0f);
    bo->Probabilites = {{ReactionType::Monologue, 1.0f}};
    auto grumble = Record<MonologueReactionData>("");
    grumble->tokens = {"My back aches."};
    bo->Monologues = {grumble};

    // This assignment replaces the whole list, so collections set on the manager earlier are
    // dropped.
    reactions.collections = {pip, tam, bo};
}

}  // namespace game::samples
