#pragma once
// A headless board scene as the board scenes build it (content/editor/SampleBoardScenes), with
// "MergeDragRule" standing for the plain rule, and what the runs read of it: the field as text,
// the player's drags and taps. Made inside a live runtime.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/engine/RunTime.h"
#include "content/editor/SampleBoardScenes.h"
#include "platform/base/Ref.h"
#include "platform/math/VectorInt.h"
#include "platform/scene/Handle.h"

namespace game {
class ContentPool;
class ControlAssistant;
class DifficultyTweakData;
class FieldAssistant;
class LevelDesign;
class SessionAssistant;
}  // namespace game

namespace vexa {

// The template names of the plain rule and of the match-3 rule.
inline constexpr std::string_view PlainRuleName = game::samples::PlainRuleName;
inline constexpr std::string_view Match3RuleName = game::samples::Match3RuleName;


// A cell as the runs print it: "4x2".
inline std::string CellText(platform::Vector2Int at) { return std::to_string(at.x) + "x" + std::to_string(at.y); }

struct BoardDemo {
    platform::Handle<game::RunTime> registry;
    platform::Handle<game::ContentPool> pool;

    static BoardDemo Build();
    game::SessionAssistant& Keeper() const;
    game::FieldAssistant& Field() const;

    // The design stored at the path; none, with a logged error, when it cannot be read.
    static platform::Ref<game::LevelDesign> LoadDesign(const std::string& path);
    // The difficulty settings stored at the path (the game's "DifficultyTweakData.json"); none,
    // with a logged error, when the file is missing or does not read: its levels get no gifts.
    static std::optional<game::DifficultyTweakData> LoadDifficulty(const std::string& path);
    // Why the design read from `text` cannot make a playable field here, one line per fault:
    // values of the wrong kind, no active cell, two cells at one place, cells off the grid, a
    // rule the pool does not have. Empty when it can be played.
    std::vector<std::string> FindFaults(const std::string& text, const game::LevelDesign& design) const;
    // The design at the path when it can be played here; otherwise none, and why on stderr.
    platform::Ref<game::LevelDesign> LoadPlayable(const std::string& path) const;
    // One line per row, top row first: '.' outside the field, '_' an empty cell, 'S' a
    // spawner, a layered block (a merge item) or chip (a stone) as the digit of its grade or
    // layers ('+' for ten or more), '#' another block, a chip's colour initial (lower case under
    // a cover), '*' a chip without colour.
    std::string FieldText() const;
    // The match-3 obstacles in the same rows, two characters a cell: the kind's mark and its
    // layers left ("W3" a wooden box of three), the topmost obstacle of each cell, ".." for none.
    // The cassette of a curtain counts the pieces of its tape, a cell under the tape is "t-".
    // The first line is the legend. Empty when the field has no obstacle.
    std::string ObstaclesText() const;
    // The field's topology: one line listing the walls with their layers left ("v 2x2 1" the
    // segment on the left edge of 2x2, "h" the one on its top edge), the teleports (entrance ->
    // exit) and pass-through exits when there are any, then each cell's fall direction in the
    // rows of the field ('v' down, '^' up, '<' left, '>' right, '.' outside). Empty when the
    // level has none of these and every cell falls down.
    std::string TopologyText() const;
    // The carpet in the rows of the field, 'c' a carpeted cell, '_' a bare one, '.' outside,
    // under the legend line; empty when the field has no carpet.
    std::string CarpetText() const;
    // One line for each crypt, jar of jam and basket on the field, by its head cell from the
    // bottom row up: "crypt Red at 3x6: 6 left", "jar Red order 1 at 0x1: 3 left", "basket at
    // 5x4: 3 items left". Empty when there is none.
    std::string CollectorsText() const;
    // The field's travelling parts in its rows, under the legend line: 'P' a cell a platform
    // carries, 'o' a hole a platform may pass, '@' a pet, 'C' a candy, '=' the road still ahead
    // of a pet, a belt cell as the way its contents leave ('^' 'v' '<' '>'), '_' another cell,
    // '.' outside. Empty when the level has no platforms, ways or belts.
    std::string MovingPartsText() const;
    // A finger's drag on the merge board from one cell to another, through the merge rule's
    // control; nothing without a merge session.
    void Drag(platform::Vector2Int from, platform::Vector2Int to);
    // A finger's tap on a cell of the merge board: press and release without moving.
    void Tap(platform::Vector2Int at);
    // Chips the session's match-3 rule has falling; 0 under other rules and between sessions.
    int FallingCount() const;
};

}  // namespace vexa
