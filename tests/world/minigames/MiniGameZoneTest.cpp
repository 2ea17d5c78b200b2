/*
 * Plays two zoom zones from the click on a door to the solved state. Each test makes a door for
 * one zone, opens it through the control system and the windows controller, then plays the game
 * with taps or scripted mouse input while stepping frames. The outcome is read in three places:
 * the zone's window closes, the saver holds one flag per zone element, and the door moves on to
 * its next state. The templates are registered by the runtime's start hook and must carry the same
 * names as the configured windows.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Contexts.h"
#include "core/generated/SharedEntity.h"
#include "platform/content/Content.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/harness/TestRuntime.h"
#include "platform/input/Input.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphics.h"
#include "testkit/ZoomZones.h"
#include "ui/windows/WindowProperties.h"
#include "ui/windows/WindowsController.h"
#include "world/objects/InteractiveControlSystem.h"
#include "world/objects/InteractiveObject.h"
#include "world/objects/InteractiveSaver.h"
#include "world/objects/MGClickListener.h"
#include "world/objects/MGScratch.h"
#include "world/objects/MGSwapParts.h"
#include "world/objects/TransformCondition.h"
#include "world/objects/ZoomZone.h"

namespace {

using platform::GameObject;
using platform::Handle;
using platform::RectTransform;
using platform::Vector2;

constexpr const char* kSwapZone = "ZoomSwap";
constexpr const char* kScratchZone = "ZoomScratch";

// Passing false keeps the child's local placement, so the position and size set next are relative
// to the parent and not altered by where it stands.
Handle<GameObject> RectChild(const std::string& name, platform::Transform* parent, Vector2 at, Vector2 size) {
    auto child = GameObject::Create(name, platform::TransformKind::Rect);
    child->transform()->SetParent(parent, false);
    auto* rect = static_cast<RectTransform*>(child->transform());
    rect->anchoredPosition = at;
    rect->sizeDelta = size;
    return child;
}

// Three parts in a row; A and B stand in each other's places, C in its own. The zone's
// conditions are the parts', with a tolerance well below the last frame of a swap, so they read
// where the parts landed rather than where the layout last put them.
Handle<GameObject> BuildSwapZone() {
    auto root = GameObject::Create(kSwapZone, platform::TransformKind::Rect);
    auto zone = root->AddComponent<game::ZoomZone>();
    zone->ID = kSwapZone;
    zone->conversation = "Solved";
    auto board = RectChild("Swap", root->transform(), {0.0f, 0.0f}, {300.0f, 100.0f});
    auto swap = board->AddComponent<game::MGSwapParts>();
    swap->moveTime = 0.5f;
    // Where each part belongs, by index. Parts start at x = 100·i, so A starts at 0 and belongs at
    // 100, B starts at 100 and belongs at 0, and C is already at 200.
    const float targets[] = {100.0f, 0.0f, 200.0f};
    for (int i = 0; i < 3; ++i) {
        auto part = RectChild(std::string(1, static_cast<char>('A' + i)), board->transform(),
                              {100.0f * static_cast<float>(i), 0.0f}, {80.0f, 80.0f});
        part->AddComponent<platform::Image>();
        // Pushed in the order A, B, C, so a test taps a part by its index in this list.
        swap->elements.push_back(part->AddComponent<game::MGClickListener>());
        auto condition = part->AddComponent<game::TransformCondition>();
        condition->targetPosition = {targets[i], 0.0f};
        condition->errorPosition = 0.01f;
        // The zone's elements follow the same order, which makes flag 1 in the saved data B's.
        zone->elements.push_back(condition);
    }
    return root;
}

// A 400 × 300 cover with eight markers 40 pixels apart along its middle row; the default brush
// (152 pixels) at the fixture's screen scale of 1.5.
Handle<GameObject> BuildScratchZone() {
    auto root = GameObject::Create(kScratchZone, platform::TransformKind::Rect);
    auto zone = root->AddComponent<game::ZoomZone>();
    zone->ID = kScratchZone;
    auto picture = RectChild("Picture", root->transform(), {0.0f, 0.0f}, {400.0f, 300.0f});
    auto scratch = picture->AddComponent<game::MGScratch>();
    auto cover = RectChild("Shadow", picture->transform(), {0.0f, 0.0f}, {400.0f, 300.0f});
    scratch->shadow = cover->AddComponent<platform::Image>();
    scratch->brush.texture = platform::Texture2D::Create(64, 64);
    scratch->brush.referenceResolution = {720.0f, 1280.0f};
    for (int i = 0; i < 8; ++i) {
        // The row is centred on the picture: marker 0 lies at −140 and marker 7 at −140 + 280 =
        // 140.
        auto marker = RectChild("Point" + std::to_string(i), picture->transform(),
                                {-140.0f + 40.0f * static_cast<float>(i), 0.0f}, {0.0f, 0.0f});
        scratch->points.push_back(Handle<RectTransform>(static_cast<RectTransform*>(marker->transform())));
    }
    // The whole scratch game is one element of the zone, so its saved data has a single flag,
    // however many markers there are.
    zone->elements.push_back(scratch);
    return root;
}

class MiniGameZones : public ::testing::Test {
protected:
    MiniGameZones() : runtime(Config()) {}

    static platform::harness::HarnessConfig Config() {
        platform::harness::HarnessConfig config;
        config.onStart = [] {
            platform::Content::RegisterTemplate(kSwapZone, [] { return BuildSwapZone(); });
            platform::Content::RegisterTemplate(kScratchZone, [] { return BuildScratchZone(); });
        };
        return config;
    }

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // the conversation database.
        ASSERT_TRUE(platform::dialogue::DialogueManager::Instance().LoadDatabase(testkit::SolvedTalk));
        dialogue = GameObject::Create("Dialogue")->AddComponent<platform::dialogue::ConversationController>();
        // Notes each conversation as it starts, so a test can tell that it started once and not
        // only that it was the last one.
        dialogue->conversationStarted() += [this](Handle<GameObject>) { started.push_back(dialogue->lastConversationStarted()); };
        game::Contexts::set_IsAddressablesInitialized(true);
        contexts()->shared()->SetLoading(nullptr)->set_isActive(false);
        game::WindowsConfig config;
        for (const char* name : {kSwapZone, kScratchZone}) config.zooms.push_back(testkit::UnshadowedWindow(name));
        windows = game::WindowsController::Create(std::move(config));
        // Created last, once the contexts and the windows controller are in place. The fixture
        // owns it and runs it by hand in Open.
        system = std::make_unique<game::InteractiveControlSystem>(contexts());
    }
    void TearDown() override { game::Contexts::set_IsAddressablesInitialized(false); }

    static const platform::Ref<game::Contexts>& contexts() { return game::Contexts::sharedInstance(); }

    // "Hall/Door", whose one state opens the zone and iterates.
    void MakeDoor(const char* zoneName) {
        testkit::ZoneDoor door = testkit::MakeZoneDoor("Door", {zoneName}, 1);
        object = door.object;
        saver = door.saver;
    }
    // Clicks the door, runs the control system once, then steps three frames for the window to
    // appear. MakeDoor must have been called before. A missing window is reported with the
    // runtime's log, and callers assert on the returned handle before using it.
    Handle<game::ZoomZone> Open(const char* zoneName) {
        object->OnClick();
        system->Execute();
        runtime.StepFrames(3);
        Handle<game::BaseWindow> window;
        if (!windows->GetWindowInstance(zoneName, window)) ADD_FAILURE() << runtime.log().Dump();
        return Handle<game::ZoomZone>(dynamic_cast<game::ZoomZone*>(window.Get()));
    }
    // Index 0 is the door's only zone. The call to at() throws if no zone state has been saved
    // yet, so this is read after Open.
    std::vector<bool> Flags() { return saver->SavedData().zoomStates.at(0).objects; }

    // Comes first among the members so that it outlives the handles and the control system below
    // it.
    platform::harness::TestRuntime runtime;
    Handle<platform::dialogue::ConversationController> dialogue;
    Handle<game::WindowsController> windows;
    std::unique_ptr<game::InteractiveControlSystem> system;
    Handle<game::InteractiveObject> object;
    Handle<game::InteractiveSaver> saver;
    std::vector<std::string> started;
};

TEST_F(MiniGameZones, ALandedSwapThatPutsEveryPartInPlaceSolvesTheZone) {
    MakeDoor(kSwapZone);
    Handle<game::ZoomZone> zone = Open(kSwapZone);
    ASSERT_TRUE(zone);
    EXPECT_EQ(Flags(), (std::vector<bool>{false, false, false}));
    auto swap = zone->GetComponentInChildren<game::MGSwapParts>();
    ASSERT_TRUE(swap);
    platform::PointerEventData tap;
    // The first tap picks A and the second, on B, starts the swap.
    swap->elements[0]->OnPointerClick(tap);
    swap->elements[1]->OnPointerClick(tap);
    // Still within the move time of 0.5 s. The next step brings the total to 0.7 s, past the
    // landing.
    runtime.StepSeconds(0.3);
    EXPECT_TRUE(zone->IsShown()) << "nothing is decided while the parts move";
    EXPECT_TRUE(started.empty());

    runtime.StepSeconds(0.4);
    // The zone may be gone once it has closed, so the handle is tested before it is asked; either
    // outcome counts as closed.
    EXPECT_FALSE(zone && zone->IsShown()) << runtime.log().Dump();
    // Only the tapped part (B) reports its landing; the others' flags stay as first written.
    EXPECT_EQ(Flags(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(started, (std::vector<std::string>{"Solved"}));
    EXPECT_EQ(object->currentStateNumber, 1);
}

TEST_F(MiniGameZones, ScratchingSixOfEightMarkersSolvesTheZone) {
    MakeDoor(kScratchZone);
    Handle<game::ZoomZone> zone = Open(kScratchZone);
    ASSERT_TRUE(zone);
    auto scratch = zone->GetComponentInChildren<game::MGScratch>();
    ASSERT_TRUE(scratch);
    ASSERT_EQ(scratch->winPoints.size(), 8u);
    ASSERT_TRUE(scratch->renderTexture);

    // Each step uncovers the markers within 76 pixels: from the first marker's place 0 and 1, then
    // from 80 pixels on 2 and 3 (1 is gone), then 4 and 5.
    const Vector2 first = scratch->winPoints[0].first;
    // Markers at distances 0 and 40 are within 76, the one at 80 is not: 8 − 2 = 6 remain.
    platform::InputScript::PressMouse(0, first + Vector2(0.0f, 0.0f));
    runtime.Step();
    EXPECT_EQ(scratch->winPoints.size(), 6u);
    // Reaches the markers at 80 and 120, while the one at 160 is 80 away. That makes four of
    // eight, still short of the three quarters needed.
    platform::InputScript::MoveMouse(first + Vector2(80.0f, 0.0f));
    runtime.Step();
    EXPECT_TRUE(zone->IsShown());
    platform::InputScript::MoveMouse(first + Vector2(160.0f, 0.0f));
    // The sixth marker goes in this move; the extra frames let the zone save its flag and close.
    runtime.StepFrames(3);
    EXPECT_FALSE(zone && zone->IsShown());
    EXPECT_EQ(Flags(), (std::vector<bool>{true}));
    EXPECT_EQ(object->currentStateNumber, 1);
}

}  // namespace
