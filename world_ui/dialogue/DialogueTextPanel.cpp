/*
 * Presents one subtitle as text: SetContent shows the panel, sets and types the words, starts the
 * read timer, writes the titles and cross-fades the two ribbons. The typewriter is looked up on
 * the text label at each use, while the read timer keeps the handle it was created with. Hiding
 * fades both ribbons and ends the timer, which reports a line that was left too early.
 */
#include "world_ui/dialogue/DialogueTextPanel.h"

#include "core/localization/LocalizationHelper.h"
#include "platform/dialogue/ConversationUI.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/UiTweens.h"
#include "world_ui/dialogue/DialogueEntryFlags.h"
#include "world_ui/dialogue/DialogueTextAnalytic.h"

namespace game {

namespace {

constexpr int32_t PlayerActorId = 1;

// Stops what the ribbon was doing first, so a quick switch of speaker ends where it should.
void FadeRibbon(const platform::Handle<platform::CanvasGroup>& ribbon, float alpha, float duration, float delay = 0.0f) {
    platform::CanvasGroup* group = ribbon.Get();
    if (!group) return;
    platform::Tweens::Kill(static_cast<const platform::Object*>(group));
    platform::Ref<platform::Tween> tween = platform::DOFade(*group, alpha, duration);
    if (delay > 0.0f) tween->SetDelay(delay);
}

std::string Description(const platform::dialogue::Actor& actor) {
    // The actor's field holds a localization token; the title shows the string found for it.
    return LocalizationHelper::GetStringByToken(actor.LookupValue(DialogueTextPanel::DescriptionField));
}

}  // namespace

// `_analytic` is left out on purpose of the copy: the new panel creates its own on first use, so
// two panels do not share one timer.
DialogueTextPanel::DialogueTextPanel(const DialogueTextPanel& o)
    : BasePanel(o),
      descText(o.descText),
      titleLeftText(o.titleLeftText),
      titleRightText(o.titleRightText),
      ribbonLeft(o.ribbonLeft),
      ribbonRight(o.ribbonRight),
      timeToShowSwitch(o.timeToShowSwitch),
      timeToHideSwitch(o.timeToHideSwitch),
      timeToHide(o.timeToHide),
      timeDelayHide(o.timeDelayHide) {}

// Defined here, where DialogueTextAnalytic is a complete type; the header only declares it, and
// the Ref member has to release it.
DialogueTextPanel::~DialogueTextPanel() = default;

platform::Handle<platform::Typewriter> DialogueTextPanel::Effect() const {
    platform::TextLabel* label = descText.Get();
    if (!label) return {};
    return label->GetComponent<platform::Typewriter>();
}

DialogueTextAnalytic& DialogueTextPanel::analytic() {
    // The typewriter is taken once, at first use, so a later change of `descText` does not reach
    // an existing analytic.
    if (!_analytic) _analytic = platform::MakeRef<DialogueTextAnalytic>(Effect());
    return *_analytic;
}

bool DialogueTextPanel::SetContent(const platform::dialogue::Subtitle* line) {
    if (!line) return false;
    // OnShowAction empties the label and turns its object off, so showing comes first and the text
    // and the activation follow.
    Show(nullptr);
    if (platform::TextLabel* label = descText.Get()) {
        if (!label->gameObject()->activeSelf()) label->gameObject()->SetActive(true);
        const std::string& text = line->formattedText.text;
        // The notification goes out once whether or not the text changed.
        const bool same = label->text() == text;
        // The comparison above must precede this assignment, since afterwards the two texts would
        // match whatever was there before.
        label->set_text(text);
        if (same) label->textChanged().Invoke(*label);
        // Placeholders are blanked on the label, and the typewriter below is given the label's
        // text, not the line's. A line of "gui/Empty" therefore plays an empty string.
        if (label->text() == DefaultText || label->text() == EmptyText) label->set_text("");
        if (platform::Typewriter* effect = Effect().Get()) {
            effect->label = descText;
            effect->Play(label->text());
        }
        // Started after Play, so the timer's wait for typing looks at this line and not at the
        // previous one.
        analytic().OnStart(*line);
    }

    const platform::dialogue::DialogueEntry& entry = line->dialogueEntry;
    // The enum's numbers and the actor ids share one test, with 1 meaning left. An NPC line with
    // Actor (1) lights the left ribbon and one with Listener (2) the right; an ordinary entry with
    // ActorID 7 also lights the right.
    const int32_t side = DialogueEntryFlags::IsNPCDialogue(entry)
                             ? static_cast<int32_t>(DialogueEntryFlags::GetNpcActiveConversant(entry))
                             : entry.ActorID;
    SetTitle(*line);
    if (side == PlayerActorId) {
        FadeRibbon(ribbonLeft, 1.0f, timeToShowSwitch);
        FadeRibbon(ribbonRight, 0.0f, timeToHideSwitch);
    } else {
        FadeRibbon(ribbonLeft, 0.0f, timeToHideSwitch);
        FadeRibbon(ribbonRight, 1.0f, timeToShowSwitch);
    }
    return true;
}

void DialogueTextPanel::SetTitle(const platform::dialogue::Subtitle& line) {
    platform::TextLabel* left = titleLeftText.Get();
    platform::TextLabel* right = titleRightText.Get();
    // Both titles are required; with one missing, neither is written.
    if (!left || !right) return;
    const platform::dialogue::DialogueDatabase& database = platform::dialogue::DialogueManager::Instance().masterDatabase();
    const platform::dialogue::DialogueEntry& entry = line.dialogueEntry;
    const platform::dialogue::Actor* actor = database.GetActor(entry.ActorID);
    const platform::dialogue::Actor* conversant = database.GetActor(entry.ConversantID);
    if (actor) {
        // An NPC line writes just the actor's title, on the side the flag names, and leaves the
        // other title as it was. An ordinary line places both participants by id: actor 5 speaking
        // to conversant 1 puts the actor right and the conversant left.
        if (DialogueEntryFlags::IsNPCDialogue(entry)) {
            const bool onLeft = DialogueEntryFlags::GetNpcActiveConversant(entry) == NpcActiveConversant::Actor;
            (onLeft ? left : right)->set_text(Description(*actor));
            return;
        }
        (actor->id == PlayerActorId ? left : right)->set_text(Description(*actor));
    }
    if (conversant) (conversant->id == PlayerActorId ? left : right)->set_text(Description(*conversant));
}

bool DialogueTextPanel::IsEffectPlaying() {
    // Without an effect the text shows whole at once; reporting it as playing would keep the
    // line from ever continuing.
    platform::Typewriter* effect = Effect().Get();
    return effect && effect->isPlaying();
}

void DialogueTextPanel::ReleaseEffect() {
    if (platform::Typewriter* effect = Effect().Get()) effect->Stop();
}

void DialogueTextPanel::ResetText() {
    if (platform::TextLabel* label = descText.Get()) label->set_text("");
}

void DialogueTextPanel::OnShowAction() {
    BasePanel::OnShowAction();
    platform::TextLabel* label = descText.Get();
    if (!label) {
        platform::Debug::LogWarning(MissingTextWarning);
        return;
    }
    // The label stays off and empty until SetContent turns it on, so a panel shown without a line
    // has no old text.
    label->gameObject()->SetActive(false);
    label->set_text("");
}

void DialogueTextPanel::OnHideAction() {
    BasePanel::OnHideAction();
    FadeRibbon(ribbonLeft, 0.0f, timeToHide, timeDelayHide);
    FadeRibbon(ribbonRight, 0.0f, timeToHide, timeDelayHide);
    // A panel hidden before its first line creates the analytic here; its timer starts out as
    // finished, so nothing is sent.
    analytic().OnHide();
}

void DialogueTextPanel::OnRemap(platform::ObjectRemap& remap) {
    BasePanel::OnRemap(remap);
    remap.Remap(descText);
    remap.Remap(titleLeftText);
    remap.Remap(titleRightText);
    remap.Remap(ribbonLeft);
    remap.Remap(ribbonRight);
}

}  // namespace game
