#pragma once
// A sample configuration root as a location scene holds it: "ConfigurableRoot" with a quest data
// asset of two quests ("build_tower", demanding 5 coins and the tower in State2 and rewarding 10
// gems; "find_key", demanding one merge item "a1" and rewarding 3 coins), game triggers (the
// quest "find_key" granted starts "build_tower"; the tower's State2 finished skips the
// tutorial "tower"), and a notebook of two cards (ids 1 and 2, four parts each). The designer
// texts are kept here as they are stored, so tests can read them too.

#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"

namespace game {
class ConfigurableRoot;
class Contexts;
}  // namespace game

namespace game::samples {

// The quest data asset's designer JSON.
extern const char* const SampleQuestsDataJson;
// The game triggers' designer JSON.
extern const char* const SampleCustomTriggersJson;
// A quest's group field: "build_tower" and "find_key" must both be finished first.
extern const char* const SampleQuestsGroupJson;

// Builds the root's object, filled while inactive, then activated: it wakes and registers itself
// in the shared contexts' assets context unless a live root is there already.
platform::Handle<ConfigurableRoot> BuildSampleConfigurableRoot();

}  // namespace game::samples
