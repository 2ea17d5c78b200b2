// The speaker panel: which participant each panel shows, the speaker's highlight, the emotion
// picture and its sound chances, bad emotion fields, the background across lines and the
// three-dot bark over the speaking character.

#include <string>
#include <vector>

#include "platform/content/Content.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/log/Log.h"
#include "platform/random/EngineRandom.h"
#include "platform/ui/Graphics.h"
#include "tests/world_ui/dialogue_panels/PanelsFixture.h"
#include "ui/elements/BasePanel.h"
#include "world_ui/dialogue/DialogueCharacterPanel.h"
#include "world_ui/dialogue/EmotionSounds.h"
#include "world/reactions/MainBarkUI.h"

namespace dialogue_panels_test {
namespace {

using game::DialogueCharacterPanel;
using platform::Handle;

// Two panels that differ in isPlayerPanel, usually fed the same subtitle, since what a panel shows
// depends on its side as well as on the line.
class CharacterPanelTest : public PanelsFixture {
protected:
    void SetUp() override {
        PanelsFixture::SetUp();
        // Collects the sound names in order instead of playing them, so the tests can compare
        // exactly which pictures made a sound.
        game::EmotionSounds::SetPlayer([this](const std::string& name) { sounds.push_back(name); });
        playerPanel = MakePanel("PlayerPanel", true);
        otherPanel = MakePanel("OtherPanel", false);
    }

    // Builds a panel with its picture on its own object and the background on a child with a
    // separate Image and BasePanel, so the background can hide without the portrait. emotionImage
    // is not assigned here although the tests read it: the panel has to pick it up from the Image
    // added first.
    Handle<DialogueCharacterPanel> MakePanel(const std::string& name, bool isPlayer) {
        Handle<platform::GameObject> object = platform::GameObject::Create(name);
        object->AddComponent<platform::Image>();
        Handle<platform::GameObject> background = platform::GameObject::Create(name + "/Background");
        background->transform()->SetParent(object->transform());
        Handle<platform::Image> backgroundImage = background->AddComponent<platform::Image>();
        Handle<game::BasePanel> backgroundPanel = background->AddComponent<game::BasePanel>();
        Handle<DialogueCharacterPanel> panel = object->AddComponent<DialogueCharacterPanel>();
        panel->isPlayerPanel = isPlayer;
        panel->backgroundImage = backgroundImage;
        panel->backgroundAnimation = backgroundPanel;
        // The active state changes the scale and the inactive one the colour, each to a value
        // unlike the default. The highlight test therefore recognises a speaker by 1.1 and a
        // listener by 0.5.
        panel->onActiveState.scale = {1.1f, 1.1f, 1.0f};
        panel->onInactiveState.color = platform::Color(0.5f, 0.5f, 0.5f, 1.0f);
        return panel;
    }

    std::string Shown(const Handle<DialogueCharacterPanel>& panel) const {
        return panel->emotionImage->spriteName();
    }
    bool BackgroundShown(const Handle<DialogueCharacterPanel>& panel) const {
        return panel->backgroundAnimation->IsShown();
    }
    std::string BackgroundSprite(const Handle<DialogueCharacterPanel>& panel) const {
        return panel->backgroundImage->spriteName();
    }

    std::vector<std::string> sounds;
    Handle<DialogueCharacterPanel> playerPanel, otherPanel;
};

TEST_F(CharacterPanelTest, EachPanelShowsTheParticipantTheActorChoiceGives) {
    struct Case {
        const char* name;
        int32_t actor, conversant;
        const char* npc;     // "isNPCDialogue", "" when unset
        const char* active;  // "npcActiveConversant", "" when unset
        const char* playerShows;
        const char* otherShows;
        bool playerSelected, otherSelected;
    };
    // Without the NPC flag, a line from Bob to Ann puts Ann in both panels and selects the other
    // one. With the flag "true" the participants are split: "1" puts Bob, the actor, in the player
    // panel and selects it, while "2" or "Listener" puts Ann there and Bob in the other, selected
    // panel. With the flag "false" the active field is ignored.
    const Case cases[] = {
        {"heroine speaks to Bob", 1, 2, "", "", "Vexa", "Bob", true, false},
        {"Bob speaks to the heroine", 2, 1, "", "", "Vexa", "Bob", false, true},
        {"Bob speaks to Ann", 2, 3, "", "", "Ann", "Ann", false, true},
        {"NPC line, actor active", 2, 3, "true", "1", "Bob", "Ann", true, false},
        {"NPC line, listener active", 2, 3, "true", "2", "Ann", "Bob", false, true},
        {"NPC line named by text", 2, 3, "true", "Listener", "Ann", "Bob", false, true},
        {"flag off keeps the default", 2, 3, "false", "1", "Ann", "Ann", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<std::string, std::string>> fields;
        // An empty entry in the table leaves the field out of the line altogether, which is a
        // different case from a field with the value "false".
        if (*c.npc) fields.emplace_back("isNPCDialogue", c.npc);
        if (*c.active) fields.emplace_back("npcActiveConversant", c.active);
        const Subtitle line = Line(c.actor, c.conversant, fields);
        EXPECT_TRUE(playerPanel->SetContent(&line));
        EXPECT_TRUE(otherPanel->SetContent(&line));
        EXPECT_EQ(playerPanel->characterName, c.playerShows);
        EXPECT_EQ(otherPanel->characterName, c.otherShows);
        // These lines carry no emotion field, so the first portrait is used: "Vexa" gives
        // "Vexa_happy".
        EXPECT_EQ(Shown(playerPanel), std::string(c.playerShows) + "_happy");
        EXPECT_EQ(playerPanel->isSelected, c.playerSelected);
        EXPECT_EQ(otherPanel->isSelected, c.otherSelected);
        // The speaker's name is kept apart from the name shown: when Bob speaks to Ann the player
        // panel shows Ann but remembers Bob.
        EXPECT_EQ(playerPanel->lastSpeakerName(), ActorName(c.actor));
    }
}

TEST_F(CharacterPanelTest, TheSpeakerIsHighlightedAndTheListenerDimmedOverTheStateTime) {
    const Subtitle line = Line(1, 2);
    playerPanel->SetContent(&line);
    otherPanel->SetContent(&line);
    // The change is still under way at 0.1 s, so the scale lies strictly between 1.0 and 1.1; a
    // panel that jumped to its end value would fail. By 0.3 s in total it has arrived.
    t.StepSeconds(0.1);
    const float midway = playerPanel->emotionImage->transform()->localScale().x;
    EXPECT_GT(midway, 1.0f);
    EXPECT_LT(midway, 1.1f);
    t.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(playerPanel->emotionImage->transform()->localScale().x, 1.1f);
    EXPECT_FLOAT_EQ(otherPanel->emotionImage->color.r, 0.5f);
    // The listener is dimmed but not resized, since its inactive state sets a colour alone.
    EXPECT_FLOAT_EQ(otherPanel->emotionImage->transform()->localScale().x, 1.0f);

    // The speaker changes: the previous highlight stops where it is and turns back.
    const Subtitle answer = Line(2, 1);
    playerPanel->SetContent(&answer);
    t.StepSeconds(0.3);
    // Having lost its turn, the player panel must undo the scale of 1.1 and take the dimmed colour
    // as well; resetting just one of them isn't enough.
    EXPECT_FLOAT_EQ(playerPanel->emotionImage->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(playerPanel->emotionImage->color.r, 0.5f);
}

// The other panel shows Bob, the line's actor, on every line; the draws are scripted.
TEST_F(CharacterPanelTest, EmotionSoundChanceFallsForTheSameSpeakerWithTheSamePicture) {
    // The second row holds a finer point: its first line is silent at 81, yet the following 21 is
    // silent too. The lower chance therefore depends on the picture shown before, not on whether a
    // sound was played.
    struct Case {
        const char* name;
        std::vector<const char*> emotions;  // "Emotion Actor" per line
        std::vector<int32_t> draws;
        std::vector<std::string> played;
    };
    // A sound plays when the draw is at most the chance, which is 80 for a new picture and 20 for
    // a repeat. In the last row, 0 passes for "Bob_happy", the change to "Bob_sad" brings back 80
    // so that a draw of 80 passes, and the repeat with 21 fails against 20.
    const Case cases[] = {
        {"80 then 20 and 20: draws at the chance play", {"0", "0", "0"}, {80, 20, 20}, {"Bob_happy", "Bob_happy", "Bob_happy"}},
        {"draws just above the chance stay silent", {"0", "0", "0"}, {81, 21, 21}, {}},
        {"20 on the repeats: a draw of 80 stays silent", {"0", "0", "0"}, {80, 80, 81}, {"Bob_happy"}},
        {"another picture is 80 again", {"0", "1", "1"}, {0, 80, 21}, {"Bob_happy", "Bob_sad"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The panel remembers its last speaker and picture, so each case needs a new one to begin
        // at the full chance.
        Handle<DialogueCharacterPanel> panel = MakePanel("Fresh", false);
        sounds.clear();
        for (size_t i = 0; i < c.emotions.size(); ++i) {
            // One draw is queued per line, just before the line that should use it.
            platform::EngineRandom::ForceInt(c.draws[i]);
            const Subtitle line = Line(2, 1, {{"Emotion Actor", c.emotions[i]}});
            panel->SetContent(&line);
        }
        // Nothing may be left in the queue: a line that skipped its draw would leave a number
        // behind and shift the rest to the wrong lines.
        EXPECT_EQ(platform::EngineRandom::PendingForced(), 0);
        EXPECT_EQ(sounds, c.played);
    }
}

TEST_F(CharacterPanelTest, ThePanelShowingTheConversantDrawsNoSound) {
    // The player panel shows Vexa, the conversant, so it reads "Emotion Conversant" and picks her
    // second portrait. Bob speaks, and his sound belongs to the other panel.
    const Subtitle line = Line(2, 1, {{"Emotion Actor", "0"}, {"Emotion Conversant", "1"}});
    playerPanel->SetContent(&line);
    EXPECT_EQ(Shown(playerPanel), "Vexa_sad");
    EXPECT_TRUE(sounds.empty());
    // The listener's picture isn't noted as a previous emotion either, so it can't lower the
    // chance of a sound on a later line.
    EXPECT_EQ(playerPanel->previousEmotionName(), "");
}

TEST_F(CharacterPanelTest, AnEmotionFieldThatIsNoPortraitIndexChangesNothingNotEvenTheBackground) {
    platform::Content::RegisterAsset<platform::Sprite>("bg/garden", platform::Sprite::Named("bg/garden"));
    // The actor has two portraits, so 0 and 1 are the valid indexes. The values tried are one past
    // the end, below zero, not whole, not a number, and too large for a 32-bit integer.
    for (const char* bad : {"2", "-1", "1.5", "sad", "99999999999"}) {
        SCOPED_TRACE(bad);
        Handle<DialogueCharacterPanel> panel = MakePanel("Fresh", false);
        // Starts from the second portrait with a background, so a fall back to the default
        // "Bob_happy" or a lost background would be noticed.
        const Subtitle first = Line(2, 1, {{"Emotion Actor", "1"}, {"Background", "bg/garden"}});
        panel->SetContent(&first);
        t.StepFrames(3);
        ASSERT_TRUE(BackgroundShown(panel));
        // The first line draws without a scripted number and may or may not have made a sound, so
        // the list is emptied before the line under test.
        sounds.clear();

        // This line names no background, which would normally hide the current one. The bad
        // emotion has to stop the update before it gets that far.
        const Subtitle line = Line(2, 1, {{"Emotion Actor", bad}});
        // The call still reports true, so the return value doesn't tell a caller that the emotion
        // was rejected.
        EXPECT_TRUE(panel->SetContent(&line));
        t.StepFrames(3);
        EXPECT_EQ(Shown(panel), "Bob_sad");
        EXPECT_TRUE(BackgroundShown(panel));
        EXPECT_EQ(panel->lastBackgroundAsset(), "bg/garden");
        EXPECT_TRUE(sounds.empty());
    }
}

TEST_F(CharacterPanelTest, MissingActorOrPortraitsLeaveThePictureAsItWas) {
    // The second portrait is chosen so that a picture left as it was differs from the default
    // first one.
    const Subtitle first = Line(2, 1, {{"Emotion Actor", "1"}});
    otherPanel->SetContent(&first);
    ASSERT_EQ(Shown(otherPanel), "Bob_sad");

    Subtitle unknown = Line(2, 1);
    // The id is swapped after the line has been built from valid ones, so the actor is the one
    // thing that can't be found.
    unknown.dialogueEntry.ActorID = 42;
    otherPanel->SetContent(&unknown);
    EXPECT_EQ(Shown(otherPanel), "Bob_sad");
    EXPECT_EQ(otherPanel->characterName, "Bob");

    // Ann stays a known actor but has no portraits left, a different failure from the unknown id
    // above.
    game::ActorPortraits::Set(3, {});
    const Subtitle noPortraits = Line(3, 1);
    otherPanel->SetContent(&noPortraits);
    EXPECT_EQ(Shown(otherPanel), "Bob_sad");
}

TEST_F(CharacterPanelTest, TheSameBackgroundAfterALineWithoutOneShowsAgain) {
    platform::Content::RegisterAsset<platform::Sprite>("bg/garden", platform::Sprite::Named("bg/garden"));
    const Subtitle withA = Line(2, 1, {{"Background", "bg/garden"}});
    const Subtitle without = Line(2, 1);

    otherPanel->SetContent(&withA);
    t.StepFrames(3);
    EXPECT_TRUE(BackgroundShown(otherPanel));
    EXPECT_EQ(BackgroundSprite(otherPanel), "bg/garden");

    // A line without a background must also make the panel forget the last asset. Otherwise the
    // third line, naming the same path, could pass for no change and leave the background hidden.
    otherPanel->SetContent(&without);
    t.StepFrames(3);
    EXPECT_FALSE(BackgroundShown(otherPanel));

    otherPanel->SetContent(&withA);
    t.StepFrames(3);
    EXPECT_TRUE(BackgroundShown(otherPanel));
    EXPECT_EQ(BackgroundSprite(otherPanel), "bg/garden");
}

TEST_F(CharacterPanelTest, ABackgroundLoadCancelledByTheNextLineNeverShows) {
    platform::Content::RegisterAsset<platform::Sprite>("bg/garden", platform::Sprite::Named("bg/garden"));
    platform::Content::RegisterAsset<platform::Sprite>("bg/hall", platform::Sprite::Named("bg/hall"));
    const Subtitle garden = Line(2, 1, {{"Background", "bg/garden"}});
    const Subtitle hall = Line(2, 1, {{"Background", "bg/hall"}});
    const Subtitle without = Line(2, 1);

    otherPanel->SetContent(&garden);
    // No frame runs between the two calls, so the garden is still loading when the line without a
    // background arrives and has to cancel it.
    otherPanel->SetContent(&without);
    // Three frames are enough for a load to show in the test before this one, so a hidden
    // background here means cancelled, not late.
    t.StepFrames(3);
    EXPECT_FALSE(BackgroundShown(otherPanel));
    EXPECT_EQ(BackgroundSprite(otherPanel), "");

    // Two loads in flight: only the newer one lands.
    otherPanel->SetContent(&garden);
    otherPanel->SetContent(&hall);
    t.StepFrames(3);
    EXPECT_TRUE(BackgroundShown(otherPanel));
    EXPECT_EQ(BackgroundSprite(otherPanel), "bg/hall");
}

TEST_F(CharacterPanelTest, ABackgroundThatFailsToLoadStaysHiddenWithTheLoadersMessage) {
    // No sprite is registered under this path, so the load fails.
    const Subtitle line = Line(2, 1, {{"Background", "bg/nowhere"}});
    otherPanel->SetContent(&line);
    t.StepFrames(3);
    EXPECT_FALSE(BackgroundShown(otherPanel));
    // Either log type will do, but the message must name the path so that the failing asset can be
    // found.
    EXPECT_TRUE(t.log().Contains(platform::LogType::Exception, "bg/nowhere") ||
                t.log().Contains(platform::LogType::Error, "bg/nowhere"));
}

class BarkPanelTest : public CharacterPanelTest {
protected:
    // A bark view under the character's object, switched off as barks are between showings.
    Handle<game::MainBarkUI> BarkUnder(game::CharacterEntity* character) {
        Handle<platform::GameObject> barkObject = platform::GameObject::Create("Bark");
        // Hanging the bark under the character's view is what ties it to a speaker: the panel is
        // never handed the bark itself.
        barkObject->transform()->SetParent(character->view()->view->transform());
        Handle<platform::TextLabel> label = barkObject->AddComponent<platform::TextLabel>();
        Handle<game::MainBarkUI> bark = barkObject->AddComponent<game::MainBarkUI>();
        bark->barkText = label;
        // The panel must find the bark even though its object is inactive, as the tests using this
        // helper expect.
        barkObject->SetActive(false);
        return bark;
    }
};

TEST_F(BarkPanelTest, TheSpeakerGetsThreeDotsForAlmostEverAndLosesThemWhenTheOtherSpeaks) {
    Handle<game::MainBarkUI> vexaBark = BarkUnder(Character("Vexa"));
    Handle<game::MainBarkUI> bobBark = BarkUnder(Character("Bob"));

    const Subtitle vexaSpeaks = Line(1, 2);
    playerPanel->SetContent(&vexaSpeaks);
    otherPanel->SetContent(&vexaSpeaks);
    EXPECT_EQ(playerPanel->lastBark, vexaBark);
    EXPECT_FLOAT_EQ(vexaBark->shownDuration(), DialogueCharacterPanel::ThreeDotsDuration);
    EXPECT_EQ(vexaBark->barkText->text(), "...");
    // Bob is shown in the other panel but only listens on this line, so his bark is left alone.
    EXPECT_FALSE(otherPanel->lastBark);
    // 1.5 s leaves time for the opening to finish; barkOpened is checked after it.
    t.StepSeconds(1.5);
    EXPECT_TRUE(vexaBark->barkOpened());

    const Subtitle bobSpeaks = Line(2, 1);
    // Called with the coming line before SetContent, so the old speaker's dots start to go before
    // the new speaker's appear. The bark is merely hiding at this point and counts as closed after
    // the wait below.
    playerPanel->HidePreviousBark(bobSpeaks);
    EXPECT_TRUE(vexaBark->isHiding());
    playerPanel->SetContent(&bobSpeaks);
    otherPanel->SetContent(&bobSpeaks);
    // The player panel now shows a listener, so it must not hold on to the bark it has just
    // hidden.
    EXPECT_FALSE(playerPanel->lastBark);
    EXPECT_EQ(otherPanel->lastBark, bobBark);
    t.StepSeconds(1.5);
    EXPECT_FALSE(vexaBark->barkOpened());
    EXPECT_TRUE(bobBark->barkOpened());

    // Hiding the panel takes its bark down.
    otherPanel->Hide(nullptr);
    EXPECT_FALSE(otherPanel->lastBark);
    // Hide drops the panel's reference at once, whereas the bark itself needs time to close.
    t.StepSeconds(1.5);
    EXPECT_FALSE(bobBark->barkOpened());
}

TEST_F(BarkPanelTest, ASpeakerWithoutCharacterOrBarkViewGetsNoBark) {
    Character("Bob");  // no bark view under it
    const Subtitle bobSpeaks = Line(2, 1);
    // Bob has a character and a view, so the search gets as far as the bark and finds none. Ann's
    // line below stops a step earlier.
    otherPanel->SetContent(&bobSpeaks);
    EXPECT_FALSE(otherPanel->lastBark);
    const Subtitle annSpeaks = Line(3, 1);  // no character at all
    otherPanel->SetContent(&annSpeaks);
    EXPECT_FALSE(otherPanel->lastBark);
    EXPECT_FALSE(t.log().Contains(platform::LogType::Error, ""));
}

TEST_F(BarkPanelTest, CloseTakesTheBarkDownAndSwitchesThePanelOff) {
    Handle<game::MainBarkUI> bobBark = BarkUnder(Character("Bob"));
    const Subtitle bobSpeaks = Line(2, 1);
    otherPanel->SetContent(&bobSpeaks);
    t.StepSeconds(1.5);
    otherPanel->Close();
    // The panel's object is off at once while the bark is still closing. The bark sits under the
    // character and not under the panel, so it can finish on its own.
    EXPECT_FALSE(otherPanel->gameObject()->activeSelf());
    t.StepSeconds(1.5);
    EXPECT_FALSE(bobBark->barkOpened());
}

TEST_F(BarkPanelTest, TheThreeDotsOnTheViewItselfGoWhenTheConversationEnds) {
    Handle<platform::GameObject> host = platform::GameObject::Create("Dialogue");
    Handle<platform::dialogue::ConversationController> controller =
        host->AddComponent<platform::dialogue::ConversationController>();
    game::CharacterEntity* bob = Character("Bob");
    Handle<platform::GameObject> view = bob->view()->view->gameObject();
    // Label and bark go on the view's own object, not on a child as in BarkUnder, and that object
    // stays active throughout.
    Handle<platform::TextLabel> label = view->AddComponent<platform::TextLabel>();
    Handle<game::MainBarkUI> bark = view->AddComponent<game::MainBarkUI>();
    bark->barkText = label;

    // A real conversation is started so that there is an end to react to; the panel is still given
    // its line by hand.
    ASSERT_TRUE(controller->StartConversation("cs/Talk"));
    const Subtitle bobSpeaks = Line(2, 1);
    otherPanel->SetContent(&bobSpeaks);
    ASSERT_EQ(otherPanel->lastBark, bark);
    t.StepSeconds(1.5);
    ASSERT_TRUE(bark->barkOpened());
    controller->StopConversation();
    // No time is stepped after the stop, so here the bark has to be closed at once, without the
    // wait that the other tests allow for hiding.
    EXPECT_FALSE(bark->barkOpened());
}

}  // namespace
}  // namespace dialogue_panels_test
