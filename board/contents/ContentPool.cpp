/*
 * Keeps the content templates and HUD icons by name and hands out copies of the templates.
 * EmitContent finds the template behind a reference, takes a free copy from the pool or has
 * CreateNewCopy make one, and then names, registers and places it. The pool is keyed by template
 * name, and FreeInPool on a copy tells whether it may be handed out. FillPool makes copies ahead
 * of time, while RefreshContents rebuilds the name maps after the lists have changed.
 */
#include "board/contents/ContentPool.h"

#include <algorithm>

#include "board/contents/BoardSession.h"
#include "board/contents/DestroysExecutionOrder.h"
#include "board/contents/RuntimeContentManager.h"
#include "board/engine/RunTime.h"
#include "board/session/FieldAssistant.h"
#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "platform/render/Texture.h"
#include "platform/scene/Scene.h"

namespace game {

std::string ContentTypeName(const std::type_info& type) {
    return DestroysExecutionOrder::ShortTypeName(type);
}

void ContentPool::Awake() {
    AObject::Awake();
    RefreshContents();
    _initialized = true;
}

// Lets HasPrefab and GetPrefab work when they are called before Awake.
void ContentPool::Initialize() {
    RefreshContents();
    _initialized = true;
}

void ContentPool::RefreshContents() {
    ++_contentVersion;
    // Dead entries go first, because the loops below read a name from each one that remains.
    std::erase_if(Items, [](const LiveItem& entry) { return !entry.item; });
    _content.Clear();
    for (const LiveItem& entry : Items) _content.Add(entry.item->name(), entry.item);
    std::erase_if(_HUDIcons, [](const platform::Ref<platform::Sprite>& icon) { return !icon; });
    _hudIconsMap.Clear();
    for (const auto& icon : _HUDIcons) _hudIconsMap.Add(icon->name, icon);
}

bool ContentPool::HasPrefab(std::string_view name) {
    if (!_initialized) Initialize();
    if (name.empty()) return false;
    return _content.ContainsKey(std::string(name));
}

ALiveContent* ContentPool::GetPrefab(std::string_view name) {
    if (!_initialized) Initialize();
    if (name.empty()) return nullptr;
    // One look-up: spawners ask for their drop's template on every tap.
    const auto* found = _content.Find(std::string(name));
    return found ? found->Get() : nullptr;
}

// Being const, it does not start the lazy Initialize as GetPrefab does; an unknown id gives the
// map's default value.
platform::Ref<platform::Sprite> ContentPool::GetHUDIcon(std::string_view id) const {
    return _hudIconsMap.GetValueOrDefault(std::string(id));
}

void ContentPool::LogMissingPrefab(std::string_view key) {
    platform::Debug::LogError("Not found prefab with name " + std::string(key) + " !");
}

void ContentPool::LogMissingComponent(std::string_view type, std::string_view key) {
    platform::Debug::LogError("Component " + std::string(type) + " not found on prefab " + std::string(key) +
                              "!");
}

// A copy leads back to its template through Original. A reference without one is accepted as a
// template when its name is in the map; the match is by name alone, and the reference itself is
// returned, not the map's entry.
ALiveContent* ContentPool::FindTemplateOf(ALiveContent* reference) {
    if (reference->Original) return reference->Original.Get();
    // The name map is keyed by the templates' names: one look-up instead of a scan per copy made.
    const auto* found = _content.Find(reference->gameObject()->name());
    return found && found->Get() ? reference : nullptr;
}

ALiveContent* ContentPool::EmitContent(ALiveContent* reference, bool ignorePool, bool initRuntime) {
    ALiveContent* source = FindTemplateOf(reference);
    if (!source) {
        platform::Debug::LogError("Reference:" + reference->gameObject()->ToString(),
                                  reference->gameObject());
        platform::Debug::LogError("Original:");
        throw platform::InvalidOperationError(
            "This is a wrong reference. Use only original references from Content manager or instances which "
            "was "
            "created by original reference.");
    }
    ALiveContent* clone = InjectionInstantiate(source, ignorePool);
    if (!clone) return nullptr;
    // The template's name is given to the copy because look-ups go by name, and Original lets the
    // copy serve as a reference later.
    clone->gameObject()->set_name(source->name());
    clone->Original = platform::Handle<ALiveContent>(source);
    if (initRuntime)
        if (platform::Ref<game::RuntimeContentManager> registry = RuntimeContentManager())
            registry->Add(clone);
    // Only a copy without a parent is placed; one that still has a parent stays under it.
    if (!clone->transform()->parent()) BoardSession::PutUnderSceneFolder(*this, clone->transform(), false);
    return clone;
}

ALiveContent* ContentPool::InjectionInstantiate(ALiveContent* reference, bool ignorePool) {
    if (!reference) return nullptr;
    if (ignorePool) return CreateNewCopy(reference);
    const std::string key = reference->name();
    // With a busy and a free copy in the list, the free one is returned; with all of them busy, a
    // new copy is added to the list. Copies destroyed meanwhile are skipped.
    if (auto* copies = _cachedContent.Find(key); copies && !copies->empty()) {
        for (const auto& copy : *copies) {
            if (copy && copy->FreeInPool) {
                copy->FreeInPool = false;
                // Counts the reuses, so code that noted the number earlier can tell that the
                // object has begun another life.
                ++copy->PoolLife;
                // Runs before the object is switched on, so the content can reset itself first.
                copy->OnTakenFromPool();
                copy->gameObject()->SetActive(true);
                return copy.Get();
            }
        }
        ALiveContent* fresh = CreateNewCopy(reference);
        copies->push_back(platform::Handle<ALiveContent>(fresh));
        return fresh;
    }
    ALiveContent* fresh = CreateNewCopy(reference);
    // Only reusable contents get a list. That is why the branch above can add its new copy without
    // asking again.
    if (!fresh || !fresh->IsReusable()) return fresh;
    _cachedContent[key].push_back(platform::Handle<ALiveContent>(fresh));
    return fresh;
}

ALiveContent* ContentPool::CreateNewCopy(ALiveContent* reference) {
    platform::Handle<platform::GameObject> copy =
        platform::Object::Instantiate(platform::Handle<platform::GameObject>(reference->gameObject()));
    platform::Handle<RunTime> runtime = RunTimeInstance();
    // Inactive children are included, so parts that are switched on later have their runtime as
    // well.
    for (const auto& board : copy->GetComponentsInChildren<AObject>(true)) board->SetRuntimeData(runtime);
    // The copy's own component of the reference's place in the template.
    for (const auto& content : copy->GetComponents<ALiveContent>()) {
        const ALiveContent& candidate = *content.Get();
        // Compares the exact run-time type, so a derived content on the same object is not
        // mistaken for the reference's counterpart.
        if (typeid(candidate) == typeid(*reference)) return content.Get();
    }
    return copy->GetComponent<ALiveContent>().Get();
}

void ContentPool::FillPool() {
    platform::SceneManager::SetActiveScene(gameObject()->scene());
    _prepooledObjectsContainer = platform::GameObject::Create("PrepooledObjects");
    BoardSession::PutUnderSceneFolder(*this, _prepooledObjectsContainer->transform(), false);
    for (const PrePoolObjects& plan : initPool) {
        if (!plan.prefab || !plan.prefab->IsReusable()) continue;
        const std::string key = plan.prefab->name();
        for (int i = 0; i < plan.amount; ++i) {
            ALiveContent* copy = CreateNewCopy(plan.prefab.Get());
            copy->gameObject()->set_name(key);
            // The list is opened with the first copy, so a plan with an amount of 0 leaves no
            // entry; an amount of 3 opens one list and puts three copies in it.
            if (i == 0) _cachedContent.Add(key, {});
            _cachedContent.At(key).push_back(platform::Handle<ALiveContent>(copy));
            copy->gameObject()->SetActive(false);
            // This mark, not the inactive state, is what InjectionInstantiate looks for.
            copy->FreeInPool = true;
            copy->transform()->SetParent(_prepooledObjectsContainer->transform(), false);
        }
    }
}

void ContentPool::ClearCache() {
    // Forgets the handles but destroys no object: copies in use live on and are no longer found
    // for reuse.
    _cachedContent.Clear();
}

}  // namespace game
