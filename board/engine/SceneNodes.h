#pragma once
// The board helpers that walk and edit the scene's node tree.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game {

namespace Utils {
// The node's children in order; with `all`, each followed by all of its descendants.
std::vector<platform::Transform*> AllChild(const platform::Transform* node, bool all = true);
// Path parts split at "/" and "\\", each the first direct child of that name; none when a part
// is missing or the path names no part.
platform::Transform* GetChildByPath(platform::Transform* node, std::string_view path);
// The action on the object, then on every object of its hierarchy (inactive ones included, the
// object itself among them, so it receives the action twice).
void ApplyActionRecursive(platform::GameObject* object, const std::function<void(platform::GameObject*)>& action);
platform::RectTransform* AsRectTransform(platform::Transform* node);
// Local placement back to identity.
void Reset(platform::Transform* node);
// Clears every trigger parameter of the animator.
void ResetTriggers(platform::Animator* animator);
}  // namespace Utils

namespace M3Extensions {
// Destroys the children's objects from the last to the first: at once when `immediate` or when
// the game is not playing, else at the end of the current phase.
void DestroyChilds(platform::Transform* node, bool immediate = false);
// The names from the root down to the node, joined with "/".
std::string GetPath(const platform::Transform* node);
}  // namespace M3Extensions

}  // namespace game
