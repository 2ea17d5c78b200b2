#pragma once
// A headless board scene: the registry with its slot index, live contents, session keeper,
// field builder, touch control and a content pool of the sample templates plus a plain rule
// that runs the shared session loop. Made inside a live runtime.

#include <string>
#include <string_view>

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

struct BoardDemo {
    platform::Handle<game::RunTime> registry;
    platform::Handle<game::ContentPool> pool;

    static BoardDemo Build();
    game::SessionAssistant& Keeper() const;
    game::FieldAssistant& Field() const;

    // The design at the path, played under the plain rule; none when unreadable.
    static platform::Ref<game::LevelDesign> LoadDesign(const std::string& path);
    // One line per row, top row first: '.' outside the field, '_' an empty cell, '#' a block,
    // a chip's colour initial (lower case under a cover), '*' a chip without colour.
    std::string FieldText() const;
};

}  // namespace vexa
