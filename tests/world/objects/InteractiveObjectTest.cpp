// Interactive objects stepping through their states: one action per activation, advancing only
// when the action completes, the autoCall chain one frame later, restores from the saver, and
// the actions' refusals.

#include <any>
#include <string>
#include <vector>

#include "core/generated/WorldEntity.h"
#include "platform/dialogue/Sequencer.h"
#include "platform/log/Log.h"
#include "tests/world/objects/ObjectsFixture.h"
#include "world/objects/InteractiveObjectActions.h"
#include "world/objects/SequencerCommandIterate.h"

namespace objects_test {
namespace {

using game::InteractiveActions;
using platform::LogType;

// Builds interactive objects from short state lists and drives them through a click, a frame and
// the end of whatever the action started. OnClick() raises the entity's interaction flag, the
// control pass inside Frame() consumes it and runs the current state's action, and that action's
// completion moves currentStateNumber on. The tests watch this through what the fixture shares:
// the started talks, the shown windows, the saver's record and the conversation controller's
// subscriber count. The later tests change the state by other routes: a saved record, a record
// handed straight to the object, and a sequencer command.
class InteractiveObjects : public ObjectsFixture {};

// The object walks a talk, a zone window and a final None state, so currentStateNumber goes 0, 1,
// 2 and then 3 after the forced Iterate(), one past the three entries.
TEST_F(InteractiveObjects, EachActivationRunsOneActionAndTheStateAdvancesOnlyOnCompletion) {
    auto object = MakeObject({State(InteractiveActions::InteractiveActionConversation, true, false, {"Talk1"}),
                              State(InteractiveActions::InteractiveActionOpenWindow, true, false, {"ZoomHall", "a"}),
                              State(InteractiveActions::InteractiveActionNone, false, false)});
    ASSERT_EQ(object->ID(), "Hall/Door");
    EXPECT_TRUE(object->IsUsable());

    Frame();
    EXPECT_TRUE(started.empty()) << "nothing runs without an activation";

    object->OnClick();
    EXPECT_TRUE(started.empty()) << "an activation only raises the flag";
    Frame();
    EXPECT_EQ(started, std::vector<std::string>{"Talk1"});
    EXPECT_FALSE(object->Entity()->isInteraction());
    // A second frame without a click would start Talk1 again if the control pass left the
    // interaction flag raised.
    Frame();
    EXPECT_EQ(started.size(), 1u) << "the flag was cleared";
    EXPECT_EQ(object->currentStateNumber, 0) << "the talk is still running";

    // No Frame() lies between the end of the talk and the checks: the completion itself moves the
    // state and updates the saver's record.
    EndConversation();
    EXPECT_EQ(object->currentStateNumber, 1);
    EXPECT_EQ(saver->SavedData().state, 1) << "every step is written into the saver's record";
    EXPECT_FALSE(object->Entity()->isInteraction()) << "no autoCall";

    object->OnClick();
    Frame();
    ASSERT_EQ(windows->shown, std::vector<std::string>{"ZoomHall"});
    ASSERT_TRUE(windows->lastZone);
    EXPECT_EQ(windows->lastZone->item, "Hall/Door");
    // The whole parameter list reaches the zone, including the first entry, which also names the
    // window to show.
    EXPECT_EQ(windows->lastZone->parameters, (std::vector<std::string>{"ZoomHall", "a"}));
    EXPECT_EQ(object->currentStateNumber, 1) << "the zone is still open";
    EXPECT_EQ(windows->lastZone->OnHideActionLocal.Count(), 1);

    // Invoking the hide event by hand plays the part of the zone closing. The action's single
    // handler completes state 1 and unsubscribes, so the count drops from 1 to 0.
    windows->lastZone->OnHideActionLocal.Invoke();
    EXPECT_EQ(object->currentStateNumber, 2);
    EXPECT_EQ(windows->lastZone->OnHideActionLocal.Count(), 0) << "the hide handler is removed";
    windows->lastZone->OnHideActionLocal.Invoke();
    EXPECT_EQ(object->currentStateNumber, 2) << "a second hide completes nothing";

    EXPECT_FALSE(object->IsUsable()) << "the last state does nothing";
    object->OnClick();
    Frame();
    // Both counts are the same as before the click, so activating a None state started no talk and
    // showed no window.
    EXPECT_EQ(started.size(), 1u);
    EXPECT_EQ(windows->shown.size(), 1u);

    // Iterate() steps without any action having completed, so it can push the number from 2 to 3,
    // where the list has no entry.
    object->Iterate();
    const game::InteractiveState* state = nullptr;
    EXPECT_FALSE(object->TryToGetCurrentState(state)) << "past the end of the list";
    EXPECT_EQ(state, nullptr);
    EXPECT_FALSE(object->IsUsable());
    // No expectation follows this call: it only has to return when there is no current state to
    // act on.
    object->MakeAction();
}

// The autoCall flag that counts is that of the state being completed. State 0 has it, so the end
// of Talk1 raises the interaction flag again; state 1 lacks it, so the end of Talk2 moves the
// number to 2 and leaves the flag down.
TEST_F(InteractiveObjects, AnAutoCallStateThatIteratesRunsTheNextStateOneFrameLater) {
    auto object = MakeObject({State(InteractiveActions::InteractiveActionConversation, true, true, {"Talk1"}),
                              State(InteractiveActions::InteractiveActionConversation, true, false, {"Talk2"})});
    object->OnClick();
    Frame();
    EndConversation();
    EXPECT_EQ(object->currentStateNumber, 1);
    EXPECT_TRUE(object->Entity()->isInteraction()) << "the completion activated the object again";
    EXPECT_EQ(started, std::vector<std::string>{"Talk1"}) << "the next talk waits for the control pass";
    // No second click is made: this control pass picks up the flag raised by the completion.
    Frame();
    EXPECT_EQ(started, (std::vector<std::string>{"Talk1", "Talk2"}));
    EndConversation();
    EXPECT_EQ(object->currentStateNumber, 2);
    EXPECT_FALSE(object->Entity()->isInteraction());
}

TEST_F(InteractiveObjects, StatesWithoutAnActionClassDoNothingQuietly) {
    auto object = MakeObject({State(InteractiveActions::FreeValue, true, false),
                              State(InteractiveActions::InteractiveActionNone, true, false)});
    EXPECT_TRUE(object->IsUsable()) << "only None counts as unusable";
    std::shared_ptr<game::IAction> action;
    // Indices 0 and 1 are real states whose kinds have no action, while 7 and -1 lie outside the
    // two-entry list. The lookup answers false for both situations, so callers need no range check
    // of their own.
    EXPECT_FALSE(object->data.TryToGetAction(0, action));
    EXPECT_FALSE(object->data.TryToGetAction(1, action));
    EXPECT_FALSE(object->data.TryToGetAction(7, action));
    EXPECT_TRUE(object->data.TryToGetAction(-1, action) == false);
    platform::LogCapture log;
    object->OnClick();
    Frame();
    EXPECT_EQ(object->currentStateNumber, 0);
    EXPECT_EQ(log.Count(LogType::Warning) + log.Count(LogType::Error), 0) << log.Dump();
}

// Every state here has autoCall set, so a refusal mistaken for a completion would show twice: in
// the state number and in a raised interaction flag. The first two cases lack parameters; the
// other two name a talk or a zone that can't be opened.
TEST_F(InteractiveObjects, ActionsThatCannotStartLeaveTheObjectInItsState) {
    struct Case {
        InteractiveActions action;
        std::vector<std::string> parameters;
        LogType kind;
        const char* message;
    } cases[] = {
        {InteractiveActions::InteractiveActionConversation, {}, LogType::Error,
         "InteractiveActionConversation: parameters error"},
        {InteractiveActions::InteractiveActionOpenWindow, {}, LogType::Error, "InteractiveActionOpenWindow: null."},
        {InteractiveActions::InteractiveActionConversation, {"NoSuchTalk"}, LogType::Warning, "NoSuchTalk"},
        {InteractiveActions::InteractiveActionOpenWindow, {"Shop"}, LogType::Warning, "\"Shop\" is not a zoom zone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        auto object = MakeObject({State(c.action, true, true, c.parameters)});
        platform::LogCapture log;
        object->OnClick();
        Frame();
        EXPECT_TRUE(log.Contains(c.kind, c.message)) << log.Dump();
        // An unrelated talk ending later must not advance the object.
        ASSERT_TRUE(controller->StartConversation("Talk2"));
        EndConversation();
        EXPECT_EQ(object->currentStateNumber, 0);
        EXPECT_FALSE(object->Entity()->isInteraction());
        EXPECT_EQ(controller->conversationEnded().Count(), 0) << "nothing stays subscribed";
        // The next case builds its own object, so this one goes together with its parent, and the
        // step lets the destruction take effect first.
        platform::Object::Destroy(platform::Handle<platform::Object>(object->gameObject()->transform()->parent()->gameObject()));
        runtime.Step();
    }
}

// Talk1 is already running when the click starts Talk2, and that start stops Talk1. The stop
// raises an ending too, but it belongs to the earlier talk and must not complete state 0.
TEST_F(InteractiveObjects, OnlyTheFirstConversationEndingAfterTheStartCompletes) {
    auto object = MakeObject({State(InteractiveActions::InteractiveActionConversation, true, false, {"Talk2"}),
                              State(InteractiveActions::InteractiveActionConversation, true, false, {"Talk1"})});
    ASSERT_TRUE(controller->StartConversation("Talk1"));
    object->OnClick();
    Frame();
    EXPECT_EQ(object->currentStateNumber, 0) << "the talk the start stopped does not count";
    EndConversation();
    EXPECT_EQ(object->currentStateNumber, 1);
    // State 1 has not been activated, so this ending would advance the object only if state 0's
    // callback were still subscribed.
    ASSERT_TRUE(controller->StartConversation("Talk2"));
    EndConversation();
    EXPECT_EQ(object->currentStateNumber, 1) << "the callback runs once";
}

// The "Silent" talk is over before its start returns. An action that began listening only after
// the start would miss the ending and stay in state 0 with a handler left behind.
TEST_F(InteractiveObjects, AConversationThatEndsWithinItsStartCompletesAtOnce) {
    auto object = MakeObject({State(InteractiveActions::InteractiveActionConversation, true, false, {"Silent"}),
                              State(InteractiveActions::InteractiveActionConversation, true, false, {"Talk1"})});
    object->OnClick();
    Frame();
    ASSERT_FALSE(controller->isConversationActive());
    EXPECT_EQ(object->currentStateNumber, 1);
    EXPECT_EQ(controller->conversationEnded().Count(), 0);
    ASSERT_TRUE(controller->StartConversation("Talk2"));
    EndConversation();
    EXPECT_EQ(object->currentStateNumber, 1) << "an unrelated talk does not advance it again";
}

// This action waits for no outside event: the frame that runs it also completes it, so two clicks
// take the object from 0 to 2. The second run finds the entity flag already set and must still
// complete.
TEST_F(InteractiveObjects, TheMiniGameLoopFlagsItsEntityAndCompletesAtOnce) {
    auto object = MakeObject({State(InteractiveActions::InteractiveMiniGameLoop, true, false),
                              State(InteractiveActions::InteractiveMiniGameLoop, true, false)});
    object->OnClick();
    Frame();
    EXPECT_TRUE(object->Entity()->isMiniGameLoop());
    EXPECT_EQ(object->currentStateNumber, 1);
    object->OnClick();
    Frame();
    EXPECT_TRUE(object->Entity()->isMiniGameLoop()) << "a set flag is left set";
    EXPECT_EQ(object->currentStateNumber, 2);
}

// Restored numbers are held between 0 and the list's length, here 3: -1 becomes 0, and both 9 and
// 2147483647 become 3. The mini game flag follows the restored state alone, so state 1 sets it
// while state 2, already past the loop, does not. A malformed record logs one error and leaves the
// object at state 0.
TEST_F(InteractiveObjects, SavedRecordsRestoreTheState) {
    struct Case {
        const char* text;
        int32_t state;
        bool miniGame;
        bool usable;
        int errors;
    } cases[] = {
        {R"({"state":-1,"zoomStates":[]})", 0, false, true, 0},
        {R"({"state":1,"zoomStates":[]})", 1, true, true, 0},
        {R"({"state":2})", 2, false, false, 0},
        // Past the last state is finished, however far: kept as the list's end.
        {R"({"state":9})", 3, false, false, 0},
        {R"({"state":2147483647})", 3, false, false, 0},
        {R"({"state":)", 0, false, true, 1},
        {R"({"state":"two"})", 0, false, true, 1},
        {R"([1])", 0, false, true, 1},
        {"", 0, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto object = MakeObject({State(InteractiveActions::InteractiveActionConversation, true, false, {"Talk1"}),
                                  State(InteractiveActions::InteractiveMiniGameLoop, true, false),
                                  State(InteractiveActions::InteractiveActionNone, false, false)});
        platform::LogCapture log;
        saver->ApplyData(c.text);
        EXPECT_EQ(object->currentStateNumber, c.state);
        EXPECT_EQ(object->Entity()->isMiniGameLoop(), c.miniGame);
        EXPECT_EQ(object->IsUsable(), c.usable);
        EXPECT_EQ(log.Count(LogType::Error), c.errors) << log.Dump();
        // CurrentZoom() grows the list to the state plus one. With the state held at 3 that is at
        // most four entries; the unclamped 2147483647 would ask for a list of that order.
        saver->SavedData().CurrentZoom();
        EXPECT_LE(saver->SavedData().zoomStates.size(), 4u) << "a zone's record reaches no further than the list";
        EXPECT_TRUE(started.empty()) << "restoring runs no action";
        object->MakeAction();
        EXPECT_EQ(started.size(), c.state == 0 ? 1u : 0u) << "only the talk of state 0 starts anything";
        // Only the state 0 cases have a talk to end. The started list belongs to the fixture and
        // outlives the case, so it is emptied for the next case's check that restoring starts
        // nothing.
        EndConversation();
        started.clear();
        platform::Object::Destroy(platform::Handle<platform::Object>(object->gameObject()->transform()->parent()->gameObject()));
        runtime.Step();
    }
}

// ApplyData() takes a std::any and acts on its held type: an InteractiveSaveData is accepted by
// pointer or by value. A string holding valid JSON is still the wrong type here, since parsing
// text is the saver's part.
TEST_F(InteractiveObjects, OnlyInteractiveRecordsRestoreAnObject) {
    auto object = MakeObject({State(InteractiveActions::InteractiveActionConversation, true, false, {"Talk1"}),
                              State(InteractiveActions::InteractiveMiniGameLoop, true, false)});
    game::InteractiveSaveData record;
    record.state = 1;
    game::WorldObject& base = *object;
    base.ApplyData(std::any(std::string("{\"state\":1}")));
    base.ApplyData(std::any());
    EXPECT_EQ(object->currentStateNumber, 0) << "anything else counts as no data";
    base.ApplyData(std::any(&record));
    EXPECT_EQ(object->currentStateNumber, 1);
    EXPECT_TRUE(object->Entity()->isMiniGameLoop());
    // Going back from 1 to 0 shows that the record passed by value is applied too, and that a
    // restore may lower the state.
    record.state = 0;
    base.ApplyData(std::any(record));
    EXPECT_EQ(object->currentStateNumber, 0);
}

// The command is registered before the first Play() so that the sequencer can resolve its name. It
// then finds the object by the ID in its argument and advances it without a click.
TEST_F(InteractiveObjects, TheIterateCommandAdvancesTheObjectByItsId) {
    game::SequencerCommandIterate::Register();
    auto object = MakeObject({State(InteractiveActions::InteractiveActionConversation, false, false, {"Talk1"}),
                              State(InteractiveActions::InteractiveActionConversation, false, false, {"Talk2"})});
    platform::Handle<platform::dialogue::Sequencer> sequencer = platform::dialogue::Sequencer::Play("Iterate(Hall/Door)");
    runtime.Step();
    // A finished sequencer may already be gone, so an empty handle counts as ended just like one
    // that no longer plays.
    EXPECT_TRUE(!sequencer || !sequencer->isPlaying()) << "the command ends at once";
    EXPECT_EQ(object->currentStateNumber, 1);
    EXPECT_EQ(saver->SavedData().state, 1);

    platform::LogCapture log;
    // An ID that matches no object produces a warning naming it and moves nothing.
    platform::dialogue::Sequencer::Play("Iterate(Hall/Window)");
    runtime.Step();
    EXPECT_TRUE(log.Contains(LogType::Warning, "Hall/Window")) << log.Dump();
    EXPECT_EQ(object->currentStateNumber, 1);
}

}  // namespace
}  // namespace objects_test
