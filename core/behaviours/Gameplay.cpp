/*
 * Registers the first instance to wake in shared static state, from which the static queries
 * answer without a scene lookup.
 */
#include "core/behaviours/Gameplay.h"

#include "platform/base/StaticState.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

namespace game {

namespace {
struct GameplayState {
    platform::Handle<Gameplay> _instance;
};
platform::Handle<Gameplay>& Instance() { return platform::StaticState<GameplayState>::Get()._instance; }
}  // namespace

bool Gameplay::IsMerge() {
    Gameplay* instance = Instance().Get();
    return !instance || instance->_type == GameplayType::Merge;
}

platform::Ref<platform::dialogue::DialogueDatabase> Gameplay::GetDialogueData() {
    Gameplay* instance = Instance().Get();
    return instance ? instance->_dialogueData : nullptr;
}

void Gameplay::Awake() {
    if (Instance()) {
        // Returns without touching the registration, so the first instance keeps answering.
        platform::Object::Destroy(platform::Handle<platform::Object>(gameObject()));
        return;
    }
    Instance() = platform::Handle<Gameplay>(this);
}

void Gameplay::OnDestroy() {
    // A rejected duplicate is destroyed too, and this comparison stops it from clearing the
    // registration of the live instance.
    if (Instance().Get() == this) Instance() = nullptr;
}

}  // namespace game
