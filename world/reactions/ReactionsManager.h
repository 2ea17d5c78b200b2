#pragma once
// The designer table of the characters' own reactions, as far as loading a character needs it:
// the reactions a character gets when its view arrives, by character id. Until reaction records
// exist, a character's reactions are registered ready-made.

#include <string>
#include <utility>
#include <vector>

#include "core/characters/CharacterTypes.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Ref.h"

namespace game {

class ReactionsManager {
public:
    using Reactions = platform::Dictionary<ReactionType, std::vector<platform::Ref<IReaction>>>;

    platform::Dictionary<std::string, Reactions> collections;  // by character id

    // A fresh map of the character's reactions; false (and null) when it has none.
    bool TryToGetReactions(const std::string& id, platform::Ref<Reactions>& reactions) const {
        reactions = nullptr;
        Reactions found;
        if (!collections.TryGetValue(id, found)) return false;
        reactions = platform::MakeRef<Reactions>(std::move(found));
        return true;
    }
};

}  // namespace game
