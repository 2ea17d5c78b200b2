/*
 * Implements small behaviours that the engine drives through Start, Update, OnEnable and
 * OnDestroy, plus helpers called directly. They share no state with each other. The pyramid layout
 * recomputes every position whenever it is enabled or asked for layout input, and the tutorial
 * behaviours alter the sorting of what they find on their own object.
 */
#include "core/helpers/SceneTools.h"

#include <cmath>
#include <string>
#include <utility>

#include "core/ui/UIServices.h"
#include "platform/device/Application.h"
#include "platform/loop/Time.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/text/Format.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"

namespace game {

bool SceneNames::IsCoreScene() { return IsCoreScene(platform::SceneManager::GetActiveScene().name()); }

void ApplicationExit::Start() {
    if (!platform::Application::isEditor()) platform::Application::Quit();
}

// The memory-pressure hint of the original start-up has no counterpart here and no other effect.
void LoadScene::Start() {
    // Capacity is set before the load, so tweens started by the new scene find the room already
    // there.
    platform::Tweens::SetTweensCapacity(TweenCapacity, SequenceCapacity);
    platform::SceneManager::LoadScene(Scene, platform::LoadSceneMode::Single);
}

void FPSDisplay::Update() {
    const float dt = platform::Time::deltaTime();
    // Each frame closes a tenth of the gap to the latest frame time. Starting from 0 with steady
    // 0.02 s frames it reads 0.002, then 0.0038, so early values are far too low; the waiting text
    // covers that stretch.
    deltaTime += (dt - deltaTime) * 0.1f;
    elapsedTime += dt;
    if (elapsedTime <= 1.0f) {
        if (FPS) FPS->set_text(wait);
        return;
    }
    if (platform::Time::frameCount() % 3 != 0 || !FPS) return;
    msec = deltaTime * 1000.0f;
    fps = 1.0f / deltaTime;
    // A smoothed 0.04 s gives 40 ms and 25 frames per second, which picks orange.
    const char* format = fps < 15.0f ? red : (fps < 29.0f ? orange : green);
    FPS->set_text(platform::Format(format, fps, msec));
}

namespace {

bool IgnoredByLayout(const platform::Transform& child) {
    for (const auto& element : child.gameObject()->GetComponents<platform::LayoutElement>())
        if (element->ignoreLayout) return true;
    return false;
}

bool TakesPlace(const platform::Transform& child) {
    return child.gameObject()->activeSelf() && !IgnoredByLayout(child);
}

}  // namespace

void PyramidLayout::OnEnable() {
    LayoutGroup::OnEnable();
    CalculatePyramid();
}

// Both passes run the same full placement; repeating it is harmless because nothing carries over
// from the previous run.
void PyramidLayout::CalculateLayoutInputHorizontal() { CalculatePyramid(); }
void PyramidLayout::CalculateLayoutInputVertical() { CalculatePyramid(); }

void PyramidLayout::CalculatePyramid() {
    // Cleared before the early return, so a layout that lost its children reports none as driven.
    _driven.clear();
    platform::Transform& own = *transform();
    const int count = own.childCount();
    if (count == 0) return;
    // Counted in a pass of its own because the centre depends on the total.
    int placed = 0;
    for (int i = 0; i < count; ++i)
        if (TakesPlace(*own.GetChild(i))) ++placed;
    // Three children give centre 1 and steps -1, 0, 1, with the middle one on top. Four give
    // centre 1.5 and steps -1.5, -0.5, 0.5, 1.5, so the two middle ones share the top height.
    const float centre = static_cast<float>(placed - 1) * 0.5f;
    int k = 0;
    for (int i = 0; i < count; ++i) {
        platform::Transform* child = own.GetChild(i);
        if (!TakesPlace(*child)) continue;
        _driven.emplace_back(child);
        const float step = static_cast<float>(k) - centre;
        child->set_localPosition({step * xOffset, -std::fabs(step) * yOffset, 0.0f});
        // Advances for placed children only, so skipped ones leave no gap.
        ++k;
    }
}

void TutorialObject::OnEnable() {
    _canvas = gameObject()->GetComponent<platform::Canvas>();
    if (!_canvas) return;
    _canvas->overrideSorting = true;
    _canvas->sortingOrder = SortingOrder;
    _canvas->sortingLayerName = "UI";
}

void TutorialObject::SetOverride(bool overrideSorting) {
    // Without a canvas found on enable this does nothing.
    if (_canvas) _canvas->overrideSorting = overrideSorting;
}

void TutorialSpriteObject::Init() {
    _renderers = gameObject()->GetComponentsInChildren<platform::SpriteRenderer>(false);
    for (const auto& renderer : _renderers) renderer->set_sortingLayerName(HighlightLayer);
}

void TutorialSpriteObject::OnDestroy() {
    // Renderers may be destroyed before this component, hence the test. The layer set is the fixed
    // resting one, not whichever the renderer had before Init.
    for (const auto& renderer : _renderers)
        if (renderer) renderer->set_sortingLayerName(RestingLayer);
}

void TransformExtension::DestroyChilds(platform::Transform& transform, bool immediate) {
    const bool now = immediate || !platform::Application::isPlaying();
    // Backwards, because immediate destruction removes the child from the list at once and would
    // shift the indexes still to come.
    for (int i = transform.childCount() - 1; i >= 0; --i) {
        platform::Handle<platform::Object> child(transform.GetChild(i)->gameObject());
        if (now)
            platform::Object::DestroyImmediate(child);
        else
            platform::Object::Destroy(child);
    }
}

void TextExtension::CopyToClipboard(std::string_view text) { platform::Clipboard::set_text(std::string(text)); }

}  // namespace game
