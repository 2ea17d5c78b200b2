// The board level's pause menu: the click that opens it does not close it on its release, the
// next release anywhere does, and a blocking tutorial keeps it shut.

#include <gtest/gtest.h>

#include <vector>

#include "merge_ui/Dialogue.h"
#include "merge_ui/Match3PauseController.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "tests/merge/MergeFixture.h"

namespace {

class PauseMenu : public merge_test::MergeBoard {
protected:
    void SetUp() override {
        MergeBoard::SetUp();
        pause = platform::GameObject::Create("Pause")->AddComponent<game::Match3PauseController>();
    }
    void TearDown() override {
        game::Dialogue::set_IsBlockingBoosters(false);
        game::Dialogue::set_IsFallingTutorial(false);
        MergeBoard::TearDown();
    }
    void Press() {
        platform::InputScript::PressMouse(0, {10, 10});
        StepFixed(1);
    }
    void Release() {
        platform::InputScript::ReleaseMouse(0);
        StepFixed(1);
    }

    platform::Handle<game::Match3PauseController> pause;
};

TEST_F(PauseMenu, TheOpeningClickKeepsItOpenAndTheNextReleaseClosesIt) {
    Press();
    pause->Toggle();
    ASSERT_TRUE(pause->show);
    Release();
    EXPECT_TRUE(pause->show);
    EXPECT_FALSE(pause->firstClick);
    Press();
    EXPECT_TRUE(pause->show);
    Release();
    EXPECT_FALSE(pause->show);
    // The button closes it as well.
    pause->Toggle();
    ASSERT_TRUE(pause->show);
    pause->Toggle();
    EXPECT_FALSE(pause->show);
}

TEST_F(PauseMenu, ABlockingTutorialKeepsItClosed) {
    struct Case {
        bool blocksBoosters, falling;
    };
    for (const Case& c : std::vector<Case>{{true, false}, {false, true}}) {
        SCOPED_TRACE(c.blocksBoosters ? "blocking boosters" : "falling tutorial");
        game::Dialogue::set_IsBlockingBoosters(c.blocksBoosters);
        game::Dialogue::set_IsFallingTutorial(c.falling);
        pause->Toggle();
        EXPECT_FALSE(pause->show);
        EXPECT_FALSE(pause->firstClick);
    }
}

}  // namespace
