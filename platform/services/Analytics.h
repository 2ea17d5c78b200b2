#pragma once
// The three outside analytics services and the device's advertising identifier:
// - IAnalyticsService: typed event parameters, a standard purchase event, and a dependency check
//   that answers later and must pass before the service is used;
// - IAttributionService: events with text parameters;
// - IBufferedAnalyticsService: events with boxed parameters, revenue, its own event buffer with
//   an explicit flush, and (on iOS) the tracking authorisation asked of the user.
// Every answer arrives on the main thread on a later frame.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Boxed.h"
#include "platform/base/Dictionary.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/text/Decimal.h"

namespace platform::services {

// Event parameters in the order they were added.
using EventParameters = Dictionary<std::string, Boxed>;
using TextParameters = Dictionary<std::string, std::string>;

enum class DependencyStatus : int32_t {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdating = 5,
    UnavailableUpdaterequired = 6,
    UnavailableOther = 7,
};
PLATFORM_ENUM(DependencyStatus, Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing,
              UnavailablePermission, UnavailableUpdating, UnavailableUpdaterequired, UnavailableOther)

// A typed parameter: the value is a 64-bit integer, a double or a text, nothing else.
struct AnalyticsParameter {
    std::string name;
    Boxed value;
    friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;

    static constexpr const char* EventPurchase = "purchase";
    static constexpr const char* ParameterCurrency = "currency";
    static constexpr const char* ParameterValue = "value";
    static constexpr const char* ParameterItemName = "item_name";

    // Checks (and where it can, fixes) what the service needs; the status arrives later.
    virtual void CheckAndFixDependenciesAsync(Delegate<void(DependencyStatus)> onChecked) = 0;
    // The service's default app instance, once the check passed; empty before.
    virtual std::string DefaultInstance() const = 0;
    // A value of another kind than int64, double or text is refused with ArgumentError.
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
};

class IAttributionService {
public:
    virtual ~IAttributionService() = default;
    virtual void SendEvent(const std::string& name, const TextParameters& parameters) = 0;
};

enum class TrackingAuthorizationStatus : int32_t { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };
PLATFORM_ENUM(TrackingAuthorizationStatus, NotDetermined, Restricted, Denied, Authorized)

struct Revenue {
    Decimal price;
    std::string currency;  // ISO code
};

class IBufferedAnalyticsService {
public:
    virtual ~IBufferedAnalyticsService() = default;
    virtual void Activate() = 0;
    virtual bool IsActivated() const = 0;
    // Buffered until the service sends them or SendEventsBuffer() asks for it.
    virtual void ReportEvent(const std::string& name, const EventParameters& parameters) = 0;
    virtual void ReportRevenue(const Revenue& revenue) = 0;
    virtual void SendEventsBuffer() = 0;
    // iOS asks the user once; the status arrives later. Other platforms answer Authorized.
    virtual void RequestTrackingAuthorization(Delegate<void(TrackingAuthorizationStatus)> onStatus) = 0;
};

// The device's advertising identifier, as the platform reports it.
class IAdvertisingIdentifier {
public:
    virtual ~IAdvertisingIdentifier() = default;
    // False when the platform cannot tell; otherwise the answer arrives later.
    virtual bool RequestAdvertisingIdentifier(
        Delegate<void(const std::string& advertisingId, bool trackingEnabled, const std::string& error)> onAnswer) = 0;
};

template <class I>
Ref<I> MakeDefaultService();
template <>
Ref<IAnalyticsService> MakeDefaultService<IAnalyticsService>();
template <>
Ref<IAttributionService> MakeDefaultService<IAttributionService>();
template <>
Ref<IBufferedAnalyticsService> MakeDefaultService<IBufferedAnalyticsService>();
template <>
Ref<IAdvertisingIdentifier> MakeDefaultService<IAdvertisingIdentifier>();

}  // namespace platform::services
