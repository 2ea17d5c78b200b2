// The highlight step: it waits out a hiding highlight, hides a shown one first, and ends only
// once its own highlight is fully shown; the end of the dialogue hides and kills it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/contents/Presentation.h"
#include "board/engine/GameCamera.h"
#include "merge_ui/Dialogue.h"
#include "merge_ui/tutorial/Actions.h"
#include "merge_ui/tutorial/HighlightMaskSlice.h"
#include "merge_ui/tutorial/SlotHighlight.h"
#include "platform/content/Content.h"
#include "platform/device/Application.h"
#include "platform/render/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "tests/merge_ui/tutorial_actions/ActionFixture.h"

namespace tutorial_actions_test {
namespace {

using game::SlotHighlight;
using platform::GameObject;
using platform::Handle;
using platform::MakeRef;
using platform::Vector2Int;

// Both clips get this length, and the waits below are counted from it: 0.2 s leaves a show
// unfinished, while 0.34 s carries a show or a hide past its end with 0.04 s to spare.
constexpr float kClipSeconds = 0.3f;

// The sprite names repeat between the lists: quarter_0 to quarter_3 in the lists of four, and on
// to quarter_7 in the list of eight. A picture's name alone therefore does not tell which list it
// came from.
Handle<GameObject> BuildSlice() {
    auto root = GameObject::Create("HighlightSlice");
    auto slice = root->AddComponent<game::HighlightMaskSlice>();
    auto pictures = [](int count) {
        std::vector<platform::Ref<platform::Sprite>> list;
        for (int i = 0; i < count; ++i) list.push_back(platform::Sprite::Named("quarter_" + std::to_string(i)));
        return list;
    };
    slice->_sidePart = slice->_sidePartVerical = slice->_outerAnglePart = pictures(4);
    slice->_middlePart = slice->_middlePartNoGradient = pictures(4);
    slice->_innerAnglePart = pictures(8);
    for (int c = 0; c < 4; ++c) {
        auto quarter = GameObject::Create("Quarter");
        quarter->transform()->SetParent(root->transform(), false);
        slice->_part.push_back(quarter->AddComponent<platform::SpriteRenderer>());
    }
    return root;
}

// Needs the HighlightSlice template to be registered before it runs, because it looks that
// template up by name and dereferences the result at once.
Handle<GameObject> BuildHighlight() {
    auto root = GameObject::Create("SlotHighlight");
    auto highlight = root->AddComponent<SlotHighlight>();
    // With automatic play off no clip starts by itself, so the highlight changes state when it is
    // told to show or hide.
    root->AddComponent<platform::Animation>()->playAutomatically = false;
    auto animator = root->AddComponent<game::ContentAnimator>();
    // The names come from SlotHighlight's own constants, so the animator keeps finding the clips
    // if those strings change.
    for (const char* clip : {SlotHighlight::ShowClip, SlotHighlight::HideClip})
        animator->Clips.push_back({clip, platform::AnimationClip::Make(std::string("Highlight_") + clip, kClipSeconds)});
    auto canvas = GameObject::Create("MaskCanvas");
    canvas->transform()->SetParent(root->transform(), false);
    canvas->AddComponent<platform::Canvas>();
    auto mask = GameObject::Create("Mask");
    mask->transform()->SetParent(canvas->transform(), false);
    highlight->_mask = mask->AddComponent<platform::Image>();
    highlight->_maskPart = platform::Content::GetTemplate("HighlightSlice")->GetComponent<game::HighlightMaskSlice>();
    return root;
}

class HighlightAction : public ActionBoard {
protected:
    void SetUp() override {
        ActionBoard::SetUp();
        platform::Screen::Set(540, 960);
        auto camera = GameObject::Create("GameCamera");
        camera->AddComponent<platform::Camera>();
        registry->GameCamera = camera->AddComponent<game::GameCamera>();
        // One check covers both names because they are registered as a pair. It keeps a second
        // test in the same process from registering them again, and the slice goes first since the
        // highlight's builder looks it up.
        if (!platform::Content::Contains("HighlightSlice")) {
            platform::Content::RegisterTemplate("HighlightSlice", &BuildSlice);
            platform::Content::RegisterTemplate("SlotHighlight", &BuildHighlight);
        }
        // The pool is refreshed after a change of templates, here as after DropTemplate below, so
        // that it works from the current set.
        UseTemplate(platform::Content::GetTemplate("SlotHighlight"));
        pool->RefreshContents();
        MakeGrid(4, 3);
        PlayingSession();
    }

    // Starts the action and returns without stepping time, so a caller sees the state right after
    // the start. The returned reference lets a test call the dialogue hooks on the action or drop
    // it while its highlight is still up.
    platform::Ref<game::ActionHighlightSlots> Step(std::vector<Vector2Int> slots, bool autohide = true) {
        auto action = MakeRef<game::ActionHighlightSlots>();
        action->slots = std::move(slots);
        action->autohide = autohide;
        Run(action);
        return action;
    }
};

TEST_F(HighlightAction, EndsOnceItsHighlightIsShown) {
    auto first = Step({{1, 1}}, false);
    SlotHighlight* highlight = SlotHighlight::SharedInstance();
    ASSERT_NE(highlight, nullptr);
    EXPECT_EQ(highlight->State(), SlotHighlight::AnimState::Showing);
    EXPECT_FALSE(highlight->autohide);
    // 0.2 s into a 0.3 s show the step must still run; the next 0.14 s brings the total to 0.34 s,
    // past the end of the clip.
    StepFor(kClipSeconds - 0.1f);
    EXPECT_TRUE(Running());
    StepFor(0.14f);
    EXPECT_FALSE(Running());
    EXPECT_TRUE(highlight->IsShown());

    // The next step hides the shown highlight, waits for the hide, then shows its own cells.
    auto second = Step({{2, 0}, {3, 0}});
    // The first step had autohide off and left its highlight up, so the second has to start with a
    // hide.
    EXPECT_TRUE(highlight->IsHiding());
    // The second step takes two clips, 0.6 s in all. The first 0.34 s covers the hide and lands
    // early in the show, and the same wait again covers the rest of it.
    StepFor(kClipSeconds + 0.04f);
    EXPECT_EQ(highlight->State(), SlotHighlight::AnimState::Showing);
    EXPECT_TRUE(Running());
    StepFor(kClipSeconds + 0.04f);
    EXPECT_FALSE(Running());
    // An assertion that stops the test, since the next line reads element 0.
    ASSERT_EQ(highlight->HighlightedSlots().size(), 2u);
    EXPECT_EQ(highlight->HighlightedSlots()[0].Get(), SlotAt(2, 0));
    // The pointer taken during the first step still matches: the second step reuses the highlight
    // instead of making another.
    EXPECT_EQ(SlotHighlight::SharedInstance(), highlight);
    EXPECT_EQ(log->Count(platform::LogType::Error) + log->Count(platform::LogType::Exception), 0) << log->Dump();
}

TEST_F(HighlightAction, WaitsOutAHidingHighlight) {
    Step({{1, 1}});
    StepFor(kClipSeconds + 0.04f);
    SlotHighlight* highlight = SlotHighlight::SharedInstance();
    // The hide comes from outside the action. After 0.1 s of it the new step starts, so about 0.2
    // s of hiding is left to wait out.
    highlight->Hide();
    StepFor(0.1f);
    Step({{0, 0}});
    EXPECT_TRUE(Running());
    EXPECT_TRUE(highlight->IsHiding());
    // Of these 0.3 s about 0.2 s finish the hide and 0.1 s go into the new show, hence Showing and
    // not yet shown.
    StepFor(kClipSeconds);
    EXPECT_EQ(highlight->State(), SlotHighlight::AnimState::Showing);
    StepFor(kClipSeconds + 0.04f);
    EXPECT_FALSE(Running());
    EXPECT_EQ(highlight->HighlightedSlots()[0].Get(), SlotAt(0, 0));
}

TEST_F(HighlightAction, WithoutATemplateTheStepLogsAndEnds) {
    DropTemplate("SlotHighlight");
    // Without this refresh the pool could still hand out the dropped highlight.
    pool->RefreshContents();
    Step({{1, 1}});
    // No time is stepped here: the step gives up inside Run, so a missing template cannot leave a
    // dialogue waiting.
    EXPECT_FALSE(Running());
    EXPECT_EQ(SlotHighlight::SharedInstance(), nullptr);
    EXPECT_EQ(log->Count(platform::LogType::Error), 1) << log->Dump();
}

TEST_F(HighlightAction, TheDialoguesFaderIsOffWhileItsHighlightShows) {
    auto dialogue = GameObject::Create("Dialogue")->AddComponent<game::Dialogue>();
    dialogue->Fader = GameObject::Create("Fader")->AddComponent<platform::Image>();
    auto action = MakeRef<game::ActionHighlightSlots>();
    action->slots = {{1, 1}};
    action->dialogue = dialogue;
    Run(action);
    // Off from the start of the show, and still off below after the step itself has ended. The
    // fader follows the highlight and not the action, so it comes back after the hide.
    EXPECT_FALSE(dialogue->Fader->enabled());
    StepFor(kClipSeconds + 0.04f);
    EXPECT_FALSE(dialogue->Fader->enabled());
    SlotHighlight::SharedInstance()->Hide();
    StepFor(kClipSeconds + 0.04f);
    EXPECT_TRUE(dialogue->Fader->enabled());

    // A highlight that hides after its dialogue is gone switches nothing.
    auto later = MakeRef<game::ActionHighlightSlots>();
    later->slots = {{0, 0}};
    later->dialogue = dialogue;
    Run(later);
    StepFor(kClipSeconds + 0.04f);
    // The action and the pending hide outlive the dialogue here. Whatever runs at the end of the
    // hide has to check that the dialogue still exists before it touches the fader.
    platform::Object::DestroyImmediate(dialogue->gameObject());
    SlotHighlight::SharedInstance()->Hide();
    StepFor(kClipSeconds + 0.04f);
    EXPECT_TRUE(SlotHighlight::SharedInstance()->IsHidden());
    EXPECT_EQ(log->Count(platform::LogType::Error) + log->Count(platform::LogType::Exception), 0) << log->Dump();
}

TEST_F(HighlightAction, TheDialoguesEndHidesAndKillsItEvenAfterTheActionIsGone) {
    auto action = Step({{1, 1}});
    StepFor(kClipSeconds + 0.04f);
    ASSERT_TRUE(SlotHighlight::SharedInstance());
    // The step has already ended, but its highlight is still up, so the hook has work to do. It
    // starts a hide and does not remove the highlight on the spot.
    action->OnDialogueComplete();
    EXPECT_TRUE(SlotHighlight::SharedInstance()->IsHiding());
    // The dialogue drops its actions while the highlight still hides; the hide must not reach them.
    action.reset();
    // Waits 0.4 s instead of the usual 0.34 s, as the highlight has to finish its hide and then be
    // gone as well.
    StepFor(kClipSeconds + 0.1f);
    EXPECT_EQ(SlotHighlight::SharedInstance(), nullptr);
    EXPECT_EQ(log->Count(platform::LogType::Error) + log->Count(platform::LogType::Exception), 0) << log->Dump();

    // With no highlight up the end of the dialogue has nothing to do.
    game::ActionHighlightSlots idle;
    // This action was never run and has no dialogue, so the hook must cope with an absent shared
    // highlight.
    idle.OnDialogueComplete();
    EXPECT_EQ(SlotHighlight::SharedInstance(), nullptr);
}

}  // namespace
}  // namespace tutorial_actions_test
