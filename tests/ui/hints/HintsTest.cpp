// The hints: the hint panel's text and close schedules (the first to fire closes the panel and
// cancels the rest; new text cancels them too), the quest hint's refusals and its arrow, and the
// arrow's orientation around its marker, its move to another marker and its hiding on a tap.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/ui/SampleHud.h"
#include "tests/support/IndicatorCanvas.h"
#include "ui/hud/HUD.h"
#include "content/ui/SampleIndicators.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/InputContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/device/Application.h"
#include "platform/harness/TestRuntime.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "testkit/audio/AudioRecorder.h"
#include "ui/config/MetaLinks.h"
#include "ui/elements/GlobalUI.h"
#include "ui/hints/HintPanel.h"
#include "ui/hints/QuestHintArrow.h"
#include "ui/hints/QuestHintPanel.h"
#include "ui/indicators/IndicatorView.h"

namespace {

using game::IndicatorType;
using game::IndicatorView;
using platform::Handle;
using platform::Vector2;
using platform::Vector3;
using Sounds = std::vector<std::string>;

// Nothing is called on it here; a non-null address is enough to stand for an open window.
struct TopWindow : game::IWindow {};

// A window manager whose top window the test sets.
struct FakeWindows : platform::Behaviour, game::IWindowsController {
    // Showing and hiding do nothing, so the top window changes through the open flag alone.
    void Show(game::WindowType, std::function<void(game::IWindow*)>, game::WindowSource) override {}
    void HideAllWindows() override {}
    game::IWindow* GetTopWindow() override { return open ? &window : nullptr; }
    bool open = false;
    TopWindow window;
};

// The sample hints on the global UI, and the sample markers on a 1080 by 1920 screen whose
// camera maps one world unit to one pixel with the world origin at the screen centre.
class Hints : public ::testing::Test {
protected:
    // The camera and the window manager are registered before the global UI and the markers are
    // built, and the panels are fetched once the global UI exists.
    void SetUp() override {
        platform::Screen::Set(1080, 1920);
        auto cameraObject = platform::GameObject::Create("Main Camera");
        auto camera = cameraObject->AddComponent<platform::Camera>();
        // An orthographic size is half the visible height: 2 * 960 = 1920 units over 1920 pixels
        // gives one unit per pixel.
        camera->orthographicSize = 960.0f;
        root.input()->ReplaceCamera(camera);
        windows = platform::GameObject::Create("WindowsCanvas")->AddComponent<FakeWindows>();
        root.gameUI()->RegisterWindowsController(Handle<game::IWindowsController>(windows.Get()));
        root.shared()->SetLoading(nullptr);

        game::samples::RegisterSampleIndicators();
        globalUI = testsupport::InstallHintsGlobalUI();
        // The accessor names are easy to mix up: HintPanel() yields the quest panel and
        // LocationHintPanel() the plain one. A wrong type makes the cast return null and so leaves
        // an empty handle.
        questPanel = Handle<game::QuestHintPanel>(dynamic_cast<game::QuestHintPanel*>(globalUI->HintPanel().Get()));
        hintPanel = Handle<game::HintPanel>(dynamic_cast<game::HintPanel*>(globalUI->LocationHintPanel().Get()));

        testsupport::InstallInteractiveCanvas(root);
        game::samples::AddSampleHintTerms(game::LocalizationHelper::DefaultTermTable());
        // Forgets any sound made during the set-up, so the tests can compare the whole list of
        // played sounds.
        audio.Clear();
    }

    // The point is in world units with the origin at the screen centre, so {0, 0, 0} lies at pixel
    // (540, 960). The handle is empty if no indicator was made.
    Handle<IndicatorView> Marker(Vector3 point) {
        Handle<platform::GameObject> made = root.gameUI()->CreateIndicator(IndicatorType::Task, point);
        return made ? made->GetComponent<IndicatorView>() : nullptr;
    }
    Handle<game::QuestHintArrow> Arrow() { return globalUI->QuestHintArrow()->GetComponent<game::QuestHintArrow>(); }
    // Takes the base type, so it reads the text of the quest panel as well as the plain one.
    static const std::string& Text(const game::HintPanel& panel) { return panel._description->text(); }

    // Declared first so that it exists before the audio recorder and the shared contexts are set
    // up, and is destroyed after them.
    platform::harness::TestRuntime runtime;
    testkit::AudioRecorder audio;
    game::Contexts& root = *game::Contexts::sharedInstance();
    Handle<FakeWindows> windows;
    Handle<game::GlobalUI> globalUI;
    Handle<game::QuestHintPanel> questPanel;
    Handle<game::HintPanel> hintPanel;
};

// The waits stop just before and just after a deadline: 3.9 s is still inside the 4 s schedule,
// and 0.2 s more makes 4.1 s, past it.
TEST_F(Hints, AHintPanelClosesFourSecondsAfterShowingUnlessAnEarlierScheduleFiresFirst) {
    game::HintPanel& panel = *hintPanel;
    panel.SetData(game::samples::BlockedPlaceToken);
    panel.Show(nullptr);
    EXPECT_EQ(Text(panel), "Clear the rubble first.");
    EXPECT_EQ(audio.Played(), (Sounds{"tutorial"}));
    runtime.StepSeconds(3.9);
    EXPECT_TRUE(panel.IsShown());
    runtime.StepSeconds(0.2);
    EXPECT_TRUE(panel.IsHidden());
    EXPECT_FALSE(panel.gameObject()->activeSelf());

    // The blocked-place hint: a 1.5 s schedule beside the panel's own.
    panel.SetData(game::samples::BlockedPlaceToken);
    panel.Show(nullptr);
    panel.AddCloseTimer(1.5f);
    // One close comes from Show with its 4 s and one from the added 1.5 s timer. They run side by
    // side; adding a timer does not replace the first.
    EXPECT_EQ(panel.PendingCloses(), 2);
    runtime.StepSeconds(1.55);
    EXPECT_TRUE(panel.IsHidden()) << "the shorter schedule closed it";
    EXPECT_EQ(panel.PendingCloses(), 0);
    // Shown again about 1.55 s after the first showing began. After 3.0 s more, the first schedule
    // would be at 4.55 s and overdue, so a panel still open proves it was cancelled. Another 1.1 s
    // brings the second showing to 4.1 s, past its own limit.
    panel.Show(nullptr);
    runtime.StepSeconds(3.0);
    EXPECT_TRUE(panel.IsShown()) << "the first showing's 4 s schedule was cancelled";
    runtime.StepSeconds(1.1);
    EXPECT_TRUE(panel.IsHidden()) << "the second showing's own schedule";
}

TEST_F(Hints, SetDataCancelsPendingClosesAndFallsBackToTheToken) {
    game::HintPanel& panel = *hintPanel;
    panel.Show(nullptr);
    panel.AddCloseTimer(1.0f);
    panel.SetData("hints/no_such_hint");
    EXPECT_EQ(Text(panel), "hints/no_such_hint") << "no text and no common phrase: the token itself";
    // Longer than both the 1 s timer and the 4 s schedule, so either one would have closed the
    // panel by now if it were still pending.
    runtime.StepSeconds(5.0);
    EXPECT_TRUE(panel.IsShown()) << "neither schedule fired";

    // All three phrases get the same text, so the result does not depend on which of them is
    // picked.
    game::LocalizationHelper::DefaultTermTable().Set("common_phrases/phrase_1", "Hmm.");
    game::LocalizationHelper::DefaultTermTable().Set("common_phrases/phrase_2", "Hmm.");
    game::LocalizationHelper::DefaultTermTable().Set("common_phrases/phrase_3", "Hmm.");
    panel.SetData("hints/no_such_hint");
    EXPECT_EQ(Text(panel), "Hmm.") << "a common phrase comes before the raw token";

    // SetData cancelled the schedules without starting a new one, so the panel is still open here
    // and has to be closed by hand before a fresh Show can be tested.
    panel.ClosePanel();
    EXPECT_TRUE(panel.IsHidden());
    panel.Show(nullptr);
    runtime.StepSeconds(4.1);
    EXPECT_TRUE(panel.IsHidden()) << "the next show starts a fresh schedule";
}

TEST_F(Hints, AQuestHintIsRefusedDuringAnImportantActionAnOpenWindowOrZoomMode) {
    Handle<IndicatorView> first = Marker({0, 0, 0});
    Handle<IndicatorView> second = Marker({100, 100, 0});
    Handle<game::QuestHintArrow> arrow = Arrow();
    // An accepted hint first, so the arrow has a marker to stay on. The quest panel shows itself
    // from SetData, unlike the plain panel, which needs a call to Show.
    questPanel->SetData(Handle<platform::GameObject>(first->gameObject()), game::samples::QuestHintToken);
    ASSERT_EQ(arrow->Observed(), first.Get());
    // Closes the panel but leaves the arrow on its marker. A refused hint can then be told apart
    // by a panel that stays hidden and an arrow that does not move.
    questPanel->ClosePanel();
    audio.Clear();

    struct Case {
        const char* label;
        std::function<void(bool)> set;
    };
    const std::vector<Case> cases = {
        {"an important action",
         [this](bool on) {
             on ? root.metaData()->AddImportantAction("Quest") : root.metaData()->RemoveImportantAction("Quest");
         }},
        {"an open window", [this](bool on) { windows->open = on; }},
        {"zoom mode", [this](bool on) { root.input()->set_isZoomMode(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each condition is switched on alone and lifted at the end of its turn, so a refusal can
        // be put down to that condition. The hint accepted after the loop shows that none of them
        // lingers.
        c.set(true);
        // Uses the second marker and another token, so a hint that got through by mistake would
        // move the arrow as well as open the panel.
        questPanel->SetData(Handle<platform::GameObject>(second->gameObject()), game::samples::SecondQuestHintToken);
        EXPECT_TRUE(questPanel->IsHidden());
        EXPECT_TRUE(audio.Played().empty());
        EXPECT_EQ(arrow->Observed(), first.Get()) << "the arrow stays where it was";
        EXPECT_EQ(arrow->transform()->parent(), first->transform());
        c.set(false);
    }

    questPanel->SetData(Handle<platform::GameObject>(second->gameObject()), game::samples::SecondQuestHintToken);
    EXPECT_TRUE(questPanel->IsShown());
    EXPECT_EQ(Text(*questPanel), "The fountain needs new pipes.");
    // One accepted hint plays the sound twice, where showing the plain panel plays it once. The
    // refused hints added nothing, as the list was cleared before them.
    EXPECT_EQ(audio.Played(), (Sounds{"tutorial", "tutorial"}));
    EXPECT_EQ(arrow->Observed(), second.Get());
}

TEST_F(Hints, AQuestHintWithoutAMarkerShowsOnlyItsText) {
    // A bare object with no indicator view, so there is no marker for the arrow to sit on, yet the
    // text must still appear.
    auto plain = platform::GameObject::Create("Fountain");
    questPanel->SetData(plain, game::samples::QuestHintToken);
    EXPECT_TRUE(questPanel->IsShown());
    EXPECT_EQ(Text(*questPanel), "The gardener was last seen by the greenhouse.");
    EXPECT_FALSE(Arrow()->IsActive());
    EXPECT_FALSE(Arrow()->gameObject()->activeSelf());
}

TEST_F(Hints, TheArrowTurnsTowardTheSideOfTheScreenItsMarkerIsHeldAt) {
    Handle<IndicatorView> marker = Marker({0, 0, 0});
    Handle<game::QuestHintArrow> arrow = Arrow();
    arrow->Init(*marker);
    // The sample bounds: x 100..980 and y 0..1620. The half sizes: (100 + 40) / 2 and (100 + 60) / 2.
    struct Case {
        const char* label;
        Vector2 screen;
        Vector2 place;
        float angle;
    };
    // A side counts as crossed when the point is outside the bounds: x = 50 is less than 100, so
    // the arrow sits 70 to the left, turned by 90. Inside and below share the place {0, -80} and
    // differ in the angle, 0 against 180. With x = 50 and y = 1720 both left and above apply, and
    // left wins.
    const std::vector<Case> cases = {
        {"inside: below the marker", {540, 960}, {0, -80}, 0},
        {"left", {50, 960}, {-70, 0}, 90},
        {"right", {1030, 960}, {70, 0}, 270},
        {"below", {540, -10}, {0, -80}, 180},
        {"above", {540, 1720}, {0, 80}, 0},
        {"left and above: left comes first", {50, 1720}, {-70, 0}, 90},
    };
    platform::RectTransform& offset = *arrow->offsetRect;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Passes screen points straight to the arrow, so the sides are tested without moving the
        // marker.
        arrow->GetPositionForIndicator(c.screen.x, c.screen.y);
        EXPECT_EQ(offset.anchoredPosition, c.place);
        // The angle is read back from a rotation, hence the tolerance. A quarter turn clockwise
        // reads as 270, not -90.
        EXPECT_NEAR(offset.eulerAngles().z, c.angle, 1e-3f);
    }
    EXPECT_EQ(arrow->bounds.min(), (Vector3{100, 0, 0}));
    EXPECT_EQ(arrow->bounds.max(), (Vector3{980, 1620, 0}));

    // Through the marker's own placement: held at the left edge, then back inside.
    marker->AnchorPosition = {-1500, 0, 0};
    Vector3 position;
    marker->GetPositionForIndicator(position);
    // The arrow is not called here. It listens to the marker's position changes since Init, so
    // placing the marker is what turns it.
    marker->SetPosition(position);
    EXPECT_EQ(offset.anchoredPosition, (Vector2{-70, 0}));
    EXPECT_NEAR(offset.eulerAngles().z, 90.0f, 1e-3f);
    marker->AnchorPosition = {0, 0, 0};
    marker->GetPositionForIndicator(position);
    marker->SetPosition(position);
    EXPECT_EQ(offset.anchoredPosition, (Vector2{0, -80}));
    EXPECT_NEAR(offset.localEulerAngles().z, 0.0f, 1e-3f);
}

TEST_F(Hints, InitOnASecondMarkerDropsTheFirstAndATapHidesTheArrow) {
    Handle<IndicatorView> first = Marker({0, 0, 0});
    // This marker starts beyond the left edge, so the arrow should need no later movement to take
    // its left-hand place.
    Handle<IndicatorView> second = Marker({-1500, 0, 0});
    Handle<game::QuestHintArrow> arrow = Arrow();
    arrow->Init(*first);
    EXPECT_TRUE(arrow->IsActive());
    EXPECT_TRUE(arrow->gameObject()->activeSelf());
    EXPECT_EQ(arrow->size, (Vector2{100, 100}));
    EXPECT_EQ(first->OnPositionChanged.Count(), 1);

    arrow->Init(*second);
    // Both subscriptions on the old marker must go; otherwise its moves would still turn the arrow
    // and a tap on it would hide an arrow that now belongs to the second.
    EXPECT_EQ(first->OnPositionChanged.Count(), 0);
    EXPECT_EQ(first->Clicked.Count(), 0);
    EXPECT_EQ(arrow->transform()->parent(), second->transform());
    EXPECT_EQ(arrow->offsetRect->anchoredPosition, (Vector2{-70, 0})) << "oriented at once for the held marker";

    // Init deals with the arrow alone, so the panel is opened here to make its hiding after the
    // tap a real change.
    questPanel->Show(nullptr);
    second->ButtonInstance()->Press();
    EXPECT_FALSE(arrow->IsActive());
    EXPECT_FALSE(arrow->gameObject()->activeSelf());
    // The arrow was a child of the marker while it pointed at it. Moving it out means that it no
    // longer shares the marker's lifetime.
    EXPECT_EQ(arrow->transform()->parent(), windows->transform()) << "back under the window manager";
    EXPECT_TRUE(questPanel->IsHidden());
    EXPECT_EQ(second->OnPositionChanged.Count(), 0);
    EXPECT_EQ(second->Clicked.Count(), 0);

    // An arrow that was put away can be used again, here on the marker it dropped earlier.
    arrow->Init(*first);
    // DestroyImmediate takes effect within the call, so the listener counts can be checked without
    // stepping a frame.
    platform::Object::DestroyImmediate(Handle<platform::Object>(arrow->gameObject()));
    EXPECT_EQ(first->OnPositionChanged.Count(), 0) << "a destroyed arrow leaves no listener behind";
    EXPECT_EQ(first->Clicked.Count(), 0);
}

// Hiding the heads-up display takes the quest hint arrow away as a tap does: back under the
// window manager, its hint panel hidden and its marker no longer followed.
TEST_F(Hints, HidingTheHudPutsTheArrowAwayWithItsPanelAndListeners) {
    // The other tests do without a heads-up display, so it is built here, on the same shared
    // contexts that root refers to.
    game::samples::SampleHud sample = game::samples::BuildSampleHud(game::Contexts::sharedInstance());
    ASSERT_TRUE(sample.hud);
    Handle<IndicatorView> marker = Marker({0, 0, 0});
    Handle<game::QuestHintArrow> arrow = Arrow();
    arrow->Init(*marker);
    questPanel->Show(nullptr);
    // Makes sure the arrow is listening first; otherwise the zero counts at the end would prove
    // nothing.
    ASSERT_EQ(marker->OnPositionChanged.Count(), 1);

    // No frame is stepped between this call and the checks, so the arrow, its panel and its
    // listeners have to be dealt with before Hide returns.
    sample.hud->Hide("cutscene", true, true, true, true);
    EXPECT_FALSE(arrow->gameObject()->activeSelf());
    EXPECT_EQ(arrow->transform()->parent(), windows->transform()) << "back under the window manager";
    EXPECT_TRUE(questPanel->IsHidden());
    EXPECT_EQ(marker->OnPositionChanged.Count(), 0);
    EXPECT_EQ(marker->Clicked.Count(), 0);
}

}  // namespace
