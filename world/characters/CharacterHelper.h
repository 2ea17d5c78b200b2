#pragma once
// What the rest of the game asks of the location's characters: loading their views from the
// dialogue database's actor rows and refreshing them from those rows, waiting for a character's
// view, the positions a text of point names stands for, and switching the characters' own
// lights off.
//
// A load ends either with the view in place or, when the actor is inactive, its "Asset" names no
// template or the template has no CharacterView, with the entity marked loaded without a view
// (logged). Either way the load callback runs, so nothing waits for a view that will never come.

#include <deque>
#include <string>
#include <string_view>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"
#include "platform/tasks/Fwd.h"

namespace platform {
class GameObject;
}

namespace game {
class CharacterEntity;
class ReactionsManager;
namespace Meta::Characters {
class CharacterView;
}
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

}  // namespace game::CharacterHelper
