#pragma once
// The main job's timed activities: the day's chores and the find-box activity, and the HUD
// buttons that show them.

#include <string>

namespace platform {
class Runtime;
}
namespace game {
class Contexts;
}

namespace vexa {

// Starts the sample day (or finds the saved one still running), puts the chores and found-box
// buttons on the HUD and prints their looks. False, logged,
// when a button is missing or the chores button does not show the day.
bool PlayLocationActivities(game::Contexts& contexts, platform::Runtime& runtime);

// The find-box activity, once the sample table and its condition are in: on the first start the
// claim's conversation, the tutorial box appearing, the heroine walking into it, a tap opening it
// and the first box's conversation; on a later start what the save kept. False, logged, when a
// step does not come.
bool PlayFindBoxes(game::Contexts& contexts, platform::Runtime& runtime);

// What holds a queued window or conversation back (the scene, an important action, a lesson, a
// loading scene, a conversation, the windows), for the log; it starts with " in the scene".
std::string BlockingState(game::Contexts& contexts);

// The chores: each open or done with its progress, then the chores button's look.
void PrintChores(game::Contexts& contexts, const char* when);

}  // namespace vexa
