#pragma once
// The activity systems of the two scene trees as the main job prints them, once per run each:
// the location's "Activities systems" group in its order, and the board tree's activity systems
// in theirs. Read from the running trees, so a system moved or missing shows in the output.

namespace vexa {

// The running location's activities group; nothing when no location loop runs.
void PrintWorldActivities();
// The running board's activity systems, on the first board of the run only.
void PrintBoardActivities();

}  // namespace vexa
