// The swap animator: the clips it plays for each side and direction, where it carries the
// chips and which one it draws on top, how long it lasts in fixed steps, its early end when a
// chip is being destroyed, and the chips back under their own slots afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/engine/Side.h"
#include "content/board/SampleObstacles.h"
#include "board/contents/SimpleChip.h"
#include "match3/rules/SwapAnimator.h"
#include "platform/loop/Routine.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Transform.h"
#include "tests/board/slots/SlotsFixture.h"

namespace {

using game::Side;
using game::SimpleChip;
using game::Slot;
using game::SwapAnimator;
using platform::GameObject;
using platform::Handle;
using platform::Vector2Int;
using platform::Vector3;

const char* const ClipNames[] = {"right_first", "left_second", "right_second", "left_first",
                                 "up_first",    "down_second", "up_second",    "down_first"};

platform::Routine RunSwap(SwapAnimator* animator, Slot* a, Slot* b, bool inversely, bool* done) {
    co_yield animator->Swap(a, b, inversely);
    *done = true;
}

class SwapAnimatorTest : public slots_test::BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        MakeGrid(3, 3);
        for (Slot* slot : Manager().GetAll())
            slot->transform()->set_position({static_cast<float>(slot->Coord().x), static_cast<float>(slot->Coord().y), 0.0f});
        StartSession(true);
        animator = GameObject::Create("SwapAnimator")->AddComponent<SwapAnimator>();
        animator->_firstChipAnimator = MakeAnimator("First", animator->_firstChipPlacement);
        animator->_secondChipAnimator = MakeAnimator("Second", animator->_secondChipPlacement);
    }

    Handle<platform::Animator> MakeAnimator(const char* name, Handle<platform::Transform>& placement) {
        auto object = GameObject::Create(name);
        object->transform()->SetParent(animator->transform(), false);
        auto engine = object->AddComponent<platform::Animator>();
        auto controller = platform::MakeRef<platform::AnimatorController>();
        controller->AddState("Idle", 1.0f, true);
        for (const char* clip : ClipNames) controller->AddState(clip, 0.35f);
        controller->defaultState = "Idle";
        engine->set_runtimeAnimatorController(controller);
        auto carrier = GameObject::Create("Placement");
        carrier->transform()->SetParent(object->transform(), false);
        placement = carrier->transform();
        return engine;
    }
    SimpleChip* PlainAt(Vector2Int c) {
        auto* chip = Make<SimpleChip>(game::samples::SimpleChipName, "plain");
        chip->Setup(SlotAt(c.x, c.y), {1, 1});
        return chip;
    }
    static int Order(SimpleChip* chip) { return chip->_mainRend->sortingOrder; }
    // Fixed steps until the swap routine has ended, at most a limit.
    int StepsUntil(const bool& done, int limit = 100) {
        int steps = 0;
        while (!done && steps < limit) {
            StepFixed(1);
            ++steps;
        }
        return steps;
    }

    Handle<SwapAnimator> animator;
};

// The clip table over every side and both directions, with the chips carried by the
// placements and the right one drawn on top while it runs; 0.35 s is 18 steps of 0.02 s. At
// the end each chip is back under its own slot at its centre, at scale one, drawn as before.
TEST_F(SwapAnimatorTest, PlaysTheClipsOfItsSideAndPutsTheChipsBack) {
    struct Case {
        Vector2Int b;
        bool inversely;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {{2, 1}, false, "right_first", "left_second"}, {{2, 1}, true, "right_second", "left_first"},
        {{0, 1}, false, "left_first", "right_second"}, {{0, 1}, true, "left_second", "right_first"},
        {{1, 2}, false, "up_first", "down_second"},    {{1, 2}, true, "up_second", "down_first"},
        {{1, 0}, false, "down_first", "up_second"},    {{1, 0}, true, "down_second", "up_first"},
    };
    SimpleChip* chipA = PlainAt({1, 1});
    for (const Case& c : cases) {
        const std::string name = std::string(c.first) + (c.inversely ? " inversely" : "");
        Slot* a = SlotAt(1, 1);
        Slot* b = SlotAt(c.b.x, c.b.y);
        SimpleChip* chipB = PlainAt(c.b);
        chipA->transform()->set_localScale({1.2f, 0.8f, 1.0f});
        bool done = false;
        animator->StartCoroutine(RunSwap(animator.Get(), a, b, c.inversely, &done));
        StepFixed(1);  // the animators take up a played state at their next update

        EXPECT_EQ(animator->_firstChipAnimator->CurrentStateName(), c.first) << name;
        EXPECT_EQ(animator->_secondChipAnimator->CurrentStateName(), c.second) << name;
        EXPECT_EQ(animator->_firstChipAnimator->transform()->position(), a->transform()->position()) << name;
        EXPECT_EQ(animator->_secondChipAnimator->transform()->position(), b->transform()->position()) << name;
        EXPECT_EQ(chipA->transform()->parent(), animator->_firstChipPlacement.Get()) << name;
        EXPECT_EQ(chipB->transform()->parent(), animator->_secondChipPlacement.Get()) << name;
        EXPECT_EQ(chipA->transform()->localScale(), Vector3::one()) << name << ": reset when carried";
        EXPECT_EQ(Order(chipA), c.inversely ? 0 : 1) << name;
        EXPECT_EQ(Order(chipB), c.inversely ? 1 : 0) << name;

        EXPECT_EQ(StepsUntil(done), 17) << name;
        EXPECT_EQ(chipA->transform()->parent(), a->transform()) << name;
        EXPECT_EQ(chipB->transform()->parent(), b->transform()) << name;
        EXPECT_EQ(chipA->transform()->position(), a->transform()->position()) << name;
        EXPECT_EQ(chipB->transform()->position(), b->transform()->position()) << name;
        EXPECT_EQ(Order(chipA), 0) << name;
        EXPECT_EQ(Order(chipB), 0) << name;
        chipB->Kill();
    }
}

// Into an empty slot only the one chip is carried and raised, also on the playback.
TEST_F(SwapAnimatorTest, AnEmptyTargetSlotCarriesTheOneChip) {
    SimpleChip* chip = PlainAt({1, 1});
    for (bool inversely : {false, true}) {
        bool done = false;
        animator->StartCoroutine(RunSwap(animator.Get(), SlotAt(1, 1), SlotAt(2, 1), inversely, &done));
        EXPECT_EQ(chip->transform()->parent(), animator->_firstChipPlacement.Get()) << inversely;
        EXPECT_EQ(Order(chip), 1) << inversely;
        EXPECT_EQ(animator->_secondChipPlacement->childCount(), 0) << inversely;
        EXPECT_EQ(StepsUntil(done), 18) << inversely;
        EXPECT_EQ(chip->transform()->parent(), SlotAt(1, 1)->transform()) << inversely;
        EXPECT_EQ(Order(chip), 0) << inversely;
    }
}

// A chip that starts being destroyed during the animation ends it at the next step; both
// chips still go back under their own slots.
TEST_F(SwapAnimatorTest, EndsEarlyWhenAChipIsBeingDestroyed) {
    for (bool destroyFirst : {true, false}) {
        SimpleChip* chipA = PlainAt({1, 1});
        SimpleChip* chipB = PlainAt({1, 2});
        bool done = false;
        animator->StartCoroutine(RunSwap(animator.Get(), SlotAt(1, 1), SlotAt(1, 2), false, &done));
        StepFixed(5);
        ASSERT_FALSE(done);
        (destroyFirst ? chipA : chipB)->StartDestroyingExternally(game::HitReason::Explosion);
        EXPECT_EQ(StepsUntil(done), 1) << destroyFirst;
        EXPECT_EQ(chipA->transform()->parent(), SlotAt(1, 1)->transform()) << destroyFirst;
        EXPECT_EQ(chipB->transform()->parent(), SlotAt(1, 2)->transform()) << destroyFirst;
        EXPECT_EQ(Order(chipA), 0) << destroyFirst;
        chipA->Kill();
        chipB->Kill();
    }
}

}  // namespace
