#pragma once
// What the rest of the game asks of the location's characters: loading their views from the
// dialogue database's actor rows and refreshing them from those rows, waiting for a character's
// view, the positions a text of point names stands for, which minions are free and nearest, how
// many minions a building holds, simple orders (turn, snap onto the mesh, stop or allow every
// reaction), switching the characters' own lights off, and the heroine's chapter.
//
// A load ends either with the view in place or, when the actor is inactive, its "Asset" names no
// template or the template has no CharacterView, with the entity marked loaded without a view
// (logged). Either way the load callback runs, so nothing waits for a view that will never come.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/characters/CharacterTypes.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"
#include "platform/tasks/Fwd.h"

namespace platform {
class GameObject;
class NavMeshPath;
}  // namespace platform

namespace game {
class CharacterEntity;
class ReactionsManager;
class WorldEntity;
namespace Meta::Characters {
class CharacterView;
class NavigationComponent;
}  // namespace Meta::Characters
}  // namespace game

namespace game::CharacterHelper {

// The object every character view lives under; made when missing and kept across scene loads.
platform::Handle<platform::GameObject> CharacterRoot();

// False without a Name; else the actor's "IsActive".
bool IsActive(const CharacterEntity& entity);
// Starts loading the entity's view from the actor's "Asset" under the character root and returns
// at once. Does nothing while a load of the same entity runs or when it already has a view.
void Load(CharacterEntity* entity, const platform::Ref<ReactionsManager>& reactionsManager);
// Copies the actor row into the entity and its view: position, state, building, scene, chapter.
void RefreshCharacter(CharacterEntity* character);
// Hides a character of another location (source OtherScene) and shows one of the active scene;
// the heroine is never hidden by scene.
void UpdateLocationStatus(const std::string& name, CharacterEntity* entity);

// Whether no named character waits for its view: every Load is answered.
bool AllCharactersLoaded();
// Raised when a load is answered and no named character waits any more.
platform::Event<>& CharactersLoaded();

// Holds CharactersLoaded back while several characters are requested together, so a load that
// ends at once does not announce "all loaded" before the others are asked for; the last batch to
// close raises it when nothing is waiting.
class LoadBatch {
public:
    LoadBatch();
    ~LoadBatch();
    LoadBatch(const LoadBatch&) = delete;
    LoadBatch& operator=(const LoadBatch&) = delete;
};

// The view of the named character, handed to `callback` once its load is answered: at once when
// it is in place; none, with a logged error, when the character is unknown, has no load request,
// or its load ended without a view.
void WaitForView(const std::string& name,
                 platform::Delegate<void(platform::Handle<Meta::Characters::CharacterView>)> callback);
platform::Task<platform::Handle<Meta::Characters::CharacterView>> WaitForViewAsync(const std::string& name);

// "(x, y, z)" with invariant numbers; fewer than three parts fails (result zero).
bool TryParseVector(std::string_view text, platform::Vector3& result);

// One position per name of `points` (names joined by "+"), in order: the location's navigation
// point of that name; for a name the location does not hold, `defaultPosition`, or with
// `findOnScene` the position of a scene object of that name when there is one.
std::deque<platform::Vector3> GetTarget(const std::string& points, platform::Vector3 defaultPosition,
                                        bool findOnScene = true);

// Every named character's own lights (the 2D lights on its view) go off.
void DisableLightOnCharacters();

// The actor's "Scene" and the entity's Scene become `location`; then its shown or hidden status.
void SetLocation(const std::string& name, const std::string& location);
// Every named character's ReactionState becomes Terminated (a cut-scene starts) or Idle.
void TerminateReactions();
void InitIdleReactions();

// Each minion of the building (BuildingId = its ID) plays its way out through the building's
// effector; then it is Idle (lastState the state it had), turns to 180 over 0.2 s and loses its
// BuildingId. A building without an effector releases its minions at once.
void CharactersFromBuilding(WorldEntity* building);
// A path from the character to the mesh point nearest `destination` less the agent's radius
// + 0.1; whether the mesh yields one.
bool IsReachablePathForAgent(const Meta::Characters::NavigationComponent& navigation, platform::Vector3 destination,
                             platform::NavMeshPath& path);
// The heroine's chapter from the location's chapter border: on a change only, the Lua
// "Chapter", her Chapter and the location music. Nothing without a heroine.
void UpdatePlayerLocation();

// Mignon, with a State, Idle or UnderPlayerControl.
bool MignonAvailableForWork(const CharacterEntity& character);
// A uniformly chosen Idle minion; false and none when there is none.
bool TryToGetAvailableMignon(CharacterEntity*& character);
// Available minions with a CharacterView, those with a complete path to `destination` first,
// then by the length of that path; ties keep the group's order. Each check leaves the minion's
// navigation in its moving mode.
std::vector<CharacterEntity*> GetNearestMignons(platform::Vector3 destination);
// Minions InWork on the building.
int32_t GetWorkedMignons(WorldEntity* building);
// Minions of the building in any state; 0 for a building without ID.
int32_t GetMignonCountByBuilding(WorldEntity* building);
// Whether as many minions belong to the building as its work needs.
bool MignonsAlreadyStartBuilding(WorldEntity* building);

// Whether the character's Scene is the active location.
bool InScene(const CharacterEntity& character);
// Orders a turn toward a direction or to an angle (degrees) through Rotation and NavigationAction.
void RotateCharacter(CharacterEntity* character, platform::Vector3 lookDirection, float duration,
                     platform::Delegate<void()> action = nullptr);
void RotateCharacter(CharacterEntity* character, float angle, float duration,
                     platform::Delegate<void()> action = nullptr);
// Puts the character at once on the mesh point nearest its view (within 15); nothing, and no
// callback, for a character of another scene.
void MoveToNavmesh(CharacterEntity* character, platform::Delegate<void(MoveCompleteStatus)> action = nullptr);

}  // namespace game::CharacterHelper
