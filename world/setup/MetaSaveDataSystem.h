#pragma once
// The location's part of the save: the dialogue system's actors ("/Characters"), its variables and
// quest states ("/Logic"), and the records of the location's savers (its world file). Applying it
// restores those into the loaded scene and gives the running quests their entities again: active
// ones marked as restored (their icons come back without the sound of a new quest), grantable
// ones plainly.

#include <string>

#include "core/meta/MetaDataTypes.h"

namespace game {

class Contexts;

class MetaSaveDataSystem final : public IMetaSaveData {
public:
    std::string GetCharacters() override;
    std::string GetLogic() override;
    std::string GetWorld() override;
    // Files that are missing apply nothing; a part that does not read (or run) is kept aside as
    // damaged (PlayerProgress), so the server's copy of it is taken, and the scene keeps what it
    // was built with.
    void ApplyWorld() override;
    // Active quests first, each given an entity marked eNone; then grantable ones, a plain entity.
    // A quest that has its entity already keeps it as it is.
    static void ApplyQuests(Contexts& contexts);
};

}  // namespace game
