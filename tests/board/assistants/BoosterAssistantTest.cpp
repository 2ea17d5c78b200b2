// The booster service: pre-session boosters per session, a chosen booster run from its
// template to its destruction, confirmation with and without a confirmation UI, cancellation,
// use reports, a run with nothing chosen and the destruction hook.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/engine/Project.h"
#include "board/session/BoosterAssistant.h"
#include "board/session/ABooster.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "tests/board/slots/SlotsFixture.h"

namespace {

using game::BoosterAssistant;
using game::M3BoosterType;
using game::PlayingMode;
using game::Project;
using platform::GameObject;
using platform::Handle;

// What the booster copies did, in order; shared by the template and its copies.
struct Script {
    std::vector<std::string> events;
    // The player has chosen the targets.
    bool chosen = true;
    // Written again by each Initialize, so the last call before the routine decides the value.
    bool parentedAndReset = false;
    // The parent that a copy is expected to have; filled in by the fixture's SetUp.
    Handle<GameObject> folder;
};

// A multiple-use booster that follows the boosters' frame: choose, confirm, wait for the UI
// outside tutorials, act and report, finish.
class TestBooster : public game::AMultipleUseBooster {
public:
    // Set on the template and carried over to its copies, which is how the test sees what a copy
    // did. Initialize uses it without a check, so it must be set before a copy is made.
    Script* script = nullptr;

    void Initialize() override {
        AMultipleUseBooster::Initialize();
        script->events.push_back("initialize");
        platform::Transform* t = transform();
        script->parentedAndReset = t->parent() == script->folder->transform() &&
                                   t->localPosition() == platform::Vector3::zero() &&
                                   t->localScale() == platform::Vector3::one();
    }

    // Waits for the choice or a cancel, confirms in both cases, then either ends quietly or acts
    // and reports. The events it writes give the test the order of these stages.
    platform::Routine Logic() override {
        Handle<game::BoosterAssistant> assistant = BoosterAssistant();
        script->events.push_back("logic");
        // Set here so that the test can see it emptied again after the run.
        assistant->BoosterMode = PlayingMode::Gravity;
        while (!script->chosen && !_canceled) co_yield nullptr;
        // Reached after a cancel too, which is why the hub hears "confirmed" even for a canceled
        // booster.
        assistant->BoosterConfirmed("TestBooster");
        if (_canceled) {
            co_yield nullptr;
        } else {
            // Confirming has cleared the ready flag, so this loop holds the booster until the flag
            // is set again. Tutorial use skips the wait altogether.
            if (!assistant->tutorUsage)
                while (!game::BoosterAssistant::IsUIReady()) co_yield nullptr;
            script->events.push_back("act");
            assistant->BoosterUsed(M3BoosterType::Glove, "TestBooster");
        }
        // Stored on both paths, so the value describes the latest run and not an older one.
        assistant->LastBoosterWasCanceled = _canceled;
    }
};

// Builds a board with a booster assistant and a template registered in the pool, and records what
// the hub and the assistant announce. The hub events go into one list, so their relative order can
// be checked.
class BoosterAssistantTest : public slots_test::BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        script.folder = folder;
        assistant = GameObject::Create("Boosters")->AddComponent<BoosterAssistant>();
        registry->BoosterAssistant = assistant;
        auto root = GameObject::Create("TestBooster");
        boosterTemplate = root->AddComponent<TestBooster>();
        // Has to come before any run, since copies take the pointer from the template.
        boosterTemplate->script = &script;
        // Off the identity placement, so the copy's reset shows.
        root->transform()->set_localPosition({3.0f, 4.0f, 0.0f});
        root->transform()->set_localScale({2.0f, 2.0f, 2.0f});
        pool->Items.push_back({boosterTemplate, "Boosters"});
        // The entry was added to the pool's list by hand, so the contents are refreshed for the
        // pool to take it in.
        pool->RefreshContents();
        Project::OnBoosterActivated() += [this] { hub.push_back("activated"); };
        // The booster is kept so that a test can compare it with the one reported as completed.
        Project::OnBoosterConfirmed() += [this](game::ABooster* b) {
            hub.push_back("confirmed");
            confirmedWith = b;
        };
        Project::OnBoosterCanceled() += [this] { hub.push_back("canceled"); };
        Project::BoosterUsed() += [this](M3BoosterType type, const std::string& name) {
            hub.push_back("used:" + std::string(platform::EnumInfo<M3BoosterType>::ToString(type)) + ":" + name);
        };
        BoosterAssistant::OnBoosterCompleted() += [this](game::ABooster* b) { completed.push_back(b); };
    }
    void TearDown() override {
        // The listeners refer to this fixture, so they are dropped first and nothing raised while
        // the board is taken down can reach it.
        Project::ClearDelegates();
        BoardScene::TearDown();
    }

    // Chooses the booster and starts its run on the assistant.
    platform::Coroutine Run() {
        // Use only makes the choice; ProcessBooster then carries it out. The returned coroutine
        // converts to false once the run is over, which the tests use to tell a finished run from
        // a waiting one.
        assistant->Use(boosterTemplate.Get());
        return assistant->StartCoroutine(assistant->ProcessBooster());
    }

    Script script;
    Handle<BoosterAssistant> assistant;
    Handle<TestBooster> boosterTemplate;
    std::vector<std::string> hub;
    std::vector<game::ABooster*> completed;
    game::ABooster* confirmedWith = nullptr;
};

TEST_F(BoosterAssistantTest, PreSessionBoostersLastOneSession) {
    assistant->UsePrebooster(M3BoosterType::RiddlePrebooster);
    // Other kinds are merely listed; TwoAirplanes is the one that also turns the flag on.
    EXPECT_FALSE(assistant->IsAirplanesDoubled);
    assistant->UsePrebooster(M3BoosterType::TwoAirplanes);
    assistant->UsePrebooster(M3BoosterType::RiddlePrebooster);
    EXPECT_TRUE(assistant->IsAirplanesDoubled);
    // The list keeps the order of use and allows duplicates.
    EXPECT_EQ(assistant->UsingPreBoosters,
              (std::vector<M3BoosterType>{M3BoosterType::RiddlePrebooster, M3BoosterType::TwoAirplanes,
                                          M3BoosterType::RiddlePrebooster}));

    // A new session drops both the list and the flag. The listener copes with a null session.
    Project::OnSessionCreated().Invoke(nullptr);
    EXPECT_TRUE(assistant->UsingPreBoosters.empty());
    EXPECT_FALSE(assistant->IsAirplanesDoubled);
}

TEST_F(BoosterAssistantTest, BoosterUsedRemovesTheFirstEntryOfItsTypeAndAlwaysTellsTheHub) {
    using T = M3BoosterType;
    struct Case {
        std::vector<T> before;
        T used;
        std::vector<T> after;
    };
    // With the type listed first and last, only the first entry goes and the order of the rest is
    // kept. A type that is not listed, or an empty list, changes nothing, yet the hub is told in
    // all three cases.
    for (const Case& c : {
             Case{{T::RiddlePrebooster, T::CrossWithBombPrebooster, T::RiddlePrebooster},
                  T::RiddlePrebooster,
                  {T::CrossWithBombPrebooster, T::RiddlePrebooster}},
             Case{{T::CrossWithBombPrebooster}, T::RiddlePrebooster, {T::CrossWithBombPrebooster}},
             Case{{}, T::RiddlePrebooster, {}},
         }) {
        hub.clear();
        assistant->UsingPreBoosters = c.before;
        assistant->BoosterUsed(c.used, "Riddle");
        EXPECT_EQ(assistant->UsingPreBoosters, c.after) << c.before.size();
        EXPECT_EQ(hub, (std::vector<std::string>{"used:RiddlePrebooster:Riddle"})) << c.before.size();
    }
}

TEST_F(BoosterAssistantTest, ChosenBoosterRunsFromACopyThatIsDestroyedAtTheEnd) {
    platform::Coroutine run = Run();
    EXPECT_FALSE(assistant->UsingBooster);
    StepFixed(3);
    ASSERT_FALSE(run);

    // Initialised once when registered, then again by the run, under the scene folder with its
    // placement reset, right before its routine.
    EXPECT_EQ(script.events, (std::vector<std::string>{"initialize", "initialize", "logic", "act"}));
    EXPECT_TRUE(script.parentedAndReset);
    EXPECT_EQ(hub, (std::vector<std::string>{"activated", "confirmed", "used:Glove:TestBooster"}));
    ASSERT_EQ(completed.size(), 1u);
    // The copy is already destroyed here, so the pointers are only compared, never followed. They
    // show that one and the same copy was confirmed and completed, and that it was not the
    // template.
    EXPECT_EQ(completed[0], confirmedWith);
    EXPECT_NE(completed[0], boosterTemplate.Get());
    EXPECT_FALSE(assistant->BoosterMode.has_value());
    EXPECT_FALSE(assistant->LastBoosterWasCanceled);
    // Made outside the pool: destroyed, not kept for reuse.
    EXPECT_FALSE(assistant->CurrentLogic());
    EXPECT_EQ(pool->CachedCopies("TestBooster"), nullptr);

    // Nothing runs any more, so a cancel finds nothing.
    hub.clear();
    assistant->Cancel();
    EXPECT_TRUE(hub.empty());
}

TEST_F(BoosterAssistantTest, CancelWithoutARunningBoosterDoesNothing) {
    assistant->Cancel();
    EXPECT_TRUE(hub.empty());
}

TEST_F(BoosterAssistantTest, CancelWhileChoosingEndsTheBoosterWithoutActing) {
    // Keeps the routine in its choosing loop, so the cancel arrives before confirmation.
    script.chosen = false;
    platform::Coroutine run = Run();
    StepFixed(2);
    auto* copy = dynamic_cast<TestBooster*>(assistant->CurrentLogic().Get());
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->IsCanceled());

    assistant->Cancel();
    // The flag changes at once, but the routine sees it only when it next resumes, hence the steps
    // that follow.
    EXPECT_TRUE(copy->IsCanceled());
    StepFixed(3);
    EXPECT_FALSE(run);
    // "canceled" comes straight from Cancel and "confirmed" from the routine waking up afterwards.
    // No "used" entry means the booster never acted.
    EXPECT_EQ(hub, (std::vector<std::string>{"activated", "canceled", "confirmed"}));
    EXPECT_TRUE(assistant->LastBoosterWasCanceled);
    // Completion is announced for a canceled run as well, so listeners cannot take it as proof
    // that the booster was used.
    EXPECT_EQ(completed.size(), 1u);
}

// Confirmation clears IsUIReady; the confirmation UI, when there is one, sets it again once
// shown. Without a UI nothing would, and a booster outside a tutorial would wait for ever.
TEST_F(BoosterAssistantTest, BoosterOutsideATutorialActsOnceTheBoardMayGoOn) {
    enum class Ui { None, ShownNextFrames, SetDuringConfirmation, NeverShown };
    struct Case {
        const char* name;
        Ui ui;
        bool tutorial;
        bool acts;
    };
    // The third case fixes an order: the flag must be cleared before the confirmation event is
    // raised. Cleared afterwards, it would wipe out what the listener had just set and the booster
    // would wait for ever.
    for (const Case& c : {
             Case{"no UI", Ui::None, false, true},
             Case{"UI shown later", Ui::ShownNextFrames, false, true},
             Case{"UI set while confirming", Ui::SetDuringConfirmation, false, true},
             Case{"UI never shown", Ui::NeverShown, false, false},
             Case{"tutorial use, UI never shown", Ui::NeverShown, true, true},
         }) {
        script.events.clear();
        completed.clear();
        BoosterAssistant::set_IsUIReady(true);  // left over from an earlier use
        assistant->tutorUsage = c.tutorial;
        // The listener of the previous case refers to a counter that no longer exists, so it is
        // removed before the next run.
        BoosterAssistant::OnBoosterConfirmed().Clear();
        int confirmations = 0;
        // Having no listener at all is what stands for a missing UI, so nothing is added in that
        // case.
        if (c.ui != Ui::None)
            BoosterAssistant::OnBoosterConfirmed() += [&confirmations, ui = c.ui] {
                ++confirmations;
                if (ui == Ui::SetDuringConfirmation) BoosterAssistant::set_IsUIReady(true);
            };

        platform::Coroutine run = Run();
        StepFixed(2);
        if (c.ui == Ui::ShownNextFrames) {
            // The flag was true before the run, so finding it false shows that confirmation
            // cleared it.
            EXPECT_FALSE(BoosterAssistant::IsUIReady()) << c.name;
            EXPECT_TRUE(run) << c.name << ": waits for the UI";
            BoosterAssistant::set_IsUIReady(true);
        }
        StepFixed(3);

        // "act" is the last event the routine writes, so seeing it at the end means the booster
        // got past the wait.
        const bool acted = !script.events.empty() && script.events.back() == "act";
        EXPECT_EQ(acted, c.acts) << c.name;
        EXPECT_EQ(static_cast<bool>(run), !c.acts) << c.name;
        EXPECT_EQ(confirmations, c.ui == Ui::None ? 0 : 1) << c.name;
        // A run still waiting would go on as soon as the next case sets the flag, and would write
        // into that case's events.
        if (run) assistant->StopAllCoroutines();
    }
}

TEST_F(BoosterAssistantTest, RunWithNothingChosenIsLoggedAndEmitsNothing) {
    platform::LogCapture log;
    // Started directly, without the Use call that Run makes first.
    platform::Coroutine run = assistant->StartCoroutine(assistant->ProcessBooster());
    StepFixed(1);
    EXPECT_FALSE(run);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "No booster is chosen")) << log.Dump();
    EXPECT_TRUE(hub.empty());
    EXPECT_TRUE(script.events.empty());
    EXPECT_TRUE(completed.empty());
    // The template is in the pool but does not count as live, so zero means that no copy was made.
    EXPECT_EQ(Live().Count<game::ABooster>(), 0);
}

TEST_F(BoosterAssistantTest, DestructionClearsTheClassWideListenersAndLeavesTheHub) {
    // Counted while the assistant is still subscribed. The expected drop of exactly 1 shows that
    // it removes its own listener and leaves the others on the hub.
    const int sessionListeners = Project::OnSessionCreated().Count();
    BoosterAssistant::OnBoosterConfirmed() += [] {};
    BoosterAssistant::OnRandomHintAnimation() += [] {};
    int hints = 0;
    BoosterAssistant::OnRandomHintAnimation() += [&hints] { ++hints; };
    assistant->RandomBoosterHintAnimation();
    // The event is raised within the call, with no step needed.
    EXPECT_EQ(hints, 1);

    platform::Object::Destroy(Handle<platform::Object>(assistant->gameObject()));
    StepFixed(1);
    ASSERT_FALSE(assistant);
    EXPECT_TRUE(BoosterAssistant::OnBoosterConfirmed().Empty());
    // This one held the listener added in SetUp, so listeners added by others are cleared as well.
    EXPECT_TRUE(BoosterAssistant::OnBoosterCompleted().Empty());
    EXPECT_TRUE(BoosterAssistant::OnRandomHintAnimation().Empty());
    EXPECT_EQ(Project::OnSessionCreated().Count(), sessionListeners - 1);
    Project::OnSessionCreated().Invoke(nullptr);  // reaches no destroyed assistant
}

}  // namespace
