#pragma once
// The scene graph's state for one runtime: every object in creation order, the behaviours in
// creation order for the per-frame hooks, pending starts, deferred destructions, timed calls and
// the loaded scenes. Objects, behaviours, scenes and the frame hooks live in one module because
// each needs the others (activation runs hooks, hooks change activation, loads destroy objects).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Dictionary.h"
#include "platform/base/Event.h"
#include "platform/loop/FrameService.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {

class Runtime;

// Objects created while a scope is open wait for their first activation until it closes
// (scene builders, template builders); with `asTemplate` they become template trees.
class SceneBuildScope {
public:
    explicit SceneBuildScope(bool asTemplate = false);
    ~SceneBuildScope();
    SceneBuildScope(const SceneBuildScope&) = delete;
    SceneBuildScope& operator=(const SceneBuildScope&) = delete;
};

class SceneWorld final : public IFrameService, public IPhaseEndListener, public IShutdownListener {
public:
    SceneWorld();
    ~SceneWorld() override;
    static SceneWorld& Get();
    static bool Exists() noexcept;
    // Counts every change of a parent and every component added or removed, in any world, so
    // an answer read off the hierarchy can be kept until the count moves. It never goes back,
    // not even when the runtime resets, so a kept answer cannot match a later count by chance.
    static uint64_t StructureChanges() noexcept { return structureChanges_; }

    void OnFramePhase(FramePhase phase) override;
    void OnPhaseEnd(FramePhase phase) override;
    void OnShutdown() override;

    // Application events to every active, enabled behaviour in creation order.
    void SendApplicationFocus(bool hasFocus);
    void SendApplicationPause(bool paused);

    // ---- used by the object classes ----
    GameObject* NewObject(std::string name, TransformKind kind);
    void OnComponentAdded(GameObject& go, Component& c);
    void SetActive(GameObject& go, bool value);
    void SetEnabled(Behaviour& b, bool value);
    void Reparent(Transform& t, Transform* parent, bool worldPositionStays);
    void RequestDestroy(Object& obj, float delay);
    void DestroyNow(Object& obj);
    void KeepAcrossLoads(Object& obj);
    Object* Instantiate(Object& original, Transform* parent, bool hasParent, bool worldPositionStays);
    void AddInvoke(Behaviour& b, std::string_view name, float delay);
    void CancelInvokes(const Behaviour& b, std::string_view name, bool all);
    bool IsInvoking(const Behaviour& b, std::string_view name) const;
    const std::vector<GameObject*>& Objects() const noexcept { return objects_; }
    // Keeps the components whose object is listed, active and no template, in the order a walk
    // over Objects() and each object's components meets them, so that the camera and canvas
    // registries give the walk's order without a type test of every component.
    void SortInListOrder(std::vector<Component*>& components) const;
    int32_t NextInstanceId() noexcept { return --instanceIds_; }

    // ---- scenes ----
    struct SceneRecord {
        int32_t handle = 0;
        std::string name;
        int32_t buildIndex = -1;
        bool loaded = false;
        std::vector<GameObject*> roots;
    };
    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        Ref<AsyncOperation> op;  // null for a synchronous load
        bool unload = false;
        int32_t unloadHandle = 0;
        int framesWaited = 0;
    };
    SceneRecord* FindScene(int32_t handle);
    const SceneRecord* FindScene(int32_t handle) const;
    SceneRecord* FindSceneByName(std::string_view name);
    std::vector<SceneRecord>& Scenes() noexcept { return scenes_; }
    int32_t activeScene = 0;
    int32_t keptScene = 0;
    int32_t asyncLoadFrames = 1;
    Dictionary<std::string, SceneManager::Builder> builders;
    std::vector<std::string> buildOrder;
    std::vector<PendingLoad> pendingLoads;
    Event<Scene, LoadSceneMode> sceneLoaded;
    Event<Scene> sceneUnloaded;
    Event<Scene, Scene> activeSceneChanged;
    void SetActiveSceneHandle(int32_t handle);

    int buildDepth = 0;
    bool buildAsTemplate = false;
    std::vector<GameObject*> built;  // created under the open build scope
    int32_t buildingScene = 0;
    void FinishBuild(const std::vector<GameObject*>& objects);

private:
    struct Invocation {
        Handle<Behaviour> target;
        std::string name;
        int64_t dueUs;
        uint64_t seq;
    };
    struct TimedDestroy {
        Handle<Object> target;
        int64_t dueUs;
    };

    void RunStarts();
    void RunUpdates(FramePhase phase);
    void RunTimedCalls();
    void RunSceneLoads();
    void BuildScene(const std::string& name, LoadSceneMode mode);
    void UnloadScene(int32_t handle);
    void FlushDestroys();
    void Activate(GameObject& go, bool parentActive);
    void Wake(Behaviour& b);
    void Sleep(Behaviour& b, bool stopRoutines);
    void DestroyTree(GameObject& go);
    void DestroyComponent(Component& c);
    void Forget(GameObject& go);
    void RemoveRoot(GameObject& go);
    void AddRoot(GameObject& go, int32_t scene);
    void SetSceneRecursive(GameObject& go, int32_t scene);
    void CompactLists();
    void ListBehaviour(Behaviour& b);
    void UnlistBehaviour(Behaviour& b);
    int32_t NewScene(const std::string& name);

    Runtime* runtime_;
    std::vector<GameObject*> objects_;        // owned; null once destroyed, compacted later
    std::vector<Behaviour*> behaviours_;      // creation order; null once destroyed
    int hookCounts_[3] = {};                  // listed behaviours with each frame hook (Update, Fixed, Late)
    std::vector<Handle<Behaviour>> starts_;   // waiting for Start, creation order
    std::vector<Handle<Object>> destroyQueue_;
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<Invocation> invokes_;
    std::vector<SceneRecord> scenes_;
    // The children each Activate level walks, stacked: a snapshot that a hook changing the
    // hierarchy cannot disturb, without an allocation per activation.
    std::vector<Transform*> activationStack_;
    int32_t nextSceneHandle_ = 0;
    int32_t instanceIds_ = 0;
    uint64_t invokeSeq_ = 0;
    static inline uint64_t structureChanges_ = 0;
    int iterating_ = 0;
    bool listsDirty_ = false;
    bool shuttingDown_ = false;
};

}  // namespace platform
