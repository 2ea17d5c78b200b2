#pragma once
// Schedules the seven-day login bonus: the bonus is due from 09:30 local time on the day after
// the last claim for one day; a start after that day begins the cycle again at day 1. A due bonus
// queues the daily bonus window as the deferred action "DailyBonus"; a claim moves the cycle on,
// sets the timer to tomorrow 09:30 and schedules the reminder "daily_noti" for that time.

#include <cstdint>
#include <string>
#include <vector>

#include "core/generated/PlayerDataEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace platform {
class DateTime;
}  // namespace platform

namespace game {

class Contexts;

class DailyBonusCooldownSystem : public platform::ecs::ReactiveSystem<PlayerDataEntity>,
                                 public platform::ecs::IInitializeSystem {
public:
    static constexpr const char* ActionId = "DailyBonus";
    static constexpr const char* NotificationValue = "notif_text_daily";
    // The platform keeps notifications by number: the number of "daily_noti".
    static int32_t NotificationNumber();

    explicit DailyBonusCooldownSystem(platform::Ref<Contexts> contexts);

    using ReactiveSystem::Execute;
    void Initialize() override;
    // Queues the window unless activities are off or the table is missing.
    void StartClaimed();
    // The cycle moves to `day`; the timer to tomorrow 09:30; saves; reschedules the reminder.
    void UpdateDay(int32_t day);

    // timer < now < timer + 1 day.
    static bool IsDue(const platform::DateTime& timer, const platform::DateTime& now);
    static bool IsMissed(const platform::DateTime& timer, const platform::DateTime& now);
    // The date of now plus one day, at 09:30:00.
    static platform::DateTime GetNextDayTime(const platform::DateTime& now);

    bool claimedProcess() const { return _claimedProcess; }

    const std::string timerId = "DailyBonus";
    const std::string notiID = "daily_noti";

protected:
    bool Filter(PlayerDataEntity* entity) override;
    void Execute(std::vector<PlayerDataEntity*>& entities) override;

private:
    void AddNotification();

    platform::Ref<Contexts> _contexts;
    bool _claimedProcess = false;
};

}  // namespace game
