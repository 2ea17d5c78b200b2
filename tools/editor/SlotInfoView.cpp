/*
 * Fills and clears one overlay cell. Tags take the places in _tags from the first upwards, with
 * _activeTagIndex naming the last one in use and -1 meaning none; number and text share a single
 * label, so the later call wins. A missing label or icon makes the calls for it do nothing.
 */
#include "tools/editor/SlotInfoView.h"

#include <utility>

#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"

namespace game::editor {

void SlotInfoView::OnRemap(platform::ObjectRemap& remap) {
    for (auto& tag : _tags) remap.Remap(tag);
    remap.Remap(_number);
    remap.Remap(_icon);
}

void SlotInfoView::SetTag(platform::Ref<platform::Sprite> sprite) {
    const int32_t next = _activeTagIndex + 1;
    // The cast to int32_t keeps the comparison signed. With three places and _activeTagIndex at 2,
    // next is 3 and the tag is refused; an empty handle is refused in the same way, and the index
    // stays put.
    if (next >= static_cast<int32_t>(_tags.size()) || !_tags[static_cast<size_t>(next)]) {
        platform::Debug::LogError("SlotInfoView: no tag place left");
        return;
    }
    auto& tag = _tags[static_cast<size_t>(next)];
    tag->sprite = std::move(sprite);
    tag->gameObject()->SetActive(true);
    _activeTagIndex = next;
}

void SlotInfoView::SetNumber(int32_t n) {
    if (_number) _number->SetText(std::to_string(n));
}

void SlotInfoView::SetText(std::string text, platform::Color colour) {
    if (!_number) return;
    _number->SetText(std::move(text));
    _number->color = colour;
}

void SlotInfoView::SetIcon(platform::Ref<platform::Sprite> sprite, float angle) {
    if (!_icon) return;
    _icon->sprite = std::move(sprite);
    platform::Transform* t = _icon->transform();
    // The turn is multiplied onto the present one: two calls with 90 leave the icon at 180 degrees
    // until Clear sets it back.
    t->set_localRotation(t->localRotation() * platform::Quaternion::Euler(platform::Vector3(0.0f, 0.0f, angle)));
    _icon->gameObject()->SetActive(true);
}

void SlotInfoView::Clear() {
    for (int32_t i = _activeTagIndex; i >= 0; --i) {
        if (i < static_cast<int32_t>(_tags.size()) && _tags[static_cast<size_t>(i)])
            _tags[static_cast<size_t>(i)]->gameObject()->SetActive(false);
    }
    // Back to -1, so the next SetTag starts at place 0 again.
    _activeTagIndex = -1;
    if (_number) {
        _number->SetText("");
        // SetNumber does not touch the colour, so without this reset a number would show in the
        // colour of the last SetText.
        _number->color = platform::Color(0.0f, 0.0f, 0.0f, 1.0f);
    }
    if (_icon) {
        _icon->gameObject()->SetActive(false);
        _icon->transform()->set_localRotation(platform::Quaternion::identity());
    }
}

}  // namespace game::editor
