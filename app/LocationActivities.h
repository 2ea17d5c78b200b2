#pragma once
// The main job's timed activities: the day's chores and a found box, and the HUD buttons that
// show them.

namespace platform {
class Runtime;
}
namespace game {
class Contexts;
}

namespace vexa {

// Starts the sample day (or finds the saved one still running), saves a found box when there is
// none, puts the chores and found-box buttons on the HUD and prints their looks. False, logged,
// when a button is missing or the chores button does not show the day.
bool PlayLocationActivities(game::Contexts& contexts, platform::Runtime& runtime);

// The chores: each open or done with its progress, then the chores button's look.
void PrintChores(game::Contexts& contexts, const char* when);

}  // namespace vexa
