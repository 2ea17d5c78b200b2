#pragma once
// The conversation's line panel: per line it picks which speaker panels, which text panel and
// whether the letterbox show. Lines without speaker and listener are narration, read on the
// letterbox's own text panel.

#include <optional>

#include "platform/base/Ref.h"
#include "platform/dialogue/ConversationUI.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "world_ui/dialogue/IDialoguePanel.h"

namespace game {

class Contexts;
class DarkPanel;
class DialogueCharacterPanel;
class DialogueTextPanel;

class DialoguePanel : public platform::Behaviour, public IDialoguePanel {
public:
    DialoguePanel() = default;
    DialoguePanel(const DialoguePanel& o)
        : Behaviour(o),
          panelPC(o.panelPC),
          panelNPC(o.panelNPC),
          textPanel(o.textPanel),
          textPanelDark(o.textPanelDark),
          panelDarkAlways(o.panelDarkAlways) {}

    // The player's side and the other side.
    platform::Handle<DialogueCharacterPanel> panelPC;
    platform::Handle<DialogueCharacterPanel> panelNPC;
    platform::Handle<DialogueTextPanel> textPanel;
    // The letterbox's text panel when unset.
    platform::Handle<DialogueTextPanel> textPanelDark;
    // The letterbox stays up for the whole conversation; otherwise it follows the lines.
    bool panelDarkAlways = true;
    bool opened = false;
    platform::Ref<Contexts> contexts;
    std::optional<platform::dialogue::Subtitle> lastSubtitle;

    void Init() override;
    void Open() override;
    void Close() override;
    void Show(const platform::dialogue::Subtitle& line) override;
    void Hide(const platform::dialogue::Subtitle& line) override;
    bool IsCanContinue() override;
    void OnContinue() override;

    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void OnClose();
    DarkPanel* GlobalDarkPanel() const;
    // The text panel the line is read on; may be none.
    DialogueTextPanel* CurrentTextPanel(const platform::dialogue::Subtitle& line) const;
};

}  // namespace game
