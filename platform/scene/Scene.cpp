/*
 * Answers queries on Scene values and queues scene loads and unloads. Queries on a Scene look its
 * record up again by handle in SceneWorld, so a Scene whose record is gone gives neutral answers
 * instead of failing. Load and unload requests are checked here and appended to one pendingLoads
 * list; nothing is built or torn down during the call.
 */
#include "platform/scene/Scene.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace platform {

namespace {
// Handle 0 means no scene. Exists is tested before Get, so a query without a world just yields
// null.
const SceneWorld::SceneRecord* Record(int32_t handle) {
    if (handle == 0 || !SceneWorld::Exists()) return nullptr;
    return SceneWorld::Get().FindScene(handle);
}
}  // namespace

bool Scene::IsValid() const {
    const auto* r = Record(handle);
    return r && r->loaded;
}
// The reference points into the scene's record, so copy the name if it must outlast the record.
const std::string& Scene::name() const {
    static const std::string none;
    const auto* r = Record(handle);
    return r ? r->name : none;
}
bool Scene::isLoaded() const { return IsValid(); }
int32_t Scene::buildIndex() const {
    const auto* r = Record(handle);
    return r ? r->buildIndex : -1;
}
int32_t Scene::rootCount() const {
    const auto* r = Record(handle);
    return r ? static_cast<int32_t>(r->roots.size()) : 0;
}
std::vector<Handle<GameObject>> Scene::GetRootGameObjects() const {
    std::vector<Handle<GameObject>> out;
    if (const auto* r = Record(handle))
        for (GameObject* go : r->roots) out.push_back(Handle<GameObject>(go));
    return out;
}

void SceneManager::RegisterScene(std::string name, Builder builder) {
    SceneWorld& w = SceneWorld::Get();
    // Registering a name again replaces its builder but keeps its place: A, B, then A leaves the
    // order A, B.
    if (!w.builders.ContainsKey(name)) w.buildOrder.push_back(name);
    w.builders[name] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) {
    return SceneWorld::Get().builders.ContainsKey(std::string(name));
}

// keptScene is left out here and in GetSceneAt, so valid indexes run from 0 to sceneCount() - 1.
int32_t SceneManager::sceneCount() {
    SceneWorld& w = SceneWorld::Get();
    int32_t n = 0;
    for (const auto& s : w.Scenes())
        if (s.loaded && s.handle != w.keptScene) ++n;
    return n;
}

Scene SceneManager::GetActiveScene() { return Scene{SceneWorld::Get().activeScene}; }

bool SceneManager::SetActiveScene(Scene scene) {
    SceneWorld& w = SceneWorld::Get();
    const auto* r = w.FindScene(scene.handle);
    if (!r || !r->loaded || scene.handle == w.keptScene) return false;
    w.SetActiveSceneHandle(scene.handle);
    return true;
}

Scene SceneManager::GetSceneByName(std::string_view name) {
    auto* r = SceneWorld::Get().FindSceneByName(name);
    return r ? Scene{r->handle} : Scene{};
}

Scene SceneManager::GetSceneAt(int32_t index) {
    SceneWorld& w = SceneWorld::Get();
    int32_t i = 0;
    // `i` advances only for scenes that pass both tests. With loaded scenes A, keptScene and B,
    // index 1 gives B; a negative or too large index matches none and ends in the throw.
    for (const auto& s : w.Scenes())
        if (s.loaded && s.handle != w.keptScene && i++ == index) return Scene{s.handle};
    throw ArgumentOutOfRangeError("index");
}

namespace {
bool Known(std::string_view name) {
    if (SceneManager::IsRegistered(name)) return true;
    Debug::LogError("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered.");
    return false;
}
}  // namespace

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    if (!Known(name)) return;
    SceneWorld::Get().pendingLoads.push_back({std::string(name), mode, nullptr, false, 0, 0});
}

Ref<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    // An unregistered name gives a null operation, so callers must test the result.
    if (!Known(name)) return nullptr;
    auto op = MakeRef<AsyncOperation>();
    SceneWorld::Get().pendingLoads.push_back({std::string(name), mode, op, false, 0, 0});
    return op;
}

// An unknown name becomes an empty Scene, which the overload below logs as invalid and answers
// with null.
Ref<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    return UnloadSceneAsync(GetSceneByName(name));
}

Ref<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
    SceneWorld& w = SceneWorld::Get();
    if (!scene.IsValid() || scene.handle == w.keptScene) {
        Debug::LogError("Scene to unload is invalid");
        return nullptr;
    }
    // At least one scene must stay loaded; keptScene does not count towards it.
    if (sceneCount() <= 1) {
        Debug::LogError("Unloading the last loaded scene " + scene.name() + " is not supported.");
        return nullptr;
    }
    auto op = MakeRef<AsyncOperation>();
    w.pendingLoads.push_back({scene.name(), LoadSceneMode::Single, op, true, scene.handle, 0});
    return op;
}

int32_t SceneManager::asyncLoadFrames() { return SceneWorld::Get().asyncLoadFrames; }
// Zero is accepted; a negative count throws and leaves the old value.
void SceneManager::set_asyncLoadFrames(int32_t frames) {
    if (frames < 0) throw ArgumentOutOfRangeError("frames");
    SceneWorld::Get().asyncLoadFrames = frames;
}

Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() { return SceneWorld::Get().sceneLoaded; }
Event<Scene>& SceneManager::sceneUnloaded() { return SceneWorld::Get().sceneUnloaded; }
Event<Scene, Scene>& SceneManager::activeSceneChanged() { return SceneWorld::Get().activeSceneChanged; }

}  // namespace platform
