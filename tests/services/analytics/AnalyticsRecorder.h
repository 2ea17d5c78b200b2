#pragma once
// A dispatcher over recording fakes, for tests of code that sends analytics records: installs
// the three service fakes, makes and initialises the dispatcher, and reads back the events that
// reached the custom-event service, each with its own parameters apart from the common ones.
// Make it after the runtime and before the code under test sends.

#include <string>
#include <utility>
#include <vector>

#include "platform/services/FakeServices.h"
#include "platform/services/Services.h"
#include "services/analytics/AnalyticData.h"
#include "services/analytics/AnalyticsManager.h"

namespace analytics_test {

class AnalyticsRecorder {
public:
    struct Sent {
        std::string name;
        size_t index = 0;  // place among all events received
        // The record's own parameters as invariant text, in order; the common ones left out.
        std::vector<std::pair<std::string, std::string>> parameters;
        platform::services::EventParameters all;
        // The record asked for the buffers to be flushed right after it.
        bool flush = false;

        std::string Get(const std::string& key) const {
            for (const auto& p : parameters)
                if (p.first == key) return p.second;
            return "<unset>";
        }
        std::vector<std::string> Keys() const {
            std::vector<std::string> keys;
            for (const auto& p : parameters) keys.push_back(p.first);
            return keys;
        }
    };

    AnalyticsRecorder()
        : buffered(platform::services::InstallFake<platform::services::FakeBufferedAnalyticsService>()),
          firebase(platform::services::InstallFake<platform::services::FakeAnalyticsService>()),
          appsFlyer(platform::services::InstallFake<platform::services::FakeAttributionService>()) {
        manager = game::AnalyticsManager::Create();
        manager->Initialize();
    }

    // Every event the custom-event service received, oldest first.
    std::vector<Sent> Events() const {
        std::vector<const platform::services::FakeBufferedAnalyticsService::ReportedEvent*> all;
        for (const auto& e : buffered.sent) all.push_back(&e);
        for (const auto& e : buffered.buffered) all.push_back(&e);
        const game::AnalyticParameters common = game::AnalyticData(game::AnalyticsEvents::none).CommonParameters();
        std::vector<Sent> events;
        for (size_t i = 0; i < all.size(); ++i) {
            Sent s;
            s.name = all[i]->name;
            s.index = i;
            s.all = all[i]->parameters;
            for (const auto& entry : all[i]->parameters)
                if (!common.ContainsKey(entry.Key))
                    s.parameters.emplace_back(entry.Key, game::AnalyticData::ValueText(entry.Value));
            const int32_t after = i + 1 < all.size() ? all[i + 1]->flushesBefore : buffered.flushes;
            s.flush = after > all[i]->flushesBefore;
            events.push_back(std::move(s));
        }
        return events;
    }
    std::vector<Sent> Named(const std::string& name) const {
        std::vector<Sent> found;
        for (Sent& s : Events())
            if (s.name == name) found.push_back(std::move(s));
        return found;
    }

    platform::services::FakeBufferedAnalyticsService& buffered;
    platform::services::FakeAnalyticsService& firebase;
    platform::services::FakeAttributionService& appsFlyer;
    platform::Handle<game::AnalyticsManager> manager;
};

}  // namespace analytics_test
