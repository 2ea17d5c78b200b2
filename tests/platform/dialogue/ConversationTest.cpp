#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/dialogue/SampleDialogue.h"
#include "platform/dialogue/BarkUI.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/dialogue/ConversationUI.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/dialogue/Sequencer.h"
#include "platform/dialogue/SequencerCommand.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Messages.h"

namespace platform::dialogue {
namespace {

// Vexa is the player. "Intro": an empty opening entry, Ann's greeting with a one-second
// sequence, three responses (one only when a variable says so), and Ann's answers; the answer
// to "No" leads on through a link whose condition is false to one whose condition holds.
constexpr const char* kDatabase = R"json({
  "actors": [{"id": 1, "fields": {"Name": "Vexa", "IsPlayer": true}},
             {"id": 2, "fields": {"Name": "Ann", "IsPlayer": false}}],
  "variables": [{"id": 1, "fields": {"Name": "met", "Initial Value": false}}],
  "conversations": [
    {"id": 1, "fields": {"Title": "Intro"}, "actor": 2, "conversant": 1, "entries": [
      {"id": 0, "actor": 2, "conversant": 1, "fields": {}, "sequence": "",
       "links": [{"conversation": 1, "entry": 1}]},
      {"id": 1, "actor": 2, "conversant": 1, "fields": {"Dialogue Text": "Hello"}, "sequence": "Delay(1)",
       "script": "Variable['met'] = true",
       "links": [{"conversation": 1, "entry": 2}, {"conversation": 1, "entry": 3}, {"conversation": 1, "entry": 4}]},
      {"id": 2, "actor": 1, "conversant": 2, "player": true, "fields": {"Dialogue Text": "Yes"},
       "links": [{"conversation": 1, "entry": 5}]},
      {"id": 3, "actor": 1, "conversant": 2, "player": true, "fields": {"Dialogue Text": "No"},
       "links": [{"conversation": 1, "entry": 6}]},
      {"id": 4, "actor": 1, "conversant": 2, "player": true, "fields": {"Dialogue Text": "Secret"},
       "condition": "Variable['met'] == false", "links": [{"conversation": 1, "entry": 5}]},
      {"id": 5, "actor": 2, "conversant": 1, "fields": {"Dialogue Text": "Great"}},
      {"id": 6, "actor": 2, "conversant": 1, "fields": {"Dialogue Text": "Pity"},
       "links": [{"conversation": 1, "entry": 7}, {"conversation": 1, "entry": 8}]},
      {"id": 7, "actor": 2, "conversant": 1, "fields": {"Dialogue Text": "Never shown"}, "condition": "false"},
      {"id": 8, "actor": 2, "conversant": 1, "fields": {"Dialogue Text": "Bye"}, "sequence": "Delay(100)"}]},
    {"id": 2, "fields": {"Title": "Barks"}, "actor": 2, "conversant": 1, "entries": [
      {"id": 0, "actor": 2, "conversant": 1, "fields": {}, "links": [{"conversation": 2, "entry": 1}]},
      {"id": 1, "actor": 2, "conversant": 1, "fields": {"Dialogue Text": "Nice day"}, "sequence": "Delay(2)"}]}
  ]})json";

// Records every hook as a line of text and chooses the response at `choice`.
class ScriptedUI final : public Behaviour, public IDialogueUI {
public:
    // Tests read this log by position as well as by its last element, so an extra or missing hook
    // shifts the indices they check.
    std::vector<std::string> calls;
    // Index into the responses offered, not into the entry's links: with "Yes" and "No" on offer,
    // 1 picks "No". Set it before the menu opens.
    int choice = 0;
    Event<const void*, const SelectedResponseEventArgs&> selected;

    // Returns the member by reference, so a handler added through it sits on the same event that
    // `ShowResponses` raises.
    Event<const void*, const SelectedResponseEventArgs&>& SelectedResponseHandler() override {
        return selected;
    }
    void Open() override { calls.push_back("open"); }
    void Close() override { calls.push_back("close"); }
    void ShowSubtitle(const Subtitle& s) override {
        // Marks player lines, so a log entry reads "show Vexa (player): No" or "show Ann: Hello".
        calls.push_back("show " + s.speakerInfo.Name + (s.speakerInfo.IsPlayer() ? " (player)" : "") + ": " +
                        s.formattedText.text);
    }
    void HideSubtitle(const Subtitle& s) override { calls.push_back("hide " + s.formattedText.text); }
    // Chooses during the call itself, with no frame in between, so the controller must cope with a
    // selection made before this returns. The menu is logged before the event is raised, which
    // keeps "responses" ahead of "hide responses".
    void ShowResponses(const Subtitle&, const std::vector<Response>& responses, float) override {
        std::string text = "responses";
        for (const Response& r : responses) text += " " + r.formattedText.text;
        calls.push_back(text);
        // `at` throws if `choice` lies outside the offered list, for example when a condition
        // removed a response the test counted on.
        SelectedResponseEventArgs args{responses.at(static_cast<size_t>(choice))};
        selected.Invoke(this, args);
    }
    void HideResponses() override { calls.push_back("hide responses"); }
    // The quick-time and alert hooks are left out of the log, so calls to them would not show up
    // in the expected lists.
    void ShowQTEIndicator(int32_t) override {}
    void HideQTEIndicator(int32_t) override {}
    void ShowAlert(const std::string&, float) override {}
    void HideAlert() override {}
};

// Hears the line message on the dialogue system's object, and what the view had shown by then.
class LineListener final : public Behaviour {
public:
    Handle<ScriptedUI> ui;
    std::vector<std::string> heard;
    // An ordinary method rather than an override: it is reached through the name registered for it
    // in `SetUp`. The count it stores shows how far the view had got when the message came.
    void OnConversationLine(const Subtitle& s) {
        heard.push_back(s.formattedText.text + " after " + std::to_string(ui->calls.size()) + " calls");
    }
};

class FakeBarkUI final : public Behaviour, public IBarkUI {
public:
    std::vector<std::string> barks;
    bool playing = false;
    // `playing` stays true until `Hide` is called; nothing here ends it when time passes.
    void Bark(const Subtitle& s) override {
        barks.push_back(s.formattedText.text);
        playing = true;
    }
    void Hide() override { playing = false; }
    bool isPlaying() const override { return playing; }
};

class ConversationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A database that does not load stops the setup here, and the captured log is printed with
        // the failure.
        ASSERT_TRUE(DialogueManager::Instance().LoadDatabase(kDatabase)) << log.Dump();
        // The two objects carry the actors' names, and the subtitles are expected to point to them
        // as speaker and listener.
        ann = GameObject::Create("Ann");
        vexa = GameObject::Create("Vexa");
        auto system = GameObject::Create("Dialogue Manager");
        controller = system->AddComponent<ConversationController>();
        ui = GameObject::Create("Dialogue UI")->AddComponent<ScriptedUI>();
        Messages::Register("OnConversationLine", &LineListener::OnConversationLine);
        // Sits on the same object as the controller, because that is where the line message is
        // sent.
        listener = system->AddComponent<LineListener>();
        listener->ui = ui;
        controller->set_dialogueUI(Handle<IDialogueUI>(ui.Get()));
        // The callbacks below append to one shared list, so the order between the different events
        // can be checked, not just their counts.
        controller->conversationStarted() +=
            [this](Handle<GameObject> a) { events.push_back("started " + a->name()); };
        controller->conversationEnded() +=
            [this](Handle<GameObject> a) { events.push_back("ended " + a->name()); };
        controller->conversationLine() +=
            [this](const Subtitle& s) { events.push_back("line " + s.formattedText.text); };
        controller->conversationLineCancelled() +=
            [this](const Subtitle& s) { events.push_back("cancelled " + s.formattedText.text); };
        controller->conversationLineEnded() +=
            [this](const Subtitle& s) { events.push_back("end " + s.formattedText.text); };
    }
    // Sends the message by name instead of calling the controller directly, so the message route
    // is tested too.
    void Continue() { controller->gameObject()->SendMessage("OnConversationContinue"); }

    // Declared first, so it is constructed before the log capture and the handles and destroyed
    // after them.
    Runtime rt;
    LogCapture log;
    Handle<GameObject> ann, vexa;
    Handle<ConversationController> controller;
    Handle<ScriptedUI> ui;
    Handle<LineListener> listener;
    std::vector<std::string> events;
};

TEST_F(ConversationTest, WalksLinesAndAPlayerResponseWithTheScriptedUI) {
    ui->choice = 1;
    ASSERT_TRUE(controller->StartConversation("Intro"));
    EXPECT_EQ(controller->lastConversationStarted(), "Intro");
    EXPECT_EQ(controller->lastConversationID(), 1);
    ASSERT_TRUE(controller->isConversationActive());
    ASSERT_NE(controller->currentEntry(), nullptr);
    // Entry 0 has no text and is passed during the start call: entry 1 is current before a single
    // frame has run.
    EXPECT_EQ(controller->currentEntry()->id, 1);
    EXPECT_EQ(controller->currentSubtitle().speakerInfo.transform, ann);
    EXPECT_EQ(controller->currentSubtitle().listenerInfo.transform, vexa);
    EXPECT_TRUE(DialogueManager::Instance().lua().GetVariable("met").asBool()) << "the greeting's script ran";

    rt.StepSeconds(0.5);
    Continue();  // before the sequence ends: remembered, the line stays
    // The log holds just two calls, so the empty opening entry was not shown, and the early
    // continue did not hide the greeting.
    EXPECT_EQ(ui->calls, (std::vector<std::string>{"open", "show Ann: Hello"}));
    // The one call made by then is "open"; "show" follows after the message.
    EXPECT_EQ(listener->heard, std::vector<std::string>{"Hello after 1 calls"})
        << "the message comes before the view shows the line";
    // Brings the total to 1.1 s, past the greeting's one-second delay. The remembered continue
    // then takes effect, the menu opens, the UI picks at once, and the player's own line is
    // already showing by the end.
    rt.StepSeconds(0.6);
    // Guards the fixed indices read below.
    ASSERT_GE(ui->calls.size(), 5u);
    EXPECT_EQ(ui->calls[2], "hide Hello");
    EXPECT_EQ(ui->calls[3], "responses Yes No") << "the script made Secret's condition false";
    EXPECT_EQ(ui->calls[4], "hide responses");
    EXPECT_EQ(ui->calls.back(), "show Vexa (player): No");
    EXPECT_EQ(controller->currentEntry()->id, 3);

    // The chosen "No" is spoken as a line of its own and needs its own continue before Ann
    // answers.
    Continue();
    EXPECT_EQ(ui->calls.back(), "show Ann: Pity");
    rt.Step();
    Continue();
    EXPECT_EQ(ui->calls.back(), "show Ann: Bye") << "the link whose condition is false is passed by";
    EXPECT_TRUE(controller->isConversationActive());

    // The last line waits on a long sequence; the UI's cancel cuts it short and the conversation ends.
    controller->gameObject()->SendMessage("OnConversationCancel");
    EXPECT_FALSE(controller->isConversationActive());
    EXPECT_EQ(controller->currentEntry(), nullptr);
    EXPECT_EQ(ui->calls.back(), "close");
    // The record of the last conversation outlives the conversation itself.
    EXPECT_EQ(controller->lastConversationStarted(), "Intro");
    // A cancelled line still gets its "end" after "cancelled", so listeners can rely on a line
    // being paired with an end. The opening entry leaves no trace here.
    const std::vector<std::string> expected = {"started Ann",   "line Hello", "end Hello", "line No",
                                               "end No",        "line Pity",  "end Pity",  "line Bye",
                                               "cancelled Bye", "end Bye",    "ended Ann"};
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(log.Contains(LogType::Warning, "")) << log.Dump();
}

TEST_F(ConversationTest, AutomaticModeContinuesAndStopEndsEverything) {
    // No continue is sent in this test; in this mode the lines advance by themselves.
    controller->set_automaticMode(true);
    ui->choice = 0;
    ASSERT_TRUE(controller->StartConversation("Intro"));
    rt.StepSeconds(1.2);  // Hello's second, the player's "Yes", then Ann's "Great" ends it
    rt.StepFrames(3);
    EXPECT_FALSE(controller->isConversationActive());
    ASSERT_FALSE(ui->calls.empty());
    EXPECT_EQ(ui->calls.back(), "close");
    // Searches the whole log, since "close" has already followed the last line.
    EXPECT_NE(std::find(ui->calls.begin(), ui->calls.end(), "show Ann: Great"), ui->calls.end());

    ASSERT_TRUE(controller->StartConversation("Intro"));
    controller->StopConversation();
    // The second stop finds nothing running and must not raise another end. The count of 2 below
    // is one for the conversation that ran out and one for the one that was stopped.
    controller->StopConversation();
    EXPECT_FALSE(controller->isConversationActive());
    EXPECT_EQ(std::count(events.begin(), events.end(), "ended Ann"), 2);
    // Longer than the greeting's delay, so a sequence left running would have moved the
    // conversation on by now.
    rt.StepSeconds(2);
    EXPECT_EQ(ui->calls.back(), "close") << "nothing of a stopped conversation goes on";
}

TEST_F(ConversationTest, UnknownConversationsDoNotStart) {
    EXPECT_FALSE(controller->StartConversation("Nope"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "Nope"));
    EXPECT_FALSE(controller->isConversationActive());
    // The lookup fails before the view is touched, so not even "open" is logged.
    EXPECT_TRUE(ui->calls.empty());
    EXPECT_EQ(controller->lastConversationStarted(), "");
}

TEST_F(ConversationTest, BarksGoToTheSpeakersBarkUIAndPlayTheirSequence) {
    // Only Ann gets a bark UI; Vexa has none, which the failing call further down depends on.
    Handle<FakeBarkUI> bark = ann->AddComponent<FakeBarkUI>();
    EXPECT_TRUE(controller->Bark("Barks", ann, vexa));
    EXPECT_EQ(bark->barks, std::vector<std::string>{"Nice day"});
    EXPECT_TRUE(bark->isPlaying());
    EXPECT_NE(GameObject::Find("Sequencer"), nullptr) << "the bark's sequence plays";
    // The bark's sequence is `Delay(2)`, so its object must be gone after 2.1 s. The fake UI still
    // counts as playing until it is hidden.
    rt.StepSeconds(2.1);
    EXPECT_EQ(GameObject::Find("Sequencer"), nullptr);
    bark->Hide();
    EXPECT_FALSE(bark->isPlaying());

    EXPECT_TRUE(controller->BarkString("Hi there", ann));
    EXPECT_EQ(bark->barks.back(), "Hi there");
    EXPECT_FALSE(controller->Bark("Barks", vexa));
    EXPECT_TRUE(log.Contains(LogType::Warning, "no bark UI on 'Vexa'"));
    EXPECT_FALSE(controller->Bark("Nope", ann));
    // Two barks went through, "Nice day" and "Hi there". The failed calls added nothing.
    EXPECT_EQ(bark->barks.size(), 2u);
    EXPECT_FALSE(controller->isConversationActive()) << "a bark is no conversation";
}

// The game's camera move, reduced: takes the camera, puts it at the target with the zoom, and
// holds the line for the duration.
class CameraToStandIn final : public SequencerCommand {
protected:
    void Start() override {
        // Control is taken before the camera is changed; at the end the test expects the camera
        // back at its earlier place and zoom.
        sequencer()->TakeCameraControl();
        Handle<Camera> camera = sequencer()->sequencerCamera();
        const Vector3 target = GetParameterAsVector3(0);
        // Keeps the camera's own z, since the target is a point in the plane: target (0.5, 1, 0)
        // with the camera at z -10 gives (0.5, 1, -10).
        camera->transform()->set_position({target.x, target.y, camera->transform()->position().z});
        camera->orthographicSize = GetParameterAsFloat(1, 16);
        // Stores the end as a point in time, so `Update` only compares clocks. The camera jumps at
        // once, and the duration merely keeps the command alive.
        endAt_ = Sequencer::Now() + GetParameterAsFloat(2, 0);
    }
    void Update() override {
        if (Sequencer::Now() >= endAt_) StopSuccessful();
    }

private:
    double endAt_ = 0;
};

TEST(ConversationSampleTest, TheSampleIntroRunsToItsEndWithAPlayerResponse) {
    Runtime rt;
    LogCapture log;
    // Must be registered before the conversation starts, because the first line's sequence calls
    // the command by this name.
    SequencerCommands::Register<CameraToStandIn>("CameraTo");
    ASSERT_TRUE(DialogueManager::Instance().LoadDatabase(game::samples::SampleDialogueJson())) << log.Dump();
    auto cameraObject = GameObject::Create("Main Camera");
    cameraObject->set_tag("MainCamera");
    cameraObject->transform()->set_position({4, 4, -10});
    Handle<Camera> camera = cameraObject->AddComponent<Camera>();
    // Differs from the zoom of 2 that the sequence sets, so both the change and the return to 9
    // are visible.
    camera->orthographicSize = 9;
    auto gardener = GameObject::Create("Gardener");
    GameObject::Create("Vexa");
    Handle<ConversationController> controller =
        GameObject::Create("Dialogue Manager")->AddComponent<ConversationController>();
    Handle<ScriptedUI> ui = GameObject::Create("Dialogue UI")->AddComponent<ScriptedUI>();
    controller->set_dialogueUI(Handle<IDialogueUI>(ui.Get()));

    ASSERT_TRUE(controller->StartConversation("cs_ch0/Intro"));
    EXPECT_EQ(controller->lastConversationID(), 1);
    EXPECT_EQ(ui->calls,
              (std::vector<std::string>{"open", "show Gardener: Welcome to the Garden, traveller."}));
    EXPECT_EQ(controller->currentSubtitle().speakerInfo.transform, gardener);
    EXPECT_EQ(camera->transform()->position(), Vector3(0.5f, 1.0f, -10.0f));
    EXPECT_EQ(camera->orthographicSize, 2.0f);

    // Sent at time zero, while the sequence still runs, so it is remembered as in the first test.
    controller->OnConversationContinue();
    rt.StepSeconds(1.1);
    EXPECT_EQ(ui->calls.back(), "show Gardener: Welcome to the Garden, traveller.")
        << "the camera move lasts 1.2 s";
    // The total is now 1.3 s, past the 1.2 s camera move. One stretch of time hides the line,
    // offers the response, picks it and shows the player's line.
    rt.StepSeconds(0.2);
    ASSERT_GE(ui->calls.size(), 6u);
    EXPECT_EQ(ui->calls[3], "responses I will help.") << "\"Not now.\" waits for RemoteData";
    EXPECT_EQ(ui->calls.back(), "show Vexa (player): I will help you with the garden.");
    // The response's script runs when its line is shown, so the quest is active before the next
    // continue.
    EXPECT_EQ(DialogueManager::Instance().lua().Run("CurrentQuestState(\"ch0/q1\")").asString(), "active");

    controller->OnConversationContinue();
    rt.Step();
    EXPECT_EQ(ui->calls.back(), "show Gardener: Thank you! The quest is active now.");
    controller->OnConversationContinue();
    rt.StepSeconds(0.6);
    EXPECT_FALSE(controller->isConversationActive());
    EXPECT_EQ(ui->calls.back(), "close");
    EXPECT_EQ(camera->transform()->position(), Vector3(4, 4, -10))
        << "the camera goes back when the conversation ends";
    EXPECT_EQ(camera->orthographicSize, 9.0f);
    EXPECT_EQ(log.Count(LogType::Warning) + log.Count(LogType::Error), 0) << log.Dump();
    SequencerCommands::Unregister("CameraTo");
}

}  // namespace
}  // namespace platform::dialogue
