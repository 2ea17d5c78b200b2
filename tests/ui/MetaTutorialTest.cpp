// The meta tutorial step machine over the sample tutorial: a chain walked step by step (panel,
// shadow, lifted objects and their canvases, pointers, camera, finish triggers, successors),
// the back button against other skips, the buttons a step turns off coming back however it
// ends, held end requests, and requests the machine cannot or must not show.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/ui/SampleTutorial.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/flags/ContextsFlags.h"
#include "core/helpers/SceneTools.h"
#include "core/shared/TutorialComponent.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "testkit/audio/AudioRecorder.h"
#include "tests/services/analytics/AnalyticsRecorder.h"
#include "ui/animations/ShadowAnimation.h"
#include "ui/buttons/BaseButton.h"
#include "ui/elements/BasePanel.h"
#include "ui/tutorial/TutorialArrow.h"
#include "ui/tutorial/TutorialMetaConfig.h"
#include "ui/tutorial/TutorialPanel.h"
#include "ui/tutorial/TutorialSystem.h"

namespace {

using game::TutorialSystem;
using platform::GameObject;
using platform::Handle;
using platform::LogType;

class MetaTutorial : public ::testing::Test {
public:
    void SetUp() override {
        contexts = game::Contexts::sharedInstance();
        contexts->shared()->SetLoading(nullptr);
        game::ContextsFlags::set_DisabledTutorials(*contexts, false);
        config = game::samples::BuildSampleTutorialConfig();
        screen = game::samples::BuildSampleTutorialScreen(*contexts, config);
        auto cameraObject = GameObject::Create("MainCamera");
        camera = cameraObject->AddComponent<platform::Camera>();
        cameraObject->transform()->set_position({0.0f, 0.0f, -10.0f});
        contexts->input()->SetCamera(camera);
        system = platform::MakeRef<TutorialSystem>(*contexts);
        system->Initialize();
        audio.Clear();
    }

    void Request(const std::string& id) { contexts->metaData()->CreateEntity()->AddTutorialStep(id); }
    void Skip(const std::string& id) { contexts->metaData()->CreateEntity()->AddTutorialSkip(id); }
    // The loop's frame: the systems run, then the engine's update.
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            system->Execute();
            rt.Step();
        }
    }

    std::string Current() {
        return contexts->metaData()->hasCurrentTutorialStep() ? contexts->metaData()->currentTutorialStep()->value : "";
    }
    // How often each step's finish trigger was raised.
    std::map<std::string, int> Finished() {
        std::map<std::string, int> counts;
        for (game::MetaDataEntity* e : *contexts->metaData()->GetGroup(game::MetaDataMatcher::TutorialStepFinishTrigger()))
            ++counts[e->tutorialStepFinishTrigger()->step];
        return counts;
    }
    bool Lifted(const Handle<GameObject>& object) {
        Handle<platform::Canvas> canvas = object->GetComponent<platform::Canvas>();
        return canvas && object->GetComponent<game::TutorialObject>() && canvas->overrideSorting &&
               canvas->sortingOrder == game::TutorialObject::SortingOrder;
    }
    bool PanelShown() { return screen.panel->panel->IsShown(); }
    bool ShadowShown() { return screen.panel->shadow->gameObject()->activeSelf(); }
    bool CloseShown() { return screen.panel->closeButton->gameObject()->activeSelf(); }
    bool Blocking() { return screen.panel->blockRaycastImage->activeSelf(); }
    std::vector<std::string> LiftedNames() {
        std::vector<std::string> names;
        for (const Handle<GameObject>& object : system->LiftedObjects()) names.push_back(object ? object->name() : "(gone)");
        return names;
    }

    platform::harness::TestRuntime rt;
    testkit::AudioRecorder audio;
    platform::Ref<game::Contexts> contexts;
    platform::Ref<game::TutorialMetaConfig> config;
    game::samples::SampleTutorialScreen screen;
    Handle<platform::Camera> camera;
    platform::Ref<TutorialSystem> system;
};

TEST_F(MetaTutorial, TheSampleChainShowsEachStepAndEndsThroughItsButtons) {
    ASSERT_TRUE(contexts->shared()->hasTutorial());
    EXPECT_TRUE(contexts->shared()->tutorial()->TutorialsList->Contains(system.get()));
    screen.panel->OverrideDescription(game::samples::SampleFirstStep, [] { return std::string("Tap the shop"); });

    // First step: the bar and the shop button are lifted, only the shop button answers.
    Request(game::samples::SampleFirstStep);
    Frame(2);
    EXPECT_EQ(Current(), game::samples::SampleFirstStep);
    EXPECT_TRUE(system->IsActive());
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(ShadowShown());
    EXPECT_TRUE(Blocking());
    EXPECT_TRUE(screen.panel->frame->activeSelf());
    EXPECT_EQ(screen.panel->descriptionElement->text(), "Tap the shop");
    EXPECT_EQ(screen.panel->_root->anchorMin, (platform::Vector2{0.5f, 0.3f}));
    EXPECT_EQ(audio.Played(), std::vector<std::string>{"tutorial"});
    EXPECT_EQ(LiftedNames(), (std::vector<std::string>{"BottomBar", "ShopButton"}));
    EXPECT_TRUE(Lifted(screen.bottomBar));
    EXPECT_TRUE(screen.shopButton->interactable());
    EXPECT_FALSE(screen.questsButton->interactable());
    EXPECT_FALSE(screen.settingsButton->interactable());
    ASSERT_EQ(screen.panel->arrows.size(), 1u);
    Handle<game::TutorialArrow> hand = screen.panel->arrows[0];
    EXPECT_EQ(hand->transform()->parent(), screen.shopButton->transform());
    EXPECT_EQ(hand->transform()->localPosition(), (platform::Vector3{20.0f, -40.0f, 0.0f}));
    EXPECT_NEAR(hand->transform()->localEulerAngles().z, 45.0f, 1e-3f);
    EXPECT_FALSE(CloseShown());
    EXPECT_TRUE(Finished().empty());
    EXPECT_EQ(system->StateText(),
              "step=OpenShop active=True lifted=[BottomBar, ShopButton] wired=[ShopButton] panel=Shown shadow=on");

    // A lifted button outside the wired ones does nothing.
    screen.questsButton->Press();
    Frame();
    EXPECT_EQ(Current(), game::samples::SampleFirstStep);

    // The shop button ends it; the successor comes a frame later and the shadow stays between.
    screen.shopButton->Press();
    EXPECT_EQ(Finished(), (std::map<std::string, int>{{game::samples::SampleFirstStep, 1}}));
    EXPECT_TRUE(ShadowShown());
    EXPECT_TRUE(system->IsActive());
    Frame(2);
    EXPECT_FALSE(screen.bottomBar->GetComponent<game::TutorialObject>());
    EXPECT_TRUE(screen.questsButton->interactable()) << "a button the first step turned off";
    EXPECT_TRUE(screen.settingsButton->interactable()) << "a button the first step turned off";
    EXPECT_FALSE(screen.bottomBar->GetComponent<platform::Canvas>()) << "the added canvas goes";

    // Second step: the shop window, any of whose buttons ends it; an arrow on its top edge, and
    // the camera on its way to the shop.
    EXPECT_EQ(Current(), game::samples::SampleSecondStep);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(LiftedNames(), std::vector<std::string>{"ShopWindow"});
    EXPECT_TRUE(Lifted(screen.shopWindow));
    ASSERT_EQ(screen.panel->arrows.size(), 1u);
    auto* arrowRect = dynamic_cast<platform::RectTransform*>(screen.panel->arrows[0]->transform());
    ASSERT_NE(arrowRect, nullptr);
    EXPECT_EQ(arrowRect->anchorMin, (platform::Vector2{0.5f, 1.0f}));
    EXPECT_EQ(arrowRect->anchoredPosition, (platform::Vector2{0.0f, 30.0f}));
    EXPECT_EQ(system->LastCameraCommand(), "CameraTo((12.00, -4.00, 0.00),5.000, 1.000)");
    rt.StepSeconds(1.1);
    EXPECT_FALSE(hand) << "the hand is gone half a second after its step";
    EXPECT_NEAR(camera->transform()->position().x, 12.0f, 1e-3f);
    EXPECT_NEAR(camera->transform()->position().z, -10.0f, 1e-3f);
    screen.closeShopButton->Press();
    Frame(2);

    // Last step: only the panel's close button ends it, and with it the chain.
    EXPECT_EQ(Current(), game::samples::SampleLastStep);
    EXPECT_TRUE(CloseShown());
    EXPECT_TRUE(system->LiftedObjects().empty());
    Handle<platform::Canvas> shopCanvas = screen.shopWindow->GetComponent<platform::Canvas>();
    ASSERT_TRUE(shopCanvas) << "the shop window's own canvas stays";
    EXPECT_TRUE(shopCanvas->overrideSorting);
    EXPECT_EQ(shopCanvas->sortingOrder, 30);
    screen.panel->closeButton->button->Press();
    Frame(2);
    EXPECT_FALSE(system->IsActive());
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(ShadowShown());
    EXPECT_FALSE(Blocking());
    EXPECT_FALSE(CloseShown());
    EXPECT_EQ(Finished(), (std::map<std::string, int>{{game::samples::SampleFirstStep, 1},
                                                       {game::samples::SampleSecondStep, 1},
                                                       {game::samples::SampleLastStep, 1}}));

    // Buttons that ended steps end nothing once the chain is over.
    screen.shopButton->Press();
    screen.buyButton->Press();
    screen.panel->closeButton->button->Press();
    Frame();
    EXPECT_EQ(Finished().size(), 3u);
    EXPECT_FALSE(system->IsActive());
    EXPECT_EQ(Current(), game::samples::SampleLastStep);

    // The override served one showing; a registry leaves with its system.
    system->Deactivate();
    EXPECT_FALSE(contexts->shared()->tutorial()->TutorialsList->Contains(system.get()));
    EXPECT_FALSE(screen.panel->_descOverridesMap.ContainsKey(game::samples::SampleFirstStep));
}

// However the first step ends, every button it turned off answers again, and a button that was
// off before the step stays off. Only the back button ("s") interrupts: no finish trigger and no
// successor; any other skip presses the step's first wired button.
TEST_F(MetaTutorial, EveryButtonTheStepTurnedOffComesBackHoweverItEnds) {
    struct Case {
        const char* how;
        std::function<void(MetaTutorial&)> end;
        bool finished;
        bool chained;
    };
    const std::vector<Case> cases = {
        {"wired button", [](MetaTutorial& t) { t.screen.shopButton->Press(); }, true, true},
        {"skip", [](MetaTutorial& t) { t.Skip("skip"); }, true, true},
        {"zoom zone skip", [](MetaTutorial& t) { t.Skip(game::samples::SampleFirstStep); }, true, true},
        {"back button", [](MetaTutorial& t) { t.Skip("s"); }, false, false},
    };
    analytics_test::AnalyticsRecorder recorder;
    platform::dialogue::Lua& lua = platform::dialogue::DialogueManager::Instance().lua();
    // How often the first step was reported as done.
    auto reported = [&recorder] {
        size_t count = 0;
        for (const auto& sent : recorder.Named("tutorial"))
            if (sent.Get("step_name") == game::samples::SampleFirstStep) ++count;
        return count;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const size_t reportedBefore = reported();
        for (game::MetaDataEntity* e : contexts->metaData()->GetGroup(game::MetaDataMatcher::TutorialStepFinishTrigger())->GetEntities())
            e->Destroy();
        screen.settingsButton->set_interactable(false);  // off for reasons of its own
        Request(game::samples::SampleFirstStep);
        Frame(2);
        ASSERT_EQ(Current(), game::samples::SampleFirstStep);
        ASSERT_FALSE(screen.questsButton->interactable());

        lua.SetVariable(TutorialSystem::LastStepVariable, "");
        c.end(*this);
        Frame(2);
        EXPECT_EQ(lua.GetVariable(TutorialSystem::LastStepVariable).asString(), game::samples::SampleFirstStep)
            << "the story's scripts learn the step, also an interrupted one";
        EXPECT_TRUE(screen.questsButton->interactable());
        EXPECT_TRUE(screen.shopButton->interactable());
        EXPECT_FALSE(screen.settingsButton->interactable());
        EXPECT_EQ(Finished().count(game::samples::SampleFirstStep), c.finished ? 1u : 0u);
        EXPECT_EQ(reported() - reportedBefore, c.finished ? 1u : 0u) << "reported once when it ends, not when interrupted";
        EXPECT_EQ(Current(), c.chained ? game::samples::SampleSecondStep : game::samples::SampleFirstStep);
        EXPECT_EQ(system->IsActive(), c.chained);
        EXPECT_EQ(ShadowShown(), c.chained);
        EXPECT_EQ(screen.shopButton->onClick.GetListenerCount(), 0);

        // Whatever is still showing ends through the back button or its own buttons.
        if (c.chained) {
            screen.buyButton->Press();
            Frame(2);
            screen.panel->closeButton->button->Press();
            Frame(2);
        }
        ASSERT_FALSE(system->IsActive());
        screen.settingsButton->set_interactable(true);
        rt.StepSeconds(1);
    }
}

TEST_F(MetaTutorial, AHeldStepIgnoresEndRequestsUntilItsTimeIsUp) {
    Request(game::samples::SampleHeldStep);
    Frame(2);
    ASSERT_EQ(Current(), game::samples::SampleHeldStep);
    rt.StepSeconds(1);
    Skip("skip");
    Frame();
    EXPECT_TRUE(system->IsActive());
    EXPECT_TRUE(Finished().empty());
    rt.StepSeconds(2);
    Skip("skip");
    Frame();
    EXPECT_FALSE(system->IsActive());
    EXPECT_EQ(Finished(), (std::map<std::string, int>{{game::samples::SampleHeldStep, 1}}));
    EXPECT_FALSE(PanelShown());

    // A further skip finds no step to end: nothing is raised again.
    Skip("s");
    Frame();
    EXPECT_EQ(Finished(), (std::map<std::string, int>{{game::samples::SampleHeldStep, 1}}));
}

TEST_F(MetaTutorial, AnUnknownStepIsLoggedAndShowsNothingAlsoAsTheSuccessorOfAChain) {
    Request("NoSuchStep");
    Frame(3);
    EXPECT_TRUE(rt.log().Contains(LogType::Warning, "NoSuchStep"));
    EXPECT_EQ(Current(), "");
    EXPECT_FALSE(system->IsActive());
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(Blocking());

    // A chain whose successor is missing ends, instead of keeping the shadow and holding every
    // other tutorial back.
    config->tutorialSteps[0]->nextID = "MissingNext";
    Request(game::samples::SampleFirstStep);
    Frame(2);
    ASSERT_TRUE(system->IsActive());
    screen.shopButton->Press();
    Frame(3);
    EXPECT_TRUE(rt.log().Contains(LogType::Warning, "MissingNext"));
    EXPECT_FALSE(system->IsActive());
    EXPECT_FALSE(ShadowShown());
    EXPECT_FALSE(Blocking());
    EXPECT_TRUE(screen.questsButton->interactable());
    EXPECT_EQ(Current(), game::samples::SampleFirstStep);
}

TEST_F(MetaTutorial, SwitchedOffTutorialsRaiseTheFinishAtOnceAndAnAutomaticRunIgnoresSteps) {
    game::ContextsFlags::set_DisabledTutorials(*contexts, true);
    Request(game::samples::SampleFirstStep);
    Frame(2);
    EXPECT_EQ(Finished(), (std::map<std::string, int>{{game::samples::SampleFirstStep, 1}}));
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(screen.questsButton->interactable());

    game::ContextsFlags::set_DisabledTutorials(*contexts, false);
    contexts->metaData()->SetAutoTest(game::AutoTestStatus::Playing);
    Request(game::samples::SampleSecondStep);
    Frame(2);
    EXPECT_FALSE(system->IsActive());
    EXPECT_EQ(Current(), "");
    EXPECT_EQ(Finished().size(), 1u);
    EXPECT_FALSE(rt.log().Contains(LogType::Warning, game::samples::SampleSecondStep));
}

}  // namespace
