/*
 * Plays the garden talk twice on a conversation view built from code, logging what the screen
 * shows as it goes, and checks the line counts of the two runs against each other.
 * PlayLocationConversation lends the dialogue controller its own view and manual mode, then gives
 * back the previous ones before judging the result. Play steps frames, spots new lines through the
 * view's last subtitle and presses continue when nothing new comes. The helpers above it turn the
 * HUD locks, portraits and barks into text at the moment a line is seen, so they must run before
 * the next frame is stepped.
 */
#include "app/LocationConversation.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/SoundLog.h"
#include "content/world/SampleConversationView.h"
#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/GameUIContext.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/CharacterMatcher.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/dialogue/ConversationUI.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "ui/config/ObjectView.h"
#include "ui/elements/GlobalUI.h"
#include "ui/hud/DarkPanel.h"
#include "ui/hud/HUD.h"
#include "world_ui/dialogue/DialogueCharacterPanel.h"
#include "world_ui/dialogue/DialoguePanel.h"
#include "world_ui/dialogue/DialogueTextPanel.h"
#include "world_ui/dialogue/DialogueUI.h"
#include "world/reactions/MainBarkUI.h"

namespace vexa {

namespace {

namespace dialogue = platform::dialogue;

// Bounds one run of the talk in frames. With a press after every 20 frames without a new line,
// that leaves room for at most 120 presses.
constexpr int ConversationFrames = 2400;
constexpr int ContinueEvery = 20;

std::string Locks(game::Contexts& contexts) {
    const platform::Handle<game::HUD> hud = game::HUD::From(&contexts);
    if (!hud) return "no HUD";
    std::string text;
    // Asks about these two lock reasons and no others: a HUD locked for some other reason still
    // reads as unlocked here.
    for (const char* reason : {"cutscene", "skip_flow"})
        if (hud->IsLockedBy(reason)) text += (text.empty() ? "" : ", ") + std::string(reason);
    return text.empty() ? "the HUD unlocked" : "the HUD locked by " + text;
}

// The characters whose bark view shows, with what it says.
std::string Barks(game::Contexts& contexts) {
    std::string text;
    for (game::CharacterEntity* character : contexts.character()->GetGroup(game::CharacterMatcher::Name())->GetEntities()) {
        // The view handle can be empty even when the component is there, so both are checked
        // before the game object is reached.
        if (!character->hasView() || !character->hasName() || !character->view()->view) continue;
        const platform::Handle<game::MainBarkUI> bark =
            character->view()->view->gameObject()->GetComponentInChildren<game::MainBarkUI>(true);
        if (!bark || !bark->isPlaying()) continue;
        // Each bark brings its own leading comma, because Shown appends the result straight after
        // the portraits.
        text += ", \"" + (bark->barkText ? bark->barkText->text() : std::string()) + "\" over " + character->name()->value;
    }
    return text.empty() ? ", no bark" : text;
}

// A hidden panel gives an empty text, so with both panels hidden the line reads "portraits: |".
// The background is named only while its animation counts as shown.
std::string Portrait(const platform::Handle<game::DialogueCharacterPanel>& panel) {
    if (!panel || panel->IsHidden() || !panel->emotionImage) return "";
    std::string text = " " + panel->emotionImage->spriteName();
    if (panel->backgroundAnimation && panel->backgroundAnimation->IsShown() && panel->backgroundImage)
        text += " on " + panel->backgroundImage->spriteName();
    return text;
}

std::string Shown(game::Contexts& contexts, const game::DialogueUI& view, const dialogue::Subtitle& line) {
    auto* panel = dynamic_cast<game::DialoguePanel*>(view.panel());
    const std::string& text = line.formattedText.text;
    // A line without a speaker is narration. Its text is read back from the dark panel's label
    // when there is one, so the log tells what that label holds; the subtitle's own text is the
    // fallback.
    if (line.speakerInfo.Name.empty()) {
        const std::string shown = panel && panel->textPanelDark && panel->textPanelDark->descText
                                      ? panel->textPanelDark->descText->text() : text;
        return "narration: \"" + shown + "\"";
    }
    std::string portraits;
    if (panel) portraits = "portraits:" + Portrait(panel->panelPC) + " |" + Portrait(panel->panelNPC);
    return line.speakerInfo.Name + ": \"" + text + "\"; " + portraits + Barks(contexts);
}

// Plays until the conversation ends, printing each new line; `onLine` may act on it.
template <class OnLine>
int Play(game::Contexts& contexts, platform::Runtime& runtime, game::DialogueUI& view, OnLine onLine) {
    const auto controller = dialogue::ConversationController::Instance();
    // Entry -1 stands for no line seen yet, and since counts the frames after the last new line.
    int lastEntry = -1, shown = 0, since = 0;
    for (int frame = 0; frame < ConversationFrames && controller->isConversationActive(); ++frame) {
        runtime.StepFrames(1);
        const std::optional<dialogue::Subtitle>& line = view.lastSubtitle();
        // A line is told from the one before by its entry id, so one that stays up for many frames
        // counts once. Entries with empty text are not counted and fall through to the presses,
        // which move the talk past them.
        if (line && line->dialogueEntry.id != lastEntry && !line->formattedText.text.empty()) {
            lastEntry = line->dialogueEntry.id;
            ++shown;
            // Starting the count again gives every new line its full 20 frames before the first
            // press; if nothing new comes, the next press follows at frame 40.
            since = 0;
            std::printf("vexa:   %s; %s\n", Shown(contexts, view, *line).c_str(), Locks(contexts).c_str());
            // Called after the line is printed, so a skip made here cannot lose the line that
            // triggered it.
            onLine(shown);
        } else if (++since % ContinueEvery == 0) {
            view.OnContinue();
        }
    }
    return shown;
}

}  // namespace

bool PlayLocationConversation(game::Contexts& contexts, platform::Runtime& runtime) {
    const auto controller = dialogue::ConversationController::Instance();
    if (!controller) {
        platform::Debug::LogError("No conversation controller for the garden talk");
        return false;
    }
    // Kept between calls, so a later call reuses the view and adds the terms again only if the
    // view is gone and has to be rebuilt.
    static platform::Handle<game::DialogueUI> view;
    if (!view) {
        game::GlobalUI* global = dynamic_cast<game::GlobalUI*>(contexts.gameUI()->globalUI()->value.Get());
        view = game::samples::BuildSampleConversationView(global ? global->darkPanel.Get() : nullptr);
        if (auto* terms = dynamic_cast<game::InMemoryTermTable*>(&game::LocalizationHelper::GetTermTable()))
            game::samples::AddSampleConversationTerms(*terms);
    }
    // Both settings are saved before they are changed, as the controller is shared. Automatic mode
    // goes off so that the presses from Play carry the talk on.
    const platform::Handle<dialogue::IDialogueUI> printed = controller->dialogueUI();
    const bool automatic = controller->automaticMode();
    controller->set_dialogueUI(platform::Handle<dialogue::IDialogueUI>(view.Get()));
    controller->set_automaticMode(false);

    std::printf("vexa: the garden talk starts on the location's conversation view; %s\n", Locks(contexts).c_str());
    int played = 0;
    {
        const SoundLog sounds;
        controller->StartConversation(game::samples::GardenTalkConversation);
        played = Play(contexts, runtime, *view, [](int) {});
        // Half a second more is stepped while the sound log is still alive, so sounds that come
        // just after the last line are in the printed list.
        runtime.StepSeconds(0.5);
        std::printf("vexa: the garden talk ended after %d lines, continued by presses; %s; the sounds: %s\n", played,
                    Locks(contexts).c_str(), sounds.Played().c_str());
    }

    std::printf("vexa: the garden talk again, skipped from its first line\n");
    controller->StartConversation(game::samples::GardenTalkConversation);
    const int skipped = Play(contexts, runtime, *view, [&](int shown) {
        // Skips once, on the first line; any line that still shows afterwards is continued by
        // presses as in the first run.
        if (shown == 1) view->OnSkip();
    });
    std::printf("vexa: the skipped talk ended after %d lines shown; %s\n", skipped, Locks(contexts).c_str());
    runtime.StepSeconds(1.0);
    std::printf("vexa: a second later: %s\n", Locks(contexts).c_str());

    // Restored before the check below, so a failed run also leaves the controller as it was found.
    controller->set_dialogueUI(printed);
    controller->set_automaticMode(automatic);
    // Five lines must show in the full run and fewer in the skipped one: 5 and 3 pass, 5 and 5
    // fail because the skip passed over nothing.
    if (played != 5 || skipped >= played) {
        platform::Debug::LogError("The garden talk did not play its five lines and skip past some");
        return false;
    }
    return true;
}

}  // namespace vexa
