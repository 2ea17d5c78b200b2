#pragma once
// Small scene behaviours designers place on objects (ending the application, loading the first
// scene, the frame-rate label, the pyramid layout, tutorial highlights) and the object and text
// tools.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Layout.h"

namespace platform {
class Canvas;
class RectTransform;
class SpriteRenderer;
class TextLabel;
class Transform;
}  // namespace platform

namespace game {

// Quits on start, except inside the editor.
class ApplicationExit final : public platform::Behaviour {
protected:
    void Start() override;
};

// Loads the scene `Scene` on start, replacing every loaded scene.
class LoadScene final : public platform::Behaviour {
public:
    std::string Scene;  // designer value

    static constexpr int32_t TweenCapacity = 500;
    static constexpr int32_t SequenceCapacity = 125;

protected:
    void Start() override;
};

// Smoothed frame rate on a label: a waiting text for the first second, then every third frame
// the rate coloured red below 15, orange below 29, green from 29.
class FPSDisplay final : public platform::Behaviour {
public:
    platform::Handle<platform::TextLabel> FPS;  // designer value

    static constexpr const char* wait = "<i>...calculating <b>FPS</b>...</i>";
    static constexpr const char* red = "<color=#D43131><b>FPS: {0:0.}</b> ({1:0.0} ms)</color>";
    static constexpr const char* orange = "<color=#B97A27><b>FPS: {0:0.}</b> ({1:0.0} ms)</color>";
    static constexpr const char* green = "<color=#3F9A43><b>FPS: {0:0.}</b> ({1:0.0} ms)</color>";

    float deltaTime = 0.0f;
    float elapsedTime = 0.0f;
    float msec = 0.0f;
    float fps = 0.0f;

protected:
    void Update() override;
};

// Lays the active children out around the centre, each step `xOffset` apart and `yOffset`
// lower the further it is from the middle. Reports no sizes of its own.
class PyramidLayout final : public platform::LayoutGroup {
public:
    PyramidLayout() = default;
    PyramidLayout(const PyramidLayout&) = default;

    float xOffset = 0.0f;  // designer values
    float yOffset = 0.0f;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override {}

    // The children whose anchored position and anchors this layout drives.
    const std::vector<platform::Handle<platform::Transform>>& drivenChildren() const noexcept { return _driven; }

protected:
    void OnEnable() override;

private:
    void CalculatePyramid();
    std::vector<platform::Handle<platform::Transform>> _driven;
};

// Lifts a highlighted UI object above the rest while the meta tutorial shows it.
class TutorialObject final : public platform::Behaviour {
public:
    static constexpr int32_t SortingOrder = 200;

    void SetOverride(bool overrideSorting);

protected:
    void OnEnable() override;

private:
    platform::Handle<platform::Canvas> _canvas;
};

// Puts a highlighted sprite object's renderers on the UI layer until the component goes.
class TutorialSpriteObject final : public platform::Behaviour {
public:
    static constexpr const char* HighlightLayer = "UI";
    static constexpr const char* RestingLayer = "MetaObjectsDynamic";

    // Collects the renderers of the object and its active descendants.
    void Init();

protected:
    void OnDestroy() override;

private:
    std::vector<platform::Handle<platform::SpriteRenderer>> _renderers;
};

// Attribution and tracking requests do nothing on this platform.
class iOSTracking final : public platform::Behaviour {
public:
    static void RegisterForAttribution() {}
    static void TrackingRequest() {}

protected:
    void Start() override {}
};

namespace TransformExtension {
// Destroys every child's object, last first: at once when `immediate` or outside play mode,
// otherwise at the end of the frame.
void DestroyChilds(platform::Transform& transform, bool immediate = false);
}  // namespace TransformExtension

namespace TextExtension {
void CopyToClipboard(std::string_view text);
}  // namespace TextExtension

// Field markers for designer values; they do nothing at run time.
struct SpriteObjectAttribute {};
struct LocalizationKeyAttribute {};
struct SceneName {};
struct DrawEditorAttribute {
    explicit DrawEditorAttribute(bool displayScript = false) : DisplayScript(displayScript) {}
    bool DisplayScript;
};

}  // namespace game
