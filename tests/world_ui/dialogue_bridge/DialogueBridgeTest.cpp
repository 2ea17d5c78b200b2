/*
 * Plays conversations and quest changes and checks what the bridge does with them outside the
 * dialogue system. A full conversation takes two holds, an important action and a HUD lock; the
 * first goes with the end and the second a quarter of a second later, and both must also go when
 * the conversation is cut short. A quest change travels from the quest log to the quest entity, a
 * trigger entity, two Lua variables and analytics. The table tests restart the runtime and call
 * SetUp for each case, because these effects stay in shared state.
 */
#include "tests/world_ui/dialogue_bridge/DialogueBridgeFixture.h"

#include <functional>

#include "core/generated/MetaDataMatcher.h"
#include "core/generated/PlayerDataMatcher.h"
#include "tests/services/analytics/AnalyticsRecorder.h"
#include "ui/elements/BasePanel.h"

namespace dialogue_bridge_test {

using DState = platform::dialogue::QuestState;
using game::QuestStateChanged;

class DialogueBridge : public DialogueBridgeFixture {};

TEST_F(DialogueBridge, AConversationIsACutSceneWhoseHudReturnsAQuarterSecondAfterItsEnd) {
    ASSERT_TRUE(controller->StartConversation("cs/Talk"));
    EXPECT_TRUE(HoldsCutScene());
    EXPECT_TRUE(hud->IsLockedBy("cutscene", true, true, true, true));
    EXPECT_EQ(windows->hidden, 1);
    EXPECT_EQ(character->reactionState()->value, game::ReactionState::Terminated);
    EXPECT_TRUE(wrapper->isCutSceneHeld());

    // "Hello." is on screen after the start, so this call moves on to "Hi." and the next one ends
    // the conversation.
    Continue();
    EXPECT_TRUE(controller->isConversationActive()) << "the second line shows";
    EXPECT_TRUE(HoldsCutScene());
    Continue();
    ASSERT_FALSE(controller->isConversationActive());
    EXPECT_FALSE(HoldsCutScene()) << "the important action goes with the end";
    EXPECT_TRUE(HudLocked()) << "the HUD waits";
    // The two steps bracket the delay: 0.2 s after the end is still short of 0.25 s, and 0.3 s is
    // past it.
    runtime.StepSeconds(0.2);
    EXPECT_TRUE(HudLocked());
    runtime.StepSeconds(0.1);
    EXPECT_FALSE(HudLocked());
}

TEST_F(DialogueBridge, AMiniSceneHidesOnlyTheDarkPanelsBarsYetItsEndStillReleases) {
    hud->Hide("cutscene");  // as a cut-scene before it left it
    ASSERT_TRUE(controller->StartConversation("cs/Mini"));
    // Unlike a full conversation, the mini scene adds no important action and leaves the windows
    // alone, hence the count of 0 below.
    EXPECT_FALSE(HoldsCutScene());
    EXPECT_EQ(windows->hidden, 0);
    EXPECT_FALSE(darkPanel->topPanel->IsShown());
    EXPECT_FALSE(darkPanel->bottomPanel->IsShown());
    EXPECT_EQ(character->reactionState()->value, game::ReactionState::Terminated) << "reactions stop for both";
    // Planted by hand because the mini scene takes no such hold itself. Without it, the check
    // after the end would pass even if the end released nothing.
    R().metaData()->AddImportantAction("cs");
    Continue();
    ASSERT_FALSE(controller->isConversationActive());
    EXPECT_FALSE(HoldsCutScene());
    runtime.StepSeconds(0.3);
    EXPECT_FALSE(HudLocked());
}

// A conversation that never reaches its end (stopped, or its bridge gone with the scene) leaves
// no lock behind.
TEST_F(DialogueBridge, AConversationStoppedHalfWayReleasesEveryLockItTook) {
    struct Case {
        const char* name;
        std::function<void()> stop;
    };
    // The lambdas capture the fixture and read controller, wrapper and dialogueObject when called,
    // so each one acts on the objects that SetUp made for its own case.
    const Case cases[] = {
        {"stopped", [this] { controller->StopConversation(); }},
        {"bridge destroyed", [this] { platform::Object::Destroy(platform::Handle<platform::Object>(wrapper.Get())); }},
        {"bridge disabled", [this] { wrapper->set_enabled(false); }},
        {"dialogue object destroyed",
         [this] { platform::Object::Destroy(platform::Handle<platform::Object>(dialogueObject.Get())); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runtime.Restart();
        SetUp();
        ASSERT_TRUE(controller->StartConversation("cs/Talk"));
        // Confirms that the hold was taken; otherwise the checks for its release would prove
        // nothing.
        ASSERT_TRUE(HoldsCutScene());
        c.stop();
        // Waits past the quarter-second delay, so a release that is delayed as at a normal end is
        // accepted too.
        runtime.StepSeconds(0.3);
        EXPECT_FALSE(HoldsCutScene());
        // Each of the four flags is asked for alone, so a lock left on a single part of the HUD
        // fails on its own line.
        EXPECT_FALSE(hud->IsLockedBy("cutscene", true, false, false, false));
        EXPECT_FALSE(hud->IsLockedBy("cutscene", false, true, false, false));
        EXPECT_FALSE(hud->IsLockedBy("cutscene", false, false, true, false));
        EXPECT_FALSE(hud->IsLockedBy("cutscene", false, false, false, true));
    }
}

TEST_F(DialogueBridge, ANewCutSceneBeforeTheHudReturnsKeepsItHidden) {
    ASSERT_TRUE(controller->StartConversation("cs/Side"));
    Continue();
    ASSERT_FALSE(controller->isConversationActive());
    // Starts while the HUD return from the end of "cs/Side" is still due: one frame has run since
    // then, not a quarter of a second.
    ASSERT_TRUE(controller->StartConversation("cs/Talk"));
    // Half a second is well past the first conversation's delay, so a return that was still
    // pending would have unlocked the HUD in the middle of "cs/Talk".
    runtime.StepSeconds(0.5);
    EXPECT_TRUE(HudLocked());
    EXPECT_TRUE(HoldsCutScene());
}

TEST_F(DialogueBridge, TheEndSetsCsUnlessSecondaryAndSavesAndUnlocksAsTheConversationAsks) {
    struct Case {
        const char* title;
        const char* cs;  // "cs" afterwards
        bool saves;
        bool unlocks;
    };
    const Case cases[] = {
        {"cs/Talk", "cs/Talk", true, true},
        {"cs/Side", "before", false, false},
        {"cs/Unknown", "before", false, true},  // nothing to read: only the lock goes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        runtime.Restart();
        SetUp();
        // A marker value, so that a variable left untouched can be told from one that was set to
        // the title.
        Dialogue().lua().SetVariable("cs", "before");
        // The lock is taken up front, since an unlock can be observed only on something locked.
        R().playerData()->LockSave(nullptr);
        // Called directly with a title, without playing anything, which also allows a title that
        // the database doesn't hold.
        game::DialogueSystemWrapper::ConversationEnded(c.title);
        EXPECT_EQ(Dialogue().lua().GetVariable("cs").asString(), c.cs);
        // A save request shows up as an entity in the SaveData group, so a count above zero means
        // that the end asked for a save.
        EXPECT_EQ(R().playerData()->GetGroup(game::PlayerDataMatcher::SaveData())->count() > 0, c.saves);
        EXPECT_EQ(R().playerData()->hasSaveDataLock(), !c.unlocks);
    }
}

TEST_F(DialogueBridge, QuestChangesMarkTheQuestRaiseATriggerAndMoveTheLocationVariables) {
    struct Case {
        const char* quest;
        DState state;
        QuestStateChanged change;
        const char* location;  // "Location" afterwards, from "Garden"
        int32_t rewardIndex;   // "LocationRewardIndex" afterwards, from 3
        const char* analytics;
    };
    // Starting from "Garden" and 3: activating "q/away", a Beach plot quest, gives "Beach" and -1.
    // "q/awaySide" is of the Beach too but no plot quest, so Location stays while the index still
    // drops to -1. "q/home" belongs to the current location and changes neither. Failure is marked
    // eAdded like Active and also resets the index, but sends no analytics; Grantable and Success
    // leave both variables alone.
    const Case cases[] = {
        {"q/home", DState::Active, QuestStateChanged::eAdded, "Garden", 3, "recieved q/home"},
        {"q/away", DState::Active, QuestStateChanged::eAdded, "Beach", -1, "recieved q/away"},
        {"q/awaySide", DState::Active, QuestStateChanged::eAdded, "Garden", -1, "recieved q/awaySide"},
        {"q/awaySide", DState::Failure, QuestStateChanged::eAdded, "Garden", -1, ""},
        {"q/away", DState::Grantable, QuestStateChanged::eGrantable, "Garden", 3, ""},
        {"q/away", DState::Success, QuestStateChanged::eSuccess, "Garden", 3, "complete q/away"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.quest) + " " + std::string(platform::dialogue::QuestStateToString(c.state)));
        runtime.Restart();
        SetUp();
        // The variables are seeded after SetUp and before the quest changes, because the bridge
        // compares and rewrites them during SetQuestState.
        Dialogue().lua().SetVariable("Location", "Garden");
        Dialogue().lua().SetVariable("LocationRewardIndex", 3);
        Dialogue().questLog().SetQuestState(c.quest, c.state);  // the enabled bridge follows it

        game::MetaDataEntity* quest = nullptr;
        // Has to be fatal, because the quest entity is dereferenced on the next line.
        ASSERT_TRUE(game::QuestHelper::GetQuestEntity(c.quest, quest));
        EXPECT_EQ(quest->questStateChanged()->change, c.change);
        int triggers = 0;
        // Triggers are counted by quest name, and exactly one is expected, so both a lost change
        // and one handled twice fail here.
        for (game::MetaDataEntity* e : R().metaData()->GetGroup(game::MetaDataMatcher::QuestStateChangeTrigger())->GetEntities())
            if (e->questStateChangeTrigger()->questName == c.quest) ++triggers;
        EXPECT_EQ(triggers, 1);
        EXPECT_EQ(Dialogue().lua().GetVariable("Location").asString(), c.location);
        EXPECT_EQ(Dialogue().lua().GetVariable("LocationRewardIndex").asInt(), c.rewardIndex);
        const std::vector<std::string> sent = QuestActions();
        EXPECT_EQ(sent.empty() ? std::string() : sent.back(), c.analytics);
    }
}

TEST_F(DialogueBridge, TheEnabledBridgeFollowsTheQuestLogOnceAndStopsWhenDisabled) {
    // A second Attach must not subscribe twice: with two subscriptions the single change below
    // would send two quest actions instead of one.
    game::DialogueSystemWrapper::Attach();  // start-up attached already
    Dialogue().questLog().SetQuestState("q/home", DState::Active);
    EXPECT_EQ(QuestActions().size(), 1u);
    wrapper->set_enabled(false);
    Dialogue().questLog().SetQuestState("q/away", DState::Active);
    // The count stays at 1, so the change to "q/away" made after disabling reached nobody.
    EXPECT_EQ(QuestActions().size(), 1u);
}

}  // namespace dialogue_bridge_test

namespace dialogue_bridge_test {

TEST_F(DialogueBridge, TheEndOfTheIntroductionReportsItsMilestoneAndOtherConversationsNothing) {
    // Played first to show that the milestone depends on which conversation ends, not on the first
    // end that comes along.
    ASSERT_TRUE(controller->StartConversation("cs/Side"));  // conversation 2
    Continue();
    EXPECT_TRUE(analytics->Named("prologue").empty());
    ASSERT_TRUE(controller->StartConversation("cs/Talk"));  // conversation 1, the introduction
    Continue();
    Continue();
    const std::vector<analytics_test::AnalyticsRecorder::Sent> sent = analytics->Named("prologue");
    // Fatal, because sent[0] is read next; it also catches a milestone reported twice.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get("action_type"), "Intro");
}

}  // namespace dialogue_bridge_test
