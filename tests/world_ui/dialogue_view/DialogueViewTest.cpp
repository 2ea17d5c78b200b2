/*
 * Drives the dialogue view through a working conversation controller and checks what a player
 * would meet: which lines show, when the buttons and the black fade appear, and what a skip leaves
 * behind. SetUp wires controller, view, panel and HUD together; a test then starts a conversation,
 * presses OnContinue or OnSkip and steps the runtime by frames or seconds. The lines the
 * controller started are logged apart from those the panel was asked to show, because the two part
 * during a skip, when lines run unseen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/ui/SampleHud.h"
#include "core/Contexts.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/harness/TestRuntime.h"
#include "platform/loop/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Messages.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "testkit/WindowScene.h"
#include "tests/services/analytics/AnalyticsRecorder.h"
#include "ui/elements/GlobalUI.h"
#include "ui/hud/DarkPanel.h"
#include "ui/hud/HUD.h"
#include "world_ui/dialogue/DialogueCharacterPanel.h"
#include "world_ui/dialogue/DialoguePanel.h"
#include "world_ui/dialogue/DialogueTextPanel.h"
#include "world_ui/dialogue/DialogueUI.h"
#include "testkit/audio/AudioRecorder.h"

namespace {

using platform::GameObject;
using platform::Handle;
using platform::dialogue::ConversationController;
using platform::dialogue::Subtitle;

// Vexa is the heroine, Ann the other side. Every line waits on a long sequence, so only the
// view's continue or its cut-short ends it.
//  "Plain" (skippable): four lines, none stopping a skip.
//  "Spawn" (skippable): a line spawning a character stops a skip.
//  "Ask": a question with three answers, then Ann's reply to the first.
//  "Quick" (skippable): lines that end on the player's continue, the second spawning a character.
//  "Locked": not skippable.
constexpr const char* kDatabase = R"json({
  "actors": [{"id": 1, "fields": {"Name": "Vexa", "IsPlayer": true}},
             {"id": 2, "fields": {"Name": "Ann", "IsPlayer": false}}],
  "conversations": [
    {"id": 1, "fields": {"Title": "Plain"}, "canSkip": true, "actor": 2, "conversant": 1, "entries": [
      {"id": 0, "actor": 2, "conversant": 1, "fields": {}, "links": [{"conversation": 1, "entry": 1}]},
      {"id": 1, "actor": 2, "conversant": 1, "fields": {"Dialogue Text": "One"}, "sequence": "Delay(100)",
       "links": [{"conversation": 1, "entry": 2}]},
      {"id": 2, "actor": 2, "conversant": 1, "fields": {"Dialogue Text": "Two"}, "sequence": "Delay(100)",
       "links": [{"conversation": 1, "entry": 3}]},
      {"id": 3, "actor": 2, "conversant": 1, "fields": {"Dialogue Text": "Three"}, "sequence": "Delay(100); Stop()",
       "links": [{"conversation": 1, "entry": 4}]},
      {"id": 4, "actor": 2, "conversant": 1, "fields": {"Dialogue Text": "Four"}, "sequence": "Delay(100)"}]},
    {"id": 2, "fields": {"Title": "Spawn"}, "canSkip": true, "actor": 2, "conversant": 1, "entries": [
      {"id": 0, "actor": 2, "conversant": 1, "fields": {}, "links": [{"conversation": 2, "entry": 1}]},
      {"id": 1, "actor": 2, "conversant": 1, "fields": {"Dialogue Text": "One"}, "sequence": "Delay(100)",
       "links": [{"conversation": 2, "entry": 2}]},
      {"id": 2, "actor": 2, "conversant": 1, "fields": {"Dialogue Text": "Two"}, "sequence": "Delay(100)",
       "links": [{"conversation": 2, "entry": 3}]},
      {"id": 3, "actor": 2, "conversant": 1, "fields": {"Dialogue Text": "Bob arrives"},
       "sequence": "ChSpawn(Bob)", "links": [{"conversation": 2, "entry": 4}]},
      {"id": 4, "actor": 2, "conversant": 1, "fields": {"Dialogue Text": "Hi Bob"}}]},
    {"id": 3, "fields": {"Title": "Ask"}, "actor": 2, "conversant": 1, "entries": [
      {"id": 0, "actor": 2, "conversant": 1, "fields": {}, "links": [{"conversation": 3, "entry": 1}]},
      {"id": 1, "actor": 2, "conversant": 1, "fields": {"Dialogue Text": "Which?"},
       "links": [{"conversation": 3, "entry": 2}, {"conversation": 3, "entry": 3}, {"conversation": 3, "entry": 4}]},
      {"id": 2, "actor": 1, "conversant": 2, "player": true, "fields": {"Dialogue Text": "Red"},
       "links": [{"conversation": 3, "entry": 5}]},
      {"id": 3, "actor": 1, "conversant": 2, "player": true, "fields": {"Dialogue Text": "Green"},
       "links": [{"conversation": 3, "entry": 6}]},
      {"id": 4, "actor": 1, "conversant": 2, "player": true, "fields": {"Dialogue Text": "Blue"},
       "links": [{"conversation": 3, "entry": 6}]},
      {"id": 5, "actor": 2, "conversant": 1, "fields": {"Dialogue Text": "Red it is"}},
      {"id": 6, "actor": 2, "conversant": 1, "fields": {"Dialogue Text": "Not red"}}]},
    {"id": 5, "fields": {"Title": "Quick"}, "canSkip": true, "actor": 2, "conversant": 1, "entries": [
      {"id": 0, "actor": 2, "conversant": 1, "fields": {}, "links": [{"conversation": 5, "entry": 1}]},
      {"id": 1, "actor": 2, "conversant": 1, "fields": {"Dialogue Text": "One"}, "links": [{"conversation": 5, "entry": 2}]},
      {"id": 2, "actor": 2, "conversant": 1, "fields": {"Dialogue Text": "Bob arrives"},
       "sequence": "ChSpawn(Bob)", "links": [{"conversation": 5, "entry": 3}]},
      {"id": 3, "actor": 2, "conversant": 1, "fields": {"Dialogue Text": "Hi Bob"}}]},
    {"id": 4, "fields": {"Title": "Locked"}, "actor": 2, "conversant": 1, "entries": [
      {"id": 0, "actor": 2, "conversant": 1, "fields": {"Dialogue Text": "Listen"}}]}
  ]})json";

// The panel as the view drives it, with every line it was asked to show.
class RecordingPanel final : public game::DialoguePanel {
public:
    // Texts in the order of the Show calls, the tests' proof that a skipped line did not reach the
    // panel.
    std::vector<std::string> shown;
    void Show(const Subtitle& line) override {
        shown.push_back(line.formattedText.text);
        DialoguePanel::Show(line);
    }
};

// Hears the skipped broadcast on the dialogue system's object.
class SkippedListener final : public platform::Behaviour {
public:
    // Holds times rather than a flag, so a test can check both that the broadcast came once and
    // how long after the close.
    std::vector<float> heardAt;
    void OnConversationSkipped() { heardAt.push_back(platform::Time::time()); }
};

class DialogueViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::dialogue::DialogueManager::Instance().LoadDatabase(kDatabase));
        // Drops sounds from before the test, as the skip test counts clicks exactly.
        audio.Clear();
        const platform::Ref<game::Contexts>& contexts = game::Contexts::sharedInstance();
        hud = game::samples::BuildSampleHud(contexts);
        testkit::WakeGlobalUI([&](game::GlobalUI& ui) {
            ui.darkPanel = hud.darkPanel;
            ui.hud = hud.hud;
        });

        auto system = GameObject::Create("Dialogue Manager");
        // The controller's object must outlive a scene load, while the view built below goes with
        // its scene; the scene-change test rests on that difference.
        GameObject::DontDestroyOnLoad(system);
        controller = system->AddComponent<ConversationController>();
        // The broadcast finds its receiver by this string, so it must match the name being sent.
        platform::Messages::Register("OnConversationSkipped", &SkippedListener::OnConversationSkipped);
        skipped = system->AddComponent<SkippedListener>();
        controller->conversationLine() += [this](const Subtitle& s) {
            // Each started line is logged with its frame, in the form "Two@14", which lets a test
            // prove that lines fell in neighbouring frames.
            lines.push_back(s.formattedText.text + "@" + std::to_string(t.runtime().FrameCount()));
        };

        auto viewObject = GameObject::Create("Dialogue UI", platform::TransformKind::Rect);
        // Kept inactive until every field below is set, so no component comes alive with its
        // buttons or panels still unset.
        viewObject->SetActive(false);
        view = viewObject->AddComponent<game::DialogueUI>();
        view->_continueButton = Child(viewObject, "Continue")->AddComponent<platform::Button>();
        view->_skipButton = Child(viewObject, "Skip")->AddComponent<platform::Button>();
        view->_skipFadeImage = Child(viewObject, "Fade")->AddComponent<platform::Image>();
        auto panelObject = Child(viewObject, "Panel");
        panel = panelObject->AddComponent<RecordingPanel>();
        panel->panelPC = Child(panelObject, "PC")->AddComponent<game::DialogueCharacterPanel>();
        panel->panelPC->isPlayerPanel = true;
        panel->panelNPC = Child(panelObject, "NPC")->AddComponent<game::DialogueCharacterPanel>();
        panel->textPanel = TextPanel(panelObject, "Text");
        panel->textPanelDark = TextPanel(panelObject, "Narration");
        viewObject->SetActive(true);
        controller->set_dialogueUI(Handle<platform::dialogue::IDialogueUI>(view.Get()));
    }

    static Handle<GameObject> Child(const Handle<GameObject>& parent, const std::string& name) {
        auto child = GameObject::Create(name, platform::TransformKind::Rect);
        child->transform()->SetParent(parent->transform(), false);
        return child;
    }
    static Handle<game::DialogueTextPanel> TextPanel(const Handle<GameObject>& parent, const std::string& name) {
        auto object = Child(parent, name);
        auto text = object->AddComponent<game::DialogueTextPanel>();
        // No typewriter is added, so by default a single continue moves on; the typing test adds
        // its own.
        text->descText = Child(object, "Desc")->AddComponent<platform::TextLabel>();
        return text;
    }

    bool Shown(const Handle<platform::Button>& button) const { return button->gameObject()->activeSelf(); }
    bool FadeShown() const { return view->_skipFadeImage->gameObject()->activeSelf(); }
    bool SkipFlowLocked() const { return hud.hud->IsLockedBy(game::DialogueUI::SkipFlowLock); }
    // The marker stands in once the conversation is over, so a test can compare the end as it
    // compares a line, without reading a subtitle that is no longer current.
    std::string Current() const {
        return controller->isConversationActive() ? controller->currentSubtitle().formattedText.text : "<ended>";
    }
    // The skip events of whole conversations (the text panel sends its own for lines left early).
    std::vector<analytics_test::AnalyticsRecorder::Sent> ConversationSkips() const {
        std::vector<analytics_test::AnalyticsRecorder::Sent> found;
        for (auto& s : analytics.Named("skip_action"))
            if (s.Get("skip_type") == "conversation") found.push_back(s);
        return found;
    }
    int32_t Frame() { return t.runtime().FrameCount(); }
    // Must build the same text@frame form as the logger in SetUp.
    std::string At(const std::string& text, int32_t frame) { return text + "@" + std::to_string(frame); }

    // Members are built in this order and destroyed in reverse, so the runtime is there before the
    // recorders and handles and goes after them.
    platform::harness::TestRuntime t;
    testkit::AudioRecorder audio;
    analytics_test::AnalyticsRecorder analytics;
    game::samples::SampleHud hud;
    Handle<ConversationController> controller;
    Handle<SkippedListener> skipped;
    Handle<game::DialogueUI> view;
    Handle<RecordingPanel> panel;
    std::vector<std::string> lines;
};

// No stop line left: every later line starts and is cut at the end of its frame, unseen; the
// close then starts the after-skip pause at once and the skipped broadcast follows the fade-out.
TEST_F(DialogueViewTest, SkipWithoutStopLineRunsOneLinePerFrameToTheSkippedClose) {
    ASSERT_TRUE(controller->StartConversation("Plain"));
    EXPECT_TRUE(Shown(view->_skipButton));
    t.Step();
    view->OnSkip();
    view->OnSkip();  // during the fade: no second skip
    EXPECT_TRUE(FadeShown());
    EXPECT_FALSE(view->isSkipMode());

    // The fade completes in some frame F; "One" is cut at its end, "Two" starts there and is cut
    // at the end of F + 1, and so on.
    t.RunUntil([&] { return view->isSkipMode(); }, 100);
    // The fade's length in frames isn't fixed here, so later frames are counted from the one in
    // which skip mode came on.
    const int32_t f = Frame();
    EXPECT_EQ(Current(), "Two");
    // One frame each for "Three" and "Four", and one for the close. "One" carries frame 0 in the
    // log because the conversation starts before the first step.
    t.StepFrames(3);
    EXPECT_EQ(lines, (std::vector<std::string>{At("One", 0), At("Two", f), At("Three", f + 1), At("Four", f + 2)}))
        << "frame of the fade: " << f;
    EXPECT_EQ(Current(), "<ended>");
    EXPECT_EQ(panel->shown, (std::vector<std::string>{"One"}));
    EXPECT_FALSE(view->isOpen());

    // Closed at the end of frame f + 3: the pause holds the HUD and asks the camera for a quest.
    const float closedAt = platform::Time::time();
    EXPECT_TRUE(SkipFlowLocked());
    const auto& focus = *game::Contexts::sharedInstance()->metaData()->focus();
    EXPECT_EQ(focus.target, game::FocusTarget::Quest);
    EXPECT_EQ(focus.value, "random");
    // The checks fall at 0.85, 0.95 and 1.05 s after the close and fix an order: the HUD is freed
    // between the first two, and the broadcast is heard between the last two, at about 1 s.
    t.StepSeconds(0.85);
    EXPECT_TRUE(SkipFlowLocked());
    EXPECT_TRUE(skipped->heardAt.empty());
    t.StepSeconds(0.1);
    EXPECT_FALSE(SkipFlowLocked());
    EXPECT_TRUE(skipped->heardAt.empty());
    t.StepSeconds(0.1);
    ASSERT_EQ(skipped->heardAt.size(), 1u);
    EXPECT_NEAR(skipped->heardAt[0] - closedAt, 1.0f, 0.03f);
    EXPECT_FALSE(FadeShown());

    // The event names the entry on which skip was pressed, "One" with id 1, not the last line run
    // through. The second OnSkip adds neither an event nor a click.
    const auto sent = ConversationSkips();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get("skip_type"), "conversation");
    EXPECT_EQ(sent[0].Get("conversation"), "Plain");
    EXPECT_EQ(sent[0].Get("entry"), "1");
    EXPECT_EQ(sent[0].Get("bark"), "False");
    const auto& played = audio.Played();
    EXPECT_EQ(std::count(played.begin(), played.end(), "click"), 1);
}

// A line spawning a character ends the skip: the black fades straight back, the line and the
// ones after it show, and the close is an ordinary one.
TEST_F(DialogueViewTest, SkipOntoSpawnLineShowsItAndGoesOnNormally) {
    ASSERT_TRUE(controller->StartConversation("Spawn"));
    t.Step();
    view->OnSkip();
    // Long enough for the fade to black and for "Two" to be cut. The spawn line then turns skip
    // mode off and is shown, so the panel's list jumps from "One" to "Bob arrives".
    t.StepSeconds(0.3);
    EXPECT_FALSE(view->isSkipMode());
    EXPECT_EQ(Current(), "Bob arrives");
    EXPECT_FALSE(Shown(view->_skipButton));
    EXPECT_EQ(panel->shown, (std::vector<std::string>{"One", "Bob arrives"}));
    t.StepSeconds(0.25);
    EXPECT_FALSE(FadeShown());

    t.StepFrames(2);
    EXPECT_EQ(Current(), "Bob arrives") << "the shown line waits for the player";
    view->OnContinue();
    t.Step();
    EXPECT_EQ(Current(), "Hi Bob");
    view->OnContinue();
    t.Step();
    EXPECT_EQ(Current(), "<ended>");
    EXPECT_EQ(panel->shown, (std::vector<std::string>{"One", "Bob arrives", "Hi Bob"}));
    EXPECT_FALSE(SkipFlowLocked());
    // An ordinary close sends no broadcast: 1.5 s is well past the 1 s at which a skipped one
    // would have been heard.
    t.StepSeconds(1.5);
    EXPECT_TRUE(skipped->heardAt.empty());
}

// Skip pressed on a stop line: black and straight back, the line stays and the player goes on.
TEST_F(DialogueViewTest, SkipPressedOnStopLineFadesOutAndBack) {
    ASSERT_TRUE(controller->StartConversation("Quick"));
    t.Step();
    // Moves from "One" to the spawn line, so that skip is pressed on the stop line itself instead
    // of running into it.
    view->OnContinue();
    t.Step();
    ASSERT_EQ(Current(), "Bob arrives");
    view->OnSkip();
    // At 0.22 s the black has been reached and is on its way back; at 0.44 s it is gone. The line
    // under it must not be cut meanwhile.
    t.StepSeconds(0.22);
    EXPECT_FALSE(view->isSkipMode());
    EXPECT_TRUE(FadeShown()) << "fading back";
    t.StepSeconds(0.22);
    EXPECT_FALSE(FadeShown());
    EXPECT_EQ(Current(), "Bob arrives");
    view->OnContinue();
    t.Step();
    EXPECT_EQ(Current(), "Hi Bob");
    // The press is reported though no line was skipped, under entry 2, the line it was made on.
    ASSERT_EQ(ConversationSkips().size(), 1u);
    EXPECT_EQ(ConversationSkips()[0].Get("entry"), "2");
    EXPECT_EQ(ConversationSkips()[0].Get("conversation"), "Quick");
}

TEST_F(DialogueViewTest, ThreeResponsesContinueWithTheFirstUnseen) {
    ASSERT_TRUE(controller->StartConversation("Ask"));
    view->OnContinue();
    // The test picks no answer: one continue on the question leads to the first, which plays as a
    // line of its own. "Red it is" proves the choice, since Green and Blue both lead to "Not red".
    t.StepFrames(2);
    EXPECT_EQ(Current(), "Red");
    view->OnContinue();
    t.StepFrames(2);
    EXPECT_EQ(Current(), "Red it is");
    EXPECT_EQ(panel->shown, (std::vector<std::string>{"Which?", "Red", "Red it is"}));
}

TEST_F(DialogueViewTest, ContinueButtonFollowsTheLineText) {
    struct Case {
        std::string text;
        bool localised;
        bool shown;
    };
    // The button needs both real text and a correct localization. "Hello" appears twice with only
    // the flag changed, while the "default" and empty rows have the flag set, so each condition is
    // tested alone.
    const Case cases[] = {
        {"Hello", true, true}, {"default", true, false}, {"Hello", false, false}, {"", true, false}};
    ASSERT_TRUE(controller->StartConversation("Locked"));
    for (const Case& c : cases) {
        // A copy is changed and handed straight to the view, so the controller stays on "Listen"
        // and each row starts from the same subtitle.
        Subtitle line = controller->currentSubtitle();
        line.formattedText.text = c.text;
        line.formattedText.isCorrectLocalization = c.localised;
        view->ShowSubtitle(line);
        EXPECT_EQ(Shown(view->_continueButton), c.shown) << "'" << c.text << "' localised " << c.localised;
    }
}

TEST_F(DialogueViewTest, SkipButtonOnlyForSkippableConversations) {
    // "Locked" has no canSkip in the database, so an absent flag has to mean not skippable.
    ASSERT_TRUE(controller->StartConversation("Locked"));
    EXPECT_FALSE(Shown(view->_skipButton));
    controller->StopConversation();
    ASSERT_TRUE(controller->StartConversation("Plain"));
    EXPECT_TRUE(Shown(view->_skipButton));
    controller->StopConversation();
    EXPECT_FALSE(Shown(view->_skipButton));
    EXPECT_FALSE(Shown(view->_continueButton));
    // Called directly, past the hidden button, so the view itself must refuse a press while
    // closed. The wait gives a fade time to appear if one had started.
    view->OnSkip();
    t.StepSeconds(0.5);
    EXPECT_FALSE(FadeShown()) << "a skip while closed would leave the screen black";
    EXPECT_TRUE(ConversationSkips().empty());
    ASSERT_TRUE(controller->StartConversation("Locked"));
    EXPECT_FALSE(Shown(view->_skipButton)) << "the close left it hidden";
}

// A typing line: the first press completes the typing, the second moves on.
TEST_F(DialogueViewTest, ContinueCompletesTypingBeforeMovingOn) {
    game::DialogueTextPanel& text = *panel->textPanel;
    // Added to the live label before the conversation starts, so that its first line already
    // types.
    text.descText->gameObject()->AddComponent<platform::Typewriter>();
    ASSERT_TRUE(controller->StartConversation("Ask"));
    t.Step();
    ASSERT_TRUE(text.IsEffectPlaying());
    // The panel answers that it can't continue while the text types; the view must turn the press
    // below into a completed text instead of dropping it.
    EXPECT_FALSE(panel->IsCanContinue());
    view->OnContinue();
    t.Step();
    EXPECT_EQ(Current(), "Which?");
    EXPECT_FALSE(text.IsEffectPlaying());
    view->OnContinue();
    t.Step();
    EXPECT_EQ(Current(), "Red");
}

// The last line loads another location while the after-skip pause runs: the view goes with the
// old scene, and its HUD lock must go with it.
TEST_F(DialogueViewTest, SceneChangeDuringAfterSkipPauseReleasesTheHudLock) {
    platform::SceneManager::RegisterScene("Elsewhere", [] { GameObject::Create("Ground"); });
    ASSERT_TRUE(controller->StartConversation("Plain"));
    t.Step();
    view->OnSkip();
    // The close starts the pause at once, so the lock can be checked here without another step.
    t.RunUntil([&] { return !controller->isConversationActive(); }, 200);
    ASSERT_TRUE(SkipFlowLocked());
    // 0.3 s lies well inside the pause, which would free the lock by itself after about 0.9 s. A
    // release seen two frames after the load therefore comes from the view's removal.
    t.StepSeconds(0.3);
    platform::SceneManager::LoadScene("Elsewhere");
    t.StepFrames(2);
    EXPECT_FALSE(view) << "the view belonged to the old scene";
    EXPECT_FALSE(SkipFlowLocked());
    // Steps past the time at which the pause would have ended, in case something of the old view
    // still ran and took the lock again.
    t.StepSeconds(1.0);
    EXPECT_FALSE(SkipFlowLocked());
}

// ---- the line panel ----

class DialoguePanelTest : public DialogueViewTest {};

TEST_F(DialoguePanelTest, NarrationGoesToTheDarkTextPanelOnly) {
    struct Case {
        bool darkAlways;
        bool barsAfterNarration;
    };
    // The second round also covers reuse: the first left "Night falls" in the dark panel, and the
    // check for "" after the spoken line fails if that text survives.
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        panel->panelDarkAlways = c.darkAlways;
        ASSERT_TRUE(controller->StartConversation("Locked"));
        Subtitle line = controller->currentSubtitle();
        panel->Show(line);
        EXPECT_EQ(panel->textPanel->descText->text(), "Listen");
        EXPECT_EQ(panel->textPanelDark->descText->text(), "");

        // A line counts as narration when neither side has a name. The ids and the entry stay as
        // they were, so the names alone decide.
        line.speakerInfo.Name.clear();
        line.listenerInfo.Name.clear();
        line.formattedText.text = "Night falls";
        panel->Show(line);
        EXPECT_EQ(panel->textPanelDark->descText->text(), "Night falls");
        EXPECT_TRUE(panel->textPanel->IsHidden());
        EXPECT_TRUE(panel->panelPC->IsHidden());
        EXPECT_TRUE(panel->panelNPC->IsHidden());
        // The bars stay after narration with panelDarkAlways set and go without it; the dark text
        // shows in both cases.
        EXPECT_EQ(hud.darkPanel->topPanel->IsShown(), c.barsAfterNarration) << "dark always " << c.darkAlways;
        controller->StopConversation();
    }
}

// Opened again while the speaker panels still hide: the late close leaves it open.
TEST_F(DialoguePanelTest, ReopenedWhileClosingStaysOpen) {
    ASSERT_TRUE(controller->StartConversation("Plain"));
    t.Step();
    ASSERT_TRUE(panel->gameObject()->activeSelf());
    // No frame runs between the two calls, so the delayed end of the close is still to come when
    // the panel reopens. It must not switch the object off then.
    panel->Close();
    panel->Open();
    t.StepSeconds(1.0);
    EXPECT_TRUE(panel->opened);
    EXPECT_TRUE(panel->gameObject()->activeSelf());

    // A close left alone does switch the object off within the same 1 s, which shows that the
    // first wait was long enough to catch a late one.
    panel->Close();
    t.StepSeconds(1.0);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

}  // namespace
