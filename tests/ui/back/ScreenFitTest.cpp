// The device fitting pieces: the safe-area anchors (at start, and after a rotation at the next
// fixed step), the windows camera lent and given back, and the data request that becomes one
// location load half a second later.

#include <gtest/gtest.h>

#include <vector>

#include "content/ui/SampleHud.h"
#include "content/ui/SampleWindows.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/generated/InputContext.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/math/Rect.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "ui/back/RequestDataFromServerSystem.h"
#include "ui/back/SetCanvasBounds.h"
#include "ui/back/UpdateWindowsCamera.h"
#include "ui/windows/WindowsController.h"

namespace {

using platform::Handle;
using platform::Vector2;

void ExpectAnchors(const platform::RectTransform& rect, Vector2 min, Vector2 max) {
    EXPECT_FLOAT_EQ(rect.anchorMin.x, min.x);
    EXPECT_FLOAT_EQ(rect.anchorMin.y, min.y);
    EXPECT_FLOAT_EQ(rect.anchorMax.x, max.x);
    EXPECT_FLOAT_EQ(rect.anchorMax.y, max.y);
}

class SafeArea : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ScreenInfo::SetSafeArea({0.0f, 96.0f, 1080.0f, 1728.0f});
        platform::ScreenInfo::set_orientation(platform::ScreenOrientation::Portrait);
        auto object = platform::GameObject::Create("Safe area", platform::TransformKind::Rect);
        rect = object->GetComponent<platform::RectTransform>();
        rect->anchorMin = {0.0f, 0.0f};
        rect->anchorMax = {1.0f, 1.0f};
        rect->sizeDelta = {-20.0f, -10.0f};
        fitting = object->AddComponent<game::SetCanvasBounds>();
        runtime.Step();
    }

    platform::harness::TestRuntime runtime;  // a 1080 by 1920 screen
    Handle<platform::RectTransform> rect;
    Handle<game::SetCanvasBounds> fitting;
};

TEST_F(SafeArea, TheRectangleTakesTheSafeAreaWhenItStartsAndKeepsItsOffsets) {
    ExpectAnchors(*rect, {0.0f, 96.0f / 1920.0f}, {1.0f, 1824.0f / 1920.0f});
    EXPECT_EQ(rect->sizeDelta, (Vector2{-20.0f, -10.0f}));
}

// A new safe area alone waits for a rotation; the rotation is fitted at the next fixed step.
TEST_F(SafeArea, ARotationIsFittedAtTheNextFixedStep) {
    platform::ScreenInfo::SetSafeArea({0.0f, 0.0f, 1080.0f, 1800.0f});
    runtime.StepFrames(3);
    ExpectAnchors(*rect, {0.0f, 96.0f / 1920.0f}, {1.0f, 1824.0f / 1920.0f});

    platform::Screen::Set(1920, 1080);
    platform::ScreenInfo::SetSafeArea({96.0f, 0.0f, 1728.0f, 1080.0f});
    platform::ScreenInfo::set_orientation(platform::ScreenOrientation::LandscapeLeft);
    runtime.Step();
    ExpectAnchors(*rect, {96.0f / 1920.0f, 0.0f}, {1824.0f / 1920.0f, 1.0f});
}

// The windows canvas's camera while lenders come and go: each gives back the camera it found,
// so of two overlapping lenders the one disabled last decides.
TEST(WindowsCamera, TheCanvasCameraIsLentAndGivenBack) {
    struct Case {
        const char* name;
        bool firstOffFirst;
        int leftWith;  // 0 the canvas's own camera, 1 the first lender's
    };
    const Case cases[] = {
        {"last in, first out", false, 0},
        {"first in, first out", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::harness::HarnessConfig config;
        config.onStart = [] { game::samples::RegisterSampleWindows(); };
        platform::harness::TestRuntime runtime(config);
        platform::Ref<game::Contexts> contexts = game::Contexts::sharedInstance();
        contexts->playerData()->Init();
        game::samples::BuildSampleHud(contexts);
        Handle<game::WindowsController> controller = game::WindowsController::Create(game::samples::SampleWindowsConfig());
        Handle<platform::Camera> own = platform::GameObject::Create("UI camera")->AddComponent<platform::Camera>();
        controller->canvas->worldCamera = own;

        auto lender = [](const char* name) {
            auto object = platform::GameObject::Create(name);
            object->SetActive(false);
            object->AddComponent<platform::Camera>();
            auto lend = object->AddComponent<game::UpdateWindowsCamera>();
            lend->Reset();
            return lend;
        };
        Handle<game::UpdateWindowsCamera> first = lender("Scene camera"), second = lender("Board camera");
        first->gameObject()->SetActive(true);
        EXPECT_EQ(controller->canvas->worldCamera, first->camera);
        EXPECT_EQ(first->lastCamera, own);
        second->gameObject()->SetActive(true);
        EXPECT_EQ(controller->canvas->worldCamera, second->camera);

        (c.firstOffFirst ? first : second)->gameObject()->SetActive(false);
        (c.firstOffFirst ? second : first)->gameObject()->SetActive(false);
        EXPECT_EQ(controller->canvas->worldCamera, c.leftWith == 0 ? own : first->camera);
    }
}

class DataRequest : public ::testing::Test {
protected:
    void SetUp() override {
        contexts = game::Contexts::sharedInstance();
        system = std::make_unique<game::RequestDataFromServerSystem>(contexts);
    }
    void Request(const char* id) {
        contexts->input()->CreateEntity()->AddRequestDataFromServer(id);
        system->Execute();
    }
    int Loads() { return contexts->input()->GetGroup(game::InputMatcher::LoadScene())->count(); }
    int Answers() {
        int count = 0;
        for (const auto& entry : runtime.log().Entries())
            if (entry.text == "Is Data load successful") ++count;
        return count;
    }

    platform::harness::TestRuntime runtime;
    platform::Ref<game::Contexts> contexts;
    std::unique_ptr<game::RequestDataFromServerSystem> system;
};

// One load half a second after the first request; a second request inside that half second is
// dropped, and one after it is served again.
TEST_F(DataRequest, ARequestBecomesOneLoadAfterHalfASecondAndASecondOneInsideItIsIgnored) {
    Request("first");
    EXPECT_TRUE(contexts->input()->isRequestingData());
    runtime.StepSeconds(0.2);
    Request("second");
    runtime.StepSeconds(0.2);
    EXPECT_EQ(Loads(), 0);
    runtime.StepSeconds(0.2);
    EXPECT_EQ(Loads(), 1);
    EXPECT_EQ(Answers(), 1);
    EXPECT_FALSE(contexts->input()->isRequestingData());
    runtime.StepSeconds(1);
    EXPECT_EQ(Loads(), 1) << "the dropped request made no second load";

    Request("third");
    runtime.StepSeconds(0.6);
    EXPECT_EQ(Loads(), 2);
}

// The system removed while it waits: the wait ends with it, nothing is loaded, and the guard is
// not left set against the next system's requests.
TEST_F(DataRequest, ASystemRemovedWhileWaitingLoadsNothingAndLeavesNoGuard) {
    Request("first");
    system.reset();
    runtime.StepSeconds(1);
    EXPECT_EQ(Loads(), 0);
    EXPECT_EQ(Answers(), 0);
    EXPECT_FALSE(contexts->input()->isRequestingData());
}

}  // namespace
