#pragma once
// Scenes are registered builders of root objects ("in the build" = registered). Loads complete
// in the scene-load phase of the next frame: a single load destroys every object not kept
// across loads, then builds; the loaded event comes after the new objects' Awake and OnEnable
// and before their Start.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/loop/AsyncOperation.h"
#include "platform/scene/Handle.h"

namespace platform {

class GameObject;

enum class LoadSceneMode { Single = 0, Additive = 1 };

// A value naming a scene; reads as invalid once the scene is gone.
struct Scene {
    int32_t handle = 0;

    bool IsValid() const;
    const std::string& name() const;
    bool isLoaded() const;
    int32_t buildIndex() const;  // registration order, -1 when not registered
    int32_t rootCount() const;
    std::vector<Handle<GameObject>> GetRootGameObjects() const;
    friend bool operator==(const Scene&, const Scene&) = default;
};

class SceneManager {
public:
    // Builds the scene's root objects; objects it creates land in the scene being built and
    // get Awake and OnEnable after the builder returns.
    using Builder = std::function<void()>;
    static void RegisterScene(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);

    static int32_t sceneCount();  // loaded scenes, not counting the kept-objects scene
    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    static Scene GetSceneByName(std::string_view name);
    static Scene GetSceneAt(int32_t index);

    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Progress reaches 0.9 over asyncLoadFrames() frames; then, when activation is allowed,
    // the scene is built and the operation completes in the same phase. Null for an unknown name.
    static Ref<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static Ref<AsyncOperation> UnloadSceneAsync(std::string_view name);
    static Ref<AsyncOperation> UnloadSceneAsync(Scene scene);

    static int32_t asyncLoadFrames();
    static void set_asyncLoadFrames(int32_t frames);

    static Event<Scene, LoadSceneMode>& sceneLoaded();
    static Event<Scene>& sceneUnloaded();
    static Event<Scene, Scene>& activeSceneChanged();
};

}  // namespace platform
