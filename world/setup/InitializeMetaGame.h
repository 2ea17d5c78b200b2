#pragma once
// The set-up of a location's meta game, on the location's root object (the object the scene
// loader shows and hides). Once the scene is in place the loader calls Setup: the saved world is
// restored into the scene, the characters are created and their views requested, and when every
// view has loaded (or failed) the location, the HUD and the player's control are handed over.
// While it waits the routine runs on the shared routine host, since its own object stays off.

#include <memory>

#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "core/world/ISetup.h"

namespace platform {
class Camera;
class GameObject;
}  // namespace platform

namespace platform::ecs {
class Feature;
}

namespace game {
class IMetaSaveData;
class IPoints;
class MetaLinks;
class ReactionsManager;
}  // namespace game

namespace game::Meta::World {

class InitializeMetaGame final : public platform::Behaviour, public ISetup {
public:
    // How often the set-up looks again at characters whose views are still loading.
    static constexpr float LoadCheckSeconds = 0.1f;
    // The HUD lock the loading screen holds until the location is handed over.
    static constexpr const char* HudLock = "InitializeMetaGame";

    InitializeMetaGame();
    InitializeMetaGame(const InitializeMetaGame& other);
    ~InitializeMetaGame() override;

    platform::Handle<MetaLinks> links;
    platform::Handle<IPoints> points;  // the location's navigation points
    platform::Ref<ReactionsManager> reactions;  // the characters' reactions, given when their views load
    platform::Ref<IMetaSaveData> metaSaveDataSystem;
    platform::Handle<platform::GameObject> logic;  // switched on at the end when set
    platform::Handle<platform::Camera> _mainCamera;

    // Starts the set-up routine; runs once per call.
    void Setup() override;
    // Completed set-ups, for the loader's checks and the developer console.
    int completedSetups() const noexcept { return _completedSetups; }
    // Whether a set-up is still waiting for character views.
    bool isWaiting() const noexcept { return _waiting; }

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    // Holds a handle, not this: the scene may go away while the routine waits.
    static platform::Routine Initialize(platform::Handle<InitializeMetaGame> self);
    // Whether any named character's view is still loading.
    static bool AnyCharacterLoading();
    void Complete();

    std::unique_ptr<platform::ecs::Feature> _systems;  // built once per set-up, never executed
    int _completedSetups = 0;
    bool _waiting = false;
};

}  // namespace game::Meta::World
