// The tool buttons of the merge tools panel: a press cancels the armed tool or goes on to emit
// a new one, an emitted tool without targets is dropped at once with its sound and text, and a
// tool tutorial aims the emitted tool at its own target.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/contents/EffectManager.h"
#include "content/merge/SampleSpawners.h"
#include "content/merge/SampleTools.h"
#include "merge/contents/ASpawner.h"
#include "merge/rule/MergeTools.h"
#include "merge_ui/Dialogue.h"
#include "merge_ui/MergeToolsPanel.h"
#include "merge_ui/ToolTutorials.h"
#include "platform/scene/GameObject.h"
#include "tests/merge/MergeFixture.h"
#include "tests/merge/RecordingText.h"
#include "testkit/audio/AudioRecorder.h"

namespace {

namespace samples = game::samples;
using merge_test::RecordingText;
using merge_test::ShownTextsWithPrefix;
using game::AmplifierTool;
using game::SettlerTool;

// Sets up a running merge session and a tools panel on top of it. The panel is used without real
// buttons: the template argument of its methods says which tool's button was pressed.
class ToolButtons : public merge_test::MergeBoard {
protected:
    testkit::AudioRecorder audio;
    void SetUp() override {
        MergeBoard::SetUp();
        merge_test::ClearShownTexts();
        audio.Install();
        // Pop-up texts are replaced by a recording one. It has to be among the pool's items before
        // RefreshContents, so that the pool knows it when the effect manager asks for a copy.
        auto text = platform::GameObject::Create("RecordingText")->AddComponent<RecordingText>();
        pool->Items.push_back({text, ""});
        registry->EffectManager->_popupTextEffect = text;
        pool->RefreshContents();
        rule = StartMergeSession();
        rule->Initialize();
        rule->set_IsLevelCreated(true);
        panel = &shared.emplace();
    }
    void TearDown() override {
        // The source tutorial is a local of the test body and no longer exists here, so the global
        // pointer to it is dropped before the board is taken down.
        game::Dialogue::set_SourceTutorial(nullptr);
        MergeBoard::TearDown();
    }
    // Puts a level 1 berry spawner on the slot. In these tests the spawners are what the amplifier
    // finds as targets, so the number of calls decides how many targets it has.
    game::ASpawner* SpawnerAt(int x, int y) {
        auto* spawner = pool->Emit<game::ASpawner>(pool->GetPrefab<game::ASpawner>(samples::BerrySpawnerName), false, true);
        spawner->Setup(SlotAt(x, y), {1, 1});
        spawner->Initialize();
        spawner->set_Layer(1);
        spawner->OnChangeLayer(1);
        return spawner;
    }

    game::MergeDragRule* rule = nullptr;
    // Made after the board, whose set-up resets the shared state.
    std::optional<game::MergeToolsPanel> shared;
    game::MergeToolsPanel* panel = nullptr;
};

// False means the press was not used up, and the button may go on to emit its tool.
TEST_F(ToolButtons, APressWithNoArmedToolGoesOn) {
    EXPECT_FALSE(panel->CheckActiveToolAndAnimation<AmplifierTool>());
}

TEST_F(ToolButtons, APressCancelsTheArmedToolAndGoesOnOnlyForAnotherToolsButton) {
    struct Case {
        const char* label;
        bool ownButton;
        bool usedUp;
    };
    // True stands for a press that is used up. The armed tool's own button only cancels it, while
    // another tool's button cancels it and then goes on with its own tool.
    const std::vector<Case> cases = {
        {"own button", true, true},
        {"another tool's button", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SpawnerAt(0, 0);
        AmplifierTool* armed = pool->Emit<AmplifierTool>(nullptr, false, true);
        ASSERT_TRUE(armed && armed->HasTargets());
        rule->ActivateTool(armed);
        ASSERT_EQ(rule->ActiveTool(), armed);
        const bool usedUp = c.ownButton ? panel->CheckActiveToolAndAnimation<AmplifierTool>()
                                        : panel->CheckActiveToolAndAnimation<SettlerTool>();
        EXPECT_EQ(usedUp, c.usedUp);
        // Holds in both cases: whatever the return value, the armed tool is cleared from the rule
        // and its object goes back to the pool.
        EXPECT_EQ(rule->ActiveTool(), nullptr);
        EXPECT_TRUE(armed->FreeInPool);
    }
}

TEST_F(ToolButtons, AToolThatCannotBeCancelledIgnoresEveryButton) {
    game::ASpawner* spawner = SpawnerAt(0, 0);
    AmplifierTool* armed = pool->Emit<AmplifierTool>(nullptr, false, false);
    // The target is forced before Initialize. A tool aimed this way cannot be cancelled, as the
    // tutorial test below also shows.
    armed->ForceSingleTarget(spawner);
    armed->Initialize();
    rule->ActivateTool(armed);
    // The press is used up although nothing is cancelled. If it answered false here, the button
    // would go on to emit a second tool while the first is still armed.
    EXPECT_TRUE(panel->CheckActiveToolAndAnimation<SettlerTool>());
    EXPECT_TRUE(panel->CheckActiveToolAndAnimation<AmplifierTool>());
    EXPECT_EQ(rule->ActiveTool(), armed);
}

TEST_F(ToolButtons, AToolWithoutTargetsIsKilledWithTheSoundAndThePopUp) {
    AmplifierTool* tool = nullptr;
    // No spawner has been placed, so the amplifier has nothing to aim at. The emitted tool is not
    // handed out, and the caller's pointer stays null.
    EXPECT_FALSE(panel->CheckTargets<AmplifierTool>(tool, {1, 2, 0}));
    EXPECT_EQ(tool, nullptr);
    EXPECT_EQ(audio.Played(), std::vector<std::string>{"goal"});
    // No prefix: the text is read under the merge texts.
    EXPECT_EQ(ShownTextsWithPrefix(), std::vector<std::string>{"popup_notarget|"});
    EXPECT_EQ(panel->KilledTools(), 1);
    // Goes over the cached copies because the test never receives the killed tool. Each of them
    // must be free, or the dropped tool would be lost to later emits.
    for (const auto& copy : *pool->CachedCopies(samples::AmplifierToolName)) EXPECT_TRUE(copy->FreeInPool);
}

TEST_F(ToolButtons, AToolWithTargetsIsHandedOutAlive) {
    SpawnerAt(0, 0);
    AmplifierTool* tool = nullptr;
    EXPECT_TRUE(panel->CheckTargets<AmplifierTool>(tool, {}));
    ASSERT_NE(tool, nullptr);
    EXPECT_FALSE(tool->FreeInPool);
    EXPECT_TRUE(tool->CanBeCanceled());
    EXPECT_TRUE(ShownTextsWithPrefix().empty());
    EXPECT_TRUE(audio.Played().empty());
    // Here the test kills the tool, not the panel, and the count still goes up. The panel
    // therefore keeps track of the tools it has handed out until they end.
    tool->Kill();
    EXPECT_EQ(panel->KilledTools(), 1);
}

TEST_F(ToolButtons, DuringAToolTutorialTheToolIsAimedAtTheTutorialsTarget) {
    SpawnerAt(0, 0);
    game::ASpawner* taught = SpawnerAt(2, 2);
    game::AmplifierToolTutorial tutorial;
    tutorial.TargetContent = taught;
    game::Dialogue::set_SourceTutorial(&tutorial);
    AmplifierTool* tool = nullptr;
    ASSERT_TRUE(panel->CheckTargets<AmplifierTool>(tool, {}));
    // The board holds two spawners, so a tool left to itself would find two targets. A single one
    // shows that the tutorial's choice replaced the search.
    ASSERT_EQ(tool->Targets().size(), 1u);
    EXPECT_EQ(tool->Targets().front().Get(), taught);
    EXPECT_FALSE(tool->CanBeCanceled());

    // Any other tutorial leaves the tool free to find its own targets.
    tool->Kill();
    // A tutorial that is not about a tool. It does nothing; its type alone is what matters to the
    // panel.
    struct OtherTutorial : game::ATutorial {
        void ProjectSubscribe() override {}
        void ProjectUnsubscribe() override {}
        bool IsCompleted() override { return false; }
        bool TryStartInternal() override { return false; }
    } other;
    game::Dialogue::set_SourceTutorial(&other);
    ASSERT_TRUE(panel->CheckTargets<AmplifierTool>(tool, {}));
    // Both spawners, at (0, 0) and (2, 2), are found again, and the tool can be cancelled because
    // no target was forced on it.
    EXPECT_EQ(tool->Targets().size(), 2u);
    EXPECT_TRUE(tool->CanBeCanceled());
}

}  // namespace
