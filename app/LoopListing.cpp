/*
 * Prints the names of the activity systems of the location's tree and of the board's tree, each at
 * most once per process. The location's names come from a named group, while the board's are
 * filtered out of the full list by a fixed set of names.
 */
#include "app/LoopListing.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "world_loops/MergeLoop.h"
#include "core/SystemsTree.h"
#include "world_loops/WorldLoop.h"

namespace vexa {

namespace {

constexpr std::string_view ActivitiesGroup = "Activities systems";

// The board tree has no activities group: its activity systems stand among the others.
constexpr std::array<std::string_view, 8> BoardActivities = {
    "DailyBonusCooldownSystem", "OffersStatusSystem", "OfferForceOpenSystem",      "DailyTasksSystem",
    "OfferActionSystem",        "ActivitiesEventSystems", "OneTimeSpawnerOrderSystem", "DecorationTaskSystem"};

// An empty list becomes "none", so the printed line is never left blank; "A" and "B" give "A, B".
std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
    return out.empty() ? std::string("none") : out;
}

// Takes the first root object of the active scene whose loop already has its systems; loops on
// child objects are not searched.
const game::SystemsTree* WorldTree() {
    for (const platform::Handle<platform::GameObject>& root : platform::SceneManager::GetActiveScene().GetRootGameObjects())
        if (auto loop = root->GetComponent<game::WorldLoop>(); loop && loop->systems()) return loop->systems();
    return nullptr;
}

}  // namespace

void PrintWorldActivities() {
    static bool printed = false;
    const game::SystemsTree* tree = WorldTree();
    // The flag is set only once a tree exists, so a call made too early does not use up the single
    // print.
    if (printed || !tree) return;
    printed = true;
    const game::SystemsTree* group = tree->Group(ActivitiesGroup);
    std::printf("vexa: the location's \"%s\", in order: %s\n", std::string(ActivitiesGroup).c_str(),
                Joined(group ? group->SystemNames() : std::vector<std::string>{}).c_str());
}

void PrintBoardActivities() {
    static bool printed = false;
    const game::SystemsTree* tree = game::MergeLoop::Systems();
    if (printed || !tree) return;
    printed = true;
    std::vector<std::string> names = tree->SystemNames();
    // Filters a copy by whole name, which keeps the tree's order and leaves the tree untouched.
    std::erase_if(names, [](const std::string& name) {
        return std::find(BoardActivities.begin(), BoardActivities.end(), name) == BoardActivities.end();
    });
    std::printf("vexa: the board's activity systems, in order: %s\n", Joined(names).c_str());
}

}  // namespace vexa
