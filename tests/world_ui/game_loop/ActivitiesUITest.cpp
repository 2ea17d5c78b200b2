// The opener of the timed event's window against a recording window manager that shows a
// recording photo-feed window at once: the request's source, the events view without loading,
// its state by the event's status and the event's data; the subscription over a scene reload;
// a shown window that is not the photo-feed window.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "activities/events/EventsHelper.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/OffersContext.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "protocol/common.pb.h"
#include "ui/windows/BaseWindow.h"
#include "world_ui/notebook/ActivitiesUI.h"
#include "activities/photofeed/IVoriruredWindow.h"

namespace {

using game::ActivitiesUI;
using game::EventStatus;
using game::VoriruredEventViewState;
using game::WindowSource;
using game::WindowType;
using platform::GameObject;
using platform::Handle;
using platform::Ref;

// One object plays both the window and its events view, because GetEventView returns the object
// itself. Calls made through either interface therefore land in one list, and the tests can check
// their order.
struct RecordingEventWindow : platform::Behaviour, game::IWindow, game::IVoriruredWindow, game::IVoriruredEventsView {
    void SetEventsActive(bool load) override { calls.push_back(load ? "SetEventsActive(true)" : "SetEventsActive(false)"); }
    game::IVoriruredEventsView* GetEventView() override { return this; }
    void SetState(VoriruredEventViewState value) override {
        calls.push_back("SetState");
        state = value;
    }
    void SetEventData(const Ref<morv::common::LeaderBoard>& board, game::OffersEntity* value) override {
        calls.push_back("SetEventData");
        leaderBoard = board;
        entity = value;
    }
    std::vector<std::string> calls;
    // Empty until the first SetState, then keeps its last value. The tests clear calls between
    // cases but not this, so the call list is what shows that a state was set anew.
    std::optional<VoriruredEventViewState> state;
    Ref<morv::common::LeaderBoard> leaderBoard;
    // The tests only compare this by address and never read through it, so it may point to an
    // entity that has since been destroyed.
    game::OffersEntity* entity = nullptr;
};

// Shows the window at once, or when told while it waits in the queue; a plain window stands in
// for a misconfigured one.
struct RecordingWindows : platform::Behaviour, game::IWindowsController {
    // The request is recorded before the queue is looked at, so shown counts requests, including
    // those whose window has not appeared yet.
    void Show(WindowType type, std::function<void(game::IWindow*)> callback, WindowSource source) override {
        shown.push_back({type, source});
        if (queue) {
            queued.push_back(std::move(callback));
            return;
        }
        if (callback) callback(plain ? static_cast<game::IWindow*>(&plainWindow) : window.Get());
    }
    // Runs the waiting callbacks in the order of their requests. They get the event window
    // whatever plain says, and shown gains no second entry.
    void ShowQueued() {
        for (auto& callback : queued)
            if (callback) callback(window.Get());
        queued.clear();
    }
    bool queue = false;
    std::vector<std::function<void(game::IWindow*)>> queued;
    void HideAllWindows() override {}
    std::vector<std::pair<WindowType, WindowSource>> shown;
    Handle<RecordingEventWindow> window;
    bool plain = false;
    // Implements only the general window interface, so an opener that looks for the photo-feed
    // interface on it finds none.
    game::IWindow plainWindow;
};

class ActivitiesUITest : public ::testing::Test {
protected:
    void SetUp() override {
        contexts = game::Contexts::sharedInstance();
        windows = GameObject::Create("Windows")->AddComponent<RecordingWindows>();
        windows->window = GameObject::Create("VoriruredWindow")->AddComponent<RecordingEventWindow>();
        // Must happen before a test invokes a request, because the opener's Show has to arrive at
        // the recorder.
        contexts->gameUI()->RegisterWindowsController(Handle<game::IWindowsController>(windows.Get()));
    }

    // The opener as a location scene holds it, started.
    Handle<GameObject> LoadScene() {
        Handle<GameObject> scene = GameObject::Create("ActivitiesUI");
        scene->AddComponent<ActivitiesUI>();
        t.StepFrames(1);
        return scene;
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    // SetUp can then create objects in a running runtime.
    platform::harness::TestRuntime t;
    Ref<game::Contexts> contexts;
    Handle<RecordingWindows> windows;
};

TEST_F(ActivitiesUITest, ARequestOpensTheEventsViewInTheStateOfTheEventsStatus) {
    LoadScene();
    struct Case {
        // No value means that the entity gets no status data at all, which is a different case
        // from any of the statuses.
        std::optional<EventStatus> status;
        WindowSource source;
        VoriruredEventViewState state;
    };
    // Only Announcement leads to Announced; the other statuses and a missing one lead to
    // Activated. The sources vary between the cases, so an opener that passed a fixed source would
    // fail at least one of them.
    const Case cases[] = {
        {EventStatus::Announcement, WindowSource::Button, VoriruredEventViewState::Announced},
        {EventStatus::Started, WindowSource::Default, VoriruredEventViewState::Activated},
        {EventStatus::Finished, WindowSource::Button, VoriruredEventViewState::Activated},
        {EventStatus::Release, WindowSource::Default, VoriruredEventViewState::Activated},
        {std::nullopt, WindowSource::Default, VoriruredEventViewState::Activated},
    };
    for (const Case& c : cases) {
        const std::string label = c.status ? platform::ToString(*c.status) : "no status";
        RecordingEventWindow& window = *windows->window;
        window.calls.clear();
        windows->shown.clear();
        // A fresh entity for each case, so a status is added only where none exists and the last
        // case really has none.
        game::OffersEntity* entity = contexts->offers()->CreateEntity();
        if (c.status) entity->AddEventStatusData(*c.status);
        auto board = platform::MakeRef<morv::common::LeaderBoard>();

        // The recorder calls back inside Show, so the whole chain has run when Invoke returns and
        // no frame has to be stepped before the checks.
        game::EventsHelper::OpenEventWindowCall().Invoke(board, entity, c.source);

        // Fatal on a wrong count, because the next checks index the first entry.
        ASSERT_EQ(windows->shown.size(), 1u) << label;
        EXPECT_EQ(windows->shown[0].first, WindowType::VoriruredWindow) << label;
        EXPECT_EQ(windows->shown[0].second, c.source) << label;
        // Comparing the whole list checks the order, the false argument and that no call came
        // twice.
        EXPECT_EQ(window.calls, (std::vector<std::string>{"SetEventsActive(false)", "SetState", "SetEventData"}))
            << label;
        EXPECT_EQ(window.state, c.state) << label;
        EXPECT_EQ(window.leaderBoard, board) << label;
        EXPECT_EQ(window.entity, entity) << label;
    }
}

// A queued window shows after the request; the event's entity may be destroyed by then, and its
// pooled object given to another entity.
TEST_F(ActivitiesUITest, AQueuedWindowGetsTheEventOnlyWhileItsEntityLives) {
    LoadScene();
    windows->queue = true;
    struct Case {
        const char* name;
        bool destroy, reuse;
        // Whether the window should still receive the entity that was passed with the request.
        bool handedOn;
    };
    const Case cases[] = {
        {"still alive", false, false, true},
        {"destroyed", true, false, false},
        {"destroyed and reused", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingEventWindow& window = *windows->window;
        window.calls.clear();
        // The pool may give a later case the same address, so a pointer left from an earlier case
        // could pass for a new one.
        window.entity = nullptr;
        game::OffersEntity* entity = contexts->offers()->CreateEntity();
        entity->AddEventStatusData(EventStatus::Announcement);
        game::EventsHelper::OpenEventWindowCall().Invoke(nullptr, entity, WindowSource::Default);
        ASSERT_TRUE(window.calls.empty()) << "the window waits in the queue";
        game::OffersEntity* other = nullptr;
        if (c.destroy) entity->Destroy();
        if (c.reuse) {
            other = contexts->offers()->CreateEntity();
            // The new owner gets the Announcement status on purpose. An opener that read the
            // reused object through its old pointer would set Announced, while the expected state
            // is Activated.
            other->AddEventStatusData(EventStatus::Announcement);
        }

        windows->ShowQueued();

        // The window is set up with all three calls even when the entity is gone; what changes is
        // that it gets a null entity and the Activated state.
        EXPECT_EQ(window.calls, (std::vector<std::string>{"SetEventsActive(false)", "SetState", "SetEventData"}));
        EXPECT_EQ(window.entity, c.handedOn ? entity : nullptr);
        EXPECT_EQ(window.state, c.handedOn ? VoriruredEventViewState::Announced : VoriruredEventViewState::Activated);
        if (c.reuse) {
            // If the pool returned a different object, this case would only repeat the plain
            // destroyed one.
            EXPECT_EQ(other, entity) << "the pool gave the destroyed entity's object to the new one";
            other->Destroy();
        }
        // In the reuse case entity and other are the same object, already destroyed just above, so
        // only the surviving case destroys its entity here.
        if (!c.destroy) entity->Destroy();
    }
}

TEST_F(ActivitiesUITest, AfterASceneReloadOneRequestOpensTheWindowOnce) {
    Handle<GameObject> first = LoadScene();
    GameObject::Destroy(first);
    // The step lets the destruction take effect before the subscriptions are counted.
    t.StepFrames(1);
    EXPECT_EQ(game::EventsHelper::OpenEventWindowCall().Count(), 0) << "the destroyed opener left the request";
    LoadScene();
    EXPECT_EQ(game::EventsHelper::OpenEventWindowCall().Count(), 1);

    // Null board and null entity are accepted by the opener: the window still opens and is set up.
    game::EventsHelper::OpenEventWindowCall().Invoke(nullptr, nullptr, WindowSource::Default);
    EXPECT_EQ(windows->shown.size(), 1u);
    // Three calls are one full setup. A subscription left over from the first scene would make two
    // requests and six calls.
    EXPECT_EQ(windows->window->calls.size(), 3u);
}

TEST_F(ActivitiesUITest, AShownWindowThatIsNotTheEventWindowIsLogged) {
    LoadScene();
    windows->plain = true;
    game::EventsHelper::OpenEventWindowCall().Invoke(nullptr, nullptr, WindowSource::Default);
    EXPECT_TRUE(t.log().Contains(platform::LogType::Error, "ActivitiesUI")) << t.log().Dump();
    // The event window exists in the scene but was not the one shown, so it must stay untouched.
    EXPECT_TRUE(windows->window->calls.empty());
}

}  // namespace
