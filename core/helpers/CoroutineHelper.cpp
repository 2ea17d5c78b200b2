/*
 * Keeps one routine host alive across scenes, tracked by a handle and a closed flag in class-wide
 * state. Instance returns the live host or creates one; Awake registers it and clears the flag,
 * and OnDestroy sets the flag. From then on Instance gives null, which callers must check.
 */
#include "core/helpers/CoroutineHelper.h"

#include "platform/base/StaticState.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

namespace game {

namespace {

struct HostState {
    platform::Handle<CoroutineHelper> instance;
    bool applicationIsClosed = false;
};

HostState& State() { return platform::StaticState<HostState>::Get(); }

}  // namespace

CoroutineHelper* CoroutineHelper::Instance() {
    HostState& state = State();
    // A live host is returned before the flag is looked at; the flag only decides whether a new
    // one may be made.
    if (CoroutineHelper* host = state.instance.Get()) return host;
    if (state.applicationIsClosed) return nullptr;
    auto go = platform::GameObject::Create("CoroutineHelper");
    // Awake runs inside AddComponent and registers the host.
    platform::Handle<CoroutineHelper> host = go->AddComponent<CoroutineHelper>();
    state.instance = host;
    platform::Object::DontDestroyOnLoad(go);
    return host.Get();
}

void CoroutineHelper::Awake() {
    HostState& state = State();
    state.applicationIsClosed = false;
    state.instance = platform::Handle<CoroutineHelper>(this);
    platform::Object::DontDestroyOnLoad(platform::Handle<platform::Object>(gameObject()));
}

void CoroutineHelper::OnDestroy() {
    HostState& state = State();
    state.applicationIsClosed = true;
    state.instance = nullptr;
}

}  // namespace game
