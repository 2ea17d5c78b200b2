#pragma once
// The sample find-box table and box template.
//
// Table (remote kind FindBoxes, version 1): two boxes a day from 08:00, spaced by the default
// 100 to 140 minutes; unlocked once the location's Lua variable "FindBoxReady" is true. The
// tutorial box stands in the mansion's garden and opens at once for 50 coins. Points: two in the
// chapter Garden and one in Castle (both in the mansion) and one in the cellar; kinds: Free (no
// minions, 30 coins), Ease (one minion for an hour), Middle (two minions, two hours) and Hard
// (two minions, four hours), each boost priced at half a gem a minute.
//
// Template "FindBoxView": the box's body "View" with its renderer, the "NotFound" bush that stands
// there before, the tutorial hint "Tutorial", an animator, a sorting comparator, two worker
// points and a 2D trigger that forwards to the view; it is found by the heroine "Vexa".

#include "platform/base/Ref.h"
#include "platform/scene/Fwd.h"
#include "platform/scene/Handle.h"

namespace game {
class FindBoxConfig;
}

namespace game::samples {

inline constexpr const char* FindBoxTemplateName = "FindBoxView";
inline constexpr const char* FindBoxReadyVariable = "FindBoxReady";
inline constexpr const char* FindBoxTutorialPoint = "garden_tutorial";
inline constexpr const char* FindBoxFinder = "Vexa";

// The table as the remote tables hold it.
platform::Ref<FindBoxConfig> BuildSampleFindBoxes();
// Registers the box template (again after a runtime reset) and returns it.
platform::Handle<platform::GameObject> RegisterSampleFindBoxTemplate();

}  // namespace game::samples
