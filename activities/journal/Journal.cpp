/*
 * Keeps the world ratings and moves them with time. Start loads the record and launches a routine
 * that calls Tick each second; Tick follows a replaced config, lets RatingsUpdate take points from
 * the player's world and move the others, and last queues the tutorial. What is due is worked out
 * from the stored dates and the regression count, not from a running timer, so time spent with the
 * game closed counts too. Promotions and random moves go through ChangeRating, which keeps score
 * and status in step, and ApplyChangesAndSave writes _data back as JSON.
 */
#include "activities/journal/Journal.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>

#include "activities_common/ActivitiesHelper.h"
#include "activities_common/TrackableConfig.h"
#include "activities/offers/OffersHelper.h"
#include "board/engine/ConsequentRandom.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/SharedContext.h"
#include "core/helpers/CoroutineHelper.h"
#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "services/startup/StartScreenState.h"
#include "services/time/ServerTime.h"
#include "world/quests/QuestHelper.h"

namespace game {

namespace {
struct JournalState {
    Journal* instance = nullptr;
};
JournalState& State() { return platform::StaticState<JournalState>::Get(); }

constexpr int LastStatusIndex = static_cast<int>(Journal::LastStatus);

// A stored file time the clock can read; a date near the end of the calendar is kept one day
// short of it so that adding a day to it stays on the calendar.
bool ReadableFileTime(int64_t fileTime) {
    return fileTime >= 0 &&
           fileTime <= platform::DateTime::MaxTicks - platform::DateTime::FileTimeEpochTicks - 2 * platform::TimeSpan::TicksPerDay;
}

// A stored record another version or a broken file wrote: what the rules cannot work with is put
// back in range, so that no rule loops or overflows on it.
void Sanitize(JournalData& data) {
    bool fixed = false;
    for (RatingData& record : data.Ratings) {
        const int status = static_cast<int>(record.Status);
        // A status outside the table goes to the nearest end: -3 becomes Ruines, 25 becomes
        // OtherworldDiamond. The score is left alone, since a negative one marks a journal that
        // has not started.
        if (status < 0 || status > LastStatusIndex) {
            record.Status = status < 0 ? ReputationStatus::Ruines : Journal::LastStatus;
            fixed = true;
        }
    }
    for (int64_t* date : {&data.LastOtherWorldsUpdate, &data.LastPromo})
        if (!ReadableFileTime(*date)) {
            *date = 0;
            fixed = true;
        }
    if (data.RatingRegressCount < 0) {
        data.RatingRegressCount = 0;
        fixed = true;
    }
    if (fixed) platform::Debug::LogWarning("Journal: the saved journal held values out of range; they were reset");
}

// Runs until StopCoroutine ends it; it holds a raw pointer, so ~Journal has to stop it.
platform::Routine RatingRoutine(Journal* journal) {
    while (true) {
        journal->Tick();
        co_yield platform::WaitForSeconds{1.f};
    }
}

}  // namespace

Journal* Journal::SharedInstance() { return State().instance; }
void Journal::set_SharedInstance(Journal* value) { State().instance = value; }

Journal::Journal(std::vector<RatingData> defaultRatings, std::vector<int> ceils)
    : _defaultRatings(std::move(defaultRatings)), _ceils(std::move(ceils)) {}

Journal::~Journal() {
    if (_routine)
        if (CoroutineHelper* host = CoroutineHelper::Instance()) host->StopCoroutine(_routine);
    // Another journal may have taken the shared place since, and must then stay there.
    if (SharedInstance() == this) set_SharedInstance(nullptr);
}

void Journal::Start() {
    set_SharedInstance(this);
    // The state must be loaded before the routine starts, because its first Tick runs at once.
    Load();
    _worldsMap.clear();
    for (size_t i = 0; i < _defaultRatings.size(); ++i) _worldsMap.emplace_back(_defaultRatings[i].Id, static_cast<int>(i));
    if (CoroutineHelper* host = CoroutineHelper::Instance()) _routine = host->StartCoroutine(RatingRoutine(this));
}

void Journal::Load() {
    OffersHelper::LoadTrackableConfig();
    TrackableConfig* saved = TrackableConfig::Saved();
    // Noted even when it is null or its text is unreadable, so that FollowSavedState does not load
    // again every second for the same config.
    _loadedFrom = saved;
    std::optional<JournalData> data;
    if (saved && saved->JournalData && saved->JournalData->find_first_not_of(" \t\r\n") != std::string::npos) {
        try {
            data = platform::JsonUtility::FromJson<JournalData>(*saved->JournalData);
        } catch (const platform::Exception& e) {
            platform::Debug::LogError("Journal: the saved journal cannot be read (" + std::string(e.what()) +
                                      "); starting from the default table. Text: " + *saved->JournalData);
        }
    }
    if (data) {
        _data = std::move(*data);
        Sanitize(_data);
        return;
    }
    _data = JournalData{};
    _data.Ratings = _defaultRatings;
    ApplyChangesAndSave();
}

// Compares addresses only and never reads through _loadedFrom, so the old config may already be
// gone. Edits inside the same config go unnoticed.
void Journal::FollowSavedState() {
    if (TrackableConfig::Saved() != _loadedFrom) Load();
}

bool Journal::IsAvailable() const { return QuestHelper::IsSuccessed(UnlockQuest); }

bool Journal::IsStarted() const { return !_data.Ratings.empty() && _data.Ratings[0].Score >= 0; }

RatingData Journal::GetWorldData(int index) const {
    return index >= 0 && index < static_cast<int>(_data.Ratings.size()) ? _data.Ratings[static_cast<size_t>(index)]
                                                                        : RatingData{};
}

int Journal::GetStatusCeil(int status) const {
    if (status >= 0 && status < static_cast<int>(_ceils.size())) return _ceils[static_cast<size_t>(status)];
    return 0;
}

// With ceilings 100 and 150, 40 points in status 2 give 40 + 100 + 150 = 290.
int Journal::GetAbsoluteRating(int status, int relativeRating) const {
    int total = relativeRating;
    for (int s = 0; s < status; ++s) total += GetStatusCeil(s);
    return total;
}

// Sorts a copy because index 0 of the saved table must stay the player's world. Worlds that tie
// keep their table order, so the player's world comes before its equals.
std::vector<RatingData> Journal::GetSortedData() const {
    std::vector<RatingData> sorted = _data.Ratings;
    std::stable_sort(sorted.begin(), sorted.end(), [](const RatingData& a, const RatingData& b) {
        if (a.Status != b.Status) return a.Status > b.Status;
        return a.Score > b.Score;
    });
    return sorted;
}

void Journal::GetPlayerData(int& position, RatingData& data) const {
    const std::vector<RatingData> sorted = GetSortedData();
    position = 0;
    for (size_t i = 0; i < sorted.size(); ++i)
        if (sorted[i].Id == PlayerWorldId) {
            position = static_cast<int>(i) + 1;
            break;
        }
    data = GetWorldData(0);
}

void Journal::ApplyPromo(int score) {
    ChangeRating(score, 0);
    _data.LastPromo = ServerTime::Now().ToFileTime();
    // Reset together with the date, because NeedRatingRegress works from both: a count left over
    // would put off the next loss.
    _data.RatingRegressCount = 0;
    ApplyChangesAndSave();
}

// With ceilings 100 and 150, a world in status 0 with 90 points that gains 200 has 290, pays 100
// and then 150, and ends in status 2 with 40. A world in status 1 with 10 points that loses 30
// falls to -20, steps down and gets 100 back: status 0 with 80.
void Journal::ChangeRating(int value, int worldIndex) {
    if (worldIndex < 0 || worldIndex >= static_cast<int>(_data.Ratings.size())) return;
    RatingData& world = _data.Ratings[static_cast<size_t>(worldIndex)];
    // Saturated: a stored score near the integer's end must not wrap round.
    world.Score = static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(world.Score) + value, INT32_MIN, INT32_MAX));
    if (value >= 1) {
        while (world.Status != LastStatus) {
            const int status = static_cast<int>(world.Status);
            // A status the designers gave no ceiling cannot be left: moving on with a ceiling of
            // 0 would climb every status at once.
            if (status >= static_cast<int>(_ceils.size())) {
                if (!_loggedMissingCeil)
                    platform::Debug::LogError("Journal: the status " + std::to_string(status) +
                                              " has no ceiling; it is treated as the top status");
                _loggedMissingCeil = true;
                break;
            }
            const int ceil = GetStatusCeil(status);
            // Reaching the ceiling exactly is enough and leaves 0 points in the next status.
            if (world.Score < ceil) break;
            world.Score -= ceil;
            world.Status = static_cast<ReputationStatus>(status + 1);
        }
        return;
    }
    while (world.Score < 0) {
        if (world.Status == ReputationStatus::Ruines) {
            world.Score = 0;
            break;
        }
        world.Status = static_cast<ReputationStatus>(static_cast<int>(world.Status) - 1);
        world.Score += GetStatusCeil(static_cast<int>(world.Status));
    }
}

// A draw up to 69 gains points, one up to 89 loses some, and a higher one changes nothing. The
// step is a small percentage of the ceiling, rounded up: 3 percent of 250 is 7.5, so 8 points. A
// ceiling of 0 gives no move.
void Journal::Promote(int worldIndex, int ceil) {
    const int r = ConsequentRandom::Range(0, 100);
    int value = 0;
    if (r <= 69) {
        const int k = ConsequentRandom::Range(1, 5);
        value = static_cast<int>(std::ceil(static_cast<float>(ceil * k) / 100.f));
    } else if (r <= 89) {
        const int k = ConsequentRandom::Range(1, 2);
        value = -static_cast<int>(std::ceil(static_cast<float>(ceil * k) / 100.f));
    }
    ChangeRating(value, worldIndex);
}

bool Journal::NeedWarnAboutRatingRegress() const {
    return ServerTime::Now() - _data.LastPromoDate() > _ratingUpdateInterval;
}

// A loss falls due once the time since the promotion exceeds the held intervals plus one. With
// 24-hour intervals, 2 of them held and no loss yet, that is after 72 hours; each counted loss
// adds 24 more.
bool Journal::NeedRatingRegress() const {
    if (_data.Ratings.empty() || _data.Ratings[0].Score < 1) return false;
    // In seconds as doubles: a large regression count must not overflow the tick count.
    const double passed = (ServerTime::Now() - _data.LastPromoDate()).TotalSeconds();
    const double interval = _ratingUpdateInterval.TotalSeconds();
    const double held = (static_cast<double>(_ratingHoldIntervalsCount) + static_cast<double>(_data.RatingRegressCount)) * interval;
    return passed - held > interval;
}

bool Journal::NeedRatingsUpdate() const {
    return ServerTime::Now() - _data.LastOtherWorldsUpdateDate() > _ratingUpdateInterval;
}

// On the same date the task is due when the promotion and the present lie on different sides of
// 21:00: promoted at 20:00, due at 21:00. After a promotion at 22:00 it is not due the next
// morning; after one at 20:00 it is.
bool Journal::NeedShowPromoTask() const {
    if (!IsStarted()) return false;
    if (NeedWarnAboutRatingRegress()) return true;
    const platform::DateTime last = _data.LastPromoDate();
    const platform::DateTime now = ServerTime::Now();
    const platform::TimeSpan boundary = platform::TimeSpan::FromHours(21);
    const bool lastLate = last.TimeOfDay() >= boundary;
    const bool nowLate = now.TimeOfDay() >= boundary;
    if (last.Date() == now.Date()) return lastLate != nowLate;
    if (now.Date() == last.Date().AddDays(1)) return !lastLate;
    return true;
}

// Matches by id, so the two tables may differ in order. A record whose id the defaults lack keeps
// its values, and the dates and the regression count stay as they are.
void Journal::ResetRatings() {
    for (RatingData& record : _data.Ratings)
        for (const RatingData& initial : _defaultRatings)
            if (initial.Id == record.Id) {
                record.Score = initial.Score;
                record.Status = initial.Status;
                break;
            }
    ApplyChangesAndSave();
}

void Journal::ApplyChangesAndSave() {
    TrackableConfig* saved = TrackableConfig::Saved();
    if (!saved) return;
    saved->JournalData = platform::JsonUtility::ToJson(_data);
    if (Contexts* contexts = Contexts::sharedInstance().get())
        if (contexts->playerData()) contexts->playerData()->Save(DataTypes::Events);
}

void Journal::RatingRegressTutorial(JournalData& data) {
    if (ContextsFlags::NoActivities() || data.IsRatingRegressTutotialCompleted || !NeedShowPromoTask()) return;
    ActivitiesHelper::CreateWaiter(RatingDropAction, [] {
        platform::Handle<platform::dialogue::ConversationController> controller =
            platform::dialogue::ConversationController::Instance();
        if (!controller || !controller->StartConversation(RatingDropConversation))
            platform::Debug::LogError(std::string("Journal: the conversation \"") + RatingDropConversation +
                                      "\" cannot be started");
    });
    // Set when the cut-scene is queued, not when it plays; otherwise each Tick would queue another
    // one.
    data.IsRatingRegressTutotialCompleted = true;
    ApplyChangesAndSave();
}

void Journal::Tick() {
    // Comes first, so that the steps below work on the config now in use and not on a record from
    // a replaced one.
    FollowSavedState();
    if (!IsStarted()) return;
    if (!Contexts::IsAddressablesInitialized() || !StartScreenState::Ready()) return;
    // A skipped run loses nothing: the stored dates still show what is due on a later one.
    if (ActivitiesHelper::HasBlockedConditions()) return;
    RatingsUpdate(*this).Run(_data);
    RatingRegressTutorial(_data);
}

// The record passed in must be the journal's own: NeedRatingRegress reads that one, and the loop
// ends only because the score and count changed here are the ones it checks.
bool RatingsUpdate::Run(JournalData& data) {
    bool changed = false;
    // At 130 hours after a promotion, with 24-hour intervals and 2 of them held, this runs three
    // times and takes 100 points to 80, 64 and 51.
    while (!data.Ratings.empty() && _journal.NeedRatingRegress()) {
        RatingData& own = data.Ratings[0];
        own.Score -= static_cast<int>(std::ceil(static_cast<float>(own.Score) * 20.f / 100.f));
        own.Score = std::max(own.Score, 0);
        data.RatingRegressCount += 1;
        changed = true;
    }
    // Missed days are not made up: after a week away each other world still moves once.
    if (_journal.NeedRatingsUpdate()) {
        for (size_t i = 1; i < data.Ratings.size(); ++i)
            _journal.Promote(static_cast<int>(i), _journal.GetStatusCeil(static_cast<int>(data.Ratings[i].Status)));
        data.LastOtherWorldsUpdate = ServerTime::Now().ToFileTime();
        changed = true;
    }
    if (changed) _journal.ApplyChangesAndSave();
    return changed;
}

}  // namespace game
