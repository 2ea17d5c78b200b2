// The sample decoration windows over the sample Statue: the templates carry every field their
// windows use; the decorations window opens for the Statue from its start signal, shows a view per
// state its slots cover, previews, sells the coin state and confirms; the mode window zooms out
// and marks the Statue; the price table prices the Statue's states as the window reads it.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "content/ui/SampleHud.h"
#include "content/ui/SampleIndicators.h"
#include "content/world/SampleDecorations.h"
#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/InputContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/contexts/WorldContext.h"
#include "core/generated/InputEntity.h"
#include "core/generated/SharedContext.h"
#include "core/generated/SharedEntity.h"
#include "core/generated/WorldEntity.h"
#include "core/localization/LocalizationHelper.h"
#include "core/resources/ContextsResources.h"
#include "platform/content/Content.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/render/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "services/config/RemoteConfigs.h"
#include "tests/services/analytics/AnalyticsRecorder.h"
#include "tests/support/IndicatorCanvas.h"
#include "ui/config/MetaLinks.h"
#include "ui/elements/GlobalUI.h"
#include "ui/indicators/IndicatorView.h"
#include "ui/windows/WindowProperties.h"
#include "ui/windows/WindowsController.h"
#include "world/buildings/Decoration.h"
#include "world/buildings/DecorationModeSystem.h"
#include "world/buildings/DecorationPriceConfig.h"
#include "world/buildings/DecorationSaver.h"
#include "world/buildings/DecorationsControlSystem.h"
#include "world/buildings/DecorationIndicator.h"
#include "world_ui/decorations/DecorationStateWindow.h"
#include "world_ui/decorations/DecorationView.h"
#include "world_ui/decorations/DecorationsWindow.h"
#include "world/reactions/BasePopup.h"

namespace {

namespace samples = game::samples;
using game::BuildingState;
using game::DecorationSignal;
using game::DecorationSource;
using game::Resource;
using game::ResourceType;
using game::WindowType;
using platform::GameObject;
using platform::Handle;
using platform::LogType;

// Runs the decoration flow over one sample Statue, from a signal on its entity to the window and
// back to the saved state. A signal is picked up when the control system executes, so tests set
// it, advance with Frame and then read the window on top. The window's buttons write to the
// Statue's saver and leave new signals, which need further frames to take effect. The saver, the
// Statue's entity and the player's balance are the state in common, and the set-up gives them
// known values before the system is initialized.
class SampleDecorations : public ::testing::Test {
protected:
    SampleDecorations() : runtime(Config()) {}

    static platform::harness::HarnessConfig Config() {
        platform::harness::HarnessConfig config;
        // Runs when the runtime starts, not when the config is built, because this function is
        // evaluated before the runtime has been constructed.
        config.onStart = [] {
            samples::RegisterSampleDecorationWindows();
            samples::RegisterSampleDecorationTemplates();
            samples::RegisterSampleIndicators();
        };
        return config;
    }

    void SetUp() override {
        samples::AddSampleDecorationTerms(game::LocalizationHelper::DefaultTermTable());
        // The shared instance is used here, not a fresh set of contexts, so the values the tests
        // rely on are set explicitly below.
        contexts = game::Contexts::sharedInstance();
        game::Contexts::set_IsAddressablesInitialized(true);
        contexts->shared()->SetLoading(nullptr)->set_isActive(false);
        samples::BuildSampleHud(contexts);
        contexts->character()->Init();
        contexts->playerData()->Init();
        // The balances are set after the player data's own initialization, so a test begins with
        // exactly what it adds. The purchase test adds 40 coins, which makes the remainder
        // predictable.
        contexts->playerData()->ReplaceCoins(0);
        contexts->playerData()->ReplaceSouls(0);
        platform::Screen::Set(1080, 1920);

        // An orthographic size of 5 is half the view's height, so on this portrait screen the
        // camera covers 10 units by about 5.6. Standing at -10 on the depth axis, it has the plane
        // at zero in front of it.
        auto cameraObject = GameObject::Create("Main Camera");
        cameraObject->set_tag("MainCamera");
        cameraObject->transform()->set_position({0.0f, 0.0f, -10.0f});
        camera = cameraObject->AddComponent<platform::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5.0f;
        // Published once it is fully set up. The mode window's zoom is later read from this
        // context's camera entity.
        contexts->input()->ReplaceCamera(camera);

        // The decoration markers come from the global UI's settings onto the interactive canvas.
        testsupport::InstallHintsGlobalUI();
        testsupport::InstallInteractiveCanvas(*contexts);

        game::WindowsConfig config;
        samples::AddSampleDecorationWindows(config);
        // Copied out before the config is moved into the controller, because the moved-from object
        // can no longer be relied on for the list.
        windows = config.windows;
        controller = game::WindowsController::Create(std::move(config));

        // The prices are in place before the Statue and its control system are made, and the
        // choice window later shows its price labels from them.
        game::RemoteConfigs::SetConfig(game::ConfigType::DecorPrice, samples::BuildSampleDecorPrice()->_data);
        location = GameObject::Create("Location");
        statue = samples::BuildSampleDecorations(*location);
        // Comes last, so the system is initialized with the Statue, the camera, the prices and the
        // window controller already there.
        system = platform::MakeRef<game::DecorationsControlSystem>(contexts);
        system->Initialize();
    }
    // The remote configs and the flag are static and would otherwise carry over into the next
    // test.
    void TearDown() override {
        game::RemoteConfigs::Clear();
        game::Contexts::set_IsAddressablesInitialized(false);
    }

    // Returns a reference into the live component, so a test can edit the saved data in place. The
    // component is dereferenced unchecked, which requires a Statue built with a saver.
    game::DecorationSaver& Saver() { return *statue->gameObject()->GetComponent<game::DecorationSaver>(); }
    game::WorldEntity& Entity() { return *statue->Entity(); }

    // One frame is a runtime step followed by one run of the control system. With three frames the
    // two alternate three times, so what the system does in one frame is seen by the runtime step
    // of the next.
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runtime.StepFrames(1);
            system->Execute();
        }
    }

    // Empty both when no window is open and when the top one is of another class. A false result
    // therefore says that this class is not on top, not that nothing is open.
    template <class T>
    Handle<T> Top() {
        Handle<game::BaseWindow> top;
        return controller->GetTopWindow(top) ? Handle<T>(dynamic_cast<T*>(top.Get())) : Handle<T>();
    }

    // The Statue's choice as the control system opens it: a later one unless `first`.
    Handle<game::DecorationsWindow> OpenChoice(bool first = false) {
        // The saved state decides which kind of choice this is: Destroyed means nothing has been
        // placed yet, so it counts as the first. It has to be written before the signal, which
        // makes the system open the window.
        Saver().decorateSaveData.State = first ? BuildingState::Destroyed : BuildingState::State1;
        Entity().ReplaceDecorationSignal(DecorationSignal::Start, DecorationSource::None);
        // Three frames let the signal be handled and the window come up before the top window is
        // read.
        Frame(3);
        return Top<game::DecorationsWindow>();
    }

    // Declared first and so destroyed last, after the handles and systems that were made while it
    // was running.
    platform::harness::TestRuntime runtime;
    platform::Ref<game::Contexts> contexts;
    Handle<platform::Camera> camera;
    // The configured window entries, kept for the test that counts them once the controller has
    // taken the config.
    std::vector<game::WindowProperties> windows;
    Handle<game::WindowsController> controller;
    // The parent object the Statue is built under.
    Handle<GameObject> location;
    Handle<game::Decoration> statue;
    platform::Ref<game::DecorationsControlSystem> system;
};

// Checks the registered templates without opening them, so an unset field is named here directly
// instead of surfacing later as a failed window test.
TEST_F(SampleDecorations, BothTemplatesCarryEveryFieldTheirWindowsUseAndAreConfiguredOnce) {
    Handle<GameObject> choice = platform::Content::GetTemplate(samples::DecorationWindowName);
    ASSERT_TRUE(choice);
    auto window = choice->GetComponent<game::DecorationsWindow>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->ID, samples::DecorationWindowName);
    ASSERT_TRUE(window->root);
    ASSERT_TRUE(window->closeButton);
    ASSERT_TRUE(window->cancelButton);
    // Both fields must point at the same object, because hiding the close holder is how a first
    // decoration loses its cancel.
    EXPECT_EQ(window->cancelButton->gameObject(), window->closeButton.Get()) << "hiding the holder hides cancel";
    EXPECT_TRUE(window->finishButton);
    ASSERT_EQ(window->elements.size(), static_cast<size_t>(samples::DecorationViewCount));
    for (size_t i = 0; i < window->elements.size(); ++i) {
        SCOPED_TRACE(i);
        const Handle<game::DecorationView>& view = window->elements[i];
        ASSERT_TRUE(view);
        // A view's index must equal its position, since the tests and the window treat position i
        // as state i.
        EXPECT_EQ(view->viewIndex, static_cast<int32_t>(i)) << "in state order";
        EXPECT_TRUE(view->ImageComponent());
        EXPECT_TRUE(view->TitleComponent());
        EXPECT_TRUE(view->lockImage);
        ASSERT_TRUE(view->button);
        // Selecting a view swaps this image's sprite, so a button without an image could not show
        // the choice.
        EXPECT_TRUE(view->button->gameObject()->GetComponent<platform::Image>()) << "the selection sprite's image";
        ASSERT_TRUE(view->defaultSprite);
        ASSERT_TRUE(view->selectedSprite);
        // Two different names are required, otherwise a selected view would look like an
        // unselected one.
        EXPECT_NE(view->defaultSprite->name, view->selectedSprite->name);
        ASSERT_TRUE(view->enabledFontPreset);
        ASSERT_TRUE(view->disabledFontPreset);
        EXPECT_NE(view->enabledFontPreset->name, view->disabledFontPreset->name);
        ASSERT_TRUE(view->popup);
        EXPECT_TRUE(view->popup->text);
        EXPECT_EQ(view->popup->parentRoot.Get(), view->transform()) << "back under its view once hidden";
        ASSERT_TRUE(view->popup->anim);
        // The popup refers to its clips by name, so both names must be found in its animation
        // component.
        for (const std::string& clip :
             {view->popup->animationTransitions().showAnim, view->popup->animationTransitions().hideAnim})
            EXPECT_TRUE(view->popup->anim->GetClip(clip)) << clip;
        EXPECT_FALSE(view->popup->gameObject()->activeSelf()) << "hidden until chosen";
        EXPECT_TRUE(view->_resourceIcon);
        EXPECT_TRUE(view->popupPrice);
        EXPECT_TRUE(view->popupBuyButton);
    }

    Handle<GameObject> mode = platform::Content::GetTemplate(samples::DecorationStateWindowName);
    ASSERT_TRUE(mode);
    auto state = mode->GetComponent<game::DecorationStateWindow>();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->ID, samples::DecorationStateWindowName);
    EXPECT_TRUE(state->title);
    EXPECT_TRUE(state->closeButton);

    for (const auto& [type, name] : {std::pair{WindowType::DecorationWindow, samples::DecorationWindowName},
                                     std::pair{WindowType::DecorationStateWindow, samples::DecorationStateWindowName}}) {
        SCOPED_TRACE(name);
        // Counted, not just found: with no entry the inner check would never run, and a duplicate
        // would give 2.
        int found = 0;
        for (const game::WindowProperties& p : windows) {
            if (p.type != type) continue;
            ++found;
            EXPECT_EQ(p.assetReference.key, name);
        }
        EXPECT_EQ(found, 1);
    }
    EXPECT_EQ(runtime.log().Count(LogType::Error), 0) << runtime.log().Dump();
}

// Entry i-1 prices state i: Bronze for coins, Marble for souls, and nothing past them.
TEST_F(SampleDecorations, ThePriceTablePricesTheStatuesLockedStates) {
    auto table = samples::BuildSampleDecorPrice();
    EXPECT_EQ(table->_data->Version, samples::DecorPriceVersion);
    const game::DecorationPriceConfig::DecorationElement* row = table->_data->GetDecor(samples::StatueId);
    // The row is looked up by the Statue's identifier, so this also ties the table to the
    // decoration it is meant for.
    ASSERT_TRUE(row);
    // Two prices serve three states, because state 0 is open from the start and needs none.
    ASSERT_EQ(row->decorations.size(), 2u) << "state 3 has no price";
    EXPECT_EQ(row->decorations[0].Currency(), ResourceType::Coin);
    EXPECT_GT(row->decorations[0].Price(), 0);
    EXPECT_EQ(row->decorations[1].Currency(), ResourceType::Souls);
    EXPECT_GT(row->decorations[1].Price(), 0);
    EXPECT_EQ(statue->states.size(), 3u) << "states 1 and 2 are the priced ones";
}

// What each view shows as the Statue's slots say: state 0 open, Bronze locked at its coin price,
// Marble locked at its souls price once the player's level allows souls, and no view past the
// Statue's states. A first decoration cannot be cancelled.
TEST_F(SampleDecorations, TheChoiceShowsAViewPerStateTheSlotsCover) {
    // The popup's price label has two uses. Below the required level it shows that level, as in
    // "Opens at level" with "4"; once the level is reached it shows the price, as in "Open for"
    // with "2".
    struct Case {
        const char* name;
        int32_t level;
        bool first;
        const char* marbleText;
        const char* marblePrice;
        // Also the expected state of the currency icon, which is shown with a price and hidden
        // with a level number.
        bool marbleBuyable;
    };
    // Level 4 is the boundary itself, so the second case shows that reaching the level is enough.
    // The last case changes just the first-choice flag, which isolates its effect on cancelling.
    const Case cases[] = {
        {"a later choice below the souls level", 1, false, "Opens at level", "4", false},
        {"a later choice at the souls level", 4, false, "Open for", "2", true},
        {"the first choice", 4, true, "Open for", "2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        contexts->playerData()->ReplaceLevel(c.level);
        // The cases run in turn over the same Statue, so the level, this flag and the saved state
        // are set again before the next window opens.
        Saver().decorateSaveData.Updated = false;
        Handle<game::DecorationsWindow> window = OpenChoice(c.first);
        ASSERT_TRUE(window);
        EXPECT_EQ(window->ObjectID(), samples::StatueId);
        EXPECT_EQ(window->closeButton->activeSelf(), !c.first);
        const auto& views = window->elements;
        std::vector<bool> active, locked;
        for (const auto& view : views) {
            active.push_back(view->gameObject()->activeSelf());
            locked.push_back(view->IsLocked());
        }
        // Five views stand over three states: indexes 0 to 2 are shown, while 3 and 4 have no
        // state and stay inactive.
        EXPECT_EQ(active, (std::vector<bool>{true, true, true, false, false}));
        EXPECT_EQ(locked[0], false);
        EXPECT_EQ(locked[1], true);
        EXPECT_EQ(locked[2], true);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(views[i]->TitleComponent()->text(), statue->states[i].title);
        EXPECT_EQ(views[1]->GetResourceType(), ResourceType::Coin);
        EXPECT_EQ(views[1]->popup->Text(), "Open for");
        EXPECT_EQ(views[1]->popupPrice->text(), "15");
        EXPECT_EQ(views[2]->popup->Text(), c.marbleText);
        EXPECT_EQ(views[2]->popupPrice->text(), c.marblePrice);
        // The icon is compared on the souls state because it is the one whose popup changes
        // between the cases.
        EXPECT_EQ(views[2]->_resourceIcon->gameObject()->activeSelf(), c.marbleBuyable);
        // Pressed in the first-choice case too, where the button's object is inactive and the
        // press must have no effect.
        window->cancelButton->Press();
        Frame(3);
        // The window has to be gone after a later choice and still on top after a first one, so
        // the expected value is the case's own flag.
        EXPECT_EQ(static_cast<bool>(Top<game::DecorationsWindow>()), c.first) << "the hidden holder's cancel is out of reach";
        if (c.first) {
            // Closes the window by calling the handler directly, since its button cannot be used
            // in this case.
            window->OnCancel();
            Frame(3);
            EXPECT_FALSE(Top<game::DecorationsWindow>());
        }
    }
    EXPECT_EQ(runtime.log().Count(LogType::Error), 0) << runtime.log().Dump();
}

// The main job's path: tap Bronze to preview it, buy it for coins from its popup and finish;
// finish leaves a Set for the control system, which keeps Bronze and closes the window.
TEST_F(SampleDecorations, TheChoicePreviewsBuysTheCoinStateAndConfirms) {
    // Created before the choice opens, so it is listening during the whole flow and would also
    // catch a change sent too early.
    analytics_test::AnalyticsRecorder analytics;
    contexts->playerData()->ReplaceCoins(40);
    // Opened as a later choice, with State1 saved, so the final state differs from the one at the
    // start.
    Handle<game::DecorationsWindow> window = OpenChoice();
    ASSERT_TRUE(window);
    game::DecorationView& bronze = *window->elements[1];

    bronze.button->Press();
    EXPECT_EQ(window->SelectedState(), 1);
    EXPECT_FALSE(window->finishButton->interactable()) << "not before it is bought";
    EXPECT_EQ(bronze.button->gameObject()->GetComponent<platform::Image>()->sprite, bronze.selectedSprite);
    // The preview is looked for after a frame, once the control system has had a run following the
    // tap.
    Frame();
    EXPECT_TRUE(statue->states[1].views[0]->activeSelf()) << "previewed";
    // The popup appears with an animation, so time is advanced before asking whether it is
    // showing.
    runtime.StepSeconds(0.6);
    EXPECT_TRUE(bronze.popup->IsShowing());

    bronze.popupBuyButton->Press();
    // 40 coins less the price of 15 leave 25, and the payment is visible at once without another
    // frame.
    EXPECT_EQ(game::ContextsResources::Coins(), 25);
    EXPECT_TRUE(Saver().decorateSaveData.Slots[1]);
    EXPECT_TRUE(window->finishButton->interactable());
    // The saved slot changes immediately, while the view's lock is checked after this pause, when
    // the opening has had time to play.
    runtime.StepSeconds(1.1);
    EXPECT_FALSE(bronze.IsLocked());
    EXPECT_FALSE(bronze.lockImage->gameObject()->activeSelf());

    window->finishButton->Press();
    // Asserted before the value is read, and ahead of the next frame, in which the control system
    // consumes the signal.
    ASSERT_TRUE(Entity().hasDecorationSignal());
    EXPECT_EQ(Entity().decorationSignal()->value, DecorationSignal::Set);
    Frame(3);
    // The saved names run one ahead of the indexes: the chosen index 1 is stored as State2, just
    // as State1 belongs to index 0.
    EXPECT_EQ(Saver().decorateSaveData.State, BuildingState::State2);
    std::vector<std::string> changes;
    // Other actions are sent under the same event name, so the list keeps only the changes.
    // Previewing and buying must not add one; exactly one entry, for index 1, is expected.
    for (const auto& sent : analytics.Named("interior_action"))
        if (sent.Get("action") == "change") changes.push_back(sent.Get("choosen_element"));
    EXPECT_EQ(changes, (std::vector<std::string>{"1"})) << "the chosen state, once";
    EXPECT_FALSE(Top<game::DecorationsWindow>());
    // Checked again well after the window has closed, to show that Bronze stays in place and the
    // preview is not rolled back.
    runtime.StepSeconds(1.5);
    EXPECT_TRUE(statue->states[1].views[0]->activeSelf());
    EXPECT_EQ(runtime.log().Count(LogType::Error), 0) << runtime.log().Dump();
}

// Decoration mode shows the mode window: its title, the camera zoomed out, the Statue's marker
// shown and bound to it; its close button leaves decoration mode.
TEST_F(SampleDecorations, TheModeWindowZoomsOutAndMarksTheStatue) {
    statue->SetView(0);
    // A local system, separate from the fixture's control system. It is executed by hand, once
    // after the mode is entered and once after it is left.
    game::DecorationModeSystem mode(contexts);
    contexts->world()->StartDecorationMode();
    mode.Execute();
    // The runtime is stepped directly instead of through Frame, so the decorations control system
    // does not run in this test.
    runtime.StepFrames(3);
    Handle<game::DecorationStateWindow> window = Top<game::DecorationStateWindow>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->title->text(), "Decoration mode");
    // A tenth of a second longer than the zoom lasts, so the value read next is the end of the
    // movement and not a point along it.
    runtime.StepSeconds(game::DecorationStateWindow::ZoomSeconds + 0.1);
    ASSERT_TRUE(contexts->input()->cameraEntity()->hasCameraZoom());
    EXPECT_FLOAT_EQ(contexts->input()->cameraEntity()->cameraZoom()->value, game::DecorationStateWindow::ZoomTarget);

    Handle<game::IndicatorView> view;
    // Fills the view through its argument, and is asserted because the marker is read from that
    // view.
    ASSERT_TRUE(statue->GetIndicator(view));
    auto marker = view->GetComponent<game::DecorationIndicator>();
    ASSERT_TRUE(marker);
    // The marker must refer to the Statue's own entity, not merely be visible.
    EXPECT_EQ(marker->DecorationEntity(), statue->Entity());
    EXPECT_TRUE(marker->root->gameObject()->activeSelf());

    window->closeButton->Press();
    runtime.StepSeconds(1.0);
    // Run again after the close has finished, so the mode system can react to it before the mode
    // flag is read.
    mode.Execute();
    EXPECT_FALSE(Top<game::DecorationStateWindow>());
    EXPECT_FALSE(contexts->world()->isDecorationMode());
    EXPECT_EQ(runtime.log().Count(LogType::Error), 0) << runtime.log().Dump();
}

}  // namespace
