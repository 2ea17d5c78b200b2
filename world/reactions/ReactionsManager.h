#pragma once
// The designer asset of the characters' own reactions: one collection of records per character
// id (the first of an id wins), the tuning of path walks, and the records played on the player's
// character by the find-box and minion-injury features. Also the factory that turns a
// character's records into live reactions when its view has loaded.

#include <cstdint>
#include <string>
#include <vector>

#include "core/characters/CharacterTypes.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "world/reactions/ReactionData.h"

namespace game {

class IReaction;
class SequencerReaction;

class ReactionsManager {
public:
    using Reactions = platform::Dictionary<ReactionType, std::vector<platform::Ref<IReaction>>>;
    // Path walks are built beside the scene's idle spots; whoever provides them sets this.
    // Unset, path records give no reactions.
    using PathReactionMaker =
        platform::Delegate<platform::Ref<IReaction>(const platform::Ref<PathReactionData>&, const ReactionsManager&)>;

    std::vector<platform::Ref<ReactionDataCollection>> collections;
    float idleTimeDelay = 2.0f;        // pause after an idle spot's sequence during a walk
    int32_t pathFindingRadius = 350;   // against squared distances
    float pathFindingMultiplier = 0.25f;
    std::vector<platform::Ref<ReactionData>> _findBoxReactions;
    std::vector<platform::Ref<DialogueReactionData>> _injureReactions;  // by injury number
    PathReactionMaker MakePathReaction;

    float IdleTimeDelay() const noexcept { return idleTimeDelay; }
    int32_t PathFindingRadius() const noexcept { return pathFindingRadius; }
    float PathFindingMultiplier() const noexcept { return pathFindingMultiplier; }

    // The first collection of the id; false and null when there is none.
    bool TryToGetCollection(const std::string& id, platform::Ref<ReactionDataCollection>& collection) const;
    // Fresh reactions of the character's records, by type; a type without records has no key.
    // False and null without a collection.
    bool TryToGetReactions(const std::string& id, platform::Ref<Reactions>& reactions) const;
    // A new sequencer reaction over a uniformly drawn find-box record; null when there is none.
    platform::Ref<SequencerReaction> GetFindBoxReaction() const;
    // The injury record of the number; null outside the array.
    platform::Ref<DialogueReactionData> GetInjureReaction(int32_t index) const;
};

}  // namespace game
