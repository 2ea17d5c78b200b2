/*
 * Sets up a playable dialogue scene in which a conversation or quest change passes from the
 * dialogue system through DialogueSystemWrapper to the HUD, windows, characters, metadata and
 * analytics. SetUp loads the database and registers the HUD, window manager and character before
 * it adds the controller and the wrapper, so the wrapper finds its surroundings ready. Tests then
 * drive the controller, and the small helpers read the effects back from the shared contexts.
 * Table tests call SetUp again after a runtime restart, so everything it creates has to be
 * replaceable.
 */
#pragma once
// A small conversation database played with the sample HUD and its dark panel, a recording
// window manager and one named character, the bridge on the dialogue system's object.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/ui/SampleHud.h"
#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/GameUIEntity.h"
#include "core/generated/MetaDataEntity.h"
#include "core/generated/PlayerDataEntity.h"
#include "core/ui/UIServices.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/dialogue/QuestLog.h"
#include "platform/harness/TestRuntime.h"
#include "platform/scene/GameObject.h"
#include "testkit/WindowScene.h"
#include "tests/services/analytics/AnalyticsRecorder.h"
#include "ui/elements/GlobalUI.h"
#include "ui/hud/DarkPanel.h"
#include "ui/hud/HUD.h"
#include "world/quests/QuestHelper.h"
#include "world/quests/DialogueSystemWrapper.h"

namespace dialogue_bridge_test {

using platform::Handle;

// "cs/Talk" saves and unlocks after itself; "cs/Side" is secondary; "cs/Mini" is a secondary
// mini scene. Quests of the Garden and of the Beach, plot and plain.
constexpr const char* Database = R"json({
  "actors": [{"id": 1, "fields": {"Name": "Vexa", "IsPlayer": true}}, {"id": 2, "fields": {"Name": "Gardener"}}],
  "items": [
    {"id": 1, "fields": {"Name": "q/home", "State": "unassigned", "QuestType": "Plot", "Group": "Garden"}},
    {"id": 2, "fields": {"Name": "q/homeSide", "State": "unassigned", "QuestType": "SimpleAction", "Group": "Garden"}},
    {"id": 3, "fields": {"Name": "q/away", "State": "unassigned", "QuestType": "Plot", "Group": "Beach"}},
    {"id": 4, "fields": {"Name": "q/awaySide", "State": "unassigned", "QuestType": "SimpleAction", "Group": "Beach"}}
  ],
  "conversations": [
    {"id": 1, "fields": {"Title": "cs/Talk"}, "saveAfterConversation": true, "needUnLockSave": true,
     "actor": 1, "conversant": 2, "entries": [
      {"id": 0, "actor": 1, "conversant": 2, "fields": {}, "links": [{"conversation": 1, "entry": 1}]},
      {"id": 1, "actor": 1, "conversant": 2, "fields": {"Dialogue Text": "Hello."}, "links": [{"conversation": 1, "entry": 2}]},
      {"id": 2, "actor": 2, "conversant": 1, "fields": {"Dialogue Text": "Hi."}}]},
    {"id": 2, "fields": {"Title": "cs/Side"}, "isSecondary": true, "actor": 1, "conversant": 2, "entries": [
      {"id": 0, "actor": 1, "conversant": 2, "fields": {}, "links": [{"conversation": 2, "entry": 1}]},
      {"id": 1, "actor": 2, "conversant": 1, "fields": {"Dialogue Text": "Aside."}}]},
    {"id": 3, "fields": {"Title": "cs/Mini", "IsMiniScene": true}, "isSecondary": true, "actor": 1, "conversant": 2,
     "entries": [
      {"id": 0, "actor": 1, "conversant": 2, "fields": {}, "links": [{"conversation": 3, "entry": 1}]},
      {"id": 1, "actor": 1, "conversant": 2, "fields": {"Dialogue Text": "Psst."}}]}
  ]
})json";

// Show drops its arguments and never calls the callback, so no window ever opens. HideAllWindows
// just counts, which lets a test tell a full cut-scene (1) from a mini scene (0).
struct FakeWindows : platform::Behaviour, game::IWindowsController {
    void Show(game::WindowType, std::function<void(game::IWindow*)>, game::WindowSource) override {}
    void HideAllWindows() override { ++hidden; }
    int hidden = 0;
};

class DialogueBridgeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so no test runs against an empty
        // database.
        ASSERT_TRUE(Dialogue().LoadDatabase(Database));
        globalUI = testkit::WakeGlobalUI();
        game::samples::SampleHud sample = game::samples::BuildSampleHud(game::Contexts::sharedInstance());
        hud = sample.hud;
        darkPanel = sample.darkPanel;
        globalUI->darkPanel = darkPanel;
        // The panel is shown before any conversation starts; the mini-scene test later expects its
        // top and bottom bars to be hidden.
        darkPanel->Show();

        windows = platform::GameObject::Create("Windows")->AddComponent<FakeWindows>();
        R().gameUI()->ReplaceWindowsController(Handle<game::IWindowsController>(windows.Get()));

        game::CharacterEntity* gardener = R().character()->CreateEntity();
        gardener->AddName("Gardener");
        // Starts at Play so that the Terminated state expected after a conversation starts is a
        // visible change.
        gardener->AddReactionState(game::ReactionState::Play);
        character = gardener;

        dialogueObject = platform::GameObject::Create("Dialogue Manager");
        controller = dialogueObject->AddComponent<platform::dialogue::ConversationController>();
        // Controller and wrapper share one object, so destroying dialogueObject takes both away at
        // once, a case the stop test relies on.
        wrapper = dialogueObject->AddComponent<game::DialogueSystemWrapper>();
        // The recorder is replaced on every SetUp, so a table case never sees the events of the
        // case before it.
        analytics.reset();
        analytics.emplace();
    }

    static platform::dialogue::DialogueManager& Dialogue() { return platform::dialogue::DialogueManager::Instance(); }
    static game::Contexts& R() { return *game::Contexts::sharedInstance(); }

    // Reads the important action in the metadata, which is released at the end of a conversation.
    // HudLocked reads the other hold, which lasts a quarter of a second longer, so the two may
    // disagree for a while.
    bool HoldsCutScene() const { return R().metaData()->IsImportantAction(); }
    bool HudLocked() const { return hud->IsLockedBy(game::DialogueSystemWrapper::CutSceneLock); }
    // Advances by one line and runs one frame. Entry 0 of each conversation has no text, so
    // "cs/Talk" with two spoken lines ends on the second call, and "cs/Side" and "cs/Mini" with
    // one line end on the first.
    void Continue() {
        controller->OnConversationContinue();
        runtime.Step();
    }

    // Declared first, so it is constructed before the other members and destroyed after them; the
    // handles and the recorder never outlive the runtime.
    platform::harness::TestRuntime runtime;
    Handle<game::GlobalUI> globalUI;
    Handle<game::HUD> hud;
    Handle<game::DarkPanel> darkPanel;
    Handle<FakeWindows> windows;
    // The entity named "Gardener", held as a raw pointer that SetUp assigns anew on each run.
    // Don't keep a copy of it across a restart.
    game::CharacterEntity* character = nullptr;
    Handle<platform::GameObject> dialogueObject;
    Handle<platform::dialogue::ConversationController> controller;
    Handle<game::DialogueSystemWrapper> wrapper;
    // The quest actions that reached the analytics service, as "action quest", oldest first.
    std::vector<std::string> QuestActions() const {
        std::vector<std::string> sent;
        for (const auto& e : analytics->Named("quest_action")) sent.push_back(e.Get("action") + " " + e.Get("quest_id"));
        return sent;
    }

    std::optional<analytics_test::AnalyticsRecorder> analytics;
};

}  // namespace dialogue_bridge_test
