/*
 * Works out what graphics ask of layout and rendering: canvas lookup, alpha, sprite sizes and text
 * metrics, and reveals label text over time. Label measurements are derived from the stored text
 * on each call, so nothing cached can go stale. The typewriter drives a label through
 * maxVisibleCharacters: Play sets the text and registers for updates, StandInUpdate advances the
 * count, and both a full reveal and Stop end in Finish.
 */
#include "platform/ui/Graphics.h"

#include <algorithm>

#include "platform/loop/Guarded.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Utf16.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"

namespace platform {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

// The search starts at the graphic's own object, so with nested canvases the nearest one wins.
Canvas* Graphic::canvas() const {
    for (Transform* t = transform(); t; t = t->parent())
        if (Handle<Canvas> c = t->gameObject()->GetComponent<Canvas>()) return c.Get();
    return nullptr;
}

float Graphic::EffectiveAlpha() const { return color.a * CanvasGroups::EffectiveAlpha(*gameObject()); }

bool Graphic::Raycast(Vector2) const { return true; }

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // The tween may outlive the graphic, so both callbacks go through this handle instead of a raw
    // pointer.
    Handle<Graphic> h(this);
    auto t = Tweens::To<float>(
        [h] { return h ? h->color.a : 0.0f; },
        [h](float a) {
            if (Graphic* g = h.Get()) g->color.a = a;
        },
        alpha, duration);
    t->SetEase(Ease::Linear).SetUpdate(ignoreTimeScale).SetTarget(static_cast<const Object*>(this));
}

void Image::set_fillAmount(float v) { fillAmount_ = std::clamp(v, 0.0f, 1.0f); }

std::string Image::spriteName() const {
    const Ref<Sprite>& s = overrideSprite ? overrideSprite : sprite;
    return s ? s->name : std::string();
}

float Image::preferredWidth() const {
    const Ref<Sprite>& s = overrideSprite ? overrideSprite : sprite;
    // A sprite 100 pixels wide with a multiplier of 2 asks for 50.
    return s ? s->rect.width / pixelsPerUnitMultiplier : 0.0f;
}

float Image::preferredHeight() const {
    const Ref<Sprite>& s = overrideSprite ? overrideSprite : sprite;
    return s ? s->rect.height / pixelsPerUnitMultiplier : 0.0f;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !(overrideSprite ? overrideSprite : sprite)) return;
    // Collapsing the anchors to one point makes sizeDelta the whole size rather than a difference
    // from the anchored span.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = {preferredWidth(), preferredHeight()};
}

// ---- labels ----

namespace {
// Drops "<...>" tags when rich text is on.
std::string StripTags(std::string_view s, bool rich) {
    if (!rich) return std::string(s);
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '<') {
            const size_t close = s.find('>', i);
            // A "<" with no later ">" stays as plain text. Any closed pair goes, known tag or not:
            // "a<b>c" gives "ac".
            if (close != std::string_view::npos) {
                i = close;
                continue;
            }
        }
        out.push_back(s[i]);
    }
    return out;
}

// At font size 36, "AB\nCDE" has a longest line of 3 and 2 lines, giving 54 by 86.4. A trailing
// newline counts as another line, as in lineCount; empty text measures zero.
Vector2 Measure(std::string_view text, bool rich, float fontSize) {
    const std::string parsed = StripTags(text, rich);
    int32_t longest = 0, lines = parsed.empty() ? 0 : 1;
    size_t start = 0;
    while (true) {
        const size_t nl = parsed.find('\n', start);
        const std::string_view line(parsed.data() + start, (nl == std::string::npos ? parsed.size() : nl) - start);
        longest = std::max(longest, static_cast<int32_t>(utf16::Length(line)));
        if (nl == std::string::npos) break;
        ++lines;
        start = nl + 1;
    }
    return {static_cast<float>(longest) * fontSize * TextLabel::kWidthFactor,
            static_cast<float>(lines) * fontSize * TextLabel::kLineHeightFactor};
}
}  // namespace

// Listeners of textChanged are not copied, so a copy starts with none.
TextLabel::TextLabel(const TextLabel& o)
    : Graphic(o), fontSize(o.fontSize), enableAutoSizing(o.enableAutoSizing), richText(o.richText), alignment(o.alignment),
      fontSharedMaterial(o.fontSharedMaterial), maxVisibleCharacters(o.maxVisibleCharacters),
      preferredWidthOverride(o.preferredWidthOverride), preferredHeightOverride(o.preferredHeightOverride),
      links(o.links), text_(o.text_) {}

void TextLabel::set_text(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    SetAllDirty();
    // Raised after the text is stored, so listeners read the new value.
    if (!textChanged_.Empty()) Guarded([&] { textChanged_.Invoke(*this); });
}

std::string TextLabel::GetParsedText() const { return StripTags(text_, richText); }
int32_t TextLabel::characterCount() const { return static_cast<int32_t>(utf16::Length(GetParsedText())); }

int32_t TextLabel::lineCount() const {
    const std::string p = GetParsedText();
    if (p.empty()) return 0;
    return 1 + static_cast<int32_t>(std::count(p.begin(), p.end(), '\n'));
}

float TextLabel::preferredWidth() const {
    // Zero is a valid override; only a negative value falls back to measuring.
    return preferredWidthOverride >= 0.0f ? preferredWidthOverride : Measure(text_, richText, fontSize).x;
}
float TextLabel::preferredHeight() const {
    return preferredHeightOverride >= 0.0f ? preferredHeightOverride : Measure(text_, richText, fontSize).y;
}
Vector2 TextLabel::GetPreferredValues(std::string_view text) const { return Measure(text, richText, fontSize); }

int32_t TextLabel::FindIntersectingLink(Vector2 p) const {
    for (size_t i = 0; i < links.size(); ++i) {
        const Rect& r = links[i].rect;
        // Edges are inclusive, and where rects touch or overlap the earlier link wins.
        if (p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax()) return static_cast<int32_t>(i);
    }
    return -1;
}

// ---- typewriter ----

Typewriter::~Typewriter() { StandInService::Remove(this); }

void Typewriter::Play(std::string text) {
    TextLabel* l = label.Get();
    if (!l) l = GetComponent<TextLabel>().Get();
    if (!l) throw MissingReferenceError("The typewriter has no label.");
    label = Handle<TextLabel>(l);
    l->set_text(std::move(text));
    // Counted after set_text and without tags, so indexes refer to visible text in UTF-16 units.
    total_ = l->characterCount();
    shown_ = 0;
    elapsed_ = 0.0f;
    l->maxVisibleCharacters = 0;
    playing_ = true;
    // Text with nothing visible, such as "<b></b>", completes inside this call and is never
    // registered for updates.
    if (total_ == 0) {
        Finish();
        return;
    }
    StandInService::Add(this);
}

void Typewriter::Finish() {
    playing_ = false;
    if (TextLabel* l = label.Get()) l->maxVisibleCharacters = -1;
    StandInService::Remove(this);
    // Comes last, so a listener may call Play again without its new state being overwritten here.
    if (!completed_.Empty()) Guarded([&] { completed_.Invoke(); });
}

void Typewriter::Stop() {
    if (!playing_) return;
    // Skipped characters are still reported: with 2 of 5 shown, listeners get 2, 3 and 4 before
    // completed.
    while (shown_ < total_) {
        const int32_t i = shown_++;
        if (!characterShown_.Empty()) Guarded([&] { characterShown_.Invoke(i); });
    }
    Finish();
}

void Typewriter::OnDisable() {
    if (playing_) Stop();
}

void Typewriter::StandInUpdate(float dt, float udt) {
    if (!playing_) return;
    TextLabel* l = label.Get();
    // A lost label ends the reveal without raising completed.
    if (!l) {
        playing_ = false;
        StandInService::Remove(this);
        return;
    }
    elapsed_ += unscaledTime ? udt : dt;
    // Derived from total elapsed time, so fractions carry over between frames: 0.25 s at 30 per
    // second gives 7. One long frame can reveal several characters.
    const int32_t due = std::min(total_, static_cast<int32_t>((elapsed_ + kStandInTimeEpsilon) * charactersPerSecond));
    while (shown_ < due) {
        const int32_t i = shown_++;
        l->maxVisibleCharacters = shown_;
        if (!characterShown_.Empty()) Guarded([&] { characterShown_.Invoke(i); });
        // A listener may have stopped the reveal; Finish has then already run and must not run
        // again below.
        if (!playing_) return;
    }
    if (shown_ >= total_) Finish();
}

}  // namespace platform
