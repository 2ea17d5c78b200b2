#pragma once
// The portrait sprites of the dialogue database's actors, by actor id, as the content puts them
// in place; the emotion fields of a line index into them. Resets with the runtime.

#include <cstdint>
#include <vector>

#include "platform/base/Ref.h"

namespace platform {
class Sprite;
}

namespace game::ActorPortraits {

void Set(int32_t actorId, std::vector<platform::Ref<platform::Sprite>> sprites);
// Empty when the actor has none.
const std::vector<platform::Ref<platform::Sprite>>& Get(int32_t actorId);
void Clear();

}  // namespace game::ActorPortraits
