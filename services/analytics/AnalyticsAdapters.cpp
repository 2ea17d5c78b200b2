/*
 * Translates the dispatcher's event and revenue calls into the form each outside service takes:
 * typed parameters, plain texts, or boxed values passed on unchanged. An adapter takes its service
 * in the constructor and is started by Initialize, which for two of them may finish later in a
 * callback. Until then IsInitialized answers false and the dispatcher passes the adapter over; the
 * send methods here don't check it themselves. Revenue takes a separate path from events, since
 * each service has its own purchase report.
 */
#include "services/analytics/AnalyticsAdapters.h"

#include <vector>

#include "core/extensions/StringHelper.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/Purchasing.h"
#include "platform/services/Services.h"
#include "platform/text/Number.h"

namespace game {

namespace services = platform::services;

namespace {

// int, 64-bit, double and text values become typed parameters; other kinds are dropped.
std::vector<services::AnalyticsParameter> Typed(const AnalyticParameters* parameters) {
    std::vector<services::AnalyticsParameter> typed;
    // No parameters gives an empty list, so SendEventRevenue can pass its optional pointer
    // straight through.
    if (!parameters) return typed;
    for (const auto& entry : *parameters) {
        const platform::Boxed& v = entry.Value;
        if (const int32_t* i = v.TryGet<int32_t>()) {
            // Widened so that whole numbers arrive in one type: an int 5 and a 64-bit 5 give the
            // same parameter.
            typed.push_back({entry.Key, platform::Boxed(static_cast<int64_t>(*i))});
        } else if (v.Is<int64_t>() || v.Is<double>() || v.Is<std::string>()) {
            typed.push_back({entry.Key, v});
        }
    }
    return typed;
}

}  // namespace

// ---- AnalyticsFirebase

AnalyticsFirebase::AnalyticsFirebase() : _service(services::Service<services::IAnalyticsService>::Current()) {}

// Needs a shared owner already in place, because weak_from_this has nothing to refer to inside the
// constructor; this is why starting is a separate step.
void AnalyticsFirebase::Initialize() {
    // The check answers later; an adapter dropped meanwhile ignores it.
    std::weak_ptr<AnalyticsFirebase> weak = weak_from_this();
    _service->CheckAndFixDependenciesAsync([weak](services::DependencyStatus status) {
        if (auto self = weak.lock()) self->OnDependencies(status);
    });
}

void AnalyticsFirebase::OnDependencies(services::DependencyStatus status) {
    // Any other status is only logged and leaves the adapter uninitialised, so the dispatcher goes
    // on skipping it.
    if (status == services::DependencyStatus::Available) {
        _app = _service->DefaultInstance();
        _initialized = true;
        return;
    }
    platform::Debug::LogError("Firebase DependencyStatus error: " +
                              platform::EnumInfo<services::DependencyStatus>::ToString(status));
}

void AnalyticsFirebase::SendEvent(const std::string& name, const AnalyticParameters& parameters) {
    _service->LogEvent(name, Typed(&parameters));
}

void AnalyticsFirebase::SendEventRevenue(const services::Product& product, const AnalyticParameters* parameters) {
    double value = 0;
    // A price text that doesn't parse is reported with the value 1; "4.99" would go out as 4.99.
    if (!platform::TryParseDouble(product.metadata.localizedPrice.ToString(), value)) value = 1;
    std::vector<services::AnalyticsParameter> typed{
        {services::IAnalyticsService::ParameterCurrency, platform::Boxed(product.metadata.isoCurrencyCode)},
        {services::IAnalyticsService::ParameterValue, platform::Boxed(value)},
        {services::IAnalyticsService::ParameterItemName, platform::Boxed(product.storeSpecificId)},
    };
    // Extras are appended after the three standard parameters, and an extra with the same name
    // doesn't replace the earlier one.
    for (services::AnalyticsParameter& extra : Typed(parameters)) typed.push_back(std::move(extra));
    _service->LogEvent(services::IAnalyticsService::EventPurchase, typed);
}

// ---- AnalyticsAppsFlyer

AnalyticsAppsFlyer::AnalyticsAppsFlyer() : _service(services::Service<services::IAttributionService>::Current()) {}

void AnalyticsAppsFlyer::SendEvent(const std::string& name, const AnalyticParameters& parameters) {
    services::TextParameters text;
    // Every kind of value is turned into text here, so nothing is dropped as it is in Typed.
    for (const auto& entry : parameters) text[entry.Key] = AnalyticData::ValueText(entry.Value);
    _service->SendEvent(name, text);
}

void AnalyticsAppsFlyer::SendEventRevenue(const services::Product& product, const AnalyticParameters* parameters) {
    services::TextParameters text;
    if (parameters)
        for (const auto& entry : *parameters) text[entry.Key] = AnalyticData::ValueText(entry.Value);
    const std::string revenue = StringHelper::GetRevenueString(product.metadata.localizedPrice);
    // The fixed keys are written after the caller's entries, so a caller's own "af_revenue" gives
    // way to the product's figure.
    text["af_currency"] = product.metadata.isoCurrencyCode;
    text["af_revenue"] = revenue;
    text["af_quantity"] = "1";
    text["af_content_type"] = product.id;
    platform::Debug::Log("METRIC: " + revenue);
    _service->SendEvent("af_purchase", text);
}

// ---- AppMetricaAnalytic

AppMetricaAnalytic::AppMetricaAnalytic()
    : _service(services::Service<services::IBufferedAnalyticsService>::Current()) {}

void AppMetricaAnalytic::Initialize() {
    if (platform::Application::platform() != platform::RuntimePlatform::IPhonePlayer) {
        Activate();
        return;
    }
    std::weak_ptr<AppMetricaAnalytic> weak = weak_from_this();
    _service->RequestTrackingAuthorization([weak](services::TrackingAuthorizationStatus status) {
        auto self = weak.lock();
        // Without authorisation Activate never runs, and the dispatcher then leaves this adapter
        // out of events, flushes and revenue.
        if (self && status == services::TrackingAuthorizationStatus::Authorized) self->Activate();
    });
}

void AppMetricaAnalytic::Activate() {
    _service->Activate();
    _initialized = true;
}

void AppMetricaAnalytic::SendEvent(const std::string& name, const AnalyticParameters& parameters) {
    _service->ReportEvent(name, parameters);
}

// Only price and currency are reported; the caller's extra parameters are ignored.
void AppMetricaAnalytic::SendEventRevenue(const services::Product& product, const AnalyticParameters*) {
    _service->ReportRevenue({product.metadata.localizedPrice, product.metadata.isoCurrencyCode});
}

void AppMetricaAnalytic::SendEventsBuffer() { _service->SendEventsBuffer(); }

}  // namespace game
