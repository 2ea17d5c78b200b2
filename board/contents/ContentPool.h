#pragma once
// The board scene's templates by name and the copies made from them. A killed copy comes back
// here and is handed out again as it was left: the pool resets nothing but its free flag and
// its active flag, so each content kind restores its own state when it is killed.

#include <cstdint>
#include <functional>
#include <typeinfo>
#include <string>
#include <string_view>
#include <vector>

#include "board/contents/ALiveContent.h"
#include "board/data/ItemColor.h"
#include "board/data/TreeFolder.h"
#include "board/engine/AObject.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Ref.h"
#include "platform/scene/GameObject.h"

namespace platform {
class Sprite;
}

namespace game {

class ContentPool : public AObject {
public:
    struct LiveItem {
        platform::Handle<ALiveContent> item;
        std::string path;
    };
    struct Item {
        platform::Handle<platform::GameObject> item;
        std::string path;
    };
    struct PrePoolObjects {
        int amount = 0;
        platform::Handle<ALiveContent> prefab;
    };
    std::vector<platform::Ref<platform::Sprite>> _HUDIcons;
    std::vector<LiveItem> Items;
    std::vector<TreeFolder> Categories;
    std::vector<PrePoolObjects> initPool;
    // Colours the default chip probabilities leave out.
    std::vector<ItemColor> BlockedColors;

    void Awake() override;
    void Initialize();
    bool IsInitialized() const { return _initialized; }
    // Rebuilds the name maps; two templates or icons of one name are an error.
    void RefreshContents();
    // Changes with every rebuild of the name maps: while it stays, a template found under its own
    // name is still the one found.
    uint64_t ContentVersion() {
        if (!_initialized) Initialize();
        return _contentVersion;
    }

    bool HasPrefab(std::string_view name);
    ALiveContent* GetPrefab(std::string_view name);
    // By name, then by its alias; logs and gives none when missing or without a T.
    template <class T>
    T* GetPrefab(std::string_view key);
    template <class T>
    T* GetPrefab(const std::function<bool(T*)>& condition);
    template <class T>
    std::vector<T*> GetPrefabList(const std::function<bool(T*)>& condition = nullptr);
    platform::Ref<platform::Sprite> GetHUDIcon(std::string_view id) const;

    // A copy of the template behind the reference (the reference itself, or the template a copy
    // was made from). A reference that is neither is a programmer error and throws.
    template <class T>
    T* Emit(T* reference = nullptr, bool ignorePool = false, bool initRuntime = false);
    ALiveContent* InjectionInstantiate(ALiveContent* reference, bool ignorePool);
    template <class T>
    T* InjectionInstantiate(T* reference, bool ignorePool) {
        ALiveContent* copy = InjectionInstantiate(static_cast<ALiveContent*>(reference), ignorePool);
        return copy ? copy->GetComponent<T>().Get() : nullptr;
    }
    ALiveContent* CreateNewCopy(ALiveContent* reference);
    void FillPool();
    void ClearCache();

    // Tracked copies of a template, in creation order.
    const std::vector<platform::Handle<ALiveContent>>* CachedCopies(std::string_view name) const {
        return _cachedContent.Find(std::string(name));
    }
    platform::Dictionary<std::string, std::string> _convertMap;

private:
    ALiveContent* EmitContent(ALiveContent* reference, bool ignorePool, bool initRuntime);
    ALiveContent* FindTemplateOf(ALiveContent* reference);
    static void LogMissingPrefab(std::string_view key);
    static void LogMissingComponent(std::string_view type, std::string_view key);

    platform::Dictionary<std::string, platform::Ref<platform::Sprite>> _hudIconsMap;
    platform::Dictionary<std::string, platform::Handle<ALiveContent>> _content;
    platform::Dictionary<std::string, std::vector<platform::Handle<ALiveContent>>> _cachedContent;
    platform::Handle<platform::GameObject> _prepooledObjectsContainer;
    bool _initialized = false;
    uint64_t _contentVersion = 0;
};

std::string ContentTypeName(const std::type_info& type);

template <class T>
T* ContentPool::GetPrefab(std::string_view key) {
    ALiveContent* found = GetPrefab(key);
    if (!found) {
        std::string alias;
        if (_convertMap.TryGetValue(std::string(key), alias)) found = GetPrefab(alias);
    }
    if (!found) {
        LogMissingPrefab(key);
        return nullptr;
    }
    platform::Handle<T> component = found->GetComponent<T>();
    if (!component) {
        LogMissingComponent(ContentTypeName(typeid(T)), key);
        return nullptr;
    }
    return component.Get();
}

template <class T>
T* ContentPool::GetPrefab(const std::function<bool(T*)>& condition) {
    std::vector<T*> list = GetPrefabList<T>(condition);
    return list.empty() ? nullptr : list.front();
}

template <class T>
std::vector<T*> ContentPool::GetPrefabList(const std::function<bool(T*)>& condition) {
    if (!_initialized) Initialize();
    std::vector<T*> out;
    for (const LiveItem& entry : Items) {
        if (!entry.item) continue;
        if (T* t = entry.item->GetComponent<T>().Get(); t && (!condition || condition(t))) out.push_back(t);
    }
    return out;
}

template <class T>
T* ContentPool::Emit(T* reference, bool ignorePool, bool initRuntime) {
    if (!_initialized) Initialize();
    ALiveContent* source = reference;
    if (!source) {
        source = GetPrefab<T>(std::function<bool(T*)>());
        if (!source) return nullptr;
    }
    ALiveContent* clone = EmitContent(source, ignorePool, initRuntime);
    return clone ? clone->GetComponent<T>().Get() : nullptr;
}

}  // namespace game
