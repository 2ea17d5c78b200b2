/*
 * Runs the screen of one conversation: Open raises it, Show routes each subtitle to the character
 * panels, the text panels and the letterbox, and Close takes it down. The copy of the latest line
 * in `lastSubtitle` tells IsCanContinue and OnContinue which text panel's typing matters. Closing
 * has two stages: visible character panels hide first and then call OnClose, which deactivates the
 * object unless `opened` has been set again.
 */
#include "world_ui/dialogue/DialoguePanel.h"

#include "core/Contexts.h"
#include "platform/scene/GameObject.h"
#include "ui/elements/GlobalUI.h"
#include "ui/hud/DarkPanel.h"
#include "world_ui/dialogue/DialogueCharacterPanel.h"
#include "world_ui/dialogue/DialogueTextPanel.h"

namespace game {

namespace {

void SetActive(platform::Component* component, bool active) {
    if (component) component->gameObject()->SetActive(active);
}

}  // namespace

DarkPanel* DialoguePanel::GlobalDarkPanel() const {
    // The shared instance stands in while Init has not stored the contexts yet.
    const platform::Ref<Contexts>& shared = contexts ? contexts : Contexts::sharedInstance();
    if (!shared || !shared->gameUI()->hasGlobalUI()) return nullptr;
    auto* global = dynamic_cast<GlobalUI*>(shared->gameUI()->globalUI()->value.Get());
    return global ? global->darkPanel.Get() : nullptr;
}

void DialoguePanel::Init() {
    gameObject()->SetActive(false);
    contexts = Contexts::sharedInstance();
    if (textPanelDark) return;
    if (DarkPanel* dark = GlobalDarkPanel())
        if (BasePanel* text = dark->textPanel.Get()) textPanelDark = text->GetComponent<DialogueTextPanel>();
}

void DialoguePanel::Open() {
    gameObject()->SetActive(true);
    SetActive(panelPC.Get(), false);
    SetActive(panelNPC.Get(), false);
    DarkPanel* dark = GlobalDarkPanel();
    // The letterbox is switched off first in either mode. With `panelDarkAlways` it is shown again
    // below; otherwise it waits for a line that Show counts as shown.
    SetActive(dark, false);
    opened = true;
    if (panelDarkAlways && dark) dark->Show(true, true);
}

void DialoguePanel::Show(const platform::dialogue::Subtitle& line) {
    const bool noText = line.formattedText.text.empty();
    const bool noSpeaker = line.speakerInfo.Name.empty();
    const bool noListener = line.listenerInfo.Name.empty();
    DialogueCharacterPanel* pc = panelPC.Get();
    DialogueCharacterPanel* npc = panelNPC.Get();
    DialogueTextPanel* text = textPanel.Get();

    if (noSpeaker && pc) pc->Hide(nullptr);
    if (noListener && npc) npc->Hide(nullptr);

    // Needs text and at least one name: a speaker with text counts, but two names without text do
    // not, and neither does narration.
    const bool shown = (!noSpeaker || !noListener) && !noText;
    if (!shown && text) text->Hide(nullptr);

    if (!noText && !noSpeaker) {
        // The speaker's panel first, so the text panel reads the new speaker.
        DialogueCharacterPanel* speaker = line.speakerInfo.IsNPC() ? npc : pc;
        DialogueCharacterPanel* other = line.speakerInfo.IsNPC() ? pc : npc;
        if (line.speakerInfo.IsNPC() && npc) npc->HidePreviousBark(line);
        if (speaker) speaker->SetContent(&line);
        if (text) text->SetContent(&line);
        if (!noListener && other) other->SetContent(&line);
    }

    if (!panelDarkAlways)
        if (DarkPanel* dark = GlobalDarkPanel()) {
            if (shown)
                dark->Show(true, true);
            else
                dark->Hide(true, true);
        }

    if (DialogueTextPanel* dark = textPanelDark.Get()) {
        // Narration is read here only when it is correctly localized. Any other line clears the
        // field, so old narration does not stay on the letterbox.
        if (noSpeaker && noListener && !noText && line.formattedText.isCorrectLocalization)
            dark->SetContent(&line);
        else
            dark->ResetText();
    }
    // Kept as a copy because IsCanContinue and OnContinue are called later without the line.
    lastSubtitle = line;
}

void DialoguePanel::Hide(const platform::dialogue::Subtitle&) {}

DialogueTextPanel* DialoguePanel::CurrentTextPanel(const platform::dialogue::Subtitle& line) const {
    return line.speakerInfo.Name.empty() ? textPanelDark.Get() : textPanel.Get();
}

bool DialoguePanel::IsCanContinue() {
    // Before the first line, after Close or on an empty line there is no typing to wait for.
    if (!lastSubtitle || lastSubtitle->formattedText.text.empty()) return true;
    DialogueTextPanel* text = CurrentTextPanel(*lastSubtitle);
    return !(text && text->IsEffectPlaying());
}

void DialoguePanel::OnContinue() {
    if (!lastSubtitle) return;
    if (DialogueTextPanel* text = CurrentTextPanel(*lastSubtitle)) text->ReleaseEffect();
}

void DialoguePanel::Close() {
    // Must be cleared before anything hides: OnClose returns early while it is set, and the call
    // at the end reaches it within this method.
    opened = false;
    if (DarkPanel* dark = GlobalDarkPanel()) dark->Hide(true, true);
    lastSubtitle.reset();
    bool hiding = false;
    for (DialogueCharacterPanel* panel : {panelPC.Get(), panelNPC.Get()}) {
        if (!panel || panel->Status() == ElementStatus::Hidden) continue;
        hiding = true;
        // Each visible panel gets the same callback, so with both up OnClose can run more than
        // once and has to bear repetition.
        panel->Hide(platform::Bind(this, &DialoguePanel::OnClose));
        if (DialogueTextPanel* text = textPanel.Get()) text->Hide(nullptr);
    }
    // With both panels absent or already hidden no callback would come, and the object would stay
    // active.
    if (!hiding) OnClose();
}

void DialoguePanel::OnClose() {
    // Opened again while the speaker panels were still hiding: the new conversation keeps it.
    if (opened) return;
    if (DialogueCharacterPanel* pc = panelPC.Get()) pc->Close();
    if (DialogueCharacterPanel* npc = panelNPC.Get()) npc->Close();
    gameObject()->SetActive(false);
    if (panelDarkAlways)
        if (DarkPanel* dark = GlobalDarkPanel()) dark->Hide(true, true);
}

void DialoguePanel::OnRemap(platform::ObjectRemap& remap) {
    Behaviour::OnRemap(remap);
    remap.Remap(panelPC);
    remap.Remap(panelNPC);
    remap.Remap(textPanel);
    remap.Remap(textPanelDark);
}

}  // namespace game
