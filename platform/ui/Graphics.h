#pragma once
// Graphics: colour, raycast target, material; images with fill; raw images; rich-text labels.
//
// A label's preferred size is the layer's own metric: width = visible characters of the longest
// line x fontSize x 0.5; height = lines x fontSize x 1.2 (tags like "<b>" do not count).
// Overridden per label by setting preferredWidthOverride / preferredHeightOverride.

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/render/StandIns.h"
#include "platform/scene/Component.h"

namespace platform {

class Canvas;
class Material;
class RectTransform;
class Sprite;
class Texture;

// Sizes a layout asks of an element; -1 = not given.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float minWidth() const { return 0.0f; }
    virtual float minHeight() const { return 0.0f; }
    virtual float preferredWidth() const { return 0.0f; }
    virtual float preferredHeight() const { return 0.0f; }
    virtual float flexibleWidth() const { return -1.0f; }
    virtual float flexibleHeight() const { return -1.0f; }
    virtual int32_t layoutPriority() const { return 0; }
};

class Graphic : public Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    // Null for the default UI material.
    Ref<Material> material;
    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // Hierarchy order under its canvas, set by the UI each time it sorts; higher draws later.
    int32_t depth() const noexcept { return depth_; }
    // Alpha multiplied through canvas groups.
    float EffectiveAlpha() const;
    // Pixel hit test in the graphic's local space; true inside the rect by default.
    virtual bool Raycast(Vector2 localPoint) const;
    void SetAllDirty() { ++dirtyCount_; }
    int32_t DirtyCount() const noexcept { return dirtyCount_; }
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

private:
    friend class EventSystem;
    int32_t depth_ = 0;
    int32_t dirtyCount_ = 0;
};

class Image final : public Graphic, public ILayoutElement {
public:
    enum class Type : int32_t { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod : int32_t { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    Image() = default;
    Image(const Image&) = default;

    Ref<Sprite> sprite;
    Ref<Sprite> overrideSprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int32_t fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1.0f;
    float fillAmount() const noexcept { return fillAmount_; }
    void set_fillAmount(float v);
    // Sets the size to the sprite's pixel size.
    void SetNativeSize();
    // Name of the sprite shown, "" when none.
    std::string spriteName() const;

    float preferredWidth() const override;
    float preferredHeight() const override;

private:
    float fillAmount_ = 1.0f;
};

class RawImage final : public Graphic {
public:
    RawImage() = default;
    RawImage(const RawImage&) = default;
    Ref<Texture> texture;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

enum class TextAlignment : int32_t { TopLeft = 0, Top = 1, TopRight = 2, Left = 3, Center = 4, Right = 5, BottomLeft = 6, Bottom = 7, BottomRight = 8 };

class TextLabel final : public Graphic, public ILayoutElement {
public:
    TextLabel() = default;
    TextLabel(const TextLabel& o);

    // Kept as set, tags included; the changed event fires on a different text.
    const std::string& text() const noexcept { return text_; }
    void set_text(std::string value);
    void SetText(std::string value) { set_text(std::move(value)); }
    float fontSize = 36.0f;
    bool enableAutoSizing = false;
    bool richText = true;
    TextAlignment alignment = TextAlignment::Center;
    Ref<Material> fontSharedMaterial;
    // Characters shown (the typewriter's cursor); -1 shows all.
    int32_t maxVisibleCharacters = -1;
    float preferredWidthOverride = -1.0f, preferredHeightOverride = -1.0f;

    // The text without rich-text tags.
    std::string GetParsedText() const;
    // In UTF-16 units of the parsed text, as the engine counts.
    int32_t characterCount() const;
    int32_t lineCount() const;
    float preferredWidth() const override;
    float preferredHeight() const override;
    Vector2 GetPreferredValues() const { return {preferredWidth(), preferredHeight()}; }
    Vector2 GetPreferredValues(std::string_view text) const;
    static constexpr float kWidthFactor = 0.5f;
    static constexpr float kLineHeightFactor = 1.2f;

    // Links: id and the rect tests set for it (local space); FindIntersectingLink answers -1 when
    // the point is in none.
    struct Link {
        std::string id;
        Rect rect;
    };
    std::vector<Link> links;
    int32_t FindIntersectingLink(Vector2 localPoint) const;

    Event<TextLabel&>& textChanged() noexcept { return textChanged_; }

private:
    std::string text_;
    Event<TextLabel&> textChanged_;
};

// Reveals a label's text at charactersPerSecond on scaled time; Stop shows the rest at once
// (and counts as the end). `characterShown` gets each index as it appears.
class Typewriter final : public Behaviour, public IStandIn {
public:
    Typewriter() = default;
    Typewriter(const Typewriter& o) : Behaviour(o), IStandIn(o), label(o.label), charactersPerSecond(o.charactersPerSecond) {}
    ~Typewriter() override;
    Handle<TextLabel> label;
    float charactersPerSecond = 30.0f;
    bool unscaledTime = false;

    void Play(std::string text);
    void Stop();
    bool isPlaying() const noexcept { return playing_; }
    Event<int32_t>& characterShown() noexcept { return characterShown_; }
    Event<>& completed() noexcept { return completed_; }

    void OnDisable() override;
    void StandInUpdate(float deltaTime, float unscaledDeltaTime) override;

private:
    void Finish();
    bool playing_ = false;
    float elapsed_ = 0.0f;
    int32_t shown_ = 0, total_ = 0;
    Event<int32_t> characterShown_;
    Event<> completed_;
};

}  // namespace platform
