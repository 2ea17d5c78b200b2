// The text panel: the line's text with "default" and "gui/Empty" cleared, typing with its
// sounds, the effect's state with and without a typewriter, titles and ribbons by side, the
// missing text field's warning, and the "dialogue" skip event of a line left before its time.

#include <string>
#include <vector>

#include "platform/dialogue/ConversationController.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "tests/services/analytics/AnalyticsRecorder.h"
#include "tests/world_ui/dialogue_panels/PanelsFixture.h"
#include "world/sequencer/SequencerAudioCommands.h"
#include "world_ui/dialogue/DialogueTextAnalytic.h"
#include "world_ui/dialogue/DialogueTextPanel.h"
#include "testkit/audio/AudioRecorder.h"

namespace dialogue_panels_test {
namespace {

using game::DialogueTextPanel;
using platform::Handle;

// Panels are assembled by hand, so a test chooses which parts exist and reaches them through the
// panel's public fields. Sounds are read back from the recorder below.
class TextPanelTest : public PanelsFixture {
protected:
    // withEffect counts only together with withText, because both effect components sit on the
    // text's own object: MakePanel(true, false) yields a panel with neither label nor typewriter.
    Handle<DialogueTextPanel> MakePanel(bool withEffect, bool withText = true) {
        Handle<platform::GameObject> object = platform::GameObject::Create("TextPanel");
        Handle<DialogueTextPanel> panel = object->AddComponent<DialogueTextPanel>();
        if (withText) {
            Handle<platform::GameObject> desc = Child(object, "Desc");
            panel->descText = desc->AddComponent<platform::TextLabel>();
            if (withEffect) {
                desc->AddComponent<platform::Typewriter>();
                desc->AddComponent<game::CustomTypewriterEffect>();
            }
        }
        panel->titleLeftText = Child(object, "Left")->AddComponent<platform::TextLabel>();
        panel->titleRightText = Child(object, "Right")->AddComponent<platform::TextLabel>();
        panel->ribbonLeft = Child(object, "RibbonLeft")->AddComponent<platform::CanvasGroup>();
        panel->ribbonRight = Child(object, "RibbonRight")->AddComponent<platform::CanvasGroup>();
        panel->ribbonLeft->alpha = 0.0f;
        panel->ribbonRight->alpha = 0.0f;
        // The waits in the ribbon test are chosen against these four times. A switch shows in 0.2
        // s and hides in 0.1 s, so 0.25 s outlasts either; a hide waits 0.5 s and then fades for
        // 0.3 s, ending at 0.8 s.
        panel->timeToShowSwitch = 0.2f;
        panel->timeToHideSwitch = 0.1f;
        panel->timeToHide = 0.3f;
        panel->timeDelayHide = 0.5f;
        return panel;
    }
    static Handle<platform::GameObject> Child(const Handle<platform::GameObject>& parent, const std::string& name) {
        Handle<platform::GameObject> child = platform::GameObject::Create(name);
        child->transform()->SetParent(parent->transform());
        return child;
    }
    // Counts either typing clip, since no test fixes which of the two a character gets. The total
    // runs from the recorder's last Clear().
    int TypingSounds() const {
        int count = 0;
        for (const std::string& name : audio.Played())
            if (name == "typing_1" || name == "typing_2") ++count;
        return count;
    }

    testkit::AudioRecorder audio;
};

TEST_F(TextPanelTest, TheLineTextIsShownWithItsMarkupAndPlaceholdersCleared) {
    struct Case {
        const char* text;
        const char* shown;
    };
    // The last row differs from the placeholder by one trailing space and stays visible: the match
    // is on the whole exact string, with no trimming.
    const Case cases[] = {
        {"Hello", "Hello"},
        {"<b>Look</b> there", "<b>Look</b> there"},
        {"default", ""},
        {"gui/Empty", ""},
        {"gui/Empty ", "gui/Empty "},
    };
    // One panel serves all rows, so "default" also has to wipe the markup text that the row before
    // it left.
    Handle<DialogueTextPanel> panel = MakePanel(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Subtitle line = Line(1, 2, {}, c.text);
        EXPECT_TRUE(panel->SetContent(&line));
        EXPECT_TRUE(panel->descText->gameObject()->activeSelf());
        EXPECT_EQ(panel->descText->text(), c.shown);
    }
    EXPECT_FALSE(panel->SetContent(nullptr));
}

TEST_F(TextPanelTest, TheSameTextAgainStillSendsOneChangeNotification) {
    Handle<DialogueTextPanel> panel = MakePanel(true);
    const Subtitle line = Line(1, 2, {}, "Hello");
    panel->SetContent(&line);
    int changes = 0;
    auto count = [&changes](platform::TextLabel&) { ++changes; };
    // Subscribed after the first SetContent, so the count covers the repeat alone. Exactly 1 rules
    // out both ignoring an equal text and raising a second change by clearing the label first.
    panel->descText->textChanged() += count;
    panel->SetContent(&line);
    EXPECT_EQ(changes, 1);
}

TEST_F(TextPanelTest, TypingPlaysASoundPerTypedCharacterAndReleasingCompletesTheText) {
    Handle<DialogueTextPanel> panel = MakePanel(true);
    audio.Clear();
    const Subtitle line = Line(1, 2, {}, "Hello world, how are you?");
    panel->SetContent(&line);
    EXPECT_TRUE(panel->IsEffectPlaying());
    EXPECT_EQ(panel->descText->maxVisibleCharacters, 0);
    t.StepSeconds(0.2);  // 30 characters a second
    // 0.2 s at 30 a second is 6 characters; the bounds below leave one either way for frame
    // rounding.
    const int typed = TypingSounds();
    EXPECT_GE(typed, 5);
    EXPECT_LE(typed, 7);
    panel->ReleaseEffect();
    EXPECT_FALSE(panel->IsEffectPlaying());
    EXPECT_EQ(panel->descText->maxVisibleCharacters, -1);

    // The next line types from its first character again.
    audio.Clear();
    const Subtitle again = Line(1, 2, {}, "Hi");
    panel->SetContent(&again);
    EXPECT_EQ(panel->descText->maxVisibleCharacters, 0);
    // Two characters need about 0.07 s, so typing ends by itself here, without ReleaseEffect. The
    // sound count can then be exact, one for each character.
    t.StepSeconds(1.0);
    EXPECT_FALSE(panel->IsEffectPlaying());
    EXPECT_EQ(TypingSounds(), 2);
}

TEST_F(TextPanelTest, APanelWithoutTypewriterNeverReportsItsEffectPlaying) {
    Handle<DialogueTextPanel> panel = MakePanel(false);
    const Subtitle line = Line(1, 2, {}, "A line to read");
    panel->SetContent(&line);
    EXPECT_EQ(panel->descText->text(), "A line to read");
    EXPECT_FALSE(panel->IsEffectPlaying());
    EXPECT_NO_THROW(panel->ReleaseEffect());
    EXPECT_EQ(panel->descText->text(), "A line to read");
}

TEST_F(TextPanelTest, TitlesNameTheSpeakersOnTheirSides) {
    struct Case {
        const char* name;
        int32_t actor, conversant;
        const char* active;  // "" for a line that is not between NPCs
        const char* left;
        const char* right;
    };
    // Vexa is on the left whether she speaks or listens. With npcActiveConversant set, "1" picks
    // the left and "2" the right, and both rows show the actor's name, Bob, not Ann's. Without it,
    // two NPCs share the right side and the later write, Ann's, stands. Actor 9 isn't in the
    // database and gets no title.
    const Case cases[] = {
        {"heroine speaks", 1, 2, "", "Vexa the Brave", "Bob the Builder"},
        {"Bob answers", 2, 1, "", "Vexa the Brave", "Bob the Builder"},
        {"two NPCs: the conversant writes over the actor", 2, 3, "", "", "Ann"},
        {"NPC line, actor active: left only", 2, 3, "1", "Bob the Builder", ""},
        {"NPC line, listener active: right only", 2, 3, "2", "", "Bob the Builder"},
        {"unknown actor: the conversant alone", 9, 1, "", "Vexa the Brave", ""},
    };
    Handle<DialogueTextPanel> panel = MakePanel(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied before each row, so an expected "" speaks for this line and not for what an
        // earlier row left.
        panel->titleLeftText->set_text("");
        panel->titleRightText->set_text("");
        std::vector<std::pair<std::string, std::string>> fields;
        if (*c.active) fields = {{"isNPCDialogue", "true"}, {"npcActiveConversant", c.active}};
        const Subtitle line = Line(c.actor, c.conversant, fields);
        panel->SetTitle(line);
        EXPECT_EQ(panel->titleLeftText->text(), c.left);
        EXPECT_EQ(panel->titleRightText->text(), c.right);
    }
}

TEST_F(TextPanelTest, TheRibbonMovesToTheSpeakersSideAndFadesAfterTheHideDelay) {
    struct Case {
        const char* name;
        int32_t actor, conversant;
        const char* active;
        float left, right;
    };
    const Case cases[] = {
        {"heroine", 1, 2, "", 1.0f, 0.0f},
        {"Bob", 2, 1, "", 0.0f, 1.0f},
        {"NPC line, actor active", 2, 3, "1", 1.0f, 0.0f},
        {"NPC line, listener active", 2, 3, "2", 0.0f, 1.0f},
    };
    Handle<DialogueTextPanel> panel = MakePanel(true);
    // The alphas are not reset between rows. The sides alternate left, right, left, right, so each
    // row after the first must also fade out the ribbon that the one before it raised.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<std::string, std::string>> fields;
        if (*c.active) fields = {{"isNPCDialogue", "true"}, {"npcActiveConversant", c.active}};
        const Subtitle line = Line(c.actor, c.conversant, fields);
        panel->SetContent(&line);
        t.StepSeconds(0.25);
        EXPECT_FLOAT_EQ(panel->ribbonLeft->alpha, c.left);
        EXPECT_FLOAT_EQ(panel->ribbonRight->alpha, c.right);
    }
    // The last row left the right ribbon up. At 0.4 s the delay still holds it at full; at 0.9 s
    // both the delay and the fade are over.
    panel->Hide(nullptr);
    t.StepSeconds(0.4);
    EXPECT_FLOAT_EQ(panel->ribbonRight->alpha, 1.0f);
    t.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(panel->ribbonRight->alpha, 0.0f);
}

TEST_F(TextPanelTest, APanelWithoutTextFieldWarnsOnShowAndStillTitlesTheLine) {
    Handle<DialogueTextPanel> panel = MakePanel(true, false);
    const Subtitle line = Line(1, 2);
    EXPECT_TRUE(panel->SetContent(&line));
    EXPECT_TRUE(t.log().Contains(platform::LogType::Warning, DialogueTextPanel::MissingTextWarning));
    EXPECT_EQ(panel->titleLeftText->text(), "Vexa the Brave");
    EXPECT_FALSE(panel->IsEffectPlaying());
}

// Keeps a conversation running beside the panel, because the skip event is expected to carry its
// title. The panel's lines are still built by hand, so the event's entry is the id given to
// Line(), such as 11, and not one from that conversation.
class TextAnalyticTest : public TextPanelTest {
protected:
    void SetUp() override {
        TextPanelTest::SetUp();
        Handle<platform::GameObject> host = platform::GameObject::Create("Dialogue");
        controller = host->AddComponent<platform::dialogue::ConversationController>();
        ASSERT_TRUE(controller->StartConversation("cs/Talk"));
    }
    std::vector<analytics_test::AnalyticsRecorder::Sent> Skips() const { return recorder.Named("skip_action"); }

    analytics_test::AnalyticsRecorder recorder;
    Handle<platform::dialogue::ConversationController> controller;
};

TEST_F(TextAnalyticTest, ALineLeftBeforeItsTimeSendsOneDialogueSkip) {
    struct Case {
        const char* name;
        bool effect;
        const char* text;
        double secondsShown;
        bool skipped;
    };
    // "Hello" types in about 0.17 s at 30 characters a second; the line's time ends 1 s later.
    const Case cases[] = {
        {"typed line left early", true, "Hello", 0.8, true},
        {"typed line read", true, "Hello", 1.3, false},
        {"without typewriter: the second alone, left early", false, "Hello", 0.9, true},
        {"without typewriter: read", false, "Hello", 1.1, false},
        {"nothing to type: the second alone", true, "gui/Empty", 1.1, false},
    };
    // The typed "Hello" is due at about 1.17 s, so 0.8 s is early and 1.3 s is enough. The last
    // row tells whether a cleared placeholder is timed by its raw text: the nine characters of
    // "gui/Empty" would add 0.3 s and make 1.1 s early, yet no event is expected.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Handle<DialogueTextPanel> panel = MakePanel(c.effect);
        // The recorder keeps the events of earlier rows, and the OnHide that ends a row may add
        // one, so each row measures its own difference.
        const size_t before = Skips().size();
        const Subtitle line = Line(1, 2, {}, c.text, 11);
        panel->SetContent(&line);
        t.StepSeconds(c.secondsShown);
        const Subtitle next = Line(2, 1, {}, "Next", 12);
        // Here the next line, not a hide, closes the timing of the one before; the event must
        // carry 11, not the new line's 12.
        panel->SetContent(&next);
        const std::vector<analytics_test::AnalyticsRecorder::Sent> skips = Skips();
        ASSERT_EQ(skips.size() - before, c.skipped ? 1u : 0u);
        if (c.skipped) {
            EXPECT_EQ(skips.back().Get("skip_type"), "dialogue");
            EXPECT_EQ(skips.back().Get("conversation"), "cs/Talk");
            EXPECT_EQ(skips.back().Get("entry"), "11");
            EXPECT_EQ(skips.back().Get("bark"), "False");
        }
        panel->analytic().OnHide();  // the next line's timer ends here, reported apart
    }
}

TEST_F(TextAnalyticTest, HidingBeforeTheTimeSendsOnceAndAReadLineSendsNothing) {
    Handle<DialogueTextPanel> panel = MakePanel(true);
    const Subtitle line = Line(1, 2, {}, "Hello", 21);
    panel->SetContent(&line);
    t.StepSeconds(0.5);
    panel->Hide(nullptr);
    ASSERT_EQ(Skips().size(), 1u);
    EXPECT_EQ(Skips().back().Get("entry"), "21");
    // The hide has already used up the line's timer, so ending it again must not send a duplicate.
    panel->analytic().OnHide();
    EXPECT_EQ(Skips().size(), 1u);

    // Showing the same line again starts a new timing; after 2 s it counts as read and the total
    // stays at 1.
    panel->SetContent(&line);
    t.StepSeconds(2.0);
    panel->Hide(nullptr);
    EXPECT_EQ(Skips().size(), 1u);
}

}  // namespace
}  // namespace dialogue_panels_test
