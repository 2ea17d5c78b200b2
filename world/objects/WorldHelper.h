#pragma once
// The meta layer's toolbox for world entities: find one by ID, list the interactive objects that
// can act now, move the camera to an object or a point through the dialogue sequencer, and leave
// the location for another one. Holds no state.

#include <functional>
#include <string>
#include <vector>

#include "core/Fwd.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/math/Vectors.h"

namespace platform::ecs {
class Matcher;
}

namespace game {
class InteractiveObject;
namespace Meta::World {
struct NextScene;
}
}  // namespace game

namespace game::WorldHelper {

// The first entity of the matcher's group, in the group's order, whose ID equals `id` (ordinal);
// false and none without one. The matcher must select entities with an ID.
bool TryToGetWorldEntity(const std::string& id, const platform::ecs::Matcher& matcher, WorldEntity*& entity);
// The interactive objects on the scene objects of the world entities with an ID that can act
// now, in the group's order; `objects` is always a new list, empty when there is none.
bool TryToGetUsableInteractiveObjects(std::vector<InteractiveObject*>& objects);

// Tweens the main camera's orthographic size with an ease-out-quadratic curve; every step
// tells the camera entity's CameraZoom.
void CameraOrto(float size, float duration);
// Frames the entity's world object (its bounds decide the size).
void CameraTo(WorldEntity* entity, double time, platform::Delegate<void()> callback);
// Moves the camera to the entity's object; with `withSize`, to the centre of its bounds with a
// size that fits them on the screen. Without a scene object the camera stays and the callback
// runs at once.
void CameraTo(WorldEntity* entity, double time, bool withSize, platform::Delegate<void()> callback);
// A size of 0 keeps the camera's current orthographic size.
void CameraTo(platform::Vector3 position, double time, float size, platform::Delegate<void()> callback);
// The camera command text: "CameraTo((1.50, -2.00, 0.00),4.250, 1.000)".
std::string CameraToCommand(platform::Vector3 position, float size, double time);

// Leaves the location through a scene exit: the heroine remembers where she came from and where
// she stands in the next location, then that location loads behind the dark screen. Nothing
// while an activity blocks scene changes.
void ToNextScene(const Meta::World::NextScene& data);
// Releases the save lock and forces a save of characters, logic, world and resources; once that
// is written, switches the active location to `id`, asks for the reload (dark or not) and for a
// save of the resources.
void LoadLocation(const std::string& id, bool dark);
// Ends a board visit in location `scene` when it is not the active one: the board unloads with
// the loading view kept up, running tweens complete (and are killed with `killTweens`), the save
// lock goes and the location's parts are forced to disk; then `scene` becomes the active
// location and reloads, and `onLoaded` runs once, on the first scene loaded after that. The
// contexts are held weakly once the board is gone: a save never written runs nothing.
void LeaveBoardForLocation(const platform::Ref<Contexts>& contexts, const std::string& scene, bool killTweens,
                           std::function<void(Contexts&)> onLoaded);

}  // namespace game::WorldHelper
