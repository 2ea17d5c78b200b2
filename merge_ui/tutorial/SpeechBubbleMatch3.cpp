/*
 * Shows and places the bubble and records the player's answer in two flags. Say sets the text and,
 * when a tap is wanted, clears clicked and arms the catcher, whose OnClick sets the flag. Show
 * plays the clip and starts WaitSwap beside it, which clears swapped and sets it at the next move.
 * Both flags stay set until the next arming Say or the next Show.
 */
#include "merge_ui/tutorial/SpeechBubbleMatch3.h"

#include "board/contents/Presentation.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/session/LevelRule.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/text/Strings.h"
#include "platform/text/Utf16.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Widgets.h"

namespace game {

namespace {
void SetObjectActive(const platform::Component* component, bool active) {
    if (component) component->gameObject()->SetActive(active);
}

// The board's assistant of sessions, or none on a scene without a board registry.
platform::Handle<SessionAssistant> Sessions(AObject& self) {
    platform::Handle<RunTime> runtime = self.RunTimeInstance();
    return runtime ? runtime->SessionAssistant : platform::Handle<SessionAssistant>();
}
SessionInfo* CurrentSession(AObject& self) {
    platform::Handle<SessionAssistant> assistant = Sessions(self);
    return assistant ? assistant->CurrentSession().get() : nullptr;
}
}  // namespace

void SpeechBubbleMatch3::Awake() {
    ALiveContent::Awake();
    if (bubble) bubbleHeight = platform::RectLayout::GetRect(*bubble).height;
    // Made by the pool, the bubble may be used before anyone initialises it.
    HookClick();
}

void SpeechBubbleMatch3::Initialize() {
    ALiveContent::Initialize();
    HookClick();
}

// Also switches the catcher off, so initialising again disarms a tap that an earlier Say was
// waiting for.
void SpeechBubbleMatch3::HookClick() {
    if (!clickHandler) return;
    SetObjectActive(clickHandler.Get(), false);
    // Taken into use again it must not count one tap twice.
    const auto onClick = platform::Bind(this, &SpeechBubbleMatch3::OnClick);
    clickHandler->onClick.RemoveListener(onClick);
    clickHandler->onClick.AddListener(onClick);
}

void SpeechBubbleMatch3::SetAlign(AlignMode align) {
    platform::Transform* self = transform();
    platform::Vector3 position = self->position();
    bool known = true;
    switch (align) {
        // The offsets are world units added to the deltas: with _YDelta 0.5 the bubble lands at y
        // 1.5 for Center, 4.5 for Upper and -1.5 for Bottom. An unknown mode leaves the position
        // alone but is still stored.
        case AlignMode::Center: position = {_xDelta, _YDelta + 1.0f, 0.0f}; break;
        case AlignMode::Upper: position = {_xDelta, _YDelta + 4.0f, 0.0f}; break;
        case AlignMode::Bottom: position = {_xDelta, _YDelta - 2.0f, 0.0f}; break;
        default: known = false; break;
    }
    if (known) self->set_position(position);
    // The world z of 0 set above need not be 0 under the parent, so the local z is cleared
    // separately.
    platform::Vector3 local = self->localPosition();
    local.z = 0.0f;
    self->set_localPosition(local);
    _alignMode = align;
}

void SpeechBubbleMatch3::Say(const std::string& text, platform::Transform* characterPosition, bool handleClick) {
    if (!text.empty() && label) {
        Project::LocalizeCall().Invoke(label.Get(), text, "tutorial_merge");
        label->set_text(std::string(label->text()));
    }
    SetObjectActive(bubble.Get(), !text.empty());
    // Without a character the connector of the previous Say is kept.
    if (characterPosition) arrowConnector = platform::Handle<platform::Transform>(characterPosition);
    // When false, clicked and the catcher stay as the previous Say left them.
    if (handleClick) {
        clicked = false;
        SetObjectActive(clickHandler.Get(), true);
    }
}

platform::Routine SpeechBubbleMatch3::Show() {
    gameObject()->SetActive(true);
    // Runs beside the clip rather than after it, so a move made while the clip plays is noticed.
    // Show itself finishes with the clip and does not wait for the player.
    StartCoroutine(WaitSwap());
    if (_animator) co_yield _animator->PlayAndWait(ShowClip);
}

platform::Routine SpeechBubbleMatch3::Hide() {
    // Taken before the wait: if the object dies meanwhile the handle turns null, and no member may
    // be touched after that.
    const platform::Handle<SpeechBubbleMatch3> self(this);
    if (_isVisible && _animator) co_yield _animator->PlayAndWait(HideClip);
    // The board may have gone while the clip played.
    if (self) gameObject()->SetActive(false);
}

void SpeechBubbleMatch3::ToggleVisibility(bool isVisible) {
    SetObjectActive(bubble.Get(), isVisible);
    SetObjectActive(_characterFrame.Get(), isVisible);
    SetObjectActive(_arrow.Get(), isVisible);
    _isVisible = isVisible;
}

void SpeechBubbleMatch3::OnClick() {
    if (!LevelRule::IsClickTimeAllow()) return;
    LevelRule::SetClickTime();
    clicked = true;
    // One accepted tap disarms the catcher; only another Say with handleClick arms it again.
    SetObjectActive(clickHandler.Get(), false);
}

std::string SpeechBubbleMatch3::SplitText(const std::string& text) const {
    const std::string separator(WrapLineDescription::Separator.begin(), WrapLineDescription::Separator.end());
    const std::vector<std::string> words = platform::Strings::Split(platform::Strings::Trim(text), separator, true);
    std::string output;
    std::string line;
    int32_t wordCount = 0;
    bool breakPending = false;
    for (const std::string& word : words) {
        if (breakPending) output += WrapLineDescription::LineBreak;
        line += word;
        line += WrapLineDescription::Space;
        // The line already holds the word, so its length counts twice here.
        const int32_t length = platform::utf16::Length(line) + platform::utf16::Length(word);
        // The word that crosses a limit still ends the current line. With the default limits a
        // third word closes it, as 2 + 2 exceeds 3, and a lone 15-letter word does too, as 16 + 15
        // exceeds 20. The line break is added only when another word follows, so the text never
        // ends in one, though each line keeps its trailing space.
        if (length > _wrapLineDescription.maxCharCoutPerLine ||
            wordCount + 2 > _wrapLineDescription.maxWordCoutPerLine) {
            output += line;
            line.clear();
            breakPending = true;
            wordCount = 0;
        } else {
            breakPending = false;
            ++wordCount;
        }
    }
    output += line;
    return output;
}

platform::Routine SpeechBubbleMatch3::WaitSwap() {
    swapped = false;
    auto started = [this] {
        platform::Handle<game::SessionAssistant> assistant = Sessions(*this);
        return assistant && assistant->IsLevelStarted();
    };
    co_yield platform::WaitUntil(started);
    SessionInfo* session = CurrentSession(*this);
    const int32_t moves = session ? session->GetMovesCount() : 0;
    while (true) {
        // Fetched anew each round, since the session may end or be replaced between yields. A
        // missing session ends the wait just like a changed count, so swapped becomes true then as
        // well.
        session = CurrentSession(*this);
        if (!session || session->GetMovesCount() != moves) break;
        co_yield nullptr;
    }
    swapped = true;
}

// Copying is memberwise, so each handle field of the class is listed here; one added later has to
// join them.
void SpeechBubbleMatch3::OnRemap(platform::ObjectRemap& remap) {
    ALiveContent::OnRemap(remap);
    remap.Remap(_animator);
    remap.Remap(_arrow);
    remap.Remap(_characterFrame);
    remap.Remap(bubble);
    remap.Remap(label);
    remap.Remap(clickHandler);
    remap.Remap(arrowConnector);
}

}  // namespace game
