#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/engine/Project.h"
#include "board/session/LevelRule.h"
#include "tests/merge_ui/tutorial_visual/VisualFixture.h"

namespace visual_test {
namespace {

using AlignMode = game::SpeechBubbleMatch3::AlignMode;

class SpeechBubble : public VisualBoard {
protected:
    void SetUp() override {
        VisualBoard::SetUp();
        bubble = MakeBubble();
    }
    bool On(const platform::Component* part) { return part->gameObject()->activeSelf(); }
    bool CatcherOn() { return On(bubble->clickHandler.Get()); }
    void Tap() { bubble->clickHandler->Press(); }

    game::SpeechBubbleMatch3* bubble = nullptr;
};

TEST_F(SpeechBubble, SetAlignPlacesByModeAndZeroesTheLocalDepth) {
    // A parent off the board's plane shows that the depth is zeroed locally, after the world
    // placement.
    auto canvas = GameObject::Create("Canvas");
    canvas->transform()->set_position({0.0f, 0.0f, 5.0f});
    bubble->transform()->SetParent(canvas->transform(), true);
    struct Case {
        AlignMode mode;
        Vector3 expected;
    };
    const std::vector<Case> cases = {
        {AlignMode::Upper, {0.2f, 3.0f, 5.0f}},
        {AlignMode::Bottom, {0.2f, -3.0f, 5.0f}},
        {AlignMode::Center, {0.2f, 0.0f, 5.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        bubble->SetYDelta(-1.0f);
        bubble->SetXDelta(0.2f);
        bubble->SetAlign(c.mode);
        EXPECT_EQ(bubble->transform()->position(), c.expected);
        EXPECT_EQ(bubble->transform()->localPosition().z, 0.0f);
        EXPECT_EQ(bubble->_alignMode, c.mode);
    }
    // A value outside the modes keeps the place but still records itself.
    bubble->SetYDelta(7.0f);
    bubble->SetAlign(static_cast<AlignMode>(9));
    EXPECT_EQ(bubble->transform()->position(), (Vector3{0.2f, 0.0f, 5.0f}));
    EXPECT_EQ(static_cast<int>(bubble->_alignMode), 9);
}

TEST_F(SpeechBubble, SayLocalisesInTheTutorialCategoryAndArmsTheCatcherEvenWithoutText) {
    std::vector<std::string> calls;
    platform::Delegate<void(platform::TextLabel*, const std::string&, const std::string&)> localize =
        [&](platform::TextLabel* label, const std::string& key, const std::string& prefix) {
            calls.push_back(prefix + "/" + key);
            label->set_text("said " + key);
        };
    game::Project::LocalizeCall() += localize;
    EXPECT_FALSE(CatcherOn());

    auto character = GameObject::Create("Character");
    bubble->Say("first_chest", character->transform(), false);
    EXPECT_EQ(calls, (std::vector<std::string>{"tutorial_merge/first_chest"}));
    EXPECT_EQ(bubble->label->text(), "said first_chest");
    EXPECT_TRUE(On(bubble->bubble.Get()));
    EXPECT_EQ(bubble->arrowConnector.Get(), character->transform());
    EXPECT_FALSE(CatcherOn());

    bubble->clicked = true;
    bubble->Say("", nullptr, true);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(On(bubble->bubble.Get()));
    EXPECT_TRUE(CatcherOn());
    EXPECT_FALSE(bubble->clicked);
    EXPECT_EQ(bubble->arrowConnector.Get(), character->transform());
    game::Project::LocalizeCall() -= localize;
}

TEST_F(SpeechBubble, HidePlaysItsClipOnlyWhenMadeVisible) {
    bubble->StartCoroutine(bubble->Show());
    EXPECT_TRUE(bubble->gameObject()->activeSelf());
    EXPECT_EQ(bubble->_animator->CurrentClip(), "Show");

    // Never toggled visible: gone in the same frame, no clip.
    bubble->StartCoroutine(bubble->Hide());
    EXPECT_FALSE(bubble->gameObject()->activeSelf());
    EXPECT_EQ(bubble->_animator->CurrentClip(), "Show");

    bubble->gameObject()->SetActive(true);
    bubble->ToggleVisibility(true);
    EXPECT_TRUE(On(bubble->_characterFrame.Get()));
    EXPECT_TRUE(On(bubble->_arrow.Get()));
    bubble->StartCoroutine(bubble->Hide());
    EXPECT_EQ(bubble->_animator->CurrentClip(), "Hide");
    StepFixed(17);  // 0.3 s of the clip at 60 frames a second is 18 fixed steps
    EXPECT_TRUE(bubble->gameObject()->activeSelf());
    StepFixed(2);
    EXPECT_FALSE(bubble->gameObject()->activeSelf());

    bubble->ToggleVisibility(false);
    EXPECT_FALSE(On(bubble->bubble.Get()));
    EXPECT_FALSE(On(bubble->_characterFrame.Get()));
    EXPECT_FALSE(On(bubble->_arrow.Get()));
}

TEST_F(SpeechBubble, TapsObeyTheClickCoolDown) {
    StartMergeSession();  // a live rule runs the cool-down down
    bubble->Say("", nullptr, true);
    game::LevelRule::SetClickTime();
    StepFixed(5);
    Tap();
    EXPECT_FALSE(bubble->clicked);
    EXPECT_TRUE(CatcherOn());

    StepFixed(10);  // 0.3 s after the cool-down began
    Tap();
    EXPECT_TRUE(bubble->clicked);
    EXPECT_FALSE(CatcherOn());

    // The counted tap started a new cool-down: a tap 0.1 s later on a re-armed catcher is lost.
    bubble->Say("", nullptr, true);
    StepFixed(5);
    Tap();
    EXPECT_FALSE(bubble->clicked);
    EXPECT_TRUE(CatcherOn());
}

TEST_F(SpeechBubble, TheSwapWatchWaitsForTheLevelAndThenForAMove) {
    StartMatch3Level();
    sessions->MarkStarted(false);
    auto& session = *registry->SessionAssistant->CurrentSession();
    bubble->swapped = true;
    bubble->StartCoroutine(bubble->Show());
    EXPECT_FALSE(bubble->swapped);
    // Moves spent before the level starts are not the player's.
    session.Design->movesCount = 20;
    StepFixed(3);
    EXPECT_FALSE(bubble->swapped);
    sessions->MarkStarted(true);
    StepFixed(3);
    EXPECT_FALSE(bubble->swapped);
    session.Design->movesCount = 19;
    StepFixed(1);
    EXPECT_TRUE(bubble->swapped);
}

TEST_F(SpeechBubble, SplitTextKeepsThreeWordsALineWithTheirTrailingSpaces) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"one two three four five", "one two three \nfour five "},
        {"  one   two  ", "one two "},
        {"pneumonoultramicroscopic", "pneumonoultramicroscopic "},
        // The length test counts the new word twice: the line "abcdefgh ijklmnop " is 18 long,
        // 26 with the word again, so it breaks before a third word would fit.
        {"abcdefgh ijklmnop x", "abcdefgh ijklmnop \nx "},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(bubble->SplitText(c.text), c.expected);
    }
}

}  // namespace
}  // namespace visual_test
