#pragma once
// The sample find-box table and box template.
//
// Table (remote kind FindBoxes, version 1): two boxes a day from 08:00, spaced by the default
// 100 to 140 minutes; unlocked once the location's Lua variable "FindBoxReady" is true. The
// tutorial box stands in the mansion's garden at (11.0, 1.5) and opens at once for 5 souls.
// Points, all on the walkable ground: two in the chapter Garden (the garden) and one in Castle
// (the hall), all in the mansion, and one in the cellar; kinds: Free (no
// minions, 30 coins), Ease (one minion for an hour), Middle (two minions, two hours) and Hard
// (two minions, four hours), each boost priced at half a gem a minute.
//
// Template "FindBoxView": the tap area "Tap" (1.2 by 1.2, a world-space canvas that forwards taps
// to the view), the box's body "View" with its renderer, the "NotFound" bush that stands there
// before, the tutorial hint "Tutorial", an animator ("appear", "open", "close"), a sorting
// comparator, two worker points and a 2D trigger that forwards to the view; it is found by the
// heroine "Vexa".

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
inline constexpr int FindBoxHitOrder = 2;

// The table as the remote tables hold it.
platform::Ref<FindBoxConfig> BuildSampleFindBoxes();
// Registers the box template (again after a runtime reset) and returns it.
platform::Handle<platform::GameObject> RegisterSampleFindBoxTemplate();

}  // namespace game::samples
