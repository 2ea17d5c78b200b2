/*
 * Fills the three groups that the location's tree nests, each one completely in its constructor.
 * WorldLoop adds a group as a single entry, so its systems run one after another at that place
 * with no outside system in between. Buildings come directly before characters, while the
 * indicators come much later, after the quest and HUD systems. Within a group the order of the Add
 * calls is the running order.
 */
#include "world_loops/WorldFeatures.h"

#include <string>

#include "activities/DecorationTaskSystem.h"
#include "core/Contexts.h"
#include "core/generated/CharacterEventSystems.h"
#include "world/buildings/BuildingCooldownSystem.h"
#include "world/buildings/BuildingsControlSystem.h"
#include "world/buildings/DecorationModeSystem.h"
#include "world/buildings/DecorationsControlSystem.h"
#include "world/buildings/QuestBuildingConditionSystem.h"
#include "world/characters/CharacterBuildingSystem.h"
#include "world/characters/CharacterNavigationSystem.h"
#include "world/characters/CharacterStateSystem.h"
#include "world/characters/LoadCharacterSystem.h"
#include "world/characters/MignonWorkSystem.h"
#include "world/objects/IndicatorToggleSystem.h"
#include "world/objects/IndicatorUpdateSystem.h"
#include "world/objects/IndicatorsPositionSystem.h"
#include "world/objects/InitializeChangeSceneMarkers.h"
#include "world/objects/MoveToIndicatorSystem.h"
#include "world/objects/WindowsIndicatorToggleSystem.h"
#include "world/reactions/CharacterClickReactionSystem.h"
#include "world/reactions/CharacterReactionSystem.h"
#include "world/reactions/MignonInjureRandomSystem.h"
#include "world/reactions/MignonInjureSystem.h"

namespace game {

// Entries without a system yet stay as named empty slots, in their place in the order.

BuildingFeature::BuildingFeature(const platform::Ref<Contexts>& contexts, std::string_view name)
    : SystemsTree(name) {
    // First in the group, so a cooldown that changes in this frame is seen by the building control
    // and the quest conditions in the same frame.
    Add("BuildingCooldownSystem", platform::MakeRef<BuildingCooldownSystem>(contexts));
    Add("BuildingsControlSystem", platform::MakeRef<BuildingsControlSystem>(contexts));
    Add("QuestBuildingConditionSystem", platform::MakeRef<QuestBuildingConditionSystem>(contexts));
    Add("DecorationsControlSystem", platform::MakeRef<DecorationsControlSystem>(contexts));
    Add("DecorationModeSystem", platform::MakeRef<DecorationModeSystem>(contexts));
    // The same class also runs in the merge loop's tree, with true. The flag tells the two apart,
    // as the board is loaded over the location.
    Add("DecorationTaskSystem", platform::MakeRef<DecorationTaskSystem>(contexts, false));  // location side
}

CharactersFeature::CharactersFeature(const platform::Ref<Contexts>& contexts, const platform::Ref<ReactionsManager>& reactions,
                                     std::string_view sceneName, std::string_view name)
    : SystemsTree(name) {
    // Shares one reactions manager with CharacterReactionSystem below. Loading comes first, so the
    // rest of the group can work on a character in the frame its load changes.
    Add("LoadCharacterSystem", platform::MakeRef<LoadCharacterSystem>(contexts, reactions));
    // The name is copied into a string of its own because the view may point at a temporary that
    // ends with the caller's statement, while the system lives on with the tree.
    Add("CharacterNavigationSystem", platform::MakeRef<CharacterNavigationSystem>(contexts, std::string(sceneName)));
    Add("CharacterStateSystem", platform::MakeRef<CharacterStateSystem>(contexts));
    Add("CharacterReactionSystem", platform::MakeRef<CharacterReactionSystem>(contexts, reactions));
    // Follows the reaction system, so a state changed there can be reported in the same frame.
    Add("ReactionStateEventSystem", platform::MakeRef<ReactionStateEventSystem>(contexts.get()));
    Add("MignonWorkSystem", platform::MakeRef<MignonWorkSystem>(contexts));
    // Keeps the actor row's building in step, so a restart mid-step finds its minions again.
    Add("CharacterBuildingSystem", platform::MakeRef<CharacterBuildingSystem>(contexts));
    Add("MignonInjureRandomSystem", platform::MakeRef<MignonInjureRandomSystem>(contexts));
    Add("MignonInjureSystem", platform::MakeRef<MignonInjureSystem>(contexts));
    // Last in the group: what a click changes here reaches the systems above in the next frame.
    Add("CharacterClickReactionSystem", platform::MakeRef<CharacterClickReactionSystem>(contexts));
}

IndicatorsFeature::IndicatorsFeature(const platform::Ref<Contexts>& contexts, std::string_view name)
    : SystemsTree(name) {
    Add("MoveToIndicatorSystem", platform::MakeRef<MoveToIndicatorSystem>(contexts));
    Add("IndicatorUpdateSystem", platform::MakeRef<IndicatorUpdateSystem>(contexts));
    Add("WindowsIndicatorToggleSystem", platform::MakeRef<WindowsIndicatorToggleSystem>(contexts));
    Add("IndicatorToggleSystem", platform::MakeRef<IndicatorToggleSystem>(contexts));
    Add("InitializeChangeSceneMarkers", platform::MakeRef<InitializeChangeSceneMarkers>(contexts));
    // Last, so positions are worked out after the updates and toggles above have had their turn in
    // the frame.
    Add("IndicatorsPositionSystem", platform::MakeRef<IndicatorsPositionSystem>(contexts));
}

}  // namespace game
