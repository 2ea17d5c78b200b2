/*
 * Keeps assets and template builders by key, and answers loads after a delay counted in Update
 * phases. A Register call stores an entry; Start fills a handle with key, type and parent and
 * queues it; OnFramePhase counts the handle down, has Resolve look the entry up, then completes
 * it. The lookup waits until then, so an entry registered or removed while a load is queued
 * decides its outcome. Registry, queue and counters live in one ContentLoader, reached through
 * Get.
 */
#include "platform/content/Content.h"

#include <vector>

#include "platform/base/Dictionary.h"
#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"
#include "platform/log/Log.h"
#include "platform/loop/FrameService.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/World.h"

namespace platform {

namespace detail {
std::string TypeNameOf(const std::type_info& type);
}

// Holds either an asset with its type, or a template's builder and the prototype made from it;
// isTemplate tells which. The prototype stays empty until ContentLoader::Prototype runs the
// builder.
struct ContentEntry {
    std::type_index type = typeid(void);
    Ref<void> asset;
    Content::TemplateBuilder builder;
    Handle<GameObject> prototype;
    bool isTemplate = false;
};

class ContentLoader final : public IFrameService {
public:
    ContentLoader() : runtime_(&Runtime::Current()) {
        pending_.reserve(32);
        runtime_->AddFrameService(FramePhase::Update, this, FrameOrder::Content);
    }
    // The runtime may be gone or replaced by now, so the stored pointer is compared first and used
    // only if it is still the current one.
    ~ContentLoader() override {
        if (Runtime::TryCurrent() == runtime_) runtime_->RemoveFrameService(FramePhase::Update, this);
    }
    static ContentLoader& Get() { return StaticState<ContentLoader>::Get(); }

    Dictionary<std::string, ContentEntry> entries;
    Dictionary<std::string, Ref<TextAsset>> resources;
    std::vector<Ref<ContentHandleBase>> pending_;
    int32_t loadFrames = 1;
    int32_t releases = 0;

    // Builds on first use and keeps the root in the entry. A builder that throws a std::exception
    // or returns no root is logged and leaves the prototype empty, so the next request runs it
    // again. Callers must handle an empty result.
    Handle<GameObject> Prototype(ContentEntry& e, const std::string& key) {
        if (!e.prototype && e.builder) {
            SceneBuildScope scope(true);
            Handle<GameObject> root;
            try {
                root = e.builder();
            } catch (const std::exception& ex) {
                Debug::LogException(ex);
            }
            if (!root) Debug::LogError("Template '" + key + "' built no root object.");
            e.prototype = root;
        }
        return e.prototype;
    }

    void OnFramePhase(FramePhase) override {
        if (pending_.empty()) return;
        // Loads started by completion handlers wait their own frames.
        const size_t n = pending_.size();
        for (size_t i = 0; i < n; ++i) {
            // The copied Ref keeps the handle alive once its slot is cleared, and a completion
            // handler may grow pending_, so slots are reached by index. With framesLeft_ at 3,
            // successive phases leave 2, 1 and 0, and the third resolves the load.
            Ref<ContentHandleBase> h = pending_[i];
            if (--h->framesLeft_ > 0) continue;
            pending_[i] = nullptr;
            Resolve(*h);
            h->Complete();
        }
        // Cleared slots are removed only after the loop, since erasing inside it would shift
        // handles not yet visited.
        std::erase(pending_, nullptr);
    }

    void Resolve(ContentHandleBase& h) {
        ContentEntry* e = entries.Find(h.key_);
        const bool wantsObject = h.type_ == typeid(GameObject);
        // The type must match exactly, base classes included, because SetResult later casts the
        // untyped asset without a check. Asking for a TextAsset under a template's key fails too:
        // wantsObject is false while isTemplate is true.
        if (!e || (wantsObject != e->isTemplate) || (!wantsObject && e->type != h.type_)) {
            h.status_ = AsyncOperationStatus::Failed;
            h.error_ = std::make_exception_ptr(KeyNotFoundError("No content for key '" + h.key_ + "' of type " +
                                                                detail::TypeNameOf(*h.typeInfo_) + "."));
            return;
        }
        if (e->isTemplate) {
            Handle<GameObject> proto = Prototype(*e, h.key_);
            if (!proto) {
                h.status_ = AsyncOperationStatus::Failed;
                h.error_ = std::make_exception_ptr(InvalidOperationError("Template '" + h.key_ + "' could not be built."));
                return;
            }
            GameObject* result = proto.Get();
            // hasParent_ tells a destroyed parent from one never asked for; without it the copy
            // would silently land at the scene root.
            if (h.instantiate_ && h.hasParent_ && !h.parent_) {
                h.status_ = AsyncOperationStatus::Failed;
                h.error_ = std::make_exception_ptr(
                    InvalidOperationError("Template '" + h.key_ + "' has no parent to go under: it was destroyed."));
                return;
            }
            // A plain load hands out the shared prototype itself; only an instantiating load makes
            // a copy.
            if (h.instantiate_) {
                Handle<GameObject> copy =
                    h.hasParent_ ? Object::Instantiate(proto, h.parent_.Get(), false) : Object::Instantiate(proto);
                result = copy.Get();
            }
            h.SetResult(nullptr, result);
        } else {
            h.SetResult(e->asset, nullptr);
        }
        h.status_ = AsyncOperationStatus::Succeeded;
    }

private:
    Runtime* runtime_;
};

// Registering a key again replaces its whole entry, and queued loads for that key then resolve
// against the new one.
void Content::Register(std::string key, std::type_index type, Ref<void> asset) {
    ContentEntry e;
    e.type = type;
    e.asset = std::move(asset);
    ContentLoader::Get().entries[key] = std::move(e);
}

void Content::RegisterText(std::string key, std::string text) {
    // The name is copied from the key here, before the next line moves the key away.
    auto asset = MakeRef<TextAsset>(TextAsset{key, std::move(text)});
    RegisterAsset<TextAsset>(std::move(key), std::move(asset));
}

void Content::RegisterTemplate(std::string key, TemplateBuilder builder) {
    if (!builder) throw ArgumentNullError("builder");
    ContentEntry e;
    e.type = typeid(GameObject);
    e.builder = std::move(builder);
    e.isTemplate = true;
    ContentLoader::Get().entries[key] = std::move(e);
}

std::vector<std::string> Content::Keys() { return ContentLoader::Get().entries.Keys(); }

bool Content::Contains(std::string_view key) { return ContentLoader::Get().entries.ContainsKey(std::string(key)); }
void Content::Remove(std::string_view key) { ContentLoader::Get().entries.Remove(std::string(key)); }

Handle<GameObject> Content::GetTemplate(std::string_view key) {
    ContentLoader& l = ContentLoader::Get();
    const std::string k(key);
    ContentEntry* e = l.entries.Find(k);
    if (!e || !e->isTemplate) return {};
    return l.Prototype(*e, k);
}

// Keeping the address of the type_info is fine because such objects last as long as the program.
// The count is at least 1, so a load never completes inside the call that started it.
void Content::Start(const Ref<ContentHandleBase>& h, std::string_view key, const std::type_info& type, bool instantiate,
                    Transform* parent) {
    ContentLoader& l = ContentLoader::Get();
    h->key_ = std::string(key);
    h->type_ = type;
    h->typeInfo_ = &type;
    h->instantiate_ = instantiate;
    h->parent_ = Handle<Transform>(parent);
    h->hasParent_ = parent != nullptr;
    h->framesLeft_ = std::max(1, l.loadFrames);
    l.pending_.push_back(h);
}

Ref<ContentHandle<GameObject>> Content::InstantiateAsync(std::string_view key, Transform* parent) {
    auto h = MakeRef<ContentHandle<GameObject>>();
    Start(h, key, typeid(GameObject), true, parent);
    return h;
}

// Only marks the handle and counts it: the asset stays registered and a queued load still
// completes. A null handle or a second release counts nothing.
void Content::Release(const Ref<ContentHandleBase>& handle) {
    if (!handle || handle->released_) return;
    handle->released_ = true;
    ++ContentLoader::Get().releases;
}

int32_t Content::ReleaseCount() { return ContentLoader::Get().releases; }
int32_t Content::loadFrames() { return ContentLoader::Get().loadFrames; }
void Content::set_loadFrames(int32_t frames) {
    if (frames < 1) throw ArgumentOutOfRangeError("frames", "A load takes at least one frame.");
    ContentLoader::Get().loadFrames = frames;
}
int32_t Content::PendingLoads() { return static_cast<int32_t>(ContentLoader::Get().pending_.size()); }

void Resources::RegisterText(std::string name, std::string text) {
    ContentLoader::Get().resources[name] = MakeRef<TextAsset>(TextAsset{name, std::move(text)});
}

Ref<TextAsset> Resources::LoadText(std::string_view name) {
    Ref<TextAsset> out;
    ContentLoader::Get().resources.TryGetValue(std::string(name), out);
    return out;
}

}  // namespace platform
