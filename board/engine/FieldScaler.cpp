/*
 * Scales the field node from the UI root's size relative to the canvas reference resolution. Start
 * records the node's position and the reference, then Update polls the root size and rescales when
 * it differs. The last scale is kept in shared state, where listeners and static readers find it.
 */
#include "board/engine/FieldScaler.h"

#include "platform/base/StaticState.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"

namespace game {
namespace {

struct ScaleState {
    platform::Event<platform::Vector2> onScaleChanged;
    platform::Vector2 currentScale;
};

ScaleState& S() { return platform::StaticState<ScaleState>::Get(); }

}  // namespace

platform::Event<platform::Vector2>& FieldScaler::OnScaleChanged() { return S().onScaleChanged; }
platform::Vector2 FieldScaler::CurrentScale() { return S().currentScale; }

platform::Vector2 FieldScaler::RootSize() const { return platform::RectLayout::GetRect(*UIRoot).size(); }

void FieldScaler::Start() {
    const platform::Vector3 local = transform()->localPosition();
    // Must be read before the first Rescale, which overwrites the node's position.
    _defaultLocalPos = {local.x, local.y};
    const platform::Vector2 size = RootSize();
    _currentScreenHeight = size.y;
    _currentScreenWidth = size.x;
    const platform::Vector2 reference = UIRoot->GetComponent<platform::CanvasScaler>()->referenceResolution;
    _referenceWidth = reference.x;
    _referenceHeight = reference.y;
    Rescale();
}

void FieldScaler::Update() {
    const platform::Vector2 size = RootSize();
    if (size.y == _currentScreenHeight && size.x == _currentScreenWidth) return;
    _currentScreenHeight = size.y;
    _currentScreenWidth = size.x;
    Rescale();
}

void FieldScaler::Rescale() {
    const float aspect = (_currentScreenWidth / _referenceWidth) / (_currentScreenHeight / _referenceHeight);
    // With a 1920 by 1080 reference, a 1440 by 1080 root gives 0.75, below 0.91, so the scale is
    // 0.75.
    const float s = aspect < 0.91f ? 0.75f : _defaultScale;
    transform()->set_localScale({s, s, s});
    // Computed from the recorded position, not the current one, so repeated rescales do not
    // compound.
    if (!OnlyScale) transform()->set_localPosition({s * _defaultLocalPos.x, s * _defaultLocalPos.y, 1.0f});
    S().currentScale = {s, s};
    S().onScaleChanged.Invoke(S().currentScale);
}

float FieldScaler::GetWidthScaleFactor() const {
    // Start must have run first, since it fills in the reference width.
    return static_cast<float>(platform::Mathf::RoundToInt(RootSize().x)) / _referenceWidth;
}

}  // namespace game
