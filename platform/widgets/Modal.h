#pragma once
// The keyed modal overlay: a background covering its parent (normally a canvas) that catches
// every pointer under a dialog. Open puts it on top of what the parent holds, so a dialog
// brought to the front afterwards shows above it. Keys start at 1; 0 is never a key.

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/base/Ref.h"
#include "platform/math/Color.h"
#include "platform/scene/Handle.h"

namespace platform {

class GameObject;
class Sprite;
class Transform;

namespace Modal {

// `onClick` runs on a click of the background (logged and ignored when it throws). Without a
// colour the background is clear but still blocks. 0 with a logged error when `parent` is none.
int32_t Open(Transform* parent, Ref<Sprite> sprite = {}, std::optional<Color> color = {},
             std::function<void()> onClick = {});
// Closing an unknown or closed key does nothing.
void Close(int32_t key);
bool IsOpen(int32_t key);
Handle<GameObject> Get(int32_t key);

}  // namespace Modal
}  // namespace platform
