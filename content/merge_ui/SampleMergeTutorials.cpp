/*
 * Sets up the sample board tutorials: a manager with nine lessons as its children, the links from
 * the panels to the lessons they need, the player levels that give out tools, and the texts the
 * lessons say. Each lesson is both listed in the manager and returned by its own handle, so
 * callers can reach one without searching the list. The rewards and texts are added by separate
 * calls that do not depend on the built objects.
 */
#include "content/merge_ui/SampleMergeTutorials.h"

#include <string>

#include "core/data/Resource.h"
#include "core/localization/LocalizationHelper.h"
#include "merge/contents/AMergeContent.h"
#include "merge_ui/MergeToolsPanel.h"
#include "merge_ui/ToolTutorials.h"
#include "merge_ui/TutorialManager.h"
#include "merge_ui/info/InfoPanel.h"
#include "merge_ui/tutorials/SpawnerTutorials.h"
#include "merge_ui/tutorials/SpeedupTutorial.h"
#include "merge_ui/tutorials/StorageTutorial.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "services/config/PlayerLevelsConfigData.h"

namespace game::samples {

namespace {

using platform::GameObject;
using platform::Handle;

// Makes an object under the manager, adds the lesson to it and appends it to the manager's list,
// so the order of calls becomes the order of the list. T must derive from ATutorial for the handle
// conversion to compile. The list and the returned handle refer to the same component.
template <class T>
Handle<T> Lesson(const Handle<TutorialManager>& manager, const char* name) {
    auto object = GameObject::Create(name);
    object->transform()->SetParent(manager->transform(), false);
    auto lesson = object->AddComponent<T>();
    manager->Tutorials.push_back(Handle<ATutorial>(lesson.Get()));
    return lesson;
}

}  // namespace

SampleMergeTutorials BuildSampleMergeTutorials(MergeToolsPanel* tools, InfoPanel* infoPanel) {
    SampleMergeTutorials built;
    auto root = GameObject::Create(std::string(TutorialManagerName));
    built.manager = root->AddComponent<TutorialManager>();
    // Refers to the handle inside the result, which must already be set because each Lesson call
    // parents to it.
    const Handle<TutorialManager>& manager = built.manager;
    // The list order is the order of a round; the header says why.
    built.rewardSpawner = Lesson<RewardSpawnerTutorial>(manager, "RewardSpawnerTutorial");
    // Moving any of these lines changes which lesson comes earlier in a round, even though the
    // result's fields stay the same.
    built.oneTimeSpawner = Lesson<OneTimeSpawnerTutorial>(manager, "OneTimeSpawnerTutorial");
    built.speedup = Lesson<SpeedupTutorial>(manager, "SpeedupTutorial");
    built.storage = Lesson<StorageTutorial>(manager, "StorageTutorial");
    built.settler = Lesson<SettlerToolTutorial>(manager, "SettlerToolTutorial");
    built.charger = Lesson<ChargerToolTutorial>(manager, "ChargerToolTutorial");
    built.burster = Lesson<BursterToolTutorial>(manager, "BursterToolTutorial");
    built.amplifier = Lesson<AmplifierToolTutorial>(manager, "AmplifierToolTutorial");
    built.duplicator = Lesson<DuplicatorToolTutorial>(manager, "DuplicatorToolTutorial");
    // Without an info panel the speed-up lesson is still built and listed, only its link is left
    // as it was.
    if (infoPanel) built.speedup->_infoPanel = Handle<InfoPanel>(infoPanel);
    // The tools panel may be null too; the lessons then exist without being linked to it. When it
    // is given, it must be a live panel, as its fields are written here.
    if (tools) {
        tools->_settlerToolTutorial = built.settler;
        tools->_duplicatorToolTutorial = built.duplicator;
        tools->_bursterToolTutorial = built.burster;
        tools->_amplifierToolTutorial = built.amplifier;
    }
    return built;
}

// The list is made on the first call and kept for the rest of the program, so the returned
// reference stays valid. Levels 3 to 7 give one tool each.
const std::vector<std::pair<int32_t, std::string_view>>& SampleToolRewardLevels() {
    static const std::vector<std::pair<int32_t, std::string_view>> levels = {
        {3, MergeToolsPanel::SettlerId},    {4, MergeToolsPanel::ChargerId},
        {5, MergeToolsPanel::BursterId},    {6, MergeToolsPanel::AmplifierId},
        {7, MergeToolsPanel::DuplicatorId},
    };
    return levels;
}

void AddSampleToolRewards(PlayerLevelsConfigData& levels) {
    // Rewards are appended to whatever the level already holds, so a second call on the same data
    // would give each tool twice. After one call level 3 has gained a single settler tool.
    for (const auto& [level, tool] : SampleToolRewardLevels()) {
        PlayerLevelData& row = levels.levels[level];
        // Keeps the number stored in the row equal to the index it is found under.
        row.Level = level;
        row.Rewards.elements.push_back(Resource(ResourceType::MergeTool, std::string(tool), 1));
    }
}

void AddSampleMergeTutorialTerms(InMemoryTermTable& table) {
    // The keys must match the tokens the lessons ask for, including their mixed letter case. None
    // of them appears in AddSampleMergeTerms, so both sets can fill one table in either order
    // without replacing each other's texts.
    const std::pair<const char*, const char*> terms[] = {
        {"tutorial_merge/reward_spawner", "Your rewards wait in this chest. Tap it to take them out!"},
        {"tutorial_merge/HealImps1", "A first-aid kit came! Take it out of the reward chest."},
        {"tutorial_merge/HealImps2", "Tap the first-aid kit to use it."},
        {"tutorial_merge/onetime_spawner_1", "The merchant's van brought goods. Tap to take them out!"},
        {"tutorial_merge/onetime_spawner_2", "Merge the two to see what they make!"},
        {"tutorial_merge/first_chest", "A chest! Tap it to start opening it."},
        {"tutorial_merge/inventory",
         "The board is full. Drag this item onto the storage to keep it for later."},
        {"tutorial_merge/inventory2", "Tap the storage to take it out again."},
        {"tutorial_merge/SettlerFirstStep",
         "The settler splits an item like this one into two smaller ones."},
        {"tutorial_merge/SettlerSecondStep", "Pick the settler from the panel."},
        {"tutorial_merge/ChargerFirstStep",
         "Out of energy? The charger makes this producer's next drops free."},
        {"tutorial_merge/BursterFirstStep", "The burster bursts this bubble for free."},
        {"tutorial_merge/AmplifierFirstStep", "The amplifier makes this producer's next drops better."},
        {"tutorial_merge/DuplicatorFirstStep", "The duplicator makes a copy of this item."},
        {"tutorial_merge/tutor_AmplifierTool", "Tap a producer to make its next drops better"},
        {"tutorial_merge/tutor_BursterTool", "Tap a bubble to burst it"},
        {"tutorial_merge/tutor_ChargerTool", "Tap a producer to make its next drops free"},
        {"tutorial_merge/tutor_DuplicatorTool", "Tap an item to copy it"},
    };
    for (const auto& [term, text] : terms) table.Set(term, text);
}

}  // namespace game::samples
