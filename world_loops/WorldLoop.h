#pragma once
// The loop of a location scene: builds the "World loop" tree over the shared contexts when the
// scene starts, runs it each frame, pauses its reactive systems while a board scene is over the
// location, and tears it down with the scene.

#include <memory>
#include <string_view>

#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace game {

class Contexts;
class InjectableCollection;
class LoadingScreen;
class ManagerAudio;
class ReactionsManager;
class SystemsTree;

class WorldLoop final : public platform::Behaviour {
public:
    WorldLoop();
    ~WorldLoop() override;

    // Scene data.
    platform::Handle<LoadingScreen> loadingScreen;  // for the loading-screen set-up
    platform::Handle<InjectableCollection> injectableCollection;
    platform::Ref<ReactionsManager> reactions;  // the scene's reactions, handed to the characters
    // Copied on wake when no audio manager lives yet; the copy stays for the whole run.
    platform::Handle<ManagerAudio> managerAudioTemplate;

    // The location's tree, built on start from the shared contexts.
    static std::unique_ptr<SystemsTree> CreateSystems(const platform::Ref<Contexts>& contexts,
                                                      const platform::Ref<ReactionsManager>& reactions,
                                                      std::string_view sceneName,
                                                      platform::Handle<LoadingScreen> loadingScreen = {});

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void ActivateAllSystems();
    void DeacticateAllSystems();

    bool isInit() const noexcept { return _isInit; }
    SystemsTree* systems() const noexcept { return _systems.get(); }
    SystemsTree* lateUpdateSystems() const noexcept { return _lateUpdateSystems.get(); }

private:
    platform::Ref<Contexts> _contexts;
    std::unique_ptr<SystemsTree> _systems;
    std::unique_ptr<SystemsTree> _lateUpdateSystems;
    bool _isInit = false;
};

}  // namespace game
