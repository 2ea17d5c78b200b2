/*
 * Keeps the board's events in one static state and watches their listener counts between sessions.
 * ProjectEvents.def is expanded here for the fields, accessors, info table and clearing, so an
 * event added to that list reaches all four. The leak check walks the info table: its first call
 * stores the counts, and later calls compare against them. ClearDelegates drops listeners and
 * baseline together, so the next check starts afresh.
 */
#include "board/engine/Project.h"

#include <optional>

#include "platform/base/Dictionary.h"
#include "platform/base/StaticState.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"

namespace game {
namespace {

struct HubState {
#define PROJECT_EVENT(Name, ...) platform::Event<__VA_ARGS__> Name;
#include "board/engine/ProjectEvents.def"
#undef PROJECT_EVENT
    // Listener counts by event name at the first session since start-up or the last clear.
    std::optional<platform::Dictionary<std::string, int>> eventsMapOnFirstStart;
};

HubState& S() { return platform::StaticState<HubState>::Get(); }

}  // namespace

void Project::OnDestroy() { ClearDelegates(); }

#define PROJECT_EVENT(Name, ...) \
    platform::Event<__VA_ARGS__>& Project::Name() { return S().Name; }
#include "board/engine/ProjectEvents.def"
#undef PROJECT_EVENT

const std::vector<ProjectEventInfo>& Project::GetEventsInfo() {
    // Built once, yet the counts stay current: each entry holds a function that reads the event
    // when called, not a stored number.
    static const std::vector<ProjectEventInfo> events = {
#define PROJECT_EVENT(Name, ...) {#Name, [] { return S().Name.Count(); }},
#include "board/engine/ProjectEvents.def"
#undef PROJECT_EVENT
    };
    return events;
}

int Project::GetListenersCount(std::string_view eventName) {
    for (const auto& e : GetEventsInfo())
        if (eventName == e.name) return e.listenersCount();
    return -1;
}

void Project::ChecktSubscriptionsLeak() {
    if (platform::Application::isMobilePlatform()) return;
    HubState& s = S();
    if (!s.eventsMapOnFirstStart) {
        s.eventsMapOnFirstStart.emplace();
        for (const auto& e : GetEventsInfo()) (*s.eventsMapOnFirstStart)[e.name] = e.listenersCount();
        return;
    }
    for (const auto& e : GetEventsInfo()) {
        int baseline = 0;
        s.eventsMapOnFirstStart->TryGetValue(e.name, baseline);
        const int increase = e.listenersCount() - baseline;
        // With a baseline of 3, a count of 4 is tolerated, while 5 gives an increase of 2 and is
        // logged.
        if (increase >= 2)
            platform::Debug::LogError(std::string(e.name) + " POSSIBLE SUBSCRIPTION LEAK! CHECK VALUE:" +
                                      std::to_string(increase) + " INCREASE ON RESTART\nUnsubscribe on session stop!");
    }
}

void Project::ClearDelegates() {
    HubState& s = S();
#define PROJECT_EVENT(Name, ...) s.Name.Clear();
#include "board/engine/ProjectEvents.def"
#undef PROJECT_EVENT
    s.eventsMapOnFirstStart.reset();
}

}  // namespace game
