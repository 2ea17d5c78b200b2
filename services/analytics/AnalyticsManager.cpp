/*
 * Runs the dispatcher from creation to removal: Awake registers it, Initialize fills the adapter
 * list, and the send methods walk that list. Each send passes two gates, first the developer flag
 * for the whole device and then IsInitialized for the single adapter. Nothing is queued here, so
 * what is sent before an adapter is ready doesn't reach that adapter later. The developer flag can
 * change during the run through RefreshDeveloperList, which affects later sends only.
 */
#include "services/analytics/AnalyticsManager.h"

#include <algorithm>

#include "core/Contexts.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/services/Analytics.h"
#include "platform/services/Purchasing.h"
#include "platform/services/Services.h"
#include "platform/text/Number.h"
#include "services/analytics/AnalyticsAdapters.h"
#include "services/analytics/ResourceAnalytics.h"

namespace game {

UsersData::UsersData() : isDeveloper(platform::Application::isEditor()) {}

void UsersData::CheckDeveloper(const std::vector<std::string>& ids) {
    if (platform::Application::isEditor()) {
        isDeveloper = true;
        return;
    }
    const std::string& device = platform::SystemInfo::deviceUniqueIdentifier();
    // Worked out afresh on each call, so a new list can also clear the flag: with ids "a" and "b",
    // device "b" is a developer, and after a list holding just "a" it no longer is.
    isDeveloper = std::find(ids.begin(), ids.end(), device) != ids.end();
}

platform::Handle<AnalyticsManager> AnalyticsManager::Create() {
    return platform::GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
}

void AnalyticsManager::Awake() {
    Contexts::sharedInstance()->plugins()->ReplaceAnalyticsManager(platform::Handle<AnalyticsManager>(this));
    // From here on the resource helpers' balance changes reach the services.
    ResourceAnalytics::Install();
    platform::Object::DontDestroyOnLoad(platform::Handle<platform::Object>(gameObject()));
}

void AnalyticsManager::OnDestroy() {
    // Records sent later find no dispatcher rather than a dead one.
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    // The shared root may already be gone when this object is destroyed, and then there is nothing
    // to unregister from.
    if (!contexts) return;
    PluginsContext& plugins = *contexts->plugins();
    // Removes the entry only while it still points to this object, so a newer manager that has
    // replaced it stays registered.
    if (plugins.hasAnalyticsManager() && plugins.analyticsManager()->value.Get() == this) plugins.RemoveAnalyticsManager();
}

void AnalyticsManager::Initialize() {
    // A repeated call starts over with new adapters instead of adding a second set, which would
    // report each purchase twice.
    analyticsList.clear();
    analyticsList.push_back(platform::MakeRef<AnalyticsFirebase>());
    analyticsList.push_back(platform::MakeRef<AnalyticsAppsFlyer>());
    analyticsList.push_back(platform::MakeRef<AppMetricaAnalytic>());
    for (const platform::Ref<IAnalytics>& analytics : analyticsList) analytics->Initialize();

    // The answer can come after this object is destroyed, so the callback holds a handle it can
    // test rather than a bare pointer.
    const platform::Handle<AnalyticsManager> self(this);
    platform::services::Service<platform::services::IAdvertisingIdentifier>::Get().RequestAdvertisingIdentifier(
        [self](const std::string& advertisingId, bool trackingEnabled, const std::string& error) {
            platform::Debug::Log("advertisingId " + advertisingId + " " + platform::ToString(trackingEnabled) + " " +
                                 error);
            if (self) self->usersData.advertisingId = advertisingId;
        });
}

void AnalyticsManager::SendEvent(const AnalyticData& record) {
    if (usersData.isDeveloper) return;
    const std::string name = record.EventName();
    for (const platform::Ref<IAnalytics>& analytics : analyticsList) {
        // Of the three adapters made in Initialize, only AppMetrica accepts custom events, so a
        // record goes out at most once.
        if (!analytics->IsInitialized() || !analytics->CanSendCustomEvent()) continue;
        // The parameters are built per adapter, as the record is told which service they are for.
        analytics->SendEvent(name, record.ToDictionary(analytics->Type()));
    }
}

void AnalyticsManager::SendEventsBuffer() {
    if (usersData.isDeveloper) return;
    for (const platform::Ref<IAnalytics>& analytics : analyticsList)
        if (analytics->IsInitialized()) analytics->SendEventsBuffer();
}

void AnalyticsManager::SendEventRevenue(const platform::services::Product& product,
                                        const AnalyticParameters* parameters) {
    if (usersData.isDeveloper) return;
    for (const platform::Ref<IAnalytics>& analytics : analyticsList)
        if (analytics->IsInitialized()) analytics->SendEventRevenue(product, parameters);
}

void AnalyticsManager::RefreshDeveloperList(const std::vector<std::string>& ids) { usersData.CheckDeveloper(ids); }

}  // namespace game
