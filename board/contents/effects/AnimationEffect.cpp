/*
 * Plays the clip through the content animator and takes completion from it. The pop-up text also
 * picks a font size, has its key localised and is then pushed back inside the board camera's view.
 * The score effect writes its text directly, and the destroying effect offers a routine that waits
 * for the clip.
 */
#include "board/contents/effects/AnimationEffect.h"

#include <cmath>

#include "board/contents/Presentation.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/engine/GameCamera.h"
#include "platform/device/Application.h"
#include "platform/math/Rect.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/RectLayout.h"

namespace game {

void AnimationEffect::Initialize() {
    animator = GetComponent<ContentAnimator>();
    AEffect::Initialize();
}

void AnimationEffect::Launch() {
    // The animator may not have been looked up yet when the effect is launched, so it is fetched
    // here; if there is still none, IsComplete reports true.
    if (!animator) Initialize();
    if (animator) animator->Play(clipName);
}

bool AnimationEffect::IsComplete() {
    return !animator || animator->IsComplete(clipName);
}

std::vector<std::string> AnimationEffect::GetAnimationNames() {
    return {clipName};
}

platform::TextLabel* PopUpTextEffect::Label() const {
    return _label.Get();
}

void PopUpTextEffect::OnRemap(platform::ObjectRemap& remap) {
    AnimationEffect::OnRemap(remap);
    remap.Remap(_label);
}

void PopUpTextEffect::SetText(const std::string& key, const std::string& prefix) {
    Key = key;
    Prefix = prefix;
    platform::TextLabel* label = _label.Get();
    if (!label) return;
    // The length is that of the key in bytes, not of the localised text. With the default limit of
    // 16, a key of 16 bytes keeps size 36 and one of 17 gets 24.4.
    label->fontSize = static_cast<int32_t>(key.size()) > charactersCount ? minFontSize : maxFontSize;
    Project::LocalizeCall().Invoke(label, key, prefix);
    KeepOnScreen();
}

// Reads _label without a check, so SetText calls it after its own null test. Without a registry or
// a board camera the text stays where it is.
void PopUpTextEffect::KeepOnScreen() {
    platform::Handle<RunTime> registry = RunTimeInstance();
    if (!registry || !registry->GameCamera || !registry->GameCamera->Camera) return;
    const platform::Camera* board = registry->GameCamera->Camera.Get();
    const platform::Camera* main = platform::Camera::main().Get();
    platform::Transform* node = _label->transform();
    float halfWidth = 0.0f;
    if (platform::RectTransform* rect = _label->rectTransform())
        halfWidth = platform::RectLayout::GetRect(*rect).width * 0.5f;
    auto toWorld = [&](float x) {
        platform::Vector3 point = node->TransformPoint({x, 0.0f, 0.0f});
        // The label's points belong to the main camera's view or the board's; when the two cameras
        // differ, the point goes through screen coordinates so that it can be compared with the
        // edges below.
        if (main && main != board) point = main->ScreenToWorldPoint(board->WorldToScreenPoint(point));
        return point.x;
    };
    const float leftEnd = toWorld(-halfWidth);
    const float rightEnd = toWorld(halfWidth);
    const float rightEdge = board->ScreenToWorldPoint({static_cast<float>(platform::Screen::width()), 0.0f, 0.0f}).x;
    const float leftEdge = board->ScreenToWorldPoint({0.0f, 0.0f, 0.0f}).x;
    float shift = 0.0f;
    // With the right edge at 5, the text ending at 5.3 and an offset of 0.1, the shift is -0.4 and
    // the text ends at 4.9.
    if (rightEdge < rightEnd) shift = rightEdge - rightEnd - _edgeOffset;
    // Tested last, so a text too wide for both edges has its left end brought inside and runs over
    // on the right.
    if (leftEdge > leftEnd) shift = std::abs(leftEdge - leftEnd) + _edgeOffset;
    if (shift == 0.0f) return;
    platform::Vector3 position = transform()->position();
    position.x += shift;
    transform()->set_position(position);
}

void ScoreEffect::SetScore(const std::string& text) {
    LabelText = text;
    if (Label) Label->set_text(text);
}

void ScoreEffect::OnRemap(platform::ObjectRemap& remap) {
    AnimationEffect::OnRemap(remap);
    remap.Remap(Label);
}

platform::Routine DestroyingEffect::Playing() {
    // One frame passes before the first test, so a caller waits at least that long even when there
    // is no animator.
    co_yield nullptr;
    while (!IsComplete()) co_yield nullptr;
}

}  // namespace game
