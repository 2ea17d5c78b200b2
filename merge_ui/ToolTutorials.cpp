#include "merge_ui/ToolTutorials.h"

#include "merge/contents/Bubbles.h"

namespace game {

AMergeContent* BursterToolTutorial::Target() const { return TargetBubble.Get(); }

}  // namespace game
