#pragma once
// The text of a conversation line: types it, names the speakers on the left and right titles and
// moves the ribbon to the speaker's side. The text field's typewriter is the effect; the game's
// CustomTypewriterEffect beside it gives it the typing sound.

#include <string>

#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"
#include "ui/elements/BasePanel.h"
#include "world_ui/dialogue/IDialogueContent.h"

namespace platform {
class CanvasGroup;
class TextLabel;
class Typewriter;
}  // namespace platform

namespace game {

class DialogueTextAnalytic;

class DialogueTextPanel : public BasePanel, public IDialogueContent {
public:
    static constexpr const char* MissingTextWarning = "ContentTextPanel didn't find descText object";
    static constexpr const char* DefaultText = "default";
    static constexpr const char* EmptyText = "gui/Empty";
    static constexpr const char* DescriptionField = "Description";

    DialogueTextPanel() = default;
    DialogueTextPanel(const DialogueTextPanel& o);
    ~DialogueTextPanel() override;

    platform::Handle<platform::TextLabel> descText;
    platform::Handle<platform::TextLabel> titleLeftText;
    platform::Handle<platform::TextLabel> titleRightText;
    platform::Handle<platform::CanvasGroup> ribbonLeft;
    platform::Handle<platform::CanvasGroup> ribbonRight;
    // Seconds.
    float timeToShowSwitch = 0.2f;
    float timeToHideSwitch = 0.2f;
    float timeToHide = 0.2f;
    float timeDelayHide = 0.0f;

    bool SetContent(const platform::dialogue::Subtitle* line) override;
    // False without a typewriter effect: such a panel shows its text whole.
    bool IsEffectPlaying() override;
    void ReleaseEffect() override;
    void ResetText();
    void SetTitle(const platform::dialogue::Subtitle& line);

    void OnShowAction() override;
    void OnHideAction() override;
    void OnRemap(platform::ObjectRemap& remap) override;

    // The text field's typewriter, or none.
    platform::Handle<platform::Typewriter> Effect() const;
    // Created on first use.
    DialogueTextAnalytic& analytic();

private:
    platform::Ref<DialogueTextAnalytic> _analytic;
};

}  // namespace game
