/*
 * Builds a door whose click opens a zoom zone in a window manager, so that tests can follow one
 * tap from the zone's elements to the saved flags and the closing talk. The order is Design(),
 * then MakeDoor(), then Open(): BuildZone reads the design when the registered template runs, and
 * Open() clicks the object that MakeDoor() stored. SetUp prepares the shared contexts before the
 * window manager and the control system are created. TearDown resets the design and the
 * addressables flag, since both are static state that outlives one test.
 */
#pragma once
// A location with a real window manager whose "ZoomDoor" zone holds three tap objects, and an
// interactive object "Hall/Door" (with a saver) whose first state opens that zone and iterates.
// The dialogue database holds the one talk "Solved", that waits to be ended by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/Contexts.h"
#include "core/generated/SharedEntity.h"
#include "core/generated/MetaDataEntity.h"
#include "core/generated/MetaDataMatcher.h"
#include "platform/content/Content.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/harness/TestRuntime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "testkit/WindowScene.h"
#include "testkit/ZoomZones.h"
#include "ui/windows/WindowProperties.h"
#include "ui/windows/WindowsController.h"
#include "world/objects/InteractiveControlSystem.h"
#include "world/objects/InteractiveObject.h"
#include "world/objects/InteractiveSaver.h"
#include "world/objects/ZoomObject.h"
#include "world/objects/ZoomZone.h"

namespace zoom_test {

constexpr const char* kZoneName = "ZoomDoor";
// A window that is not a zoom zone.
constexpr const char* kPlainName = "PlainWindow";
// A plain window that hides the others while it is open.
constexpr const char* kCoverName = "CoverWindow";

// The zone's designer values; a test changes them before the zone is first made.
// Records the parameters its zone hands it, and completes when skipped.
class RecordingObject final : public game::ZoomObject {
public:
    RecordingObject() = default;
    RecordingObject(const RecordingObject& o) = default;
    std::vector<std::string> parameters;
    // Replaces the stored list, so a test sees the parameters of the latest hand-over.
    void SetParameters(const std::vector<std::string>& p) override { parameters = p; }
    // Goes through the inherited OnAction so that listeners hear the completion; this is what lets
    // a skip of the zone solve its recording elements.
    void Skip() override { OnAction(true); }
};

struct ZoneDesign {
    // With the default of 3 the children are named Thing0, Thing1 and Thing2.
    int elements = 3;
    bool recording = false;
    // When empty, no label is built and the zone's descriptionElement is left as it was.
    std::string descriptionKey;
    std::string conversation = "Solved";
    std::string tutorialStep;
    // In seconds, counted from a status change to the hint's next showing when tutorialCycle is
    // set.
    float tutorialDelay = 0.0f;
    bool tutorialCycle = false;
};

// The static is built on the first call and shared by the whole test program, so a changed value
// lasts until TearDown assigns a fresh ZoneDesign.
inline ZoneDesign& Design() {
    static ZoneDesign design;
    return design;
}

inline platform::Handle<platform::GameObject> BuildZone() {
    auto root = platform::GameObject::Create(kZoneName, platform::TransformKind::Rect);
    auto zone = root->AddComponent<game::ZoomZone>();
    // The same name serves as template name, window ID, config entry and first door parameter;
    // they must agree for the door to reach this zone.
    zone->ID = kZoneName;
    zone->conversation = Design().conversation;
    zone->tutorialStep = Design().tutorialStep;
    zone->_tutorualDeltaTime = Design().tutorialDelay;
    zone->_tutorialCycle = Design().tutorialCycle;
    if (!Design().descriptionKey.empty()) {
        auto label = platform::GameObject::Create("Description", platform::TransformKind::Rect);
        label->transform()->SetParent(root->transform(), false);
        zone->descriptionElement = label->AddComponent<platform::TextLabel>();
        zone->descriptionKey = Design().descriptionKey;
    }
    // The push order fixes the index: elements[i] is "Thing<i>", and the saved flags use that same
    // index.
    for (int i = 0; i < Design().elements; ++i) {
        auto child = platform::GameObject::Create("Thing" + std::to_string(i), platform::TransformKind::Rect);
        child->transform()->SetParent(root->transform(), false);
        if (Design().recording)
            zone->elements.push_back(child->AddComponent<RecordingObject>());
        else
            zone->elements.push_back(child->AddComponent<game::ZoomObject>());
    }
    return root;
}

class ZoneFixture : public ::testing::Test {
protected:
    ZoneFixture() : runtime(Config()) {}

    static platform::harness::HarnessConfig Config() {
        platform::harness::HarnessConfig config;
        // The registration is stored here and happens when the harness runs the hook.
        config.onStart = [] {
            platform::Content::RegisterTemplate(kZoneName, [] { return BuildZone(); });
            // The inner lambda copies the pointer, which stays valid after the loop because the
            // names are string literals.
            for (const char* name : {kPlainName, kCoverName})
                platform::Content::RegisterTemplate(name, [name] {
                    auto root = platform::GameObject::Create(name, platform::TransformKind::Rect);
                    root->AddComponent<game::BaseWindow>()->ID = name;
                    return root;
                });
        };
        return config;
    }

    // A failed database load ends SetUp at the assertion, and gtest then skips the test body but
    // still runs TearDown.
    void SetUp() override {
        ASSERT_TRUE(platform::dialogue::DialogueManager::Instance().LoadDatabase(testkit::SolvedTalk));
        dialogue = platform::GameObject::Create("Dialogue")
                       ->AddComponent<platform::dialogue::ConversationController>();
        // The event hands over an object and not a title, so the title is read from the controller
        // at the moment the talk starts.
        dialogue->conversationStarted() += [this](platform::Handle<platform::GameObject>) {
            started.push_back(dialogue->lastConversationStarted());
        };
        game::Contexts::set_IsAddressablesInitialized(true);
        contexts()->shared()->SetLoading(nullptr)->set_isActive(false);
        game::WindowsConfig config;
        // The zone goes into zooms and the two plain windows into windows; the cover's flag is set
        // before the push, because the list takes a copy.
        config.zooms.push_back(testkit::UnshadowedWindow(kZoneName));
        config.windows.push_back(testkit::UnshadowedWindow(kPlainName));
        game::WindowProperties cover = testkit::UnshadowedWindow(kCoverName);
        cover.IsHideOtherWindows = true;
        config.windows.push_back(cover);
        windows = game::WindowsController::Create(std::move(config));
        system = std::make_unique<game::InteractiveControlSystem>(contexts());
    }
    void TearDown() override {
        Design() = ZoneDesign();
        game::Contexts::set_IsAddressablesInitialized(false);
    }

    static const platform::Ref<game::Contexts>& contexts() { return game::Contexts::sharedInstance(); }

    // "Hall/Door": opens the zone and iterates, then a second state that opens it again.
    void MakeDoor(bool withSaver = true) {
        // The two strings are the state's parameters: the zone to open, then "level2", and the
        // zone passes both on to its elements.
        testkit::ZoneDoor door = testkit::MakeZoneDoor("Door", {kZoneName, "level2"}, 2, withSaver);
        object = door.object;
        // Without a saver the handle stays null, so Flags() must not be called after
        // MakeDoor(false).
        if (withSaver) saver = door.saver;
    }

    // Activates the door and lets the zone load and show.
    platform::Handle<game::ZoomZone> Open() {
        // The fixture owns the control system and runs it by hand, one Execute for each opening;
        // the three frames after it let the window load and show.
        object->OnClick();
        system->Execute();
        runtime.StepFrames(3);
        // ADD_FAILURE does not leave the method, so the caller may get a null handle and has to
        // check it.
        if (!LiveZone()) ADD_FAILURE() << runtime.log().Dump();
        return LiveZone();
    }
    platform::Handle<game::ZoomZone> LiveZone() {
        return testkit::WindowInstance<game::ZoomZone>(*windows, kZoneName);
    }
    // False both when there is no instance and when the instance is hidden, so a zone under the
    // cover counts as not open too.
    bool ZoneOpen() {
        platform::Handle<game::ZoomZone> zone = LiveZone();
        return zone && zone->IsShown();
    }
    // Returns a copy of the flags for the current state. Once the door has advanced, tests read
    // zoomStates.at(0) instead to see those of the first state.
    std::vector<bool> Flags() { return saver->SavedData().CurrentZoom().objects; }
    static void Tap(game::ZoomObject& element) {
        platform::PointerEventData e;
        element.OnPointerClick(e);
    }
    // Tutorial requests made so far, in order: "step:<id>" or "skip:<id>".
    std::vector<std::string> TutorialRequests() {
        std::vector<game::MetaDataEntity*> entities = contexts()->metaData()->GetEntities();
        // Sorted by creation index, so the result does not depend on the order in which the
        // context lists its entities.
        std::sort(entities.begin(), entities.end(),
                  [](auto* a, auto* b) { return a->creationIndex() < b->creationIndex(); });
        std::vector<std::string> out;
        for (game::MetaDataEntity* e : entities) {
            // One entity that carried both components would give its step before its skip.
            if (e->hasTutorialStep()) out.push_back("step:" + e->tutorialStep()->id);
            if (e->hasTutorialSkip()) out.push_back("skip:" + e->tutorialSkip()->id);
        }
        return out;
    }

    // Declared first, so it is constructed before the handles and the control system and destroyed
    // after them.
    platform::harness::TestRuntime runtime;
    platform::Handle<platform::dialogue::ConversationController> dialogue;
    platform::Handle<game::WindowsController> windows;
    std::unique_ptr<game::InteractiveControlSystem> system;
    platform::Handle<game::InteractiveObject> object;
    platform::Handle<game::InteractiveSaver> saver;
    // Titles in the order the talks started; a talk that starts twice appears twice.
    std::vector<std::string> started;
};

}  // namespace zoom_test
