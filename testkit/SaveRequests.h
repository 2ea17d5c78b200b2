#pragma once
// The save requests waiting in the player data, for tests that check what a rule asked to save.

#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"

namespace testkit {

// The waiting requests for exactly these parts.
inline int SaveRequests(game::PlayerDataContext& data, game::DataTypes types) {
    int n = 0;
    for (auto* e : data.GetGroup(game::PlayerDataMatcher::SaveData())->GetEntities())
        if (e->saveData()->value == types) ++n;
    return n;
}

}  // namespace testkit
