#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dialogue/BarkUI.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/dialogue/ConversationUI.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/dialogue/Sequencer.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"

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
    std::vector<std::string> calls;
    int choice = 0;
    Event<const void*, const SelectedResponseEventArgs&> selected;

    Event<const void*, const SelectedResponseEventArgs&>& SelectedResponseHandler() override { return selected; }
    void Open() override { calls.push_back("open"); }
    void Close() override { calls.push_back("close"); }
    void ShowSubtitle(const Subtitle& s) override {
        calls.push_back("show " + s.speakerInfo.Name + (s.speakerInfo.IsPlayer() ? " (player)" : "") + ": " +
                        s.formattedText.text);
    }
    void HideSubtitle(const Subtitle& s) override { calls.push_back("hide " + s.formattedText.text); }
    void ShowResponses(const Subtitle&, const std::vector<Response>& responses, float) override {
        std::string text = "responses";
        for (const Response& r : responses) text += " " + r.formattedText.text;
        calls.push_back(text);
        SelectedResponseEventArgs args{responses.at(static_cast<size_t>(choice))};
        selected.Invoke(this, args);
    }
    void HideResponses() override { calls.push_back("hide responses"); }
    void ShowQTEIndicator(int32_t) override {}
    void HideQTEIndicator(int32_t) override {}
    void ShowAlert(const std::string&, float) override {}
    void HideAlert() override {}
};

class FakeBarkUI final : public Behaviour, public IBarkUI {
public:
    std::vector<std::string> barks;
    bool playing = false;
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
        ASSERT_TRUE(DialogueManager::Instance().LoadDatabase(kDatabase)) << log.Dump();
        ann = GameObject::Create("Ann");
        vexa = GameObject::Create("Vexa");
        auto system = GameObject::Create("Dialogue Manager");
        controller = system->AddComponent<ConversationController>();
        ui = GameObject::Create("Dialogue UI")->AddComponent<ScriptedUI>();
        controller->set_dialogueUI(Handle<IDialogueUI>(ui.Get()));
        controller->conversationStarted() += [this](Handle<GameObject> a) { events.push_back("started " + a->name()); };
        controller->conversationEnded() += [this](Handle<GameObject> a) { events.push_back("ended " + a->name()); };
        controller->conversationLine() += [this](const Subtitle& s) { events.push_back("line " + s.formattedText.text); };
        controller->conversationLineCancelled() +=
            [this](const Subtitle& s) { events.push_back("cancelled " + s.formattedText.text); };
    }
    void Continue() { controller->gameObject()->SendMessage("OnConversationContinue"); }
    // The real Lua environment decides conditions; without it every condition holds.
    static bool LuaDecides() { return !DialogueManager::Instance().lua().IsTrue("false"); }

    Runtime rt;
    LogCapture log;
    Handle<GameObject> ann, vexa;
    Handle<ConversationController> controller;
    Handle<ScriptedUI> ui;
    std::vector<std::string> events;
};

TEST_F(ConversationTest, WalksLinesAndAPlayerResponseWithTheScriptedUI) {
    ui->choice = 1;
    ASSERT_TRUE(controller->StartConversation("Intro"));
    EXPECT_EQ(controller->lastConversationStarted(), "Intro");
    EXPECT_EQ(controller->lastConversationID(), 1);
    ASSERT_TRUE(controller->isConversationActive());
    ASSERT_NE(controller->currentEntry(), nullptr);
    EXPECT_EQ(controller->currentEntry()->id, 1);
    EXPECT_EQ(controller->currentSubtitle().speakerInfo.transform, ann);
    EXPECT_EQ(controller->currentSubtitle().listenerInfo.transform, vexa);

    rt.StepSeconds(0.5);
    Continue();  // before the sequence ends: remembered, the line stays
    EXPECT_EQ(ui->calls, (std::vector<std::string>{"open", "show Ann: Hello"}));
    rt.StepSeconds(0.6);
    const std::string offered = LuaDecides() ? "responses Yes No" : "responses Yes No Secret";
    ASSERT_GE(ui->calls.size(), 5u);
    EXPECT_EQ(ui->calls[2], "hide Hello");
    EXPECT_EQ(ui->calls[3], offered);
    EXPECT_EQ(ui->calls[4], "hide responses");
    EXPECT_EQ(ui->calls.back(), "show Vexa (player): No");
    EXPECT_EQ(controller->currentEntry()->id, 3);

    Continue();
    EXPECT_EQ(ui->calls.back(), "show Ann: Pity");
    rt.Step();
    Continue();
    if (LuaDecides()) {
        EXPECT_EQ(ui->calls.back(), "show Ann: Bye") << "the link whose condition is false is passed by";
    }
    EXPECT_TRUE(controller->isConversationActive());

    // The last line waits on a long sequence; the UI's cancel cuts it short and the conversation ends.
    controller->gameObject()->SendMessage("OnConversationCancel");
    EXPECT_FALSE(controller->isConversationActive());
    EXPECT_EQ(controller->currentEntry(), nullptr);
    EXPECT_EQ(ui->calls.back(), "close");
    EXPECT_EQ(controller->lastConversationStarted(), "Intro");
    const std::vector<std::string> expected = {
        "started Ann", "line Hello", "line No", "line Pity",
        LuaDecides() ? "line Bye" : "line Never shown",
        LuaDecides() ? "cancelled Bye" : "cancelled Never shown", "ended Ann"};
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(log.Contains(LogType::Warning, "")) << log.Dump();
}

TEST_F(ConversationTest, ScriptsRunAndConditionsFollowThem) {
    if (!LuaDecides()) GTEST_SKIP() << "needs the Lua environment";
    ASSERT_TRUE(controller->StartConversation("Intro"));
    EXPECT_TRUE(DialogueManager::Instance().lua().GetVariable("met").asBool()) << "the greeting's script ran";
    controller->set_automaticMode(true);
    Continue();
    rt.StepSeconds(1.1);
    ASSERT_GE(ui->calls.size(), 4u);
    EXPECT_EQ(ui->calls[3], "responses Yes No") << "Secret's condition no longer holds";
}

TEST_F(ConversationTest, AutomaticModeContinuesAndStopEndsEverything) {
    controller->set_automaticMode(true);
    ui->choice = 0;
    ASSERT_TRUE(controller->StartConversation("Intro"));
    rt.StepSeconds(1.2);  // Hello's second, the player's "Yes", then Ann's "Great" ends it
    rt.StepFrames(3);
    EXPECT_FALSE(controller->isConversationActive());
    ASSERT_FALSE(ui->calls.empty());
    EXPECT_EQ(ui->calls.back(), "close");
    EXPECT_NE(std::find(ui->calls.begin(), ui->calls.end(), "show Ann: Great"), ui->calls.end());

    ASSERT_TRUE(controller->StartConversation("Intro"));
    controller->StopConversation();
    controller->StopConversation();
    EXPECT_FALSE(controller->isConversationActive());
    EXPECT_EQ(std::count(events.begin(), events.end(), "ended Ann"), 2);
    rt.StepSeconds(2);
    EXPECT_EQ(ui->calls.back(), "close") << "nothing of a stopped conversation goes on";
}

TEST_F(ConversationTest, UnknownConversationsDoNotStart) {
    EXPECT_FALSE(controller->StartConversation("Nope"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "Nope"));
    EXPECT_FALSE(controller->isConversationActive());
    EXPECT_TRUE(ui->calls.empty());
    EXPECT_EQ(controller->lastConversationStarted(), "");
}

TEST_F(ConversationTest, BarksGoToTheSpeakersBarkUIAndPlayTheirSequence) {
    Handle<FakeBarkUI> bark = ann->AddComponent<FakeBarkUI>();
    EXPECT_TRUE(controller->Bark("Barks", ann, vexa));
    EXPECT_EQ(bark->barks, std::vector<std::string>{"Nice day"});
    EXPECT_TRUE(bark->isPlaying());
    EXPECT_NE(GameObject::Find("Sequencer"), nullptr) << "the bark's sequence plays";
    rt.StepSeconds(2.1);
    EXPECT_EQ(GameObject::Find("Sequencer"), nullptr);
    bark->Hide();
    EXPECT_FALSE(bark->isPlaying());

    EXPECT_TRUE(controller->BarkString("Hi there", ann));
    EXPECT_EQ(bark->barks.back(), "Hi there");
    EXPECT_FALSE(controller->Bark("Barks", vexa));
    EXPECT_TRUE(log.Contains(LogType::Warning, "no bark UI on 'Vexa'"));
    EXPECT_FALSE(controller->Bark("Nope", ann));
    EXPECT_EQ(bark->barks.size(), 2u);
    EXPECT_FALSE(controller->isConversationActive()) << "a bark is no conversation";
}

}  // namespace
}  // namespace platform::dialogue
