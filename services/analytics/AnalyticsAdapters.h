#pragma once
// The adapters of the three outside analytics services behind IAnalytics. Each reads its service
// from the service locator when it is made.

#include <memory>
#include <string>

#include "platform/base/Ref.h"
#include "platform/services/Fwd.h"
#include "services/analytics/AnalyticsManager.h"

namespace platform::services {
enum class DependencyStatus : int32_t;
}  // namespace platform::services

namespace game {

// Typed parameters and a standard purchase event; usable once the dependency check passes.
// Takes no custom events.
class AnalyticsFirebase final : public IAnalytics, public std::enable_shared_from_this<AnalyticsFirebase> {
public:
    AnalyticsFirebase();
    AnalyticType Type() const override { return AnalyticType::Firebase; }
    bool CanSendCustomEvent() const override { return false; }
    void Initialize() override;
    bool IsInitialized() const override { return _initialized; }
    void SendEvent(const std::string& name, const AnalyticParameters& parameters) override;
    void SendEventRevenue(const platform::services::Product& product, const AnalyticParameters* parameters) override;
    void SendEventsBuffer() override {}

    // The service's default app instance, kept once the check passed.
    const std::string& App() const { return _app; }

private:
    void OnDependencies(platform::services::DependencyStatus status);

    platform::Ref<platform::services::IAnalyticsService> _service;
    std::string _app;
    bool _initialized = false;
};

// Text parameters; always usable. Takes no custom events.
class AnalyticsAppsFlyer final : public IAnalytics {
public:
    AnalyticsAppsFlyer();
    AnalyticType Type() const override { return AnalyticType::AppsFlyer; }
    bool CanSendCustomEvent() const override { return false; }
    void Initialize() override {}
    bool IsInitialized() const override { return true; }
    void SendEvent(const std::string& name, const AnalyticParameters& parameters) override;
    void SendEventRevenue(const platform::services::Product& product, const AnalyticParameters* parameters) override;
    void SendEventsBuffer() override {}

private:
    platform::Ref<platform::services::IAttributionService> _service;
};

// Boxed parameters with the service's own buffer; the one adapter that takes custom events. On
// iOS it waits for the user's tracking authorisation, elsewhere it starts at once.
class AppMetricaAnalytic final : public IAnalytics, public std::enable_shared_from_this<AppMetricaAnalytic> {
public:
    AppMetricaAnalytic();
    AnalyticType Type() const override { return AnalyticType::AppMetrica; }
    bool CanSendCustomEvent() const override { return true; }
    void Initialize() override;
    bool IsInitialized() const override { return _initialized; }
    void SendEvent(const std::string& name, const AnalyticParameters& parameters) override;
    void SendEventRevenue(const platform::services::Product& product, const AnalyticParameters* parameters) override;
    void SendEventsBuffer() override;

private:
    void Activate();

    platform::Ref<platform::services::IBufferedAnalyticsService> _service;
    bool _initialized = false;
};

}  // namespace game
