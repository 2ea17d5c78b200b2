/*
 * Holds the objects, scenes and timed calls, and turns frame phases into behaviour hooks. New
 * objects are activated at once or held by a build scope until it closes; Activate then walks the
 * tree and calls Wake or Sleep, whose flags record which hooks have run. Starts, updates, timed
 * calls and scene loads run in their phases, while destroy requests wait in a queue for the phase
 * end. A hook may create or destroy objects, so much of the code works from handles and looks
 * things up again after a call. Removed list entries turn null until CompactLists closes the gaps.
 */
#include "platform/scene/World.h"

#include <algorithm>
#include <cmath>

#include "platform/base/StaticState.h"
#include "platform/log/Log.h"
#include "platform/loop/Guarded.h"
#include "platform/loop/RoutineScheduler.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/Messages.h"

namespace platform {

namespace detail {
std::string TypeNameOf(const std::type_info& type);
}

namespace {

// Without a scheduler there are no routines to stop, so the lookup is skipped.
void StopRoutines(Behaviour& b) {
    if (StaticState<RoutineScheduler>::Exists()) RoutineScheduler::Get().StopAll(&b);
}

// Parents come before their children; Instantiate depends on that order to find a parent's copy
// when it reaches the child.
void Preorder(GameObject& go, std::vector<GameObject*>& out) {
    out.push_back(&go);
    Transform* t = go.transform();
    for (int i = 0; i < t->childCount(); ++i) Preorder(*t->GetChild(i)->gameObject(), out);
}

// The timed calls run later in the update phase than the behaviours' hooks.
struct TimedCalls final : IFrameService {
    SceneWorld* world = nullptr;
    void (*run)(SceneWorld&) = nullptr;
    void OnFramePhase(FramePhase) override { run(*world); }
};
}  // namespace

// ---- build scopes ----

namespace {
struct ScopeState {
    bool asTemplate;
    int32_t scene;
    std::vector<GameObject*> built;
};
// Allocated once and not freed, so the stack stays usable while other statics are destroyed at
// exit.
std::vector<ScopeState>& ScopeStack() {
    static auto* stack = new std::vector<ScopeState>();
    return *stack;
}
}  // namespace

// Saves the surrounding build state and starts an empty list of built objects. The template flag
// is inherited: a plain scope inside a template scope still builds templates. buildingScene
// carries over until the code inside the scope changes it.
SceneBuildScope::SceneBuildScope(bool asTemplate) {
    SceneWorld& w = SceneWorld::Get();
    ScopeStack().push_back({w.buildAsTemplate, w.buildingScene, std::move(w.built)});
    w.built.clear();
    w.buildAsTemplate = asTemplate || w.buildAsTemplate;
    ++w.buildDepth;
}

SceneBuildScope::~SceneBuildScope() {
    SceneWorld& w = SceneWorld::Get();
    std::vector<GameObject*> objects = std::move(w.built);
    ScopeState prev = std::move(ScopeStack().back());
    ScopeStack().pop_back();
    // The outer state is back in place before FinishBuild runs hooks, so at depth 0 an object
    // created in Awake is activated at once instead of joining the build that has just closed.
    w.buildAsTemplate = prev.asTemplate;
    w.buildingScene = prev.scene;
    w.built = std::move(prev.built);
    --w.buildDepth;
    if (w.buildDepth > 0) {
        // An inner scope inside another: the outer one activates everything when it closes.
        if (!w.buildAsTemplate) {
            w.built.insert(w.built.end(), objects.begin(), objects.end());
            return;
        }
    }
    // Reached when the outermost scope closes, or when the surrounding scope builds templates; in
    // that case the objects only lose their pending mark and get no hooks.
    w.FinishBuild(objects);
}

// ---- the world ----

SceneWorld::SceneWorld() : runtime_(&Runtime::Current()) {
    objects_.reserve(256);
    behaviours_.reserve(256);
    starts_.reserve(64);
    destroyQueue_.reserve(64);
    invokes_.reserve(32);
    runtime_->AddFrameService(FramePhase::SceneLoads, this, FrameOrder::Behaviours);
    runtime_->AddFrameService(FramePhase::FixedStep, this, FrameOrder::Behaviours);
    runtime_->AddFrameService(FramePhase::Update, this, FrameOrder::Behaviours);
    runtime_->AddFrameService(FramePhase::LateUpdate, this, FrameOrder::Behaviours);
    static TimedCalls timed;  // one per process; it points at the current world
    timed.world = this;
    timed.run = [](SceneWorld& w) { w.RunTimedCalls(); };
    runtime_->AddFrameService(FramePhase::Update, &timed, FrameOrder::TimedCalls);
    runtime_->AddPhaseEndListener(this);
    runtime_->AddShutdownListener(this);
    // The unnamed scene gives objects a home before the first load; the second one holds the
    // objects kept across loads.
    activeScene = NewScene("");
    keptScene = NewScene("DontDestroyOnLoad");
}

SceneWorld::~SceneWorld() {
    // Whatever is left (templates, or a world reset without shutdown) goes without hooks.
    for (GameObject* go : objects_) delete go;
    objects_.clear();
    // The runtime may have been replaced or be gone by now; the stored pointer is used only if it
    // is still the current one.
    if (Runtime::TryCurrent() == runtime_) {
        runtime_->RemoveFrameService(FramePhase::SceneLoads, this);
        runtime_->RemoveFrameService(FramePhase::FixedStep, this);
        runtime_->RemoveFrameService(FramePhase::Update, this);
        runtime_->RemoveFrameService(FramePhase::LateUpdate, this);
        runtime_->RemovePhaseEndListener(this);
        runtime_->RemoveShutdownListener(this);
    }
}

SceneWorld& SceneWorld::Get() { return StaticState<SceneWorld>::Get(); }
bool SceneWorld::Exists() noexcept { return StaticState<SceneWorld>::Exists(); }

// Handles count up and are not reused, so an old Scene value can't come to name a newer scene. The
// build index is the position of the name in buildOrder: the first registered name gets 0, an
// unregistered one -1.
int32_t SceneWorld::NewScene(const std::string& name) {
    SceneRecord r;
    r.handle = ++nextSceneHandle_;
    r.name = name;
    const auto it = std::find(buildOrder.begin(), buildOrder.end(), name);
    r.buildIndex = it == buildOrder.end() ? -1 : static_cast<int32_t>(it - buildOrder.begin());
    r.loaded = true;
    scenes_.push_back(std::move(r));
    return scenes_.back().handle;
}

SceneWorld::SceneRecord* SceneWorld::FindScene(int32_t handle) {
    for (auto& s : scenes_)
        if (s.handle == handle) return &s;
    return nullptr;
}
const SceneWorld::SceneRecord* SceneWorld::FindScene(int32_t handle) const {
    for (const auto& s : scenes_)
        if (s.handle == handle) return &s;
    return nullptr;
}
// Skips unloaded records, which stay in scenes_, and the kept-objects scene. When one name is
// loaded several times, the earliest record wins.
SceneWorld::SceneRecord* SceneWorld::FindSceneByName(std::string_view name) {
    for (auto& s : scenes_)
        if (s.loaded && s.name == name && s.handle != keptScene) return &s;
    return nullptr;
}

void SceneWorld::SetActiveSceneHandle(int32_t handle) {
    if (handle == activeScene) return;
    const Scene previous{activeScene};
    // Set before the event, so listeners that ask for the active scene get the new one.
    activeScene = handle;
    Guarded([&] { activeSceneChanged.Invoke(previous, Scene{handle}); });
}

// ---- creation ----

GameObject* SceneWorld::NewObject(std::string name, TransformKind kind) {
    auto* go = new GameObject(std::move(name));
    std::unique_ptr<Transform> t = kind == TransformKind::Rect ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
    go->transform_ = t.get();
    t->owner_ = go;
    // The transform is component 0 of its object; Instantiate relies on this when it starts its
    // component loops at 1.
    go->components_.push_back(std::move(t));
    go->listIndex_ = static_cast<int32_t>(objects_.size());
    objects_.push_back(go);
    // Inside a build the object is marked pending and joins the scope's list, so its hooks wait
    // for the scope to close. Outside, it becomes active here, and behaviours added later are
    // woken by OnComponentAdded.
    if (buildDepth > 0) {
        go->pendingBuild_ = true;
        go->template_ = buildAsTemplate;
        built.push_back(go);
        // Handle 0 means no scene is being built, so the active one is used. Templates get no root
        // entry, which keeps them out of scene unloads.
        if (!buildAsTemplate) AddRoot(*go, buildingScene ? buildingScene : activeScene);
    } else {
        AddRoot(*go, activeScene);
        Activate(*go, true);
    }
    return go;
}

// The handle is stored even when no such scene is found; only the root entry is skipped.
void SceneWorld::AddRoot(GameObject& go, int32_t scene) {
    go.sceneHandle_ = scene;
    if (SceneRecord* s = FindScene(scene)) s->roots.push_back(&go);
}

void SceneWorld::RemoveRoot(GameObject& go) {
    if (SceneRecord* s = FindScene(go.sceneHandle_)) std::erase(s->roots, &go);
}

void SceneWorld::SetSceneRecursive(GameObject& go, int32_t scene) {
    go.sceneHandle_ = scene;
    Transform* t = go.transform();
    for (int i = 0; i < t->childCount(); ++i) SetSceneRecursive(*t->GetChild(i)->gameObject(), scene);
}

void SceneWorld::OnComponentAdded(GameObject& go, Component& c) {
    ++structureChanges_;
    auto* b = c.AsBehaviour();
    if (!b) return;
    ListBehaviour(*b);
    // On an inactive or pending object the behaviour is only listed; Activate wakes it when the
    // object becomes active.
    if (go.activeInHierarchy_ && !go.pendingBuild_) Wake(*b);
}

// Awake once, then OnEnable when enabled; the first OnEnable queues Start.
void SceneWorld::Wake(Behaviour& b) {
    // Awake may destroy the behaviour, so the handle is checked before it is touched again.
    Handle<Behaviour> h(&b);
    if (!b.awoken_) {
        // Set before the call, so a nested Wake, for instance from enabling the behaviour inside
        // Awake, doesn't run Awake again.
        b.awoken_ = true;
        Guarded([&] { b.Awake(); });
        if (!h || !b.owner_->activeInHierarchy_) return;
    }
    // Read after Awake: a behaviour that disabled itself there gets no OnEnable, and one already
    // enabled by a nested call isn't enabled twice.
    if (b.enabled_ && !b.onEnabled_) {
        b.onEnabled_ = true;
        // startQueued_ limits a behaviour to one queue entry, however often it is disabled and
        // enabled before its Start.
        if (!b.started_ && !b.startQueued_) {
            b.startQueued_ = true;
            starts_.push_back(h);
        }
        Guarded([&] { b.OnEnable(); });
    }
}

// Counterpart of Wake. OnDisable runs only if OnEnable was due before, and the flag is cleared
// first so that a nested call finds nothing left to do. The disabled_ event follows the hook, and
// routines stop last, including those started in OnDisable.
void SceneWorld::Sleep(Behaviour& b, bool stopRoutines) {
    Handle<Behaviour> h(&b);
    if (b.onEnabled_) {
        b.onEnabled_ = false;
        Guarded([&] { b.OnDisable(); });
        if (!h) return;
        Guarded([&] { b.disabled_.Invoke(); });
        if (!h) return;
    }
    if (stopRoutines) StopRoutines(b);
}

void SceneWorld::Activate(GameObject& go, bool parentActive) {
    // An object is active when its own flag and its parent's state both allow it, and it is
    // neither a template nor still being built.
    const bool now = go.activeSelf_ && parentActive && !go.template_ && !go.pendingBuild_;
    // Unchanged state ends the walk. When a parent turns on, a child with its own flag off stays
    // inactive, and its descendants are not visited.
    if (now == go.activeInHierarchy_) return;
    go.activeInHierarchy_ = now;
    Handle<GameObject> alive(&go);
    // Indexed with a fresh size, because a hook may add components. One added to an active object
    // has been woken by OnComponentAdded already, and the flags make a second Wake do nothing.
    for (size_t i = 0; i < go.components_.size(); ++i) {
        auto* b = go.components_[i]->AsBehaviour();
        if (!b) continue;
        if (now)
            Wake(*b);
        else
            Sleep(*b, true);
        // A hook changed this object's state again: that call has done the rest.
        if (!alive || go.activeInHierarchy_ != now) return;
    }
    // Comes after this object's own behaviours were put to sleep and before its children are
    // deactivated.
    if (!now) Guarded([&] { go.deactivated_.Invoke(); });
    if (!alive || go.activeInHierarchy_ != now) return;
    const std::vector<Transform*>& children = go.transform_->children_;
    if (children.empty()) return;
    // The children are snapshotted on one shared stack instead of in a new vector per level. With
    // 3 entries in use and 2 children, base is 3 and end is 5; deeper levels use the places from 5
    // on.
    const size_t base = activationStack_.size();
    const size_t end = base + children.size();
    activationStack_.insert(activationStack_.end(), children.begin(), children.end());
    // Shrinks the stack back on each way out, early returns included, so the caller's part is
    // untouched.
    struct Unwind {
        std::vector<Transform*>& stack;
        size_t base;
        ~Unwind() { stack.resize(base); }
    } unwind{activationStack_, base};
    // Indexed, not iterated: a nested activation may grow the stack (and move it) above `end`.
    for (size_t i = base; i < end; ++i) {
        if (!alive || go.activeInHierarchy_ != now) return;
        Transform* child = activationStack_[i];
        // A child moved elsewhere by a hook is skipped, since Reparent has already set its state
        // from its new parent.
        if (child->parent_ == go.transform_) Activate(*child->gameObject(), now);
    }
}

void SceneWorld::SetActive(GameObject& go, bool value) {
    if (go.activeSelf_ == value) return;
    go.activeSelf_ = value;
    // During a build only the flag is stored; FinishBuild takes it into account. A template keeps
    // it for its copies.
    if (go.pendingBuild_ || go.template_) return;
    Transform* p = go.transform_->parent_;
    Activate(go, p ? p->gameObject()->activeInHierarchy_ : true);
}

void SceneWorld::SetEnabled(Behaviour& b, bool value) {
    if (b.enabled_ == value) return;
    b.enabled_ = value;
    // On an inactive object only the flag changes, and Wake reads it when the object becomes
    // active.
    if (!b.owner_ || !b.owner_->activeInHierarchy_) return;
    if (value)
        Wake(b);
    else
        Sleep(b, false);  // disabling keeps the routines running
}

void SceneWorld::Reparent(Transform& t, Transform* parent, bool worldPositionStays) {
    if (parent == t.parent_) return;
    GameObject& go = *t.gameObject();
    // IsChildOf also counts the transform itself, so parenting an object to itself is refused too.
    // A cycle would make the walks up the parent chain endless.
    if (parent && parent->IsChildOf(&t)) {
        Debug::LogError("Cannot parent '" + go.name() + "' under its own descendant '" + parent->gameObject()->name() + "'.");
        return;
    }
    // World values must be read before the links change, as they are computed through the current
    // parent.
    const Vector3 pos = t.position();
    const Quaternion rot = t.rotation();
    const Vector3 scale = t.lossyScale();
    if (t.parent_)
        std::erase(t.parent_->children_, &t);
    else
        RemoveRoot(go);
    t.parent_ = parent;
    ++structureChanges_;
    if (parent) {
        parent->children_.push_back(&t);
        // The whole subtree takes over the new parent's scene, not just the moved object.
        SetSceneRecursive(go, parent->gameObject()->sceneHandle_);
    } else if (!go.template_) {
        // A detached object stays in its scene; handle 0, meaning no scene, falls back to the
        // active one. Detached templates get no root entry.
        AddRoot(go, go.sceneHandle_ ? go.sceneHandle_ : activeScene);
    }
    if (worldPositionStays) {
        // These setters convert through parent_, so they must run after it has been replaced.
        t.set_position(pos);
        t.set_rotation(rot);
        const Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
        auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
        // Dividing by the new parent's scale keeps the product: world scale 2 under a parent of
        // scale 4 gives a local 0.5. A zero parent scale gives 0.
        t.localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
    }
    // Objects in a build get their state from FinishBuild, once the tree is complete.
    if (go.pendingBuild_) return;
    if (parent && parent->gameObject()->template_ && !go.template_) {
        // A live object under a template tree stays inactive like the tree.
        Activate(go, false);
        return;
    }
    // Does nothing when the state is the same under the new parent, so moving between active
    // parents triggers no hooks.
    Activate(go, parent ? parent->gameObject()->activeInHierarchy_ : true);
}

void SceneWorld::FinishBuild(const std::vector<GameObject*>& objects) {
    std::vector<Handle<GameObject>> handles;
    handles.reserve(objects.size());
    for (GameObject* go : objects) {
        // The marks are cleared for the whole batch before a hook runs; otherwise activating a
        // parent would skip children that still count as pending.
        go->pendingBuild_ = false;
        handles.emplace_back(go);
    }
    for (const Handle<GameObject>& h : handles) {
        // A hook of an earlier object may have destroyed this one.
        GameObject* go = h.Get();
        if (!go || go->template_) continue;
        Transform* p = go->transform_->parent_;
        // The parent belongs to a build that is still open, and activating it later will reach
        // this object.
        if (p && p->gameObject()->pendingBuild_) continue;
        // If a child is listed before its parent, the parent still reads as inactive and nothing
        // happens here; the child is activated when the parent's turn comes.
        Activate(*go, p ? p->gameObject()->activeInHierarchy_ : true);
    }
}

// ---- copies ----

Object* SceneWorld::Instantiate(Object& original, Transform* parent, bool hasParent, bool worldPositionStays) {
    GameObject* srcRoot = dynamic_cast<GameObject*>(&original);
    if (!srcRoot) {
        auto* comp = dynamic_cast<Component*>(&original);
        if (!comp || !comp->owner_) throw ArgumentError("original", "The Object you want to instantiate is null.");
        srcRoot = comp->owner_;
    }
    std::vector<GameObject*> sources;
    Preorder(*srcRoot, sources);
    // Checked before the first copy is made, so a component that can't be copied throws without
    // leaving half a tree behind.
    for (GameObject* s : sources)
        for (size_t i = 1; i < s->components_.size(); ++i) {
            const auto& component = *s->components_[i];
            if (!component.clone_)
                throw MisuseError("Cannot copy component " + detail::TypeNameOf(typeid(component)) + " of '" +
                                      s->name() + "'.",
                                  "Give the component a copy constructor so Instantiate can copy it.");
        }

    ObjectRemap remap;
    std::vector<GameObject*> copies;
    copies.reserve(sources.size());
    for (GameObject* s : sources) {
        // Only the root's name changes: "Crate" with a child "Lid" becomes "Crate(Clone)" with a
        // child "Lid".
        auto* c = new GameObject(s == srcRoot ? s->name_ + "(Clone)" : s->name_);
        c->tag_ = s->tag_;
        c->layer_ = s->layer_;
        c->activeSelf_ = s->activeSelf_;
        std::unique_ptr<Transform> t;
        // The kind of transform is kept, so the layout fields of a RectTransform are copied as
        // well.
        if (auto* rect = dynamic_cast<RectTransform*>(s->transform_))
            t = std::make_unique<RectTransform>(*rect);
        else
            t = std::make_unique<Transform>(*s->transform_);
        t->owner_ = c;
        c->transform_ = t.get();
        c->components_.push_back(std::move(t));
        remap.Add(s, c);
        remap.Add(s->transform_, c->transform_);
        c->listIndex_ = static_cast<int32_t>(objects_.size());
        objects_.push_back(c);
        copies.push_back(c);
        if (s != srcRoot) {
            // Already in the map, because the sources list parents before children.
            auto* parentCopy = static_cast<Transform*>(
                remap.Find(s->transform_->parent_->HandleIndex(), s->transform_->parent_->HandleGeneration()));
            c->transform_->parent_ = parentCopy;
            parentCopy->children_.push_back(c->transform_);
        }
    }
    for (size_t k = 0; k < sources.size(); ++k) {
        GameObject* s = sources[k];
        GameObject* c = copies[k];
        for (size_t i = 1; i < s->components_.size(); ++i) {
            Component& src = *s->components_[i];
            Component* cc = src.clone_(src);
            cc->owner_ = c;
            // Passed on so that the copy can itself be copied.
            cc->clone_ = src.clone_;
            c->components_.emplace_back(cc);
            remap.Add(&src, cc);
            if (auto* b = cc->AsBehaviour()) ListBehaviour(*b);
        }
    }
    // A separate pass, because a component may refer to one anywhere in the tree, and the map is
    // complete only now.
    for (GameObject* c : copies)
        for (size_t i = 1; i < c->components_.size(); ++i) {
            Component* cc = c->components_[i].get();
            Guarded([&] { cc->OnRemap(remap); });
        }

    GameObject* root = copies.front();
    Transform* rt = root->transform_;
    const bool intoBuild = buildDepth > 0;
    const bool asTemplate = intoBuild && buildAsTemplate;
    for (GameObject* c : copies) {
        c->pendingBuild_ = true;  // no hooks until the tree is in place
        c->template_ = asTemplate;
    }
    if (hasParent && parent) {
        // World pose of the source, applied below if asked for; otherwise the copied local values
        // count relative to the new parent. The local scale stays as copied in both cases.
        const Vector3 pos = srcRoot->transform_->position();
        const Quaternion rot = srcRoot->transform_->rotation();
        rt->parent_ = parent;
        parent->children_.push_back(rt);
        SetSceneRecursive(*root, parent->gameObject()->sceneHandle_);
        if (worldPositionStays) {
            rt->set_position(pos);
            rt->set_rotation(rot);
        }
    } else {
        // The copy of a child becomes a root, so the source's world pose turns into its local one.
        // For a source that is a root the two are already the same.
        if (srcRoot->transform_->parent_) {
            rt->localPosition_ = srcRoot->transform_->position();
            rt->localRotation_ = srcRoot->transform_->rotation();
        }
        const int32_t scene = intoBuild && buildingScene ? buildingScene : activeScene;
        if (!asTemplate) AddRoot(*root, scene);
        // AddRoot sets the scene of the root alone; this reaches the descendants. Templates belong
        // to no scene, hence 0.
        SetSceneRecursive(*root, asTemplate ? 0 : scene);
    }
    if (intoBuild) {
        // Inside a build the copies wait for the scope to close. Otherwise FinishBuild runs Awake
        // and OnEnable of active copies before Instantiate returns.
        built.insert(built.end(), copies.begin(), copies.end());
    } else {
        FinishBuild(copies);
    }
    return remap.Find(original.HandleIndex(), original.HandleGeneration());
}

// ---- destruction ----

void SceneWorld::RequestDestroy(Object& obj, float delay) {
    if (delay > 0) {
        // Seconds become microseconds on the runtime clock: a delay of 0.5 is due 500000 after
        // now.
        timedDestroys_.push_back({Handle<Object>(&obj), runtime_->TimeUs() + std::llround(static_cast<double>(delay) * 1e6)});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(&obj)) {
        if (go->destroyPending_) return;
        go->destroyPending_ = true;
    } else if (auto* c = dynamic_cast<Component*>(&obj)) {
        if (dynamic_cast<Transform*>(c)) {
            Debug::LogError("Destroying the transform component is not permitted. Destroy the object instead.");
            return;
        }
        if (c->destroyPending_) return;
        c->destroyPending_ = true;
    }
    destroyQueue_.push_back(Handle<Object>(&obj));
}

// Destroys before returning instead of queueing. If called from an update hook, CompactLists puts
// off its work and the list entries stay null until later.
void SceneWorld::DestroyNow(Object& obj) {
    if (auto* go = dynamic_cast<GameObject*>(&obj)) {
        DestroyTree(*go);
    } else if (auto* c = dynamic_cast<Component*>(&obj)) {
        if (dynamic_cast<Transform*>(c)) {
            Debug::LogError("Destroying the transform component is not permitted. Destroy the object instead.");
            return;
        }
        DestroyComponent(*c);
    }
    CompactLists();
}

void SceneWorld::FlushDestroys() {
    // Hooks run by a destruction may ask for more; those go in the same flush.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        Object* o = destroyQueue_[i].Get();
        // Already gone, for example because its parent was ahead of it in the queue.
        if (!o) continue;
        if (auto* go = dynamic_cast<GameObject*>(o))
            DestroyTree(*go);
        else if (auto* c = dynamic_cast<Component*>(o))
            DestroyComponent(*c);
    }
    destroyQueue_.clear();
}

// Works in three rounds: the whole tree is put to sleep, then OnDestroy and the destroyed_ events
// run, then the objects are unlinked and deleted. Hooks of the first two rounds can therefore
// still reach other objects of the tree, unless a hook destroyed them itself.
void SceneWorld::DestroyTree(GameObject& go) {
    Handle<GameObject> self(&go);
    std::vector<GameObject*> tree;
    Preorder(go, tree);
    std::vector<Handle<GameObject>> handles(tree.begin(), tree.end());
    tree.clear();
    // Every hook may destroy or add objects and components, its own included: each is walked
    // from a snapshot of handles and looked up again after every call.
    auto behavioursOf = [](GameObject& g) {
        std::vector<Handle<Behaviour>> found;
        for (const auto& c : g.components_)
            if (auto* b = c->AsBehaviour()) found.emplace_back(b);
        return found;
    };
    for (const Handle<GameObject>& h : handles) {
        GameObject* g = h.Get();
        if (!g) continue;
        const bool wasActive = g->activeInHierarchy_;
        // Cleared before the hooks, so that Wake called from one of them sees an inactive object.
        g->activeInHierarchy_ = false;
        for (const Handle<Behaviour>& b : behavioursOf(*g))
            if (Behaviour* live = b.Get()) Sleep(*live, true);
        g = h.Get();
        if (g && wasActive) Guarded([&] { g->deactivated_.Invoke(); });
    }
    for (const Handle<GameObject>& h : handles) {
        GameObject* g = h.Get();
        if (!g) continue;
        for (const Handle<Behaviour>& b : behavioursOf(*g)) {
            Behaviour* live = b.Get();
            // OnDestroy goes only to behaviours that had their Awake, and clearing the flag first
            // keeps a nested destruction from calling it again.
            if (live && live->awoken_) {
                live->awoken_ = false;
                Guarded([&] { live->OnDestroy(); });
                live = b.Get();
            }
            if (!live) continue;
            // Repeated after the hook, which may have started routines or timed calls of its own.
            StopRoutines(*live);
            CancelInvokes(*live, {}, true);
        }
        g = h.Get();
        if (g) Guarded([&] { g->destroyed_.Invoke(); });
    }
    // A hook has destroyed this tree through a nested call, so nothing is left to unlink.
    if (!self) return;
    if (go.transform_->parent_)
        std::erase(go.transform_->parent_->children_, go.transform_);
    else
        RemoveRoot(go);
    // Objects parented under the tree by its own hooks go with it.
    Preorder(go, tree);
    // The whole tree leaves the lists before the first delete, so no list entry points to an
    // object that is already freed.
    for (GameObject* g : tree) Forget(*g);
    for (GameObject* g : tree) delete g;
    ++structureChanges_;
}

// Same order as for a tree: OnDisable, OnDestroy if it was awake, then removal. The handle is
// checked after each step with hooks, as a hook may have destroyed the component or its object.
void SceneWorld::DestroyComponent(Component& c) {
    Handle<Component> h(&c);
    if (auto* b = c.AsBehaviour()) {
        Sleep(*b, true);
        if (!h) return;
        if (b->awoken_) {
            b->awoken_ = false;
            Guarded([&] { b->OnDestroy(); });
            if (!h) return;
        }
        StopRoutines(*b);
        CancelInvokes(*b, {}, true);
        UnlistBehaviour(*b);
    }
    GameObject* owner = c.owner_;
    auto& list = owner->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &c) {
            // Moved out of the list first, so the component's destructor runs when the list no
            // longer contains it.
            std::unique_ptr<Component> dead = std::move(*it);
            list.erase(it);
            ++structureChanges_;
            break;
        }
}

// Nulls the entry instead of erasing it: the other objects' listIndex_ stays valid and running
// loops keep their place.
void SceneWorld::Forget(GameObject& go) {
    if (go.listIndex_ >= 0 && static_cast<size_t>(go.listIndex_) < objects_.size() &&
        objects_[static_cast<size_t>(go.listIndex_)] == &go) {
        objects_[static_cast<size_t>(go.listIndex_)] = nullptr;
        listsDirty_ = true;
    }
    for (auto& c : go.components_)
        if (auto* b = c->AsBehaviour()) UnlistBehaviour(*b);
}

// Counts how many listed behaviours use each frame hook; bit 0 is Update, bit 1 FixedUpdate, bit 2
// LateUpdate. A frameHooks_ of 5 raises the first and the last count. RunUpdates skips a phase
// whose count is 0.
void SceneWorld::ListBehaviour(Behaviour& b) {
    b.listIndex_ = static_cast<int32_t>(behaviours_.size());
    behaviours_.push_back(&b);
    for (int k = 0; k < 3; ++k) hookCounts_[k] += (b.frameHooks_ >> k) & 1;
}

// The slot check makes a second call do nothing, so the counts drop once per behaviour.
// frameHooks_ must hold the same bits as when it was listed, or the counts drift.
void SceneWorld::UnlistBehaviour(Behaviour& b) {
    if (b.listIndex_ < 0 || static_cast<size_t>(b.listIndex_) >= behaviours_.size() ||
        behaviours_[static_cast<size_t>(b.listIndex_)] != &b)
        return;
    behaviours_[static_cast<size_t>(b.listIndex_)] = nullptr;
    listsDirty_ = true;
    for (int k = 0; k < 3; ++k) hookCounts_[k] -= (b.frameHooks_ >> k) & 1;
}

// Drops components of templates, inactive or unlisted objects, then sorts by object list order
// and, within one object, by component order. Compaction preserves the order of the list, so this
// follows the order of creation.
void SceneWorld::SortInListOrder(std::vector<Component*>& components) const {
    std::erase_if(components, [this](const Component* c) {
        const GameObject* go = c->gameObject();
        return !go || go->template_ || !go->activeInHierarchy_ || go->listIndex_ < 0 ||
               static_cast<size_t>(go->listIndex_) >= objects_.size() ||
               objects_[static_cast<size_t>(go->listIndex_)] != go;
    });
    if (components.size() < 2) return;
    const auto position = [](const Component* c) {
        const auto& list = c->gameObject()->components_;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == c) return i;
        return list.size();
    };
    std::sort(components.begin(), components.end(), [&](const Component* a, const Component* b) {
        const GameObject* ga = a->gameObject();
        const GameObject* gb = b->gameObject();
        if (ga != gb) return ga->listIndex_ < gb->listIndex_;
        return position(a) < position(b);
    });
}

void SceneWorld::CompactLists() {
    // Closing gaps would shift entries under a running update loop. The dirty flag stays set, so a
    // later call does the work.
    if (!listsDirty_ || iterating_ > 0) return;
    listsDirty_ = false;
    std::erase(objects_, nullptr);
    // Renumbered to match the new places: [A, null, C] becomes [A, C], and C's index goes from 2
    // to 1.
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->listIndex_ = static_cast<int32_t>(i);
    std::erase(behaviours_, nullptr);
    for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->listIndex_ = static_cast<int32_t>(i);
}

// Accepts a root object or a component on one, and moves its whole tree into the kept scene, which
// a single load leaves alone.
void SceneWorld::KeepAcrossLoads(Object& obj) {
    GameObject* go = dynamic_cast<GameObject*>(&obj);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(&obj)) go = c->owner_;
    if (!go || go->template_) return;
    if (go->transform_->parent_) {
        Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    if (go->sceneHandle_ == keptScene) return;
    RemoveRoot(*go);
    AddRoot(*go, keptScene);
    SetSceneRecursive(*go, keptScene);
}

// ---- timed calls ----

void SceneWorld::AddInvoke(Behaviour& b, std::string_view name, float delay) {
    if (!Messages::Answers(b, name)) {
        Debug::LogError("Trying to Invoke method: " + detail::TypeNameOf(typeid(b)) + "." + std::string(name) +
                        " couldn't be called.");
        return;
    }
    // A negative delay counts as 0. The call still goes through RunTimedCalls and doesn't run
    // here.
    const int64_t due = runtime_->TimeUs() + std::llround(static_cast<double>(std::max(0.0f, delay)) * 1e6);
    invokes_.push_back({Handle<Behaviour>(&b), std::string(name), due, ++invokeSeq_});
}

// Clears the target and leaves the entry, since RunTimedCalls may be holding an index into the
// list; that method erases it later. With all set, the name is ignored.
void SceneWorld::CancelInvokes(const Behaviour& b, std::string_view name, bool all) {
    const Handle<Behaviour> h(const_cast<Behaviour*>(&b));
    for (Invocation& inv : invokes_)
        if (inv.target == h && (all || inv.name == name)) inv.target = nullptr;
}

bool SceneWorld::IsInvoking(const Behaviour& b, std::string_view name) const {
    const Handle<Behaviour> h(const_cast<Behaviour*>(&b));
    for (const Invocation& inv : invokes_)
        if (inv.target && inv.target == h && inv.name == name) return true;
    return false;
}

// Fires due calls from earliest to latest: with due times 30, 10 and 20 at time 25, it runs 10,
// then 20, and leaves 30. Equal times keep the order in which they were added. The search starts
// over after each call, because that call may have cancelled others.
void SceneWorld::RunTimedCalls() {
    const int64_t now = runtime_->TimeUs();
    if (!invokes_.empty()) {
        const uint64_t lastSeq = invokeSeq_;  // calls added while firing wait for the next frame
        for (;;) {
            size_t best = invokes_.size();
            for (size_t i = 0; i < invokes_.size(); ++i) {
                const Invocation& inv = invokes_[i];
                if (!inv.target || inv.seq > lastSeq || inv.dueUs > now) continue;
                if (best == invokes_.size() || inv.dueUs < invokes_[best].dueUs) best = i;
            }
            if (best == invokes_.size()) break;
            Handle<Behaviour> target = invokes_[best].target;
            // Copied out, as the called method may add invocations and so move the entries.
            const std::string name = invokes_[best].name;
            // Cleared before the call, so IsInvoking no longer counts this entry and the method
            // can schedule itself anew.
            invokes_[best].target = nullptr;
            if (Behaviour* b = target.Get()) Guarded([&] { Messages::Call(*b, name, {}); });
        }
        std::erase_if(invokes_, [](const Invocation& inv) { return !inv.target; });
    }
    if (!timedDestroys_.empty()) {
        for (TimedDestroy& d : timedDestroys_)
            if (d.dueUs <= now) {
                // Delay 0 puts it in the normal queue, which is flushed at the end of this phase,
                // and adds nothing to the list being walked.
                if (Object* o = d.target.Get()) RequestDestroy(*o, 0);
                d.target = nullptr;
            }
        std::erase_if(timedDestroys_, [](const TimedDestroy& d) { return !d.target.IsSet(); });
    }
}

// ---- frame hooks ----

void SceneWorld::RunStarts() {
    if (starts_.empty()) return;
    // The size is read anew on each turn, so behaviours first enabled by another one's Start are
    // started in the same pass.
    for (size_t i = 0; i < starts_.size(); ++i) {
        Behaviour* b = starts_[i].Get();
        if (!b || b->started_) {
            starts_[i] = nullptr;
            continue;
        }
        if (!b->onEnabled_) continue;  // disabled or inactive again: waits
        // Set before the call, so Start isn't repeated if it throws.
        b->started_ = true;
        starts_[i] = nullptr;
        Guarded([&] { b->Start(); });
    }
    std::erase_if(starts_, [](const Handle<Behaviour>& h) { return !h.IsSet(); });
}

void SceneWorld::RunUpdates(FramePhase phase) {
    constexpr size_t kLookAhead = 8;
    // Index into hookCounts_ and bit number in frameHooks_; it must match the order used by
    // ListBehaviour.
    const int hook = phase == FramePhase::Update ? 0 : phase == FramePhase::FixedStep ? 1 : 2;
    if (hookCounts_[hook] == 0) return;  // every listed behaviour leaves this hook empty
    const uint8_t bit = static_cast<uint8_t>(1u << hook);
    // Holds off CompactLists, so a destruction inside a hook leaves a null entry and doesn't shift
    // the ones still to come.
    ++iterating_;
    // Fixed at the start: behaviours added during the loop wait for the next phase.
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        // The flags below sit in another heap object each; ask for one a few ahead meanwhile.
        if (i + kLookAhead < n) __builtin_prefetch(behaviours_[i + kLookAhead]);
        Behaviour* b = behaviours_[i];
        if (!b || !(b->frameHooks_ & bit) || !b->started_ || !b->onEnabled_) continue;
        try {
            switch (phase) {
                case FramePhase::FixedStep: b->FixedUpdate(); break;
                case FramePhase::Update: b->Update(); break;
                case FramePhase::LateUpdate: b->LateUpdate(); break;
                default: break;
            }
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
    --iterating_;
}

void SceneWorld::OnFramePhase(FramePhase phase) {
    switch (phase) {
        case FramePhase::SceneLoads: RunSceneLoads(); break;
        case FramePhase::FixedStep:
        case FramePhase::Update:
            // Start comes before the first FixedUpdate or Update. LateUpdate has no such pass, so
            // a behaviour enabled during Update gets its Start, and with it its first LateUpdate,
            // only after a later fixed step or update phase begins.
            RunStarts();
            RunUpdates(phase);
            break;
        case FramePhase::LateUpdate: RunUpdates(phase); break;
        default: break;
    }
}

void SceneWorld::OnPhaseEnd(FramePhase) {
    // Flushed first, so the gaps it leaves are closed right below.
    if (!destroyQueue_.empty()) FlushDestroys();
    CompactLists();
}

// Works from a snapshot of handles, because a hook may change behaviours_ or destroy a later
// target.
void SceneWorld::SendApplicationFocus(bool hasFocus) {
    std::vector<Handle<Behaviour>> targets;
    for (Behaviour* b : behaviours_)
        if (b && b->onEnabled_) targets.emplace_back(b);
    for (const auto& h : targets)
        if (Behaviour* b = h.Get()) Guarded([&] { b->OnApplicationFocus(hasFocus); });
}

void SceneWorld::SendApplicationPause(bool paused) {
    std::vector<Handle<Behaviour>> targets;
    for (Behaviour* b : behaviours_)
        if (b && b->onEnabled_) targets.emplace_back(b);
    for (const auto& h : targets)
        if (Behaviour* b = h.Get()) Guarded([&] { b->OnApplicationPause(paused); });
}

// Sends OnApplicationQuit while the scenes are still whole, then destroys the roots of all scenes,
// kept objects included. Templates are in no root list and are left for the destructor.
void SceneWorld::OnShutdown() {
    shuttingDown_ = true;
    std::vector<Handle<Behaviour>> targets;
    for (Behaviour* b : behaviours_)
        if (b && b->onEnabled_) targets.emplace_back(b);
    for (const auto& h : targets)
        if (Behaviour* b = h.Get()) Guarded([&] { b->OnApplicationQuit(); });
    // Tear-down code run by the destruction may load, unload or add scenes and objects: the
    // scenes and their roots are walked from snapshots of handles, again while any are left.
    for (int pass = 0; pass < 8; ++pass) {
        std::vector<Handle<GameObject>> roots;
        for (const SceneRecord& s : scenes_) roots.insert(roots.end(), s.roots.begin(), s.roots.end());
        if (roots.empty()) break;
        for (const auto& r : roots)
            if (GameObject* go = r.Get()) DestroyTree(*go);
    }
    CompactLists();
}

// ---- scene loads ----

void SceneWorld::RunSceneLoads() {
    if (pendingLoads.empty()) return;
    // Taken out of the member first, since builders and hooks may request more loads; those wait
    // for the next frame.
    std::vector<PendingLoad> loads = std::move(pendingLoads);
    pendingLoads.clear();
    std::vector<PendingLoad> kept;
    for (PendingLoad& load : loads) {
        if (!kept.empty()) {  // an async load waiting for activation holds the ones behind it
            kept.push_back(std::move(load));
            continue;
        }
        if (load.unload) {
            UnloadScene(load.unloadHandle);
            if (load.op) load.op->Complete();
            continue;
        }
        if (load.op) {
            ++load.framesWaited;
            // With asyncLoadFrames 3, waiting frames 1, 2 and 3 give 0.3, 0.6 and 0.9. The value
            // is held at 0.9 until activation is allowed.
            const float p = asyncLoadFrames <= 0
                                ? 0.9f
                                : static_cast<float>(std::min(0.9, 0.9 * load.framesWaited / asyncLoadFrames));
            load.op->SetProgress(p);
            if (p < 0.9f || !load.op->allowSceneActivation()) {
                kept.push_back(std::move(load));
                continue;
            }
        }
        BuildScene(load.name, load.mode);
        if (load.op) load.op->Complete();
    }
    // Held loads go ahead of those requested during this pass, which keeps the order of the
    // requests.
    pendingLoads.insert(pendingLoads.begin(), std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end()));
}

void SceneWorld::BuildScene(const std::string& name, LoadSceneMode mode) {
    SceneManager::Builder* builder = builders.Find(name);
    // An unknown name returns before anything is unloaded, so the current scenes stay.
    if (!builder) return;
    const int32_t previousActive = activeScene;
    if (mode == LoadSceneMode::Single) {
        // Handles are collected first, because unloading runs hooks that may change scenes_.
        std::vector<int32_t> old;
        for (const SceneRecord& s : scenes_)
            if (s.loaded && s.handle != keptScene) old.push_back(s.handle);
        for (int32_t h : old) UnloadScene(h);
    }
    const int32_t handle = NewScene(name);
    {
        // The block closes the scope before the events below, so the new objects have had Awake
        // and OnEnable by the time sceneLoaded fires; their Start waits for a later phase.
        SceneBuildScope scope;
        // Set inside the scope, so closing it restores the previous value.
        buildingScene = handle;
        SceneManager::Builder run = *builder;  // the builder may register scenes
        Guarded([&] { run(); });
    }
    if (mode == LoadSceneMode::Single) {
        // Unloading has changed activeScene without an event. Putting the old handle back lets the
        // event report the real step: if 3 was active and 4 is new, listeners get 3 and 4, not 0
        // and 4.
        activeScene = previousActive;
        SetActiveSceneHandle(handle);
    }
    const Scene scene{handle};
    Guarded([&] { sceneLoaded.Invoke(scene, mode); });
}

void SceneWorld::UnloadScene(int32_t handle) {
    SceneRecord* s = FindScene(handle);
    if (!s || !s->loaded) return;
    std::vector<Handle<GameObject>> roots(s->roots.begin(), s->roots.end());
    for (const auto& r : roots)
        if (GameObject* go = r.Get()) DestroyTree(*go);
    // Looked up again: hooks may have added scenes, which can move the records and leave the old
    // pointer dangling.
    s = FindScene(handle);
    // The record stays in the list, marked as unloaded; a second unload of the same handle returns
    // early.
    s->loaded = false;
    s->roots.clear();
    if (activeScene == handle) {
        // The first other loaded scene takes over, or 0 if there is none. activeSceneChanged isn't
        // raised here.
        activeScene = 0;
        for (const SceneRecord& other : scenes_)
            if (other.loaded && other.handle != keptScene) {
                activeScene = other.handle;
                break;
            }
    }
    const Scene scene{handle};
    Guarded([&] { sceneUnloaded.Invoke(scene); });
    CompactLists();
}

}  // namespace platform
