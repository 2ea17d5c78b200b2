/*
 * Drives one building quest from its finished task to the rebuilt house by stepping the game loop
 * and printing what changes on the way. PlayLocationHouse finds the building, returns early when
 * the quest has already succeeded, moves the quest on once, and then polls until the quest has
 * succeeded and no minion holds a building id. The helpers turn live game state into short
 * strings. A Watch, kept for the whole run, remembers the last strings, so that a line is printed
 * only when one differs. The quest has to be assigned before the run, since nothing here assigns
 * it.
 */
#include "app/LocationHouse.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "content/world/SampleHouse.h"
#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/WorldContext.h"
#include "core/generated/CharacterMatcher.h"
#include "core/generated/WorldMatcher.h"
#include "platform/base/EnumInfo.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/QuestLog.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "world/buildings/Building.h"
#include "world/objects/WorldHelper.h"
#include "world/quests/QuestHelper.h"
#include "world/buildings/BuildingIndicator.h"

namespace vexa {

namespace {

namespace dialogue = platform::dialogue;
using game::samples::HouseId;
using game::samples::HouseQuest;

// Bounds on the waits, in frames: every wait ends.
constexpr int StepFrames = 1800;
// Running out of these frames is no failure: the run goes on and prints that the icon does not
// show.
constexpr int IconFrames = 120;

std::string QuestState() {
    return std::string(dialogue::QuestStateToString(dialogue::DialogueManager::Instance().questLog().GetQuestState(HouseQuest)));
}

// Its status, its state and the look it shows.
std::string Look(game::Building& house) {
    std::string shown;
    // Only direct children count. The active ones are joined with a plus sign, so two active
    // children A and B read as "A+B", and the Effector is left out even when active.
    for (int32_t i = 0; i < house.transform()->childCount(); ++i) {
        platform::GameObject* child = house.transform()->GetChild(i)->gameObject();
        if (child->activeSelf() && child->name() != "Effector") shown += (shown.empty() ? "" : "+") + child->name();
    }
    return platform::EnumInfo<game::BuildingStatus>::ToString(house.Status()) + ", state " +
           platform::EnumInfo<game::BuildingState>::ToString(house.CurrentState()) + ", showing " +
           (shown.empty() ? "nothing" : shown);
}

// What is printed when it changes: the House, its timer and walls, each minion's state, the quest.
struct Watch {
    // All start empty, so the first non-empty value read for each counts as a change and is
    // printed.
    std::string house, timer, walls, icon, marker, quest;
    // Keyed by the minion's name, so names have to be distinct for each minion to keep its own
    // last state. An entry appears when a minion is first seen.
    std::map<std::string, std::string> minions;
};

// The quest's icon, an indicator of its own that goes when the quest starts the step.
std::string Icon() {
    game::MetaDataEntity* quest = nullptr;
    // The order matters: the quest pointer is read only once the lookup has succeeded, and the
    // icon's value only once the component is there.
    const bool shown = game::QuestHelper::GetQuestEntity(HouseQuest, quest) && quest->hasQuestIcon() &&
                       quest->questIcon()->value;
    return shown ? "shown" : "gone";
}

// The House's own marker, which shows the step: whether it shows (the step's important action
// hides the markers) and whether its finish button is up.
std::string Marker(const game::Building& house) {
    // The search does not stop at the first match, so if the house owned several indicators the
    // last one found would be reported.
    platform::Handle<game::BuildingIndicator> marker;
    for (const platform::Handle<game::BuildingIndicator>& candidate : platform::Object::FindObjectsOfType<game::BuildingIndicator>(true))
        if (candidate && house.OwnsIndicator(candidate->gameObject())) marker = candidate;
    if (!marker) return "gone";
    // A marker without a root counts as shown; it is hidden only when a root exists and is
    // switched off.
    const bool shown = !marker->root || marker->root->gameObject()->activeSelf();
    const bool finish = marker->finishBuildingButton && marker->finishBuildingButton->gameObject()->activeSelf();
    return std::string(shown ? "shown" : "hidden") + (finish ? ", its finish button up" : "");
}

// Has to be given the same Watch on each call, as the comparison with the previous frame lives
// there.
void PrintChanges(game::Contexts& contexts, game::Building& house, game::WorldEntity& entity, double at, Watch& watch) {
    // Stores the new text before printing it, through the reference into the Watch. A timer that
    // reads "none" for 50 frames gives one line, its id then gives a second, and "none" again a
    // third.
    const auto print = [at](std::string& last, const std::string& now, const char* what) {
        if (now == last) return;
        last = now;
        std::printf("vexa: %5.1f s: %s %s\n", at, what, now.c_str());
    };
    print(watch.house, Look(house), "the House is");
    print(watch.timer, entity.hasBuildingTimer() ? entity.buildingTimer()->timerId : std::string("none"), "its timer is");
    // The walls are looked for one level deeper than the looks, among the children's children. The
    // rfind from position 0 is a prefix test: "HouseWalls2" matches, "OldHouseWalls" does not.
    // Being there is enough to read as "up", active or not.
    bool walls = false;
    for (int32_t i = 0; i < house.transform()->childCount(); ++i) {
        platform::Transform* child = house.transform()->GetChild(i);
        for (int32_t j = 0; j < child->childCount(); ++j)
            walls = walls || child->GetChild(j)->gameObject()->name().rfind("HouseWalls", 0) == 0;
    }
    print(watch.walls, walls ? "up" : "down", "its scaffolding is");
    print(watch.icon, Icon(), "the quest's icon is");
    print(watch.marker, Marker(house), "its marker is");
    for (game::CharacterEntity* minion :
         contexts.character()->GetGroup(game::CharacterMatcher::AllOf({game::CharacterMatcher::Mignon(), game::CharacterMatcher::State()}))->GetEntities()) {
        // The building id is part of the text, so a minion that keeps its state but changes
        // building is printed too. The id is optional, hence the check; the state is not, as the
        // group requires it.
        const std::string state = platform::EnumInfo<game::Meta::Characters::State>::ToString(minion->state()->value) +
                                  (minion->hasBuildingId() && !minion->buildingId()->value.empty() ? " at " + minion->buildingId()->value : "");
        print(watch.minions[minion->name()->value], state, ("the minion " + minion->name()->value + " is").c_str());
    }
    print(watch.quest, QuestState(), "the quest is");
}

}  // namespace

bool PlayLocationHouse(game::Contexts& contexts, platform::Runtime& runtime) {
    game::WorldEntity* entity = nullptr;
    // Both conditions have to hold before the view is read for its Building component below.
    if (!game::WorldHelper::TryToGetWorldEntity(HouseId, game::WorldMatcher::ID(), entity) || !entity->hasView()) {
        platform::Debug::LogError(std::string("The location has no ") + HouseId);
        return false;
    }
    platform::Handle<game::Building> house = entity->view()->value->GetComponent<game::Building>();
    if (!house) return false;
    // Tested before the quest is touched, so a house that is already rebuilt is reported without
    // stepping a frame or moving the quest on.
    if (game::QuestHelper::IsSuccessed(HouseQuest)) {
        std::printf("vexa: the House was rebuilt on an earlier visit: %s\n", Look(*house).c_str());
        return true;
    }
    if (dialogue::DialogueManager::Instance().questLog().GetQuestState(HouseQuest) == dialogue::QuestState::Unassigned) {
        platform::Debug::LogError(std::string("The corridor's zone did not hand out ") + HouseQuest);
        return false;
    }
    game::MetaDataEntity* quest = nullptr;
    // The lookup also fills the quest pointer used in the next print, which still checks it for
    // null because the wait can end without finding it.
    runtime.RunUntil([&] { return game::QuestHelper::GetQuestEntity(HouseQuest, quest) && quest->hasQuestIcon(); },
                     IconFrames);
    std::printf("vexa: the quest %s is %s, its icon %s; the House is %s\n", HouseQuest, QuestState().c_str(),
                quest && quest->hasQuestIcon() ? "shows" : "does not show", Look(*house).c_str());

    // The task window's step: the task done, the quest pays and starts the building.
    game::QuestHelper::SetNextQuestState(HouseQuest);
    // Taken right after the quest is moved on, so the printed times count from that moment. The
    // clock is in microseconds: a difference of 2500000 prints as 2.5 s.
    const int64_t start = runtime.UnscaledTimeUs();
    Watch watch;
    const auto seconds = [&] { return static_cast<double>(runtime.UnscaledTimeUs() - start) / 1e6; };
    // The quest's success alone does not end the run: a minion with a non-empty building id still
    // holds it open. This group does not ask for a State, so it also covers minions that
    // PrintChanges leaves out.
    const auto done = [&] {
        if (!game::QuestHelper::IsSuccessed(HouseQuest)) return false;
        for (game::CharacterEntity* minion : contexts.character()->GetGroup(game::CharacterMatcher::Mignon())->GetEntities())
            if (minion->hasBuildingId() && !minion->buildingId()->value.empty()) return false;
        return true;
    };
    // Printing comes before stepping, so the first pass records the state as the quest change left
    // it, at nearly 0 s.
    for (int frame = 0; frame < StepFrames && !done(); ++frame) {
        PrintChanges(contexts, *house, *entity, seconds(), watch);
        runtime.StepFrames(1);
    }
    // The loop ends before it prints what the last step brought, so that step's changes are
    // printed here.
    PrintChanges(contexts, *house, *entity, seconds(), watch);
    // Asks the condition again instead of looking at the frame count, so a run that finishes on
    // its very last frame still passes.
    if (!done()) {
        platform::Debug::LogError(std::string("The House's step did not end: the quest is ") + QuestState() +
                                  ", the House " + Look(*house));
        return false;
    }
    std::printf("vexa: the House stands in its new look after %.1f s, every minion back\n", seconds());
    return true;
}

}  // namespace vexa
