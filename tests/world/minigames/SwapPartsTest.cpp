/*
 * Checks a puzzle in which tapping one part selects it and tapping a second swaps the two. The
 * fixture builds the parts and wires their click listeners and conditions into the game; a test
 * then taps through OnPointerClick, steps simulated time and reads back what changed. Selection
 * and sibling order are already different when the tap returns, while tints and positions are read
 * after time has been stepped, so those checks depend on how much of the half-second swap has run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/harness/TestRuntime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphics.h"
#include "world/objects/MGClickListener.h"
#include "world/objects/MGSwapParts.h"
#include "world/objects/TransformCondition.h"

namespace {

using game::ICondition;
using game::MGClickListener;
using game::MGSwapParts;
using game::TransformCondition;
using platform::Color;
using platform::GameObject;
using platform::Handle;
using platform::Vector3;

// Three parts A, B, C at x = 0, 100, 200 under one parent; A belongs where B stands. Swaps take
// half a second, ten frames.
class SwapParts : public ::testing::Test {
protected:
    void SetUp() override {
        auto parent = GameObject::Create("Parts");
        // Inactive until the elements, the timing and the condition listeners are all in place, so
        // the game becomes active with its setup complete.
        parent->SetActive(false);
        for (int i = 0; i < 3; ++i) {
            auto part = GameObject::Create(std::string(1, static_cast<char>('A' + i)));
            part->transform()->SetParent(parent->transform());
            part->transform()->set_position({100.0f * static_cast<float>(i), 0.0f, 0.0f});
            part->AddComponent<platform::Image>();
            parts.push_back(part->AddComponent<MGClickListener>());
            conditions.push_back(part->AddComponent<TransformCondition>());
        }
        game_ = parent->AddComponent<MGSwapParts>();
        game_->selectColor = Color(1.0f, 0.5f, 0.0f, 1.0f);
        game_->moveTime = 0.5f;
        for (auto& part : parts) game_->elements.push_back(part);
        for (auto& condition : conditions)
            condition->OnChangeStatus() += [this](ICondition* c) { notified.push_back(c); };
        parent->SetActive(true);
    }

    void Tap(int i) {
        platform::PointerEventData e;
        parts[i]->OnPointerClick(e);
    }
    float X(int i) const { return parts[i]->transform()->position().x; }
    Color Tint(int i) const { return parts[i]->GetComponent<platform::Image>()->color; }
    int Sibling(int i) const { return parts[i]->transform()->GetSiblingIndex(); }

    platform::harness::TestRuntime runtime;
    Handle<MGSwapParts> game_;
    std::vector<Handle<MGClickListener>> parts;
    std::vector<Handle<TransformCondition>> conditions;
    std::vector<ICondition*> notified;
};

TEST_F(SwapParts, TappingTwoPartsExchangesThemAndNotifiesTheTappedPartWhenItLands) {
    Tap(0);
    // Time for the tint to reach selectColor; the selection itself does not move the part.
    runtime.StepSeconds(0.2);
    EXPECT_EQ(game_->pressed, parts[0]);
    EXPECT_EQ(Tint(0), game_->selectColor);

    Tap(1);
    EXPECT_EQ(game_->pressed, nullptr);
    EXPECT_EQ(Sibling(1), 1) << "the tapped part goes last, then the selected one after it";
    EXPECT_EQ(Sibling(0), 2);
    EXPECT_EQ(Sibling(2), 0);
    // 0.2 s of the 0.5 s swap: both parts have left their places and neither has landed, so no
    // condition may have reported yet.
    runtime.StepSeconds(0.2);
    EXPECT_TRUE(notified.empty());
    EXPECT_GT(X(0), 0.0f);
    EXPECT_LT(X(1), 100.0f);

    // 0.2 + 0.4 = 0.6 s, past the end of the swap, so the positions must be exact and not merely
    // close.
    runtime.StepSeconds(0.4);
    EXPECT_EQ(X(0), 100.0f);
    EXPECT_EQ(X(1), 0.0f);
    EXPECT_EQ(X(2), 200.0f);
    EXPECT_EQ(Tint(0), Color::white());
    ASSERT_EQ(notified.size(), 1u);
    // Both parts moved, yet only the condition of the part tapped second reports.
    EXPECT_EQ(notified[0], static_cast<ICondition*>(conditions[1].Get()));
}

TEST_F(SwapParts, TappingTheSelectedPartAgainDeselectsIt) {
    Tap(2);
    runtime.StepSeconds(0.2);
    Tap(2);
    EXPECT_EQ(game_->pressed, nullptr);
    runtime.StepSeconds(0.2);
    EXPECT_EQ(Tint(2), Color::white());
    EXPECT_EQ(X(2), 200.0f);
    EXPECT_TRUE(notified.empty());
}

TEST_F(SwapParts, TapsOnMovingPartsAreIgnored) {
    Tap(0);
    Tap(1);
    runtime.StepSeconds(0.1);
    Tap(1);
    Tap(0);
    EXPECT_EQ(game_->pressed, nullptr) << "neither moving part can be selected";
    Tap(2);
    EXPECT_EQ(game_->pressed, parts[2]) << "a resting part still can";
    // 0.1 + 0.6 = 0.7 s after the swap began. It ends as if the extra taps had not happened, and
    // the newly selected C stays where it was.
    runtime.StepSeconds(0.6);
    EXPECT_EQ(X(0), 100.0f);
    EXPECT_EQ(X(1), 0.0f);
    EXPECT_EQ(X(2), 200.0f);
}

TEST_F(SwapParts, ADisabledGameNoLongerListensAndSkipCompletesIt) {
    game_->set_enabled(false);
    Tap(0);
    EXPECT_EQ(game_->pressed, nullptr);
    // Enabling again restores the listening: the same tap that was ignored above now selects.
    game_->set_enabled(true);
    Tap(0);
    EXPECT_EQ(game_->pressed, parts[0]);
    EXPECT_FALSE(game_->IsCompleted());
    game_->Skip();
    EXPECT_TRUE(game_->IsCompleted());
}

}  // namespace
