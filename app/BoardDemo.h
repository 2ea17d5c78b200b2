#pragma once
// A headless board scene: the registry with its slot index, live contents, session keeper,
// field builder, touch control and a content pool of the sample templates plus a plain rule
// that runs the shared session loop and stands in for the board rules not built yet. Made
// inside a live runtime.

#include <string>
#include <string_view>
#include <vector>

#include "board/engine/RunTime.h"
#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"

namespace game {
class ContentPool;
class ControlAssistant;
class FieldAssistant;
class LevelDesign;
class SessionAssistant;
}  // namespace game

namespace vexa {

// The template name of the plain rule.
inline constexpr std::string_view PlainRuleName = "PlainRule";
// The board rules whose own rules the game does not have yet; they run the plain rule.
inline constexpr std::string_view PlainRuleStandIns[] = {"Match3SwapRule", "MergeDragRule"};

struct BoardDemo {
    platform::Handle<game::RunTime> registry;
    platform::Handle<game::ContentPool> pool;

    static BoardDemo Build();
    game::SessionAssistant& Keeper() const;
    game::FieldAssistant& Field() const;

    // The design stored at the path; none, with a logged error, when it cannot be read.
    static platform::Ref<game::LevelDesign> LoadDesign(const std::string& path);
    // Why the design read from `text` cannot make a playable field here, one line per fault:
    // values of the wrong kind, no active cell, two cells at one place, cells off the grid, a
    // rule the pool does not have. Empty when it can be played.
    std::vector<std::string> FindFaults(const std::string& text, const game::LevelDesign& design) const;
    // One line per row, top row first: '.' outside the field, '_' an empty cell, '#' a block,
    // a chip's colour initial (lower case under a cover), '*' a chip without colour.
    std::string FieldText() const;
};

}  // namespace vexa
