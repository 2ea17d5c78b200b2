#pragma once
// The notebook's pages as the main job prints them: the quest cards in order, the history
// figures, the journal's status and the ratings' order, and both collections' counts.

#include <cstdint>

namespace platform {
class Runtime;
}
namespace game {
class NotebookWindow;
}

namespace vexa {

// Prints what page `tab` of the shown notebook holds, waiting out its animations.
void PrintNotebookPage(game::NotebookWindow& notebook, int32_t tab, platform::Runtime& runtime);

}  // namespace vexa
