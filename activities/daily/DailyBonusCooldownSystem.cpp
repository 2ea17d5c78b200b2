/*
 * Drives the bonus cycle from a saved timer and a saved day index. Initialize judges the timer
 * once at the start, and Execute reacts to a completed cooldown or a claim. A due bonus goes to
 * StartClaimed, which queues the window; a claim goes to UpdateDay, which stores the next index,
 * sets the timer and renews the reminder. StartClaimed sets _claimedProcess and UpdateDay clears
 * it, so a cooldown that completes while a bonus is waiting does not queue a second window.
 */
#include "activities/daily/DailyBonusCooldownSystem.h"

#include <string>
#include <string_view>
#include <utility>

#include "activities_common/ActivitiesHelper.h"
#include "activities/daily/DailyBonusConfig.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Cooldown.h"
#include "core/data/CooldownComponent.h"
#include "core/data/DataTypes.h"
#include "core/flags/ContextsFlags.h"
#include "core/localization/LocalizationHelper.h"
#include "core/generated/PlayerDataMatcher.h"
#include "core/ui/UIServices.h"
#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "platform/random/EngineRandom.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/Services.h"
#include "services/config/RemoteConfigs.h"
#include "services/time/ServerTime.h"

namespace game {

namespace {

platform::Ref<platform::ecs::Collector<PlayerDataEntity>> BonusCollector(const platform::Ref<Contexts>& contexts) {
    // Called from the base-class initialiser, so the null test has to stand here, before the first
    // use.
    if (!contexts) throw platform::ArgumentNullError("contexts");
    return contexts->playerData()->CreateCollector({PlayerDataMatcher::AnyOf(
        {PlayerDataMatcher::CooldownCompleted(), PlayerDataMatcher::DailyBonusClaimed()}).Added()});
}

platform::Ref<DailuBonusConfigData> Table() {
    platform::Ref<DailuBonusConfigData> table;
    if (!RemoteConfigs::TryGetConfigByType(ConfigType::DailyBonus, table)) return nullptr;
    return table;
}

}  // namespace

int32_t DailyBonusCooldownSystem::NotificationNumber() {
    // A fixed number for the text id, the same on every run (FNV-1a of "daily_noti").
    uint32_t hash = 2166136261u;
    // The cast to uint8_t keeps the result the same whether the platform's char is signed or not.
    for (const char c : std::string_view("daily_noti")) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    // Drops the top bit, so the number is not negative as an int32_t.
    return static_cast<int32_t>(hash & 0x7fffffff);
}

DailyBonusCooldownSystem::DailyBonusCooldownSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(BonusCollector(contexts)), _contexts(std::move(contexts)) {}

bool DailyBonusCooldownSystem::IsDue(const platform::DateTime& timer, const platform::DateTime& now) {
    // Both bounds are strict. With a timer of Monday 09:30 the bonus is due after that moment and
    // before Tuesday 09:30; at exactly either moment this is false, and so is IsMissed.
    return timer < now && now < timer.AddDays(1);
}

bool DailyBonusCooldownSystem::IsMissed(const platform::DateTime& timer, const platform::DateTime& now) {
    return now > timer.AddDays(1);
}

platform::DateTime DailyBonusCooldownSystem::GetNextDayTime(const platform::DateTime& now) {
    // Date() drops the time of day first, so claims on Monday at 00:10 and at 23:50 both lead to
    // Tuesday 09:30.
    return now.Date().AddDays(1).AddHours(9).AddMinutes(30);
}

void DailyBonusCooldownSystem::Initialize() {
    PlayerDataContext& data = *_contexts->playerData();
    PlayerDataEntity* timer = data.GetTimer(timerId);
    // Relies on GetTimer giving an entity that has a cooldown component; a timer that was not set
    // yet shows through IsDefault.
    const Data::Common::CooldownComponent& cooldown = *timer->cooldown();
    const platform::DateTime now = ServerTime::Now();
    // IsDefault is tested first, so the time is not read from an unset timer. A first start and a
    // missed day are handled alike: back to index 0 with the bonus offered at once. A timer still
    // ahead matches neither branch and is left to Execute.
    if (cooldown.IsDefault() || IsMissed(cooldown.value->DateTime(), now)) {
        data.ReplaceDailyBonusIndex(0);
        StartClaimed();
    } else if (IsDue(cooldown.value->DateTime(), now)) {
        StartClaimed();
    }
}

bool DailyBonusCooldownSystem::Filter(PlayerDataEntity* entity) {
    // UpdateDay puts this component back with false, which wakes the collector again; passing only
    // true keeps that from advancing the day a second time.
    if (entity->hasDailyBonusClaimed()) return entity->dailyBonusClaimed()->claimedToday;
    if (!entity->isCooldownCompleted() || !entity->hasCooldown()) return false;
    const platform::Ref<Cooldown>& cooldown = entity->cooldown()->value;
    return cooldown && cooldown->Id() == timerId;
}

void DailyBonusCooldownSystem::Execute(std::vector<PlayerDataEntity*>& entities) {
    PlayerDataContext& data = *_contexts->playerData();
    for (PlayerDataEntity* entity : entities) {
        if (entity->hasDailyBonusClaimed()) {
            const int32_t index = data.hasDailyBonusIndex() ? data.dailyBonusIndex()->rewardIndex : 0;
            UpdateDay(index + 1);
        } else if (!_claimedProcess && entity->hasCooldown() &&
                   IsDue(entity->cooldown()->value->DateTime(), ServerTime::Now())) {
            StartClaimed();
        }
    }
}

void DailyBonusCooldownSystem::StartClaimed() {
    // Leaves before the index and the flag are touched, so a later call can still queue the bonus.
    if (ContextsFlags::NoActivities()) return;
    PlayerDataContext& data = *_contexts->playerData();
    // The index runs from 0 to 6. Claiming day 7 stores 6 + 1 = 7, and the return to day 1 happens
    // here, when the next bonus is queued.
    if (!data.hasDailyBonusIndex() || data.dailyBonusIndex()->rewardIndex > 6) data.ReplaceDailyBonusIndex(0);
    platform::Ref<DailuBonusConfigData> table = Table();
    if (!table) return;
    // Set only once the table is there; set earlier, a missing table would leave the flag on and
    // Execute would pass over later cooldowns.
    _claimedProcess = true;
    // The waiter's lambdas hold the contexts and the table, not this system. The condition keeps
    // asking the table found now, even if a newer one arrives while the window waits.
    platform::Ref<Contexts> contexts = _contexts;
    ActivitiesHelper::CreateWaiter(ActionId, [contexts] {
        if (IWindowsController* windows = ContextsFlags::Windows(*contexts))
            windows->Show(WindowType::DailyBonusWindow, nullptr, WindowSource::Default);
    })->AddConditions([table] { return table->CheckCondition(); });
}

void DailyBonusCooldownSystem::UpdateDay(int32_t day) {
    PlayerDataContext& data = *_contexts->playerData();
    _claimedProcess = false;
    data.ReplaceDailyBonusIndex(day);
    data.ReplaceDailyBonusClaimed(false);
    // Must come before AddNotification, which reads the reminder's time back from this timer, and
    // before the save, which follows the new values.
    data.SetTimer(timerId, GetNextDayTime(ServerTime::Now()));
    data.Save(DataTypes::Resources);
    AddNotification();
}

void DailyBonusCooldownSystem::AddNotification() {
    platform::services::ILocalNotifications& notifications =
        platform::services::Service<platform::services::ILocalNotifications>::Get();
    // Removed ahead of the early returns, so that a missing table or an empty message list does
    // not leave the previous reminder scheduled.
    notifications.Remove(NotificationNumber());
    platform::Ref<DailuBonusConfigData> table = Table();
    if (!table) return;
    if (table->notificationsMessages.empty()) {
        platform::Debug::LogWarning("DailyBonusCooldownSystem: the daily bonus table has no reminder messages; "
                                    "no reminder is scheduled");
        return;
    }
    const int count = static_cast<int>(table->notificationsMessages.size());
    // The empty list has returned above, so count is at least 1 and there is a message to draw.
    const NotificationMsg& message = table->notificationsMessages[static_cast<size_t>(platform::EngineRandom::Range(0, count))];
    PlayerDataEntity* timer = _contexts->playerData()->GetTimer(timerId);
    // The body is the fixed reminder text; without a translation the reminder goes out without one
    // rather than showing the bare token.
    std::string body;
    if (!LocalizationHelper::HasLocalization(NotificationValue, body))
        platform::Debug::LogWarning(std::string("DailyBonusCooldownSystem: no text for \"") + NotificationValue +
                                    "\"; the reminder has no body");
    notifications.Schedule(NotificationNumber(), timer->cooldown()->value->DateTime(), message.title, message.text, body);
}

}  // namespace game
