/*
 * Looks scene objects up by name, path or tag, delivers messages by name to their behaviours, and
 * ties components to their owner. State changes such as activation, enabling and delayed invokes
 * are handed to SceneWorld, coroutines to RoutineScheduler. Messages go from SendMessage or
 * BroadcastMessage through Deliver to Messages::Call, and a shared `received` flag tells at the
 * end whether a missing receiver is to be logged.
 */
#include "platform/scene/GameObject.h"

#include <vector>

#include "platform/base/StaticState.h"
#include "platform/log/Log.h"
#include "platform/loop/RoutineScheduler.h"
#include "platform/scene/Messages.h"
#include "platform/scene/World.h"

namespace platform {

namespace detail {
std::string TypeNameOf(const std::type_info& type);
}

GameObject::GameObject(std::string name) : name_(std::move(name)) {}
GameObject::~GameObject() = default;

Handle<GameObject> GameObject::Create(std::string name, TransformKind kind) {
    return Handle<GameObject>(SceneWorld::Get().NewObject(std::move(name), kind));
}

std::string GameObject::ToString() const { return name_ + " (GameObject)"; }

void GameObject::SetActive(bool value) { SceneWorld::Get().SetActive(*this, value); }

Scene GameObject::scene() const noexcept { return Scene{sceneHandle_}; }

// Takes ownership of the component. Owner, clone function and list entry are all set before
// OnComponentAdded, so code run from there can already reach the object and find the component on
// it. `ref` is taken first because `c` is empty after the move.
void GameObject::AttachComponent(std::unique_ptr<Component> c, detail::CloneFn clone) {
    Component& ref = *c;
    c->owner_ = this;
    c->clone_ = clone;
    components_.push_back(std::move(c));
    SceneWorld::Get().OnComponentAdded(*this, ref);
}

namespace {
// "a/b/c": the object's name is the last part and its parents match the earlier ones; a leading
// "/" asks for a root.
bool MatchesPath(const GameObject& go, std::string_view path) {
    const bool rooted = !path.empty() && path.front() == '/';
    if (rooted) path.remove_prefix(1);
    const Transform* t = go.transform();
    // Takes path parts from the back while climbing the parents. For "/a/b" the object must be
    // named "b" and its parent "a", and that parent must have no parent of its own; plain "a/b"
    // accepts an "a" at any depth.
    for (;;) {
        const auto slash = path.rfind('/');
        const std::string_view part = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!t || t->gameObject()->name() != part) return false;
        if (slash == std::string_view::npos) return !rooted || t->parent() == nullptr;
        path = path.substr(0, slash);
        t = t->parent();
    }
}

Handle<GameObject> FindBy(std::string_view name, bool includeInactive) {
    for (GameObject* go : SceneWorld::Get().Objects()) {
        // Entries may be null, and templates stay hidden even when inactive objects are wanted.
        if (!go || go->isTemplate() || (!includeInactive && !go->activeInHierarchy())) continue;
        if (MatchesPath(*go, name)) return Handle<GameObject>(go);
    }
    return {};
}

// A receiver may destroy its own object, its siblings or a part of the tree, or add to them:
// receivers and children are walked from snapshots of handles, each looked up again before its
// call, and what is gone is skipped.
void Deliver(GameObject& go, std::string_view method, const std::any& value, bool& received) {
    std::vector<Handle<Behaviour>> receivers;
    for (int i = 0; i < go.ComponentCount(); ++i)
        if (auto* b = go.ComponentAt(i)->AsBehaviour()) receivers.emplace_back(b);
    // `go` is not used past this point, since a receiver may have destroyed it. Disabled
    // behaviours are called too: nothing here tests enabled.
    for (const Handle<Behaviour>& receiver : receivers) {
        Behaviour* b = receiver.Get();
        if (!b) continue;
        try {
            if (Messages::Call(*b, method, value)) received = true;
        } catch (const std::exception& e) {
            // A method that threw was still found, so no missing receiver is reported, and the
            // remaining receivers get their call.
            received = true;
            Debug::LogException(e);
        }
    }
}

void Broadcast(GameObject& go, std::string_view method, const std::any& value, bool& received) {
    // An inactive object ends the walk for its whole subtree. This is tested again on each
    // recursion, so a child switched off by an earlier receiver is skipped.
    if (!go.activeInHierarchy()) return;
    const Handle<GameObject> self(&go);
    Deliver(go, method, value, received);
    if (!self) return;
    Transform* t = go.transform();
    // Taken after the object's own delivery, so children its receivers added are included.
    std::vector<Handle<GameObject>> children;
    for (int i = 0; i < t->childCount(); ++i) children.emplace_back(t->GetChild(i)->gameObject());
    for (const Handle<GameObject>& child : children)
        if (GameObject* c = child.Get()) Broadcast(*c, method, value, received);
}

void ReportMissing(std::string_view method, SendMessageOptions options) {
    if (options == SendMessageOptions::RequireReceiver)
        Debug::LogError("SendMessage " + std::string(method) + " has no receiver!");
}
}  // namespace

Handle<GameObject> GameObject::Find(std::string_view name) { return FindBy(name, false); }
Handle<GameObject> GameObject::FindHard(std::string_view name) { return FindBy(name, true); }

Handle<GameObject> GameObject::FindWithTag(std::string_view tag) {
    for (GameObject* go : SceneWorld::Get().Objects())
        if (go && !go->isTemplate() && go->activeInHierarchy() && go->CompareTag(tag)) return Handle<GameObject>(go);
    return {};
}

void GameObject::SendMessage(std::string_view methodName, const std::any& value, SendMessageOptions options) {
    bool received = false;
    if (activeInHierarchy_) Deliver(*this, methodName, value, received);
    // Uses only arguments and a local, as the object may be gone after Deliver. An inactive object
    // delivers nothing, so it ends up here as well.
    if (!received) ReportMissing(methodName, options);
}

void GameObject::BroadcastMessage(std::string_view methodName, const std::any& value, SendMessageOptions options) {
    bool received = false;
    Broadcast(*this, methodName, value, received);
    if (!received) ReportMissing(methodName, options);
}

// ---- components ----

Transform* Component::transform() const { return owner_ ? owner_->transform() : nullptr; }

const std::string& Component::name() const {
    static const std::string none;
    return owner_ ? owner_->name() : none;
}
// Renames the owning object, and so all its components; without an owner nothing happens.
void Component::set_name(std::string value) {
    if (owner_) owner_->set_name(std::move(value));
}
std::string Component::ToString() const { return name() + " (" + detail::TypeNameOf(typeid(*this)) + ")"; }
bool Component::CompareTag(std::string_view tag) const { return owner_ && owner_->CompareTag(tag); }

void Component::SendMessage(std::string_view methodName, const std::any& value, SendMessageOptions options) const {
    owner_->SendMessage(methodName, value, options);
}
void Component::BroadcastMessage(std::string_view methodName, const std::any& value, SendMessageOptions options) const {
    owner_->BroadcastMessage(methodName, value, options);
}

void Behaviour::set_enabled(bool value) { SceneWorld::Get().SetEnabled(*this, value); }

bool Behaviour::isActiveAndEnabled() const noexcept { return onEnabled_; }

// An inactive or missing object yields a logged error and an empty Coroutine; the behaviour's own
// enabled flag is not tested.
Coroutine Behaviour::StartCoroutine(Routine routine) {
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + name() + "' is inactive!", this);
        return {};
    }
    return RoutineScheduler::Get().Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(Coroutine routine) {
    // Without a scheduler there is nothing to stop, and Get is not called.
    if (StaticState<RoutineScheduler>::Exists()) RoutineScheduler::Get().Stop(routine);
}

void Behaviour::StopAllCoroutines() {
    if (StaticState<RoutineScheduler>::Exists()) RoutineScheduler::Get().StopAll(this);
}

void Behaviour::Invoke(std::string_view methodName, float time) { SceneWorld::Get().AddInvoke(*this, methodName, time); }
void Behaviour::CancelInvoke() { SceneWorld::Get().CancelInvokes(*this, {}, true); }
void Behaviour::CancelInvoke(std::string_view methodName) { SceneWorld::Get().CancelInvokes(*this, methodName, false); }
bool Behaviour::IsInvoking(std::string_view methodName) const { return SceneWorld::Get().IsInvoking(*this, methodName); }

// Null means the source was not recorded as copied. Scans in insertion order, so the first pair
// wins if a source was added twice.
Object* ObjectRemap::Find(uint32_t index, uint32_t generation) const {
    for (const Pair& p : pairs_)
        if (p.index == index && p.generation == generation) return p.copy;
    return nullptr;
}

// Keys by slot index and generation, the same pair a Handle stores, so a reference can be remapped
// without resolving it. `source` must be alive here.
void ObjectRemap::Add(const Object* source, Object* copy) {
    pairs_.push_back({source->HandleIndex(), source->HandleGeneration(), copy});
}

}  // namespace platform
