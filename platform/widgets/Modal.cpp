/*
 * Lays a full-size image over a parent to block what lies beneath, and records it under an integer
 * key in one shared table. Open hands the key out, and Close, IsOpen and Get look the object up by
 * it.
 */
#include "platform/widgets/Modal.h"

#include <string>
#include <utility>

#include "platform/base/Dictionary.h"
#include "platform/base/StaticState.h"
#include "platform/log/Log.h"
#include "platform/loop/Guarded.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphics.h"

namespace platform {

namespace {

class ModalBackground final : public Behaviour, public IPointerClickHandler {
public:
    std::function<void()> onClick;
    void OnPointerClick(PointerEventData&) override {
        if (onClick) Guarded(onClick);
    }
};

// Keys come from a counter that only rises, so the key of a closed modal does not come to mean a
// later one.
struct Modals {
    Dictionary<int32_t, Handle<GameObject>> open;
    int32_t next = 1;
};

}  // namespace

namespace Modal {

int32_t Open(Transform* parent, Ref<Sprite> sprite, std::optional<Color> color, std::function<void()> onClick) {
    if (!parent) {
        Debug::LogError("Modal.Open: no parent to cover");
        return 0;
    }
    auto go = GameObject::Create("ModalBackground", TransformKind::Rect);
    go->transform()->SetParent(parent, false);
    go->transform()->SetAsLastSibling();
    auto& rt = static_cast<RectTransform&>(*go->transform());
    // Anchors on opposite corners with no extra size keep the background as large as its parent,
    // even when the parent is resized.
    rt.anchorMin = {0.0f, 0.0f};
    rt.anchorMax = {1.0f, 1.0f};
    rt.sizeDelta = {0.0f, 0.0f};
    rt.anchoredPosition = {0.0f, 0.0f};
    auto image = go->AddComponent<Image>();
    image->sprite = std::move(sprite);
    image->color = color.value_or(Color(0.0f, 0.0f, 0.0f, 0.0f));
    go->AddComponent<ModalBackground>()->onClick = std::move(onClick);
    Modals& m = StaticState<Modals>::Get();
    const int32_t key = m.next++;
    m.open[key] = go;
    return key;
}

void Close(int32_t key) {
    if (!StaticState<Modals>::Exists()) return;
    Modals& m = StaticState<Modals>::Get();
    Handle<GameObject> go;
    if (!m.open.TryGetValue(key, go)) return;
    // The entry leaves the table before the object is destroyed, so a second Close with this key
    // finds nothing.
    m.open.Remove(key);
    if (go) Object::Destroy(go);
}

// Also false for a key still in the table whose object was destroyed some other way, for instance
// along with its parent.
bool IsOpen(int32_t key) { return static_cast<bool>(Get(key)); }

Handle<GameObject> Get(int32_t key) {
    if (!StaticState<Modals>::Exists()) return {};
    Handle<GameObject> go;
    StaticState<Modals>::Get().open.TryGetValue(key, go);
    return go;
}

}  // namespace Modal
}  // namespace platform
