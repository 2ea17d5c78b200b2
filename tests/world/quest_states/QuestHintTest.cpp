// The idle quest hint on the virtual clock: the first wait and the later ones, the hint texts
// cycling with one counter shared by all quests, a one-part hint giving none, no running quest
// stopping the wait until the next activity; and the quest icons hidden during important actions.

#include <memory>
#include <string>

#include "core/ui/UIServices.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "tests/world/quest_states/QuestStatesFixture.h"
#include "ui/hints/QuestHintPanel.h"
#include "world/objects/MetaConfig.h"
#include "world/objects/MetaParameters.h"
#include "world/quests/QuestHintSystem.h"
#include "world/quests/QuestsIconsVisibilitySystem.h"

namespace quest_states_test {
namespace {

// Adds the hint system and its panel to the quest fixture. The system is not run by the runtime:
// Seconds() calls it by hand, so a change such as Activity() takes effect at the next pass.
class QuestHints : public QuestStatesFixture {
protected:
    void SetUp() override {
        // Has to come first, since it creates the global UI from which the hint panel is taken at
        // the end.
        QuestStatesFixture::SetUp();
        R().shared()->SetLoading(nullptr);
        // Scenes are registered through static functions, so the name may already be known from an
        // earlier test.
        if (!platform::SceneManager::IsRegistered(game::SceneNames::Mansion))
            platform::SceneManager::RegisterScene(std::string(game::SceneNames::Mansion), [] {});
        platform::SceneManager::LoadScene(game::SceneNames::Mansion, platform::LoadSceneMode::Additive);
        // One frame lets the additive load complete before the scene is made the active one.
        runtime.StepFrames(1);
        ASSERT_TRUE(platform::SceneManager::SetActiveScene(platform::SceneManager::GetSceneByName(game::SceneNames::Mansion)));
        auto parameters = platform::GameObject::Create("MetaParameters")->AddComponent<game::MetaParameters>();
        parameters->Config = platform::MakeRef<game::MetaConfig>();
        system = std::make_unique<game::QuestHintSystem>(game::Contexts::sharedInstance(), parameters);
        system->Activate();
        panel = Handle<game::QuestHintPanel>(dynamic_cast<game::QuestHintPanel*>(globalUI->HintPanel().Get()));
    }

    // A running quest of the location with its icon.
    game::MetaDataEntity* Run(const std::string& quest) {
        // Sets the log directly and makes the entity by hand, so the dialogue bridge plays no part
        // in these tests. The icon matters, because a quest without one gives no hint.
        Log().SetQuestState(quest, DState::Active);
        game::MetaDataEntity* entity = game::QuestHelper::CreateQuestEntity(quest);
        entity->AddQuestIcon(R().gameUI()->CreateIndicator(game::IndicatorType::Task, {}), platform::Vector3{});
        return entity;
    }
    // Goes in whole seconds, with one pass before each step. Seconds(61) makes 61 passes, the last
    // one 60 seconds after the first; what the final step brings about is seen by the next call's
    // pass.
    void Seconds(double seconds) {
        for (double t = 0; t < seconds; t += 1.0) {
            system->Execute();
            runtime.StepSeconds(1.0);
        }
    }
    void Activity() { R().playerData()->ReplaceLastMetaActivityTime(platform::DateTime::Now()); }
    std::string Shown() { return panel->_description->text(); }
    // Looks the expected text up by its term, so the tests do not depend on the wording.
    static std::string Text(const std::string& token) {
        std::string text;
        game::LocalizationHelper::HasLocalization(token, text);
        return text;
    }

    std::unique_ptr<game::QuestHintSystem> system;
    Handle<game::QuestHintPanel> panel;
};

TEST_F(QuestHints, TheFirstHintComesAfterSixtySecondsAndTheNextAfterSixHundred) {
    Run("q/plain");
    // 58 and then 62 seconds enclose the first delay of 60, with two seconds of room on each side.
    Seconds(58);
    EXPECT_EQ(system->HintCounter(), 0);
    Seconds(4);
    EXPECT_EQ(system->HintCounter(), 1);
    EXPECT_FALSE(system->IsFirstShow());
    EXPECT_EQ(Shown(), Text("hints/find_the_gardener"));
    // Counted from the first hint, 590 and then about 605 seconds enclose the later delay of 600.
    Seconds(590);
    EXPECT_EQ(system->HintCounter(), 1);
    Seconds(15);
    EXPECT_EQ(system->HintCounter(), 2);
    EXPECT_EQ(Shown(), Text("hints/repair_the_fountain"));

    // An activity restarts the wait with the current (later) delay.
    Seconds(500);
    // Without the restart, the two stretches of 500 would reach 1000 and bring a hint. Counted
    // from here, 500 is too early and 610 is enough.
    Activity();
    Seconds(500);
    EXPECT_EQ(system->HintCounter(), 2) << "the wait started again at the activity";
    Seconds(110);
    EXPECT_EQ(system->HintCounter(), 3);
}

TEST_F(QuestHints, OneCounterCyclesThroughTheHintsOfWhicheverQuestRuns) {
    game::MetaDataEntity* plain = Run("q/plain");
    Seconds(61);
    Seconds(601);
    EXPECT_EQ(system->HintCounter(), 2);
    // Removes the quest's entity, so that the hint can come only from "q/talk".
    plain->Destroy();
    Run("q/talk");  // two parts: the counter at 2 wraps to 0
    Seconds(601);
    EXPECT_EQ(Shown(), Text("hints/repair_the_fountain"));
    EXPECT_EQ(system->HintCounter(), 1);
    Seconds(601);
    EXPECT_EQ(Shown(), Text("hints/find_the_gardener"));
    EXPECT_EQ(system->HintCounter(), 2);
}

TEST_F(QuestHints, NoHintFromOnePartOrWithoutIconAndNoWaitWithoutARunningQuest) {
    game::MetaDataEntity* second = Run("q/second");  // its "Hint" has no "|"
    Seconds(61);
    EXPECT_EQ(system->HintCounter(), 0);
    EXPECT_TRUE(system->IsFirstShow());
    EXPECT_TRUE(system->IsWaiting()) << "a new wait starts after a quest without a hint";

    second->RemoveQuestIcon();
    Log().SetQuestState("q/second", DState::Unassigned);
    game::MetaDataEntity* plain = Run("q/plain");
    plain->RemoveQuestIcon();
    Seconds(61);
    EXPECT_EQ(system->HintCounter(), 0) << "no icon, no hint";
    plain->Destroy();
    Log().SetQuestState("q/plain", DState::Unassigned);
    // Its hint has two parts and it has an icon, so the missing terms are the one thing that
    // prevents a hint.
    Run("q/build");
    Seconds(61);
    EXPECT_EQ(system->HintCounter(), 0) << "no term, no hint";

    // Destroying the entities is enough: the log still has "q/build" as active, yet no quest
    // counts as running.
    for (game::MetaDataEntity* quest : game::QuestHelper::GetActiveQuests()) quest->Destroy();
    Seconds(61);
    EXPECT_FALSE(system->IsWaiting()) << "nothing runs: the wait stops";
    Run("q/plain");
    // Twice the first delay passes, so a new quest alone does not start the wait again.
    Seconds(120);
    EXPECT_EQ(system->HintCounter(), 0);
    Activity();
    EXPECT_FALSE(system->IsWaiting()) << "the change is taken on the next pass";
    Seconds(62);
    EXPECT_EQ(system->HintCounter(), 1);
}

TEST_F(QuestHints, QuestIconsHideWhileAnImportantActionRuns) {
    game::MetaDataEntity* quest = Run("q/plain");
    Handle<platform::GameObject> icon = quest->questIcon()->value;
    R().metaData()->AddImportantAction("cs");
    game::QuestsIconsVisibilitySystem visibility(game::Contexts::sharedInstance());
    EXPECT_FALSE(icon->activeSelf()) << "set when made";
    // The icon is not shown again by the removal itself; the system does that on its next pass.
    R().metaData()->RemoveImportantAction("cs");
    visibility.Execute();
    EXPECT_TRUE(icon->activeSelf());
    // A second action with another name shows that hiding is not tied to "cs".
    R().metaData()->AddImportantAction("Building");
    visibility.Execute();
    EXPECT_FALSE(icon->activeSelf());
}

}  // namespace
}  // namespace quest_states_test

namespace quest_states_test {
namespace {

TEST_F(QuestHints, ABlockedHintWaitsTheSameDelayAgain) {
    Run("q/plain");
    // The action is there when the first 60 seconds run out, so that hint is held back.
    R().metaData()->AddImportantAction("cs");
    Seconds(61);
    EXPECT_EQ(system->HintCounter(), 0);
    EXPECT_TRUE(system->IsWaiting());
    R().metaData()->RemoveImportantAction("cs");
    // 50 and then 65 seconds enclose a new wait of 60. Had the blocked hint counted as shown, the
    // delay would now be 600 and no hint would come.
    Seconds(50);
    EXPECT_EQ(system->HintCounter(), 0) << "the new wait is again the first delay";
    Seconds(15);
    EXPECT_EQ(system->HintCounter(), 1);
}

}  // namespace
}  // namespace quest_states_test
