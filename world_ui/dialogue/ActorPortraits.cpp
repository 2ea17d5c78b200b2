/*
 * Keeps one shared table from actor id to sprite list, which the free functions fill, read and
 * empty.
 */
#include "world_ui/dialogue/ActorPortraits.h"

#include "platform/base/Dictionary.h"
#include "platform/base/StaticState.h"
#include "platform/render/Texture.h"

namespace game::ActorPortraits {

namespace {
struct State {
    platform::Dictionary<int32_t, std::vector<platform::Ref<platform::Sprite>>> byActor;
    std::vector<platform::Ref<platform::Sprite>> none;
};
State& Portraits() { return platform::StaticState<State>::Get(); }
}  // namespace

void Set(int32_t actorId, std::vector<platform::Ref<platform::Sprite>> sprites) {
    Portraits().byActor[actorId] = std::move(sprites);
}

// The reference points into shared state, so don't hold it across a Set or Clear.
const std::vector<platform::Ref<platform::Sprite>>& Get(int32_t actorId) {
    State& state = Portraits();
    auto* found = state.byActor.Find(actorId);
    return found ? *found : state.none;
}

void Clear() { Portraits().byActor.Clear(); }

}  // namespace game::ActorPortraits
