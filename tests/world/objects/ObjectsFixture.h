#pragma once
// A location with a dialogue database of two talks, a conversation controller, a recording
// window manager whose "Zoom..." windows are zoom zones, and the interactive control system.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Contexts.h"
#include "core/ui/UIServices.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/harness/TestRuntime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/objects/InteractiveControlSystem.h"
#include "world/objects/InteractiveObject.h"
#include "world/objects/InteractiveSaver.h"
#include "world/objects/ZoomZone.h"

namespace objects_test {

// Each talk holds one line that waits long enough for a test to end it by hand; "Silent" has
// nothing to show and ends within its start.
constexpr const char* kTalks = R"json({
  "actors": [{"id": 1, "fields": {"Name": "Vexa", "IsPlayer": true}},
             {"id": 2, "fields": {"Name": "Ann", "IsPlayer": false}}],
  "conversations": [
    {"id": 1, "fields": {"Title": "Talk1"}, "actor": 2, "conversant": 1, "entries": [
      {"id": 0, "actor": 2, "conversant": 1, "fields": {}, "links": [{"conversation": 1, "entry": 1}]},
      {"id": 1, "actor": 2, "conversant": 1, "fields": {"Dialogue Text": "One"}, "sequence": "Delay(1000)"}]},
    {"id": 2, "fields": {"Title": "Talk2"}, "actor": 2, "conversant": 1, "entries": [
      {"id": 0, "actor": 2, "conversant": 1, "fields": {}, "links": [{"conversation": 2, "entry": 1}]},
      {"id": 1, "actor": 2, "conversant": 1, "fields": {"Dialogue Text": "Two"}, "sequence": "Delay(1000)"}]},
    {"id": 3, "fields": {"Title": "Silent"}, "actor": 2, "conversant": 1, "entries": [
      {"id": 0, "actor": 2, "conversant": 1, "fields": {}}]}
  ]})json";

class RecordingZone final : public game::ZoomZone {
public:
    RecordingZone() = default;
    RecordingZone(const RecordingZone& o) : ZoomZone(o) {}
    std::string item;
    std::vector<std::string> parameters;
    void SetParameters(const std::string& i, const std::vector<std::string>& p) override {
        item = i;
        parameters = p;
    }
};

// Shows at once: "Zoom..." names as zoom zones, anything else as a plain window.
class FakeWindows final : public platform::Behaviour, public game::IWindowsController {
public:
    std::vector<std::string> shown;
    platform::Handle<RecordingZone> lastZone;

    void Show(game::WindowType, std::function<void(game::IWindow*)>, game::WindowSource) override {}
    void HideAllWindows() override {}
    void Show(const std::string& name, std::function<void(game::IWindow*)> callback, game::WindowSource) override {
        shown.push_back(name);
        game::IWindow* window = nullptr;
        if (name.rfind("Zoom", 0) == 0) {
            lastZone = platform::GameObject::Create(name)->AddComponent<RecordingZone>();
            window = lastZone.Get();
        } else {
            window = platform::GameObject::Create(name)->AddComponent<game::BaseWindow>().Get();
        }
        if (callback) callback(window);
    }
};

inline game::InteractiveState State(game::InteractiveActions action, bool iterate, bool autoCall,
                                    std::vector<std::string> parameters = {}) {
    game::InteractiveState state;
    state.action = action;
    state.iterate = iterate;
    state.autoCall = autoCall;
    state.parameters = std::move(parameters);
    return state;
}

class ObjectsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::dialogue::DialogueManager::Instance().LoadDatabase(kTalks));
        controller = platform::GameObject::Create("Dialogue")->AddComponent<platform::dialogue::ConversationController>();
        windows = platform::GameObject::Create("Windows")->AddComponent<FakeWindows>();
        contexts()->gameUI()->RegisterWindowsController(platform::Handle<game::IWindowsController>(windows.Get()));
        controller->conversationStarted() += [this](platform::Handle<platform::GameObject>) {
            started.push_back(controller->lastConversationStarted());
        };
        system = std::make_unique<game::InteractiveControlSystem>(contexts());
    }

    static const platform::Ref<game::Contexts>& contexts() { return game::Contexts::sharedInstance(); }

    // An interactive object "Door" under "Hall", with a saver, made inactive so its data is set
    // before it registers.
    platform::Handle<game::InteractiveObject> MakeObject(std::vector<game::InteractiveState> states) {
        auto hall = platform::GameObject::Create("Hall");
        auto door = platform::GameObject::Create("Door");
        door->transform()->SetParent(hall->transform());
        door->SetActive(false);
        auto object = door->AddComponent<game::InteractiveObject>();
        object->data.states = std::move(states);
        saver = door->AddComponent<game::InteractiveSaver>();
        door->SetActive(true);
        return object;
    }

    // One pass of the control system, as one frame of the location loop.
    void Frame() { system->Execute(); }
    void EndConversation() { controller->StopConversation(); }

    platform::harness::TestRuntime runtime;
    platform::Handle<platform::dialogue::ConversationController> controller;
    platform::Handle<FakeWindows> windows;
    platform::Handle<game::InteractiveSaver> saver;
    std::unique_ptr<game::InteractiveControlSystem> system;
    std::vector<std::string> started;
};

}  // namespace objects_test
