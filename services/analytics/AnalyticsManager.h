#pragma once
// The analytics dispatcher: one scene object kept for the whole run, registered in the plugins
// context as soon as it wakes. It forwards event records to the three service adapters (custom
// events only to those that take them), flushes their buffers and reports revenue to all of
// them; a developer device sends nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/EnumInfo.h"
#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/services/Fwd.h"
#include "services/analytics/AnalyticData.h"

namespace game {

enum class AnalyticType : int32_t { Dev2Dev = 0, AppMetrica = 1, Firebase = 2, AppsFlyer = 3 };
PLATFORM_ENUM(AnalyticType, Dev2Dev, AppMetrica, Firebase, AppsFlyer)

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual AnalyticType Type() const = 0;
    virtual bool CanSendCustomEvent() const = 0;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SendEvent(const std::string& name, const AnalyticParameters& parameters) = 0;
    // `parameters` may be none.
    virtual void SendEventRevenue(const platform::services::Product& product, const AnalyticParameters* parameters) = 0;
    virtual void SendEventsBuffer() = 0;
};

class UsersData {
public:
    // A developer from the start when running inside the editor.
    UsersData();
    std::string advertisingId;
    bool isDeveloper = false;

    // Inside the editor always a developer; otherwise exactly when `ids` holds this device's id.
    void CheckDeveloper(const std::vector<std::string>& ids);
};

class AnalyticsManager : public platform::Behaviour {
public:
    // Makes the dispatcher's object, kept across scene loads; it registers itself at once.
    static platform::Handle<AnalyticsManager> Create();

    std::vector<platform::Ref<IAnalytics>> analyticsList;
    UsersData usersData;

    // Registers in the shared root's plugins context and survives scene loads.
    void Awake() override;
    void OnDestroy() override;

    // Makes the adapters (Firebase, AppsFlyer, AppMetrica), initialises each, then asks for the
    // advertising identifier.
    void Initialize();
    void SendEvent(const AnalyticData& record);
    void SendEventsBuffer();
    void SendEventRevenue(const platform::services::Product& product, const AnalyticParameters* parameters = nullptr);
    void RefreshDeveloperList(const std::vector<std::string>& ids);
};

}  // namespace game
