#pragma once
// The loop of the merge board scene, loaded over a location: builds the "MergeLoop" tree (one at
// a time, in a static slot), runs it each frame and tears it down with the scene. With the level
// editor loaded the tree holds only its core systems.

#include <memory>

#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace game {

class ConfigurableRoot;
class Contexts;
class ITutorial;
class LoadingScreen;
class SystemsTree;

class MergeLoop final : public platform::Behaviour {
public:
    MergeLoop();
    ~MergeLoop() override;

    // Scene data.
    platform::Handle<LoadingScreen> loadingScreen;  // for the loading-screen set-up
    platform::Handle<ConfigurableRoot> _configurableRoot;
    // The board tutorial registered with the shared tutorial list; made when the scene has none.
    platform::Ref<ITutorial> mergeTutorial;

    // The board's tree; stops after the core systems while the scene "LevelEditor" is loaded.
    std::unique_ptr<SystemsTree> CreateSystems(const platform::Ref<Contexts>& contexts);
    // Tears down the tree in the static slot and empties it.
    static void StopAndClear();
    // The tree in the static slot, none between boards.
    static SystemsTree* Systems();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void PlayMusic();

private:
    // Destroys the debug view left by an earlier tree of this loop; without debug views there
    // is none.
    void SearchForTrash();

    platform::Ref<Contexts> _contexts;
};

}  // namespace game
