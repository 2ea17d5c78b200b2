/*
 * Checks the sequencer in two stages: the parser alone against a table of texts, then a live
 * Sequencer driven by stepping a Runtime. The test commands registered as "Probe" and "Inspect"
 * report back through two file-level pointers, which the fixture fills or clears around each test.
 * A played text starts its commands at once, at a time or on a message, and the order in which
 * they start, hear messages or are cut short is read from the probe's event list. A counter on the
 * finished event shows that each round ends once, whether it runs out, is stopped, is closed or
 * loses its object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dialogue/DialogueTime.h"
#include "platform/dialogue/Sequencer.h"
#include "platform/dialogue/SequencerCommand.h"
#include "platform/dialogue/SequencerParser.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

namespace platform::dialogue {
namespace {

TEST(SequencerParserTest, SplitsCommandsParametersAndStarts) {
    using Params = std::vector<std::string>;
    struct Expect {
        // Leaving out the @ part is expected to give a start time of 0, so such a command is due
        // at once.
        std::string command;
        Params parameters;
        float startTime;
        std::string message;
    };
    struct Case {
        std::string text;
        std::vector<Expect> commands;
        int warnings;
    };
    // Commas split parameters only outside nested parentheses: "X(a, , (1,(2,3)), )" gives four,
    // the third being "(1,(2,3))", and the gap and the trailing comma each count as a parameter.
    // "C()" and a bare "D" give none. An unclosed parenthesis does not swallow the next command:
    // "A((1, 2); B(3)" loses A, keeps B and warns once.
    const Case cases[] = {
        {"CameraTo((0.50, 1.00, 0.00),2, 1.2)", {{"CameraTo", {"(0.50, 1.00, 0.00)", "2", "1.2"}, 0, ""}}, 0},
        {"Delay(1)@2", {{"Delay", {"1"}, 2.0f, ""}}, 0},
        {"Bark(Ann, hi) @ 0.5", {{"Bark", {"Ann", "hi"}, 0.5f, ""}}, 0},
        {"Delay(1)@Message(done)", {{"Delay", {"1"}, 0, "done"}}, 0},
        {"A(1); B(2)\nC()\r\n;;D",
         {{"A", {"1"}, 0, ""}, {"B", {"2"}, 0, ""}, {"C", {}, 0, ""}, {"D", {}, 0, ""}},
         0},
        {"X(a, , (1,(2,3)), )", {{"X", {"a", "", "(1,(2,3))", ""}, 0, ""}}, 0},
        {"", {}, 0},
        {" ;\n ; ", {}, 0},
        // Malformed commands are reported and left out; the others still play.
        {"A((1, 2); B(3)", {{"B", {"3"}, 0, ""}}, 1},
        {"A(1)); B(3)", {{"B", {"3"}, 0, ""}}, 1},
        {"(1, 2)", {}, 1},
        {"A(1) junk", {}, 1},
        {"A(1)@soon", {}, 1},
        {"A(1)@-2", {}, 1},
        {"A(1)@Message(done", {}, 1},
        {"A(1)@Message()", {}, 1},
        {"((((((((", {}, 1},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the warning count below belongs to this text alone.
        LogCapture log;
        const std::vector<QueuedSequencerCommand> got = SequenceParser::Parse(c.text);
        // This must be an ASSERT: the loop uses the index of got to read c.commands, and a longer
        // result would run past its end.
        ASSERT_EQ(got.size(), c.commands.size()) << c.text;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].command, c.commands[i].command) << c.text;
            EXPECT_EQ(got[i].parameters, c.commands[i].parameters) << c.text;
            // Exact float comparison works here because 0, 0.5 and 2 have exact binary
            // representations.
            EXPECT_EQ(got[i].startTime, c.commands[i].startTime) << c.text;
            EXPECT_EQ(got[i].messageToWaitFor, c.commands[i].message) << c.text;
        }
        EXPECT_EQ(log.Count(LogType::Warning), c.warnings) << c.text << "\n" << log.Dump();
    }
}

// Records what the sequencer did with it; takes the camera and moves it when asked.
struct Probe {
    std::vector<std::string> events;
};
// Registration takes just a type and a name, so a command cannot be handed the test's record; it
// finds it here. ProbeCommand uses the pointer unchecked, so it has to be set before a probe
// starts.
Probe* gProbe = nullptr;
// Set by the InspectCommand that started last. It does not own the command, so it is good only
// while that command is still playing.
const SequencerCommand* inspected = nullptr;

// Stays playing so a test can read what it was handed.
class InspectCommand final : public SequencerCommand {
protected:
    void Start() override { inspected = this; }
};

class ProbeCommand final : public SequencerCommand {
protected:
    // The first parameter labels the events and the second picks the behaviour: "camera" takes and
    // moves the camera, "now" ends the command inside its own Start, and "throw" fails. With any
    // other value the probe plays on until the sequencer ends it.
    void Start() override {
        gProbe->events.push_back("start " + GetParameter(0));
        if (GetParameter(1) == "camera") {
            // Control is taken before the camera is moved, so the originals the sequencer reports
            // are the fixture's (1, 2, -10) and 8, not the values set below.
            sequencer()->TakeCameraControl();
            Handle<Camera> camera = sequencer()->sequencerCamera();
            camera->transform()->set_position({5, 5, -10});
            camera->orthographicSize = 20;
        }
        if (GetParameter(1) == "now") Stop();
        // The start event is already recorded, so a failing probe still shows up in the list as
        // started.
        if (GetParameter(1) == "throw") throw InvalidOperationError("probe failed");
    }
    // Reached when the sequencer ends a probe that is still playing. One that stopped itself with
    // "now" leaves no "cut" entry.
    void OnCutShort() override { gProbe->events.push_back("cut " + GetParameter(0)); }
    void OnSequencerMessage(const std::string& m) override { gProbe->events.push_back("message " + m); }
};

class SequencerTest : public ::testing::Test {
protected:
    void SetUp() override {
        gProbe = &probe;
        SequencerCommands::Register<ProbeCommand>("Probe");
        SequencerCommands::Register<InspectCommand>("Inspect");
        // The values given to this camera differ from those the probe sets, so both a taken and a
        // restored camera can be recognised.
        auto go = GameObject::Create("Main Camera");
        go->set_tag("MainCamera");
        go->transform()->set_position({1, 2, -10});
        camera = go->AddComponent<Camera>();
        camera->orthographicSize = 8;
    }
    void TearDown() override {
        // The command registry is static and outlives the fixture, so the names are taken out
        // again before the next test registers them.
        SequencerCommands::Unregister("Probe");
        SequencerCommands::Unregister("Inspect");
        inspected = nullptr;
        gProbe = nullptr;
    }
    Handle<Sequencer> Play(std::string_view text) {
        Handle<Sequencer> s = Sequencer::Play(text);
        // The handler is attached after Play has returned, so a finish raised inside Play would be
        // missed. The tests rely on the finish coming later, even when no command is left active
        // at the start.
        s->FinishedSequenceHandler() += [this] { ++finished; };
        return s;
    }
    // Declared first, so the runtime is built before the camera handle and the other members and
    // destroyed after them.
    Runtime rt;
    LogCapture log;
    Probe probe;
    Handle<Camera> camera;
    int finished = 0;
};

TEST_F(SequencerTest, DelayEndsAfterItsTimeOnTheDialogueClock) {
    Handle<Sequencer> s = Play("Delay(1); Probe(late)@0.5");
    EXPECT_TRUE(s->isPlaying());
    // The clock reads 0.4, 0.6 and then 1.1 seconds over the three steps. The probe due at 0.5
    // starts in the second, and the one-second Delay ends in the third.
    rt.StepSeconds(0.4);
    EXPECT_TRUE(probe.events.empty());
    rt.StepSeconds(0.2);
    EXPECT_EQ(probe.events, std::vector<std::string>{"start late"});
    // The probe never stops by itself; stop it by message-free means: only Delay is timed.
    EXPECT_EQ(s->activeCommandCount(), 2);
    rt.StepSeconds(0.5);
    EXPECT_EQ(s->activeCommandCount(), 1);
    EXPECT_EQ(finished, 0);
    // The probe never ends by itself, so closing is what finishes this round.
    s->Close();
    EXPECT_EQ(finished, 1);
}

TEST_F(SequencerTest, TimedCommandsFollowTheScaledClockAndFinishOnce) {
    rt.Config().timeScale = 0.5;
    Handle<Sequencer> s = Play("Delay(1)");
    rt.StepSeconds(1.5);  // 0.75 s of scaled time
    EXPECT_TRUE(s->isPlaying());
    DialogueTime::set_isPaused(true);
    // At half speed these two seconds would add a full second to the 0.75 already run and end the
    // Delay if the pause were ignored.
    rt.StepSeconds(2);
    EXPECT_TRUE(s->isPlaying()) << "the dialogue clock stands still while paused";
    DialogueTime::set_isPaused(false);
    // This adds 0.3 s of scaled time, for a total of 1.05, just past the Delay's one second.
    rt.StepSeconds(0.6);
    // The handle is tested first because the sequencer's object may already be gone once the text
    // has finished.
    EXPECT_FALSE(s && s->isPlaying());
    EXPECT_EQ(finished, 1);
    rt.Step();
    EXPECT_FALSE(s) << "a played text's object goes once it has finished";
    EXPECT_EQ(finished, 1);
}

TEST_F(SequencerTest, MessagesStartWaitingCommandsAndEndWaitForMessage) {
    Handle<Sequencer> s = Play("WaitForMessage(done); Probe(after)@Message(go)");
    rt.StepFrames(3);
    EXPECT_TRUE(probe.events.empty());
    Sequencer::Message("other");
    // Messages act within the call: the probe is expected to have started without another step.
    // The message that starts it is not also passed on to it, as the list holds no "message go".
    Sequencer::Message("go");
    EXPECT_EQ(probe.events, std::vector<std::string>{"start after"});
    Sequencer::Message("done");
    EXPECT_EQ(probe.events, (std::vector<std::string>{"start after", "message done"}));
    EXPECT_EQ(s->activeCommandCount(), 1) << "WaitForMessage ended, the probe plays on";
    s->Close();
    EXPECT_EQ(finished, 1);
}

TEST_F(SequencerTest, UnknownAndFailingCommandsAreLoggedAndSkipped) {
    Handle<Sequencer> s = Play("Nope(1); Probe(a, throw); Probe(b, now); None()");
    // None of the four is left active: the first is unknown, the second throws in Start, the third
    // stops itself and the last ends at once. The finish is still checked after a step.
    EXPECT_EQ(s->activeCommandCount(), 0);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Nope"));
    EXPECT_TRUE(log.Contains(LogType::Exception, "probe failed"));
    EXPECT_EQ(probe.events, (std::vector<std::string>{"start a", "start b"}));
    rt.Step();
    EXPECT_EQ(finished, 1);
}

TEST_F(SequencerTest, StopCutsShortOnceAndCloseGivesTheCameraBack) {
    Sequencer::set_logInfo(true);
    // A conversation's own sequencer: it outlives each line's round.
    Handle<Sequencer> s = GameObject::Create("Conversation")->AddComponent<Sequencer>();
    s->FinishedSequenceHandler() += [this] { ++finished; };
    s->PlaySequence("Probe(cam, camera); Probe(waiting)@5; Probe(done, now)");
    EXPECT_TRUE(log.Contains(LogType::Log, "Dialogue System: Sequencer: Probe(cam, camera)"));
    ASSERT_TRUE(s->hasCameraControl());
    EXPECT_EQ(s->originalCameraPosition(), Vector3(1, 2, -10));
    EXPECT_EQ(s->originalOrthographicSize(), 8.0f);
    rt.StepFrames(2);
    s->Stop();
    // The probe due at 5 seconds never started, so it gets no cut, and neither does the one that
    // had already stopped itself.
    EXPECT_EQ(probe.events, (std::vector<std::string>{"start cam", "start done", "cut cam"}));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(camera->transform()->position(), Vector3(5, 5, -10)) << "a stop keeps the camera taken";
    s->Close();
    // Closing twice must change nothing: the finish was counted at the Stop, and the count stays
    // at 1 through both calls.
    s->Close();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(probe.events.size(), 3u) << "waiting commands are dropped, not started";
    EXPECT_EQ(camera->transform()->position(), Vector3(1, 2, -10));
    EXPECT_EQ(camera->orthographicSize, 8.0f);
    s->PlaySequence("Probe(after close)");
    EXPECT_EQ(probe.events.size(), 3u) << "a closed sequencer plays nothing";
}

TEST_F(SequencerTest, DestroyingTheObjectCutsShortAndRestoresTheCamera) {
    auto go = GameObject::Create("Conversation");
    Handle<Sequencer> s = go->AddComponent<Sequencer>();
    s->FinishedSequenceHandler() += [this] { ++finished; };
    s->PlaySequence("Probe(cam, camera)");
    // A second text joins the first instead of replacing it, hence two active commands.
    s->PlaySequence("Probe(second)");
    EXPECT_EQ(s->activeCommandCount(), 2);
    Object::Destroy(Handle<Object>(go.Get()));
    rt.Step();
    // The commands are cut in the order they started, and the two texts share a single finish.
    EXPECT_EQ(probe.events, (std::vector<std::string>{"start cam", "start second", "cut cam", "cut second"}));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(camera->transform()->position(), Vector3(1, 2, -10));
}

TEST_F(SequencerTest, ParametersReadByIndexWithDefaults) {
    // By index: 0 is 12, 1 is 1.5, 2 is TRUE, 3 is the three-part vector, 4 has no text, 5 is x
    // and 6 is (3,4).
    Sequencer::Play("Inspect(12, 1.5, TRUE, (0.50, 1.00, 0.00), , x, (3,4))");
    ASSERT_NE(inspected, nullptr);
    const SequencerCommand& r = *inspected;
    EXPECT_EQ(r.commandName(), "Inspect");
    EXPECT_EQ(r.ParameterCount(), 7);
    EXPECT_EQ(r.GetParameterAsInt(0, -1), 12);
    // "1.5" is not truncated to 1: text that is not a whole number gives the default.
    EXPECT_EQ(r.GetParameterAsInt(1, -1), -1);
    EXPECT_EQ(r.GetParameterAsFloat(1, 0), 1.5f);
    EXPECT_EQ(r.GetParameterAsFloat(5, 7), 7.0f);
    EXPECT_TRUE(r.GetParameterAsBool(2, false));
    EXPECT_TRUE(r.GetParameterAsBool(5, true));
    EXPECT_FALSE(r.GetParameterAsBool(4, false));
    EXPECT_EQ(r.GetParameterAsVector3(3), Vector3(0.5f, 1.0f, 0.0f));
    // A vector with two parts gets 0 for z.
    EXPECT_EQ(r.GetParameterAsVector3(6), Vector3(3, 4, 0));
    EXPECT_EQ(r.GetParameterAsVector3(5, {9, 9, 9}), Vector3(9, 9, 9));
    // A parameter that is present but has no text yields the default, just like an index beyond
    // the end.
    EXPECT_EQ(r.GetParameter(4, "dflt"), "dflt");
    EXPECT_EQ(r.GetParameter(40, "dflt"), "dflt");
    EXPECT_EQ(r.GetParameterAsInt(-1, 5), 5);
}

TEST_F(SequencerTest, SubjectsComeFromTheCacheThenParticipantsThenByName) {
    auto speaker = GameObject::Create("Ann");
    auto listener = GameObject::Create("Bob");
    auto hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    auto cached = GameObject::Create("CachedHat");
    // The cached object is registered under a role's own name, so the lookup has to choose between
    // it and the speaker.
    GlobalObjectCache::Register("speaker", cached);
    EXPECT_EQ(SequencerTools::FindSubject("speaker", speaker, listener), cached)
        << "the cache is asked first";
    // Without this the cached object would go on hiding the speaker in the table below.
    GlobalObjectCache::Unregister("speaker");
    struct Case {
        std::string specifier;
        Handle<GameObject> expected;
    };
    // Role names match whatever their case, and an inactive object can still be found by name. An
    // unknown name gives an empty handle, not the fourth argument.
    const Case cases[] = {
        {"", hidden},      {"Speaker", speaker}, {"listener", listener},
        {"Bob", listener}, {"Hidden", hidden},   {"Nobody", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SequencerTools::FindSubject(c.specifier, speaker, listener, hidden), c.expected)
            << c.specifier;
    GlobalObjectCache::Register("hat", cached);
    // The entry was not unregistered, so this shows that the cache does not hand out a destroyed
    // object.
    Object::DestroyImmediate(Handle<Object>(cached.Get()));
    EXPECT_FALSE(GlobalObjectCache::Get("hat"));
}

}  // namespace
}  // namespace platform::dialogue
