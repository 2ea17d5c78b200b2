/*
 * Opens the door's zone and checks what a status change, a tap, a close or a covering window does
 * to the saved flags, the tutorial hints, the talk and the door's state. An element's change is
 * saved under the current state; when the last element is solved the zone closes, the hide
 * advances the door, and the talk starts after that. A cover also hides the zone but does not
 * count as a close, so the door stays in its state. Tests step a few frames after a close or a
 * cover change before they look at the windows.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/localization/LocalizationHelper.h"
#include "platform/log/Log.h"
#include "tests/world/zoom_zones/ZoneFixture.h"

namespace zoom_test {
namespace {

using Bools = std::vector<bool>;

class ZoomZones : public ZoneFixture {
protected:
    // The door's zone with a hint "zoom_hint" that shows again 2 s after each change.
    platform::Handle<game::ZoomZone> OpenWithCyclingHint() {
        // Set before Open(), because BuildZone copies these values into the zone as it is built.
        Design().tutorialStep = "zoom_hint";
        Design().tutorialDelay = 2.0f;
        Design().tutorialCycle = true;
        MakeDoor();
        return Open();
    }
};

TEST_F(ZoomZones, OneSavedFlagIsPaddedToTheElementCountAndEachObjectStartsFromItsOwnFlag) {
    MakeDoor();
    // One flag for three elements: opening pads {true} to {true, false, false}, and the elements
    // still start incomplete because LoadState does not take the flag over.
    saver->SavedData().CurrentZoom().objects = {true};
    auto zone = Open();
    ASSERT_TRUE(zone);
    EXPECT_EQ(Flags(), (Bools{true, false, false})) << "padded; loading does not write";
    for (const auto& element : zone->elements) {
        EXPECT_FALSE(element->IsCompleted());
        EXPECT_EQ(element->InteractiveID(), "Hall/Door");
    }
}

TEST_F(ZoomZones, AReopenedZoneStartsUnsolvedAndTheFlagsStayAsWrittenUntilTheNextChange) {
    MakeDoor();
    auto zone = Open();
    ASSERT_TRUE(zone);
    zone->elements[0]->OnAction(true);
    // Element 1 stays unsolved, which keeps the zone open so that it can be closed early.
    zone->elements[2]->OnAction(true);
    EXPECT_EQ(Flags(), (Bools{true, false, true}));
    zone->Close();
    runtime.StepFrames(3);
    ASSERT_FALSE(ZoneOpen());
    EXPECT_EQ(object->currentStateNumber, 1) << "the early close runs the state's completion";
    EXPECT_TRUE(started.empty()) << "no conversation without a solved zone";

    // The second state opens the same zone; its flags are those of state 1.
    saver->SavedData().state = 0;
    saver->SavedData().CurrentZoom().objects = {true, false, true};
    // The saved state and the live number go back together, so the next click runs state 0 again
    // with the flags written above in place.
    object->currentStateNumber = 0;
    zone = Open();
    ASSERT_TRUE(zone);
    for (const auto& element : zone->elements) EXPECT_FALSE(element->IsCompleted());
    EXPECT_EQ(Flags(), (Bools{true, false, true})) << "the flags stay as written";
    // Writes one index only. Had the whole list been rewritten from the elements, which are all
    // incomplete now, the flags would read {false, false, false}.
    zone->elements[1]->OnAction(false);
    EXPECT_EQ(Flags(), (Bools{true, false, true}));
    zone->elements[0]->OnAction(false);
    EXPECT_EQ(Flags(), (Bools{false, false, true})) << "until a status change overwrites them";
}

TEST_F(ZoomZones, SolvingTheLastObjectClosesRunsTheCallbackAndStartsTheConversation) {
    MakeDoor();
    auto zone = Open();
    ASSERT_TRUE(zone);
    std::vector<std::string> order;
    // The state number is read at the moment the talk starts, so "conversation:1" proves that the
    // door had advanced by then.
    dialogue->conversationStarted() += [&](platform::Handle<platform::GameObject>) {
        order.push_back("conversation:" + std::to_string(object->currentStateNumber));
    };
    zone->OnHideActionLocal += [&] { order.push_back("hide"); };
    zone->elements[0]->OnAction(true);
    zone->elements[1]->OnAction(true);
    // Two of three solved is not enough to close.
    EXPECT_TRUE(ZoneOpen());
    zone->elements[2]->OnAction(true);
    runtime.StepFrames(3);
    EXPECT_FALSE(ZoneOpen());
    // Read by state number, because the door has moved on to state 1 and CurrentZoom() follows the
    // current state.
    EXPECT_EQ(saver->SavedData().zoomStates.at(0).objects, (Bools{true, true, true}))
        << "the flags of state 0";
    EXPECT_EQ(started, (std::vector<std::string>{"Solved"}));
    // The close hides at once, so the object has advanced when its conversation starts.
    EXPECT_EQ(order, (std::vector<std::string>{"hide", "conversation:1"}));
    EXPECT_EQ(object->currentStateNumber, 1) << "the hide advanced the object";
    // The handle may be empty once the window is gone, so it is tested before the call.
    EXPECT_FALSE(zone && zone->Completed()) << "Close clears the completion";
}

TEST_F(ZoomZones, AStatusChangeAfterCompletionStartsNoSecondConversation) {
    MakeDoor();
    auto zone = Open();
    ASSERT_TRUE(zone);
    // Plain elements do not complete on a skip, so the zone is still open and its elements can be
    // solved below.
    zone->Skip();
    runtime.StepFrames(3);
    EXPECT_EQ(started.size(), 0u) << "plain objects skip to nothing";
    for (const auto& element : zone->elements) element->OnAction(true);
    // No frame is stepped in between: the talk starts within the OnAction call that solves the
    // last element.
    EXPECT_EQ(started.size(), 1u);
    // Ends the talk by hand and gives three frames in which a second one could start.
    dialogue->StopConversation();
    runtime.StepFrames(3);
    EXPECT_EQ(started.size(), 1u);
}

TEST_F(ZoomZones, AnObjectWithoutASaverLogsLeavesTheZoneUnpreparedAndCanStillClose) {
    MakeDoor(false);
    auto zone = Open();
    ASSERT_TRUE(zone);
    EXPECT_TRUE(runtime.log().Contains(
        platform::LogType::Error,
        "Please attach interactive saver script to interactive object with id: Hall/Door"));
    // A prepared zone has one listener here, as the unhooking test shows; without a saver the
    // elements get neither listeners nor an ID.
    EXPECT_EQ(zone->elements[0]->OnChangeStatus().Count(), 0) << "no hooks";
    EXPECT_EQ(zone->elements[0]->InteractiveID(), "");
    int hides = 0;
    // Closing still runs the hide callback once and advances the door, so a missing saver does not
    // leave the door stuck in its state.
    zone->OnHideActionLocal += [&] { ++hides; };
    zone->Close();
    runtime.StepFrames(3);
    EXPECT_FALSE(ZoneOpen());
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(object->currentStateNumber, 1);
}

TEST_F(ZoomZones, HidingUnhooksTheElements) {
    MakeDoor();
    auto zone = Open();
    ASSERT_TRUE(zone);
    auto element = zone->elements[0];
    EXPECT_EQ(element->OnChangeStatus().Count(), 1);
    EXPECT_EQ(element->OnClick().Count(), 1);
    zone->Close();
    // Checked before any frame is stepped, while the element still exists, so the zero counts come
    // from unhooking and not from a destroyed object.
    ASSERT_TRUE(element);
    EXPECT_EQ(element->OnChangeStatus().Count(), 0);
    EXPECT_EQ(element->OnClick().Count(), 0);
}

TEST_F(ZoomZones, AZoneHiddenUnderAWindowThatHidesTheOthersAnswersAgainOnceItCloses) {
    auto zone = OpenWithCyclingHint();
    ASSERT_TRUE(zone);
    windows->Show(kCoverName);
    runtime.StepFrames(3);
    ASSERT_FALSE(zone->IsShown()) << "hidden under the cover";
    windows->Hide(kCoverName);
    runtime.StepFrames(3);
    ASSERT_TRUE(zone->IsShown()) << runtime.log().Dump();
    auto element = zone->elements[0];
    // Hiding unhooks and showing hooks again; a second hook would handle each change twice.
    EXPECT_EQ(element->OnChangeStatus().Count(), 1) << "hooked once, not twice";
    EXPECT_EQ(element->OnClick().Count(), 1);

    // A change skips the hint and arms its re-show, and a tap cancels that, as before the cover.
    std::vector<std::string> requests = TutorialRequests();
    element->OnAction(true);
    // Compared with the list taken just before the change, so requests made by the cover's coming
    // and going do not matter.
    requests.push_back("skip:zoom_hint");
    EXPECT_EQ(TutorialRequests(), requests) << "the zone heard the change";
    Tap(*zone->elements[1]);
    // Three seconds exceed the 2 s delay, so an armed re-show would have appeared by now.
    runtime.StepSeconds(3);
    EXPECT_EQ(TutorialRequests(), requests) << "the zone heard the tap: no re-show";
    // Element 0 was solved above, so these two complete the set.
    zone->elements[1]->OnAction(true);
    zone->elements[2]->OnAction(true);
    runtime.StepFrames(3);
    EXPECT_FALSE(ZoneOpen()) << "solving the last element still closes it";
    EXPECT_EQ(started, (std::vector<std::string>{"Solved"}));
}

TEST_F(ZoomZones, TheTutorialStepShowsAgainAfterItsDelayAndATapCancelsTheReShow) {
    auto zone = OpenWithCyclingHint();
    ASSERT_TRUE(zone);
    const std::vector<std::string> shown = {"step:zoom_hint"};
    EXPECT_EQ(TutorialRequests(), shown);

    zone->elements[0]->OnAction(true);
    std::vector<std::string> skipped = {"step:zoom_hint", "skip:zoom_hint"};
    EXPECT_EQ(TutorialRequests(), skipped);
    // 1.9 s is still short of the 2 s delay; the next 0.2 s bring the total to 2.1 s and the hint
    // returns.
    runtime.StepSeconds(1.9);
    EXPECT_EQ(TutorialRequests(), skipped);
    runtime.StepSeconds(0.2);
    std::vector<std::string> again = {"step:zoom_hint", "skip:zoom_hint", "step:zoom_hint"};
    EXPECT_EQ(TutorialRequests(), again);

    // A false status counts as a change too: it skips the hint and arms the delay again, which
    // gives the tap something to cancel.
    zone->elements[1]->OnAction(false);
    again.push_back("skip:zoom_hint");
    Tap(*zone->elements[2]);
    runtime.StepSeconds(3);
    EXPECT_EQ(TutorialRequests(), again) << "the tap cancelled the re-show";

    zone->Close();
    runtime.StepFrames(3);
    // The hide asks for a skip even though the last request was already one, so the list ends with
    // two skips in a row.
    again.push_back("skip:zoom_hint");
    EXPECT_EQ(TutorialRequests(), again) << "the hide skips the step";
}

// How a covered zone ends: by its own close or by solving it once the cover is gone, or closed by
// the cover's owner (alone or with every window) while still covered.
struct CoverCase {
    const char* name;
    // True runs close before the cover goes away, false runs it after the zone has come back.
    bool whileCovered;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get what
    // they need as arguments.
    void (*close)(game::ZoomZone& zone, game::WindowsController& windows);
    // Whether the "Solved" talk is expected to have started by the end.
    bool solved;
};
// gtest finds this by argument lookup and prints the case name on a failure; it has to stay in the
// namespace of CoverCase.
void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.name; }

class CoveredZones : public ZoneFixture, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(CoveredZones, ACoverKeepsTheObjectInTheZoneStateAndOnlyTheCloseAdvancesIt) {
    const CoverCase& c = GetParam();
    MakeDoor();
    auto zone = Open();
    ASSERT_TRUE(zone);
    windows->Show(kCoverName);
    runtime.StepFrames(3);
    ASSERT_FALSE(zone->IsShown()) << "hidden under the cover";
    EXPECT_EQ(object->currentStateNumber, 0) << "covered is not closed";
    // Closes a zone that is already hidden; removing the cover afterwards must not show it again.
    if (c.whileCovered) c.close(*zone, *windows);
    windows->Hide(kCoverName);
    runtime.StepFrames(3);
    if (!c.whileCovered) {
        ASSERT_TRUE(zone->IsShown()) << runtime.log().Dump();
        // Solves one element in every case that closes after the cover, so the "Solved" case has
        // only elements 1 and 2 left to complete.
        zone->elements[0]->OnAction(true);
        EXPECT_EQ(object->currentStateNumber, 0);
        EXPECT_EQ(saver->SavedData().zoomStates.at(0).objects, (Bools{true, false, false}))
            << "the change is saved under the zone's state";
        c.close(*zone, *windows);
        runtime.StepFrames(3);
    }
    EXPECT_FALSE(ZoneOpen()) << "the cover's close does not bring a closed zone back";
    EXPECT_EQ(object->currentStateNumber, 1) << "the close advances the object";
    EXPECT_EQ(started, c.solved ? std::vector<std::string>{"Solved"} : std::vector<std::string>{});
}

// The last lambda turns the case name into the test name, so names must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Closes, CoveredZones,
    ::testing::Values(
        CoverCase{"OwnClose", false, [](game::ZoomZone& zone, game::WindowsController&) { zone.Close(); }, false},
        CoverCase{"Solved", false,
                  [](game::ZoomZone& zone, game::WindowsController&) {
                      zone.elements[1]->OnAction(true);
                      zone.elements[2]->OnAction(true);
                  },
                  true},
        CoverCase{"ClosedWhileCovered", true, [](game::ZoomZone& zone, game::WindowsController&) { zone.Close(); },
                  false},
        CoverCase{"AllClosedWhileCovered", true,
                  [](game::ZoomZone&, game::WindowsController& windows) { windows.HideAllWindows(); }, false}),
    [](const ::testing::TestParamInfo<CoverCase>& param) { return std::string(param.param.name); });


}  // namespace
}  // namespace zoom_test

namespace zoom_test {
namespace {

class ZoomZoneSetUp : public ZoneFixture {};

TEST_F(ZoomZoneSetUp, TheZoneShowsItsDescriptionHandsTheStateParametersToEveryElementAndSkipsThemAll) {
    Design().recording = true;
    Design().descriptionKey = "zoom/door_hint";
    // Set before the zone opens, so that the text is there when the label is filled.
    game::LocalizationHelper::DefaultTermTable().Set("zoom/door_hint", "Find the key");
    MakeDoor();
    auto zone = Open();
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->descriptionElement->text(), "Find the key");
    for (const auto& element : zone->elements) {
        // The elements are held as the base type; the cast confirms that the design's recording
        // flag took effect.
        auto* recording = dynamic_cast<RecordingObject*>(element.Get());
        ASSERT_NE(recording, nullptr);
        EXPECT_EQ(recording->parameters, (std::vector<std::string>{kZoneName, "level2"}));
    }
    // Recording elements complete on a skip, so this one call solves all three, closes the zone
    // and starts the talk, unlike the same call on plain elements.
    zone->Skip();
    runtime.StepFrames(3);
    EXPECT_FALSE(ZoneOpen());
    EXPECT_EQ(started, (std::vector<std::string>{"Solved"}));
    EXPECT_EQ(saver->SavedData().zoomStates.at(0).objects, (std::vector<bool>{true, true, true}));
}

}  // namespace
}  // namespace zoom_test
