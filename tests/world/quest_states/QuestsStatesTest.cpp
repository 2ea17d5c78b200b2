// The quest state machine: icons made in order once the HUD's left panel shows, the grantable
// step (unaffordable, paid and succeeded, building work, missing building), success with its
// statistics and its conversation or zoom and save, changes raised while paused, and the
// initial completion of building quests.

#include <algorithm>
#include <memory>

#include "core/contexts/CharacterContext.h"
#include "core/data/Cooldown.h"
#include "core/data/CooldownComponent.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/WorldMatcher.h"
#include "platform/dialogue/Lua.h"
#include "platform/log/Log.h"
#include "platform/scene/Object.h"
#include "tests/world/quest_states/QuestStatesFixture.h"
#include "world/quests/QuestsStatesSystem.h"
#include "ui/indicators/IndicatorView.h"
#include "world_ui/tasks/TaskButton.h"

namespace quest_states_test {
namespace {

// Drives one QuestsStatesSystem by hand-stepped frames. A test changes a quest's state, runs
// frames, then reads the quest log, the quest entities, the icons and the player data. The system
// is not made during SetUp, so a test can first arrange the HUD panel, the buildings or quests
// that already exist.
class QuestsStates : public QuestStatesFixture {
protected:
    // The system takes up waiting quest changes in its constructor, so whatever a test sets before
    // this call counts as already present. A repeated call builds the new system first and
    // destroys the previous one afterwards.
    void Start() { system = std::make_unique<game::QuestsStatesSystem>(game::Contexts::sharedInstance()); }
    // One frame of the location loop: the system, then the engine's frame (routines, tweens).
    void Frame() {
        system->Execute();
        runtime.Step();
    }
    // Gives an empty string both for a missing icon and for an icon without a TaskButton, so a
    // comparison with a quest name fails instead of dereferencing null.
    std::string TaskOf(const Handle<platform::GameObject>& icon) {
        platform::Handle<game::TaskButton> marker = icon ? icon->GetComponent<game::TaskButton>() : nullptr;
        return marker ? marker->TaskName() : "";
    }
    std::unique_ptr<game::QuestsStatesSystem> system;
};

TEST_F(QuestsStates, QuestsAddedInOneFrameGetTheirIconsInOrderOnceTheLeftPanelIsShown) {
    // The panel must be hidden before the quests are raised, otherwise the two frames below could
    // already make icons and the waiting list would not be seen full.
    HideLeftPanel();
    Start();
    SetState("q/plain", DState::Active);
    SetState("q/second", DState::Active);
    SetState("q/away", DState::Active);
    Frame();
    Frame();
    EXPECT_EQ(system->AddedQuests(), (std::vector<std::string>{"q/plain", "q/second", "q/away"}));
    EXPECT_FALSE(Icon("q/plain")) << "the icons wait for the left panel";

    ShowLeftPanel();
    // Five frames give the list time to drain over more than one frame. The test fixes the end
    // result, not the frame in which an icon appears.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_TRUE(system->AddedQuests().empty());
    ASSERT_TRUE(Icon("q/plain"));
    ASSERT_TRUE(Icon("q/second"));
    EXPECT_FALSE(Icon("q/away")) << "another location's quest is tracked without an icon";
    EXPECT_NE(Quest("q/away"), nullptr);
    EXPECT_EQ(TaskOf(Icon("q/plain")), "q/plain");
    EXPECT_EQ(TaskOf(Icon("q/second")), "q/second");
    // A marker given its task steps one place back from the end of its parent's children.
    EXPECT_GT(Icon("q/plain")->transform()->GetSiblingIndex(), Icon("q/second")->transform()->GetSiblingIndex());
    // Two sounds for three quests: q/away gets no icon and so plays nothing.
    EXPECT_EQ(audio.Played(), (std::vector<std::string>{"task_on", "task_on"}));
    EXPECT_EQ(Quest("q/plain")->questIcon()->initialPosition, (platform::Vector3{1, 2, 0}));
}

TEST_F(QuestsStates, ARestoredActiveQuestGetsItsIconAtOnceWithoutSound) {
    // The panel stays hidden for the whole test, so the icon can only come from the path for
    // restored quests, which does not wait for it.
    HideLeftPanel();
    game::MetaDataEntity* quest = game::QuestHelper::CreateQuestEntity("q/plain");
    Log().SetQuestState("q/plain", DState::Active);
    // eNone marks a quest that was already running, where a newly started one carries eAdded. That
    // difference is what skips both the wait and the sound.
    quest->AddQuestStateChanged(game::QuestStateChanged::eNone);
    Start();  // takes what is present when it is made
    EXPECT_TRUE(Icon("q/plain"));
    // The change was consumed while the system was being built; no frame has run yet.
    EXPECT_FALSE(quest->hasQuestStateChanged());
    EXPECT_TRUE(audio.Played().empty());
}

// Takes each quest from active through the grantable step and compares the log, the money, the
// icon, the save lock and the building work at the end.
TEST_F(QuestsStates, AGrantableQuestPaysRewardsAndSucceedsOnlyWhenItCanBeCompleted) {
    struct Case {
        const char* name;
        const char* quest;
        int32_t coins;         // before
        bool placeBuilding;
        DState state;          // after
        int32_t coinsAfter;
        int32_t gemsAfter;
        bool iconKept;
        bool lockHeld;
        bool startWork;
    };
    // q/plain costs 30 coins and pays 5 gems: 100 coins become 70, while 20 are too few and stay
    // untouched. q/build costs 10 and pays 1 gem, but ends grantable with the lock held, because
    // at that point its building work has only been started. Without the building nothing is spent
    // and the icon stays.
    const Case cases[] = {
        {"unaffordable", "q/plain", 20, false, DState::Grantable, 20, 0, true, false, false},
        {"affordable", "q/plain", 100, false, DState::Success, 70, 5, false, false, false},
        {"building quest", "q/build", 100, true, DState::Grantable, 90, 1, false, true, true},
        {"missing building", "q/build", 100, false, DState::Grantable, 100, 0, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework calls SetUp once per test, not per row, so the world is restarted and
        // set up by hand to keep coins, quests and icons of one row out of the next.
        runtime.Restart();
        SetUp();
        R().playerData()->ReplaceCoins(c.coins);
        // Stays null in the rows without a building. It is dereferenced only under startWork,
        // which is set in the one row that places a building.
        FakeBuilding* building = c.placeBuilding ? PlaceBuilding("tower", BuildingState::State1) : nullptr;
        AddMinion("Ada");
        Start();
        SetState(c.quest, DState::Active);
        for (int i = 0; i < 3; ++i) Frame();
        // The icon has to exist first, or the rows that expect it to be gone would pass without
        // anything having been removed.
        ASSERT_TRUE(Icon(c.quest));

        // Capturing begins after the icon frames, so the log holds messages from the grantable
        // step onward.
        platform::LogCapture log;
        // This moves the quest log on; the QuestStateChange call after it marks the quest entity
        // with the new state, and that mark is what the system collects.
        game::QuestHelper::SetNextQuestState(c.quest);  // the task window's step
        game::DialogueSystemWrapper::QuestStateChange(c.quest);
        Frame();
        // The grantable step works under the save lock, so the lock is granted before the next
        // frame lets the step go on.
        GrantSaveLock();
        Frame();  // a success raised by the completion is handled here
        // In the rows that stay grantable this raises the same state a second time. The expected
        // coins show that nothing is paid twice: q/build leaves 90, not 80.
        game::DialogueSystemWrapper::QuestStateChange(c.quest);
        Frame();
        for (int i = 0; i < 3; ++i) Frame();
        runtime.StepSeconds(2.0);  // a removed icon plays its disappearing animation first

        EXPECT_EQ(Log().GetQuestState(c.quest), c.state);
        EXPECT_EQ(R().playerData()->coins()->value, c.coinsAfter);
        EXPECT_EQ(R().playerData()->gems()->value, c.gemsAfter);
        EXPECT_EQ(static_cast<bool>(Icon(c.quest)), c.iconKept);
        EXPECT_EQ(R().playerData()->hasSaveDataLock(), c.lockHeld);
        if (c.startWork) {
            ASSERT_TRUE(buildingEntity->hasBuildingSignal());
            EXPECT_EQ(buildingEntity->buildingSignal()->value, game::BuildingSignal::StartWork);
            EXPECT_EQ(building->building, BuildingState::State2);
        }
        if (std::string(c.name) == "missing building") {
            EXPECT_TRUE(log.Contains(platform::LogType::Error, "can not start building. building tower not found"));
            // Nothing holds saving: a later request is written, not parked behind a lock.
            R().playerData()->Save(game::DataTypes::Resources);
            EXPECT_FALSE(R().playerData()->hasSaveDataLock());
        }
    }
}

// Success first records its actions and removes the quest entity. After that the path splits: with
// a closing conversation the save lock stays held, without one the system saves, unlocks and zooms
// the camera.
TEST_F(QuestsStates, SuccessRecordsTheStatisticsThenPlaysTheClosingConversationOrZoomsAndSaves) {
    struct Case {
        const char* quest;
        bool conversation;
        game::ActionType extra;
    };
    // The building quest reports CompleteDecorationQuest as its second action, the other two
    // CompleteSimpleQuest. Of the three, only q/talk has a closing conversation.
    const Case cases[] = {
        {"q/plain", false, game::ActionType::CompleteSimpleQuest},
        {"q/talk", true, game::ActionType::CompleteSimpleQuest},
        {"q/build", false, game::ActionType::CompleteDecorationQuest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quest);
        runtime.Restart();
        SetUp();
        Start();
        SetState(c.quest, DState::Active);
        for (int i = 0; i < 3; ++i) Frame();
        // Noted before success, because the removal check at the end means something only if there
        // was an icon to remove.
        const bool hadIcon = static_cast<bool>(Icon(c.quest));
        // Success is raised directly, without the grantable step, so its lock is taken by hand.
        // Otherwise a released lock could not be told from one never taken.
        R().playerData()->LockSave(nullptr);  // as the grantable step took it

        SetState(c.quest, DState::Success);
        Frame();
        EXPECT_EQ(Quest(c.quest), nullptr) << "the quest entity is gone";

        std::vector<game::PlayerDataEntity*> actions = Actions();
        // Asserted, not merely expected, because the lines below index both entries. Their order
        // matters too: the statistic comes before the action for the kind of quest.
        ASSERT_EQ(actions.size(), 2u);
        EXPECT_EQ(actions[0]->action()->type, game::ActionType::CompleteQuest);
        EXPECT_EQ(actions[0]->action()->data.Count, 1);
        EXPECT_EQ(actions[0]->action()->data.Parameter1, c.quest);
        EXPECT_TRUE(actions[0]->isStatistic());
        EXPECT_EQ(actions[1]->action()->type, c.extra);
        EXPECT_FALSE(actions[1]->isStatistic());

        if (c.conversation) {
            EXPECT_EQ(controller->lastConversationStarted(), "cs/End");
            EXPECT_TRUE(R().playerData()->hasSaveDataLock()) << "the conversation's end releases it";
            EXPECT_TRUE(SaveRequests().empty());
        } else {
            EXPECT_TRUE(controller->lastConversationStarted().empty());
            EXPECT_FALSE(R().playerData()->hasSaveDataLock());
            std::vector<game::PlayerDataEntity*> saves = SaveRequests();
            ASSERT_EQ(saves.size(), 1u);
            EXPECT_EQ(static_cast<int32_t>(saves[0]->saveData()->value), 30);
            EXPECT_TRUE(saves[0]->saveData()->force);
            // The camera zoom is animated, so the size is read after the movement has had time to
            // finish, and with a small tolerance.
            runtime.StepSeconds(1.2);
            EXPECT_NEAR(camera->orthographicSize, 2.0f, 1e-3f);
        }
        if (hadIcon) {
            runtime.StepSeconds(2.0);
            // The quest entity is already gone here, so the check looks at the canvas itself.
            EXPECT_EQ(canvas->childCount(), 0) << "the icon was removed";
        }
    }
}

// No system is started: ConversationEnded handles the save and the lock on its own.
TEST_F(QuestsStates, AConversationsEndSavesAndReleasesTheLockAsItsFlagsAsk) {
    struct Case {
        const char* title;
        bool saves;
        bool unlocks;
    };
    // Saving and unlocking are independent. cs/SaveOnly writes and still leaves the lock in place,
    // cs/End asks for neither, and a title without data releases the lock so that it cannot hold
    // up saving.
    const Case cases[] = {
        {"cs/SaveAndUnlock", true, true},
        {"cs/SaveOnly", true, false},
        {"cs/End", false, false},
        {"cs/Unknown", false, true},  // nothing to read: only the lock goes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        runtime.Restart();
        SetUp();
        R().playerData()->LockSave(nullptr);  // as a quest's grantable step took it

        game::DialogueSystemWrapper::ConversationEnded(c.title);
        std::vector<game::PlayerDataEntity*> saves = SaveRequests();
        // The count is asserted before saves[0] is read, since the list is empty in the rows that
        // do not save.
        ASSERT_EQ(saves.size(), c.saves ? 1u : 0u);
        if (c.saves) {
            EXPECT_EQ(static_cast<int32_t>(saves[0]->saveData()->value), 30);
            EXPECT_TRUE(saves[0]->saveData()->force);
        }
        EXPECT_EQ(R().playerData()->hasSaveDataLock(), !c.unlocks);
    }
}

// Pausing stops the collecting, not the raising: the change stays on the quest entity and is not
// lost.
TEST_F(QuestsStates, ChangesRaisedWhilePausedAreAppliedOnReactivation) {
    Start();
    system->Deactivate();
    SetState("q/plain", DState::Active);
    Frame();
    EXPECT_TRUE(Quest("q/plain")->hasQuestStateChanged()) << "paused: nothing collected";
    system->Activate();
    // Checked without a frame in between, so it is Activate itself that takes the change. The icon
    // still needs the frames that follow.
    EXPECT_FALSE(Quest("q/plain")->hasQuestStateChanged());
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_TRUE(Icon("q/plain"));
}

// No frame runs here; Initialize alone compares the building's state with the one the quest asks
// for. A tower already at State2 completes the quest, one still at State1 leaves it grantable.
TEST_F(QuestsStates, AGrantableBuildingQuestWhoseBuildingReachedItsStateSucceedsAtInitialise) {
    const struct {
        BuildingState current;
        DState after;
    } cases[] = {{BuildingState::State2, DState::Success}, {BuildingState::State1, DState::Grantable}};
    for (const auto& c : cases) {
        runtime.Restart();
        SetUp();
        PlaceBuilding("tower", c.current);
        Log().SetQuestState("q/build", DState::Grantable);
        Start();
        system->Initialize();
        EXPECT_EQ(Log().GetQuestState("q/build"), c.after);
    }
}

TEST_F(QuestsStates, TearDownDestroysEveryQuestEntity) {
    Start();
    SetState("q/plain", DState::Active);
    SetState("q/second", DState::Active);
    Frame();
    // One frame has run, so the system has taken up both quests. TearDown must clear their
    // entities and also the list of icons that may still be waiting.
    system->TearDown();
    EXPECT_TRUE(game::QuestHelper::GetActiveQuests().empty());
    EXPECT_TRUE(system->AddedQuests().empty());
}

// A plain test without the fixture, since GetIndicatorType is static and is given nothing but the
// type.
TEST(QuestIndicatorKinds, FollowTheQuestType) {
    using game::IndicatorType;
    using game::QuestType;
    // Injury and Work have markers of their own; the other types listed share Task.
    const struct {
        QuestType type;
        IndicatorType kind;
    } cases[] = {{QuestType::Plot, IndicatorType::Task},
                 {QuestType::Injury, IndicatorType::InjuryTask},
                 {QuestType::Work, IndicatorType::Building},
                 {QuestType::Building, IndicatorType::Task},
                 {QuestType::SimpleAction, IndicatorType::Task}};
    for (const auto& c : cases) EXPECT_EQ(game::QuestsStatesSystem::GetIndicatorType(c.type), c.kind);
}

}  // namespace
}  // namespace quest_states_test

namespace quest_states_test {
namespace {

TEST_F(QuestsStates, TheDialogueBridgeMarksTheQuestAndRaisesATrigger) {
    const struct {
        DState state;
        game::QuestStateChanged change;
    } cases[] = {{DState::Active, game::QuestStateChanged::eAdded},
                 {DState::Grantable, game::QuestStateChanged::eGrantable},
                 {DState::Success, game::QuestStateChanged::eSuccess}};
    for (const auto& c : cases) {
        // No system is running to consume the changes, so each round overwrites the mark on the
        // same quest entity.
        SetState("q/plain", c.state);
        ASSERT_NE(Quest("q/plain"), nullptr);
        EXPECT_EQ(Quest("q/plain")->questStateChanged()->change, c.change);
        std::vector<game::MetaDataEntity*> triggers =
            R().metaData()->GetGroup(game::MetaDataMatcher::QuestStateChangeTrigger())->GetEntities();
        ASSERT_FALSE(triggers.empty());
        EXPECT_EQ(triggers.back()->questStateChangeTrigger()->questName, "q/plain");
        EXPECT_EQ(triggers.back()->questStateChangeTrigger()->questStateChanged, c.change);
    }
    EXPECT_EQ(game::QuestHelper::GetActiveQuests().size(), 1u) << "one entity per quest, found again";

    // Attached (twice), the bridge follows the quest log by itself, once per change.
    game::DialogueSystemWrapper::Attach();
    game::DialogueSystemWrapper::Attach();
    // Counted after both Attach calls and before the one change that should be seen. If attaching
    // twice subscribed twice, q/second would add two triggers and the count would end at before +
    // 2. A single Detach must be enough as well, which q/talk shows.
    const size_t before = R().metaData()->GetGroup(game::MetaDataMatcher::QuestStateChangeTrigger())->count();
    // Written straight to the log and not through SetState, so the entity can only come from the
    // attached bridge.
    Log().SetQuestState("q/second", DState::Active);
    game::DialogueSystemWrapper::Detach();
    Log().SetQuestState("q/talk", DState::Active);
    ASSERT_NE(Quest("q/second"), nullptr);
    EXPECT_EQ(Quest("q/second")->questStateChanged()->change, game::QuestStateChanged::eAdded);
    EXPECT_EQ(Quest("q/talk"), nullptr) << "detached";
    EXPECT_EQ(R().metaData()->GetGroup(game::MetaDataMatcher::QuestStateChangeTrigger())->count(), before + 1);
}

TEST_F(QuestsStates, TheTargetWorkerCarriesTheQuestTimerUntilItCompletes) {
    R().character()->Init();
    game::CharacterEntity* minion = R().character()->CreateEntity();
    minion->AddName("minion1");
    // The worker is found by matching the Lua variable Target with a character's name. It has to
    // be set before the frame that handles the new quest.
    Dialogue().lua().SetVariable("Target", platform::dialogue::LuaValue("minion1"));
    Start();
    SetState("q/plain", DState::Active);
    Frame();
    ASSERT_TRUE(minion->hasWorkCooldown());
    game::PlayerDataEntity* timer = R().playerData()->GetTimer("q/plain");
    // The worker and the quest's timer hold the same cooldown, so completing the timer is also
    // what frees the worker.
    EXPECT_EQ(minion->workCooldown()->value, timer->cooldown()->value);
    timer->cooldown()->value->OnTimerComplete();
    EXPECT_FALSE(minion->hasWorkCooldown());

    // Without a target nobody is marked.
    Dialogue().lua().SetVariable("Target", platform::dialogue::LuaValue(""));
    SetState("q/second", DState::Active);
    Frame();
    // The worker was already free at this point, so the check shows that starting q/second put no
    // new mark on it.
    EXPECT_FALSE(minion->hasWorkCooldown());
}

}  // namespace
}  // namespace quest_states_test

namespace quest_states_test {
namespace {

// The quest runs through to success while the icon for its start is still waiting for the panel.
// An icon made late would then stand for a quest that is over.
TEST_F(QuestsStates, AQuestFinishedWhileItsIconWaitsLeavesNoIconBehind) {
    HideLeftPanel();
    Start();
    SetState("q/plain", DState::Active);
    Frame();
    ASSERT_EQ(system->AddedQuests().size(), 1u);

    game::QuestHelper::SetNextQuestState("q/plain");
    game::DialogueSystemWrapper::QuestStateChange("q/plain");
    Frame();
    EXPECT_TRUE(system->AddedQuests().empty()) << "the update ran at once, without waiting";
    GrantSaveLock();
    game::DialogueSystemWrapper::QuestStateChange("q/plain");
    Frame();
    runtime.StepSeconds(2.0);
    EXPECT_EQ(Log().GetQuestState("q/plain"), DState::Success);
    EXPECT_EQ(R().playerData()->coins()->value, 70);
    EXPECT_EQ(canvas->childCount(), 0);
    // Neither list may keep the quest: no icon is left to add and none to remove.
    EXPECT_TRUE(system->RemovedQuests().empty());
}

}  // namespace
}  // namespace quest_states_test

namespace quest_states_test {
namespace {

TEST_F(QuestsStates, TheMarkerFollowsTheQuestTypeAndAKindWithoutTemplateGivesNoIcon) {
    // The kind in the q/hurt row is a filler; it is compared only in the rows that expect an icon.
    const struct {
        const char* quest;
        bool icon;
        game::IndicatorType kind;
    } cases[] = {{"q/plain", true, game::IndicatorType::Task},
                 {"q/work", true, game::IndicatorType::Building},
                 {"q/hurt", false, game::IndicatorType::None}};
    // The injury's marker taken out of the settings.
    std::vector<game::IndicatorSetting>& settings = globalUI->IndicatorsData_._settings;
    // The setting has to go before Start, because these icons are made while the system is being
    // built.
    settings.erase(std::remove_if(settings.begin(), settings.end(),
                                  [](const game::IndicatorSetting& s) { return s.Type == game::IndicatorType::InjuryTask; }),
                   settings.end());
    R().character()->Init();
    platform::LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quest);
        Log().SetQuestState(c.quest, DState::Active);
        // eNone sends the quests down the restored path, so their icons can be checked right after
        // Start without a frame.
        game::QuestHelper::CreateQuestEntity(c.quest)->AddQuestStateChanged(game::QuestStateChanged::eNone);
    }
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quest);
        ASSERT_NE(Quest(c.quest), nullptr) << "tracked either way";
        ASSERT_EQ(static_cast<bool>(Icon(c.quest)), c.icon);
        if (c.icon) {
            EXPECT_EQ(Icon(c.quest)->GetComponent<game::IndicatorView>()->GetIndicatorType(), c.kind);
        }
    }
    // The indicator settings say what they lack; the quest side adds nothing to it.
    EXPECT_EQ(log.Texts(platform::LogType::Error), (std::vector<std::string>{"IndicatorsData not found settings for InjuryTask"}));
}

}  // namespace
}  // namespace quest_states_test
