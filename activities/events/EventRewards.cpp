// The personal and final rewards of the timed events, their finishing sequence and the HUD mark.
#include <exception>
#include <string>
#include <utility>

#include "activities_common/ActivitiesHelper.h"
#include "activities_common/TrackableConfig.h"
#include "activities/events/EventsHelper.h"
#include "activities/events/VoriruredHUDButton.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/data/StatisticAction.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/GameUIContext.h"
#include "core/generated/OffersMatcher.h"
#include "core/generated/PlayerDataEntity.h"
#include "core/localization/LocalizationHelper.h"
#include "core/ui/IRewardWindowBuilder.h"
#include "core/ui/UIServices.h"
#include "platform/base/StaticState.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/log/Log.h"
#include "platform/tasks/Async.h"
#include "platform/tasks/Task.h"
#include "platform/text/Format.h"
#include "protocol/common.pb.h"
#include "services/analytics/ProgressAnalyticData.h"
#include "services/network/NetworkClient.h"

namespace game {

namespace {

using platform::Ref;

// The save parts a reward touches: Resources, Events and Merge.
constexpr DataTypes RewardParts = DataTypes::Resources | DataTypes::Events | DataTypes::Merge;

std::string Id(uint64_t id) { return std::to_string(id); }

// The out pointer is trusted only when GetActiveEvent returns true; otherwise the answer is null.
// HasPersonalReward and MarkUI pass 0 because they have no particular event in hand, and work with
// whatever entity comes back.
OffersEntity* FindActiveEvent(uint64_t id) {
    OffersEntity* entity = nullptr;
    return EventsHelper::GetActiveEvent(entity, id) ? entity : nullptr;
}

// Null while there are no contexts. Callers ask again at each use instead of keeping the pointer,
// because much of this code resumes after waits.
PlayerDataContext* PlayerData() {
    const Ref<Contexts>& contexts = Contexts::sharedInstance();
    return contexts ? contexts->playerData() : nullptr;
}

// The protocol's type number is cast straight to ResourceType, so the two numberings must stay
// equal. An unknown number passes through unchecked.
ResourceList ToResources(const morv::common::ResourceList& list) {
    ResourceList result;
    for (const morv::common::Resource& resource : list.resources())
        result.elements.emplace_back(static_cast<ResourceType>(resource.type()), resource.id(), resource.value());
    return result;
}

// How a reward window ended.
enum class WindowEnd { Completed, Dropped };

// Opens the reward window and waits, once per frame, until it completes (its callback sets
// `finished`) or ends without granting: a window that never completes must not hold the caller,
// and the save lock with it, for the rest of the run.
platform::Task<WindowEnd> ShowRewardWindow(const ResourceList& resources, bool& finished, const std::string& token,
                                           const std::string& text) {
    // The flag belongs to EventsHelper and outlives this call, so it may still be true from an
    // earlier window. Without the reset the wait below would end at once and report a grant.
    finished = false;
    const Ref<Contexts>& contexts = Contexts::sharedInstance();
    // Held by shared reference rather than as a local, since the window's callback may still be
    // called after this coroutine's frame is gone.
    auto dropped = platform::MakeRef<bool>(false);
    bool opened = false;
    try {
        Ref<IRewardWindowBuilder> builder = contexts->gameUI()->CreateRewardWindow(resources);
        if (!token.empty()) builder->AddToken(token);
        if (!text.empty()) builder->AddText(text);
        builder->AddCallback([&finished] { finished = true; });
        builder->AddOnDropped([dropped] { *dropped = true; });
        builder->Open();
        opened = true;
    } catch (const std::exception& e) {
        platform::Debug::LogError(std::string("The event's reward window could not open: ") + e.what());
    }
    // A window that failed to build or open counts as dropped, so callers treat it as unpaid
    // instead of waiting for a callback that cannot come.
    if (!opened) co_return WindowEnd::Dropped;
    // A named predicate: a capturing temporary inside the awaited expression is destroyed twice
    // by this compiler.
    const auto ended = [&finished, dropped] { return finished || *dropped; };
    co_await platform::Async::WaitUntil(ended);
    // Completion is tested first: if both flags are set by the time the wait ends, the reward
    // counts as granted and is not offered again.
    co_return finished ? WindowEnd::Completed : WindowEnd::Dropped;
}

// Hands out one batch of personal rewards; true when it was granted.
platform::Task<bool> GrantPersonalReward(uint64_t id, int32_t index, ResourceList resources) {
    // An empty batch answers false without showing a window, the same answer as a dropped one. A
    // caller that must tell the two apart checks for emptiness first, as FinishEvent does.
    if (resources.elements.empty()) co_return false;
    bool& finished = EventsHelper::PersonalRewardFinished();
    const WindowEnd end = co_await ShowRewardWindow(resources, finished, "gui/PersonalRewardTitle", "");
    if (end == WindowEnd::Dropped) {
        platform::Debug::LogWarning("Event " + Id(id) + ": the personal reward window ended without granting.");
        co_return false;
    }
    // Fetched only after the window closes, because the record can disappear while the player
    // looks at it. The answer is still true then, since the window did complete.
    const Ref<EventTrackableData> record = EventsHelper::GetRecord(id);
    if (!record) {
        platform::Debug::Log("Event " + Id(id) + ": no record any more; the personal reward index is not stored.");
        co_return true;
    }
    // The index names the highest tier paid, counted from 0. It is stored and saved locally before
    // the server is told, so a failed request does not undo the payment.
    record->PersonalRewardIndex = index;
    if (PlayerDataContext* data = PlayerData()) data->Save(RewardParts);
    if (const Ref<NetworkClient> client = NetworkClient::FromContext()) {
        try {
            co_await client->UpdatePersonalReward(EventsHelper::NarrowId(record->GroupID, "group id"), index);
        } catch (...) {
            // The server learns the index with the next one.
        }
    }
    co_return true;
}

// Hands out the final reward; true when the record may be marked rewarded (nothing to hand out,
// or the window completed).
platform::Task<bool> GrantCommonReward(const morv::common::ActiveEvent activeEvent) {
    // The message is a by-value parameter, so it lives in the coroutine frame and stays valid
    // across the wait for the window.
    platform::Debug::Log("recieve common reward");
    platform::Debug::Log(activeEvent.reward().ShortDebugString() + " " + std::to_string(activeEvent.reward().resources_size()));
    const ResourceList resources = ToResources(activeEvent.reward());
    platform::Debug::Log(platform::Format("common resource count {0}", resources.elements.size()));
    if (!resources.elements.empty()) {
        constexpr const char* token = "gui/CommonRewardTitleBefore";
        std::string format;
        // Without a translation the token itself serves as the title. It has no placeholder, so
        // the place is then not shown.
        if (!LocalizationHelper::HasLocalization(token, format)) format = token;
        std::string text;
        try {
            text = platform::Format(format, activeEvent.place());
        } catch (const std::exception& e) {
            // A broken translation still shows the window.
            platform::Debug::LogError("The final reward title \"" + format + "\" is no format: " + e.what());
            text = format;
        }
        bool& finished = EventsHelper::CommonRewardFinished();
        const WindowEnd end = co_await ShowRewardWindow(resources, finished, "", text);
        if (end == WindowEnd::Dropped) {
            platform::Debug::LogWarning("Event " + Id(activeEvent.id()) + ": the final reward window ended without granting.");
            co_return false;
        }
    }
    // Reached with an empty reward too, so an event that pays nothing is still marked. The mark is
    // set in memory only; FinishEvent forces the save after releasing its lock.
    if (const Ref<EventTrackableData> record = EventsHelper::GetRecord(activeEvent.id()))
        record->RewardRecieved = true;
    else
        platform::Debug::Log("Event " + Id(activeEvent.id()) + ": no record any more; the final reward is not noted.");
    co_return true;
}

// Holds the save lock and gives it back on every way out: explicitly where the sequence goes on,
// and from the destructor when the sequence is abandoned (a fault, or the runtime ending).
class SaveLock {
public:
    SaveLock() = default;
    // A copy would carry the held state along, and both objects would then unlock the same save.
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;
    ~SaveLock() {
        // A destructor cannot await, so this uses the callback form with an empty delegate. After
        // an explicit Release the flag is false and nothing happens here.
        if (_held)
            if (PlayerDataContext* data = PlayerData()) data->UnlockSave(platform::Delegate<void()>());
    }
    platform::Task<void> Take() {
        if (PlayerDataContext* data = PlayerData()) {
            // Set before the wait, so a sequence abandoned while still waiting for the lock also
            // gives it back. Without player data nothing is held, and Release does nothing.
            _held = true;
            co_await data->LockSaveAsync();
        }
    }
    platform::Task<void> Release() {
        if (!_held) co_return;
        // Cleared before the wait so the destructor cannot unlock a second time. The object can
        // then be taken again, which FinishEvent does for the final reward.
        _held = false;
        if (PlayerDataContext* data = PlayerData()) co_await data->UnlockSaveAsync();
    }

private:
    bool _held = false;
};

platform::Task<void> SaveForce() {
    if (PlayerDataContext* data = PlayerData()) co_await data->SaveForceAsync(RewardParts);
}

}  // namespace

// ---- personal rewards ----

ResourceList EventsHelper::GetPersonalReward(uint64_t id, int32_t playerScore, bool all, float& currentScore,
                                             float& needScore, int32_t& index) {
    // Progress defaults to 1 of 1, which reads as full. It stays so when there is no record, no
    // tiers, or no unreached tier left to measure against.
    currentScore = 1;
    needScore = 1;
    ResourceList result;
    const Ref<EventTrackableData> record = EventsHelper::GetRecord(id);
    if (!record) {
        index = -1;
        return result;
    }
    // Tiers up to this index are already paid, so only later ones are collected. With -1 the first
    // tier is still open. The tiers must be sorted by rising MinScore, since progress is measured
    // from the tier before.
    index = record->PersonalRewardIndex;
    int64_t previous = 0;
    bool unreachedMet = false;
    const std::vector<EventPersonalRewardTrackable>& rewards = record->PersonalRewards;
    for (int32_t i = 0; i < static_cast<int32_t>(rewards.size()); ++i) {
        const int64_t threshold = rewards[static_cast<size_t>(i)].MinScore;
        if (threshold > playerScore) {
            // Only the first unreached tier sets the progress. With tiers at 10, 30 and 60, index
            // 0 and score 20, the second tier gives 10 of 20 and no reward is returned.
            if (!unreachedMet) {
                needScore = static_cast<float>(threshold - previous);
                currentScore = static_cast<float>(playerScore - previous);
                if (!all) break;
            }
            unreachedMet = true;
            previous = threshold;
        } else if (i > index) {
            // With tiers at 10, 30 and 60, index 0 and score 45, the second tier is collected and
            // index becomes 1. If all is set, the loop goes on and the third tier gives progress
            // 15 of 30.
            index = i;
            result.Append(rewards[static_cast<size_t>(i)].Resources);
            // Without all, one call yields one tier and the next is left for a later call.
            // Progress then describes the collected tier and may exceed the need: score 45 against
            // the tier from 10 to 30 gives 35 of 20.
            if (!all) {
                needScore = static_cast<float>(threshold - previous);
                currentScore = static_cast<float>(playerScore - previous);
                break;
            }
            previous = threshold;
        } else {
            previous = threshold;
        }
    }
    return result;
}

ResourceList EventsHelper::GetPersonalReward(uint64_t id, int32_t playerScore, bool all, int32_t& index) {
    float currentScore = 0;
    float needScore = 0;
    return GetPersonalReward(id, playerScore, all, currentScore, needScore, index);
}

ResourceList EventsHelper::GetPersonalReward(uint64_t id, int32_t playerScore, bool all, float& currentScore,
                                             float& needScore) {
    int32_t index = 0;
    return GetPersonalReward(id, playerScore, all, currentScore, needScore, index);
}

platform::Task<bool> EventsHelper::HasPersonalReward() {
    OffersEntity* entity = FindActiveEvent(0);
    if (!entity) co_return false;
    // The id is copied out before the network wait, so the entity pointer is not used after it.
    const uint64_t id = entity->eventData()->id;
    Ref<EventTrackableData> record = EventsHelper::GetRecord(id);
    if (!record) co_return false;
    uint64_t score = 0;
    if (const Ref<NetworkClient> client = NetworkClient::FromContext()) {
        try {
            score = co_await client->GetScore(EventsHelper::NarrowId(record->GroupID, "group id"));
        } catch (...) {
            // A failed request counts as score 0, so the answer is normally no; the same holds
            // when there is no client.
            score = 0;
        }
    }
    // Fetched again because the record may have been replaced or removed during the request, and
    // its index may have moved.
    record = EventsHelper::GetRecord(id);
    if (!record) co_return false;
    // Index -1 gives tier 0. A lower index would wrap to a huge size_t here, which is why the
    // signed sum is also tested below.
    const size_t next = static_cast<size_t>(record->PersonalRewardIndex + 1);
    co_return record->PersonalRewardIndex + 1 >= 0 && next < record->PersonalRewards.size() &&
        score >= record->PersonalRewards[next].MinScore;
}

// The index is stored as given, so it must be the one GetPersonalReward returned with these
// resources. The outcome is discarded.
platform::Task<void> EventsHelper::RecievePersonalReward(uint64_t id, int32_t index, ResourceList resources) {
    co_await GrantPersonalReward(id, index, std::move(resources));
}

platform::Task<void> EventsHelper::RecieveCommonReward(const morv::common::ActiveEvent& activeEvent) {
    co_await GrantCommonReward(activeEvent);
}

platform::Task<void> EventsHelper::FinishPersonalReward(uint64_t id, int32_t score) {
    if (const Ref<Contexts>& contexts = Contexts::sharedInstance(); contexts && contexts->gameUI()->hasWindowsController())
        if (const platform::Handle<IWindowsController> windows = contexts->gameUI()->windowsController()->value)
            windows->HideAllWindows();
    int32_t index = 0;
    // Pays at most one tier. With nothing due the list is empty, the grant returns without a
    // window, and the steps below still run.
    ResourceList rewards = GetPersonalReward(id, score, false, index);
    co_await GrantPersonalReward(id, index, std::move(rewards));
    co_await platform::Async::Delay(700);
    co_await TryOpenWindow(WindowSource::Default);
}

// ---- finishing ----

platform::Task<void> EventsHelper::FinishEvent(const morv::common::ActiveEvent& message) {
    // Copied before the first wait: the caller's message may be gone when the sequence resumes.
    morv::common::ActiveEvent activeEvent = message;
    const uint64_t id = activeEvent.id();
    const Ref<EventTrackableData> before = EventsHelper::GetRecord(id);
    if (!before) {
        platform::Debug::Log("Event " + Id(id) + ": no record any more; its finishing is skipped.");
        co_return;
    }
    // A refresh keeps the record while the sequence runs, on every way out of it.
    struct FinishingMark {
        uint64_t id;
        // Runs on early returns and exceptions alike, so the mark cannot outlast the sequence.
        ~FinishingMark() { EventsHelper::SetFinishing(id, false); }
    };
    SetFinishing(id, true);
    // It must be a named object: an unnamed temporary would be destroyed at the end of this
    // statement and clear the mark at once.
    const FinishingMark finishing{id};
    const int32_t storedIndex = before->PersonalRewardIndex;
    const int32_t score = static_cast<int32_t>(activeEvent.score());
    // Declared after the finishing mark and so destroyed before it: an abandoned sequence starts
    // unlocking the save while the event is still marked as finishing.
    SaveLock lock;

    co_await lock.Take();
    int32_t index = 0;
    // Collects every reached but unpaid tier into one batch, so a single window pays them all.
    ResourceList personal = GetPersonalReward(id, score, true, index);
    activeEvent.set_last_personal_reward_index(index);
    // Raised before the window opens, while the save is locked. If the window is dropped, the
    // stored index is put back below.
    if (const Ref<EventTrackableData> record = EventsHelper::GetRecord(id)) record->PersonalRewardIndex = index;
    // Needed because GrantPersonalReward answers false for an empty batch, which would otherwise
    // look like a failed payment and end the sequence here.
    const bool personalLeft = !personal.elements.empty();
    bool personalPaid = true;
    if (personalLeft) personalPaid = co_await GrantPersonalReward(id, index, std::move(personal));
    if (!personalPaid) {
        // Not paid: the record goes back to how it was, and the next evaluation tries again.
        if (const Ref<EventTrackableData> record = EventsHelper::GetRecord(id)) record->PersonalRewardIndex = storedIndex;
        co_await lock.Release();
        co_return;
    }
    co_await lock.Release();
    // The personal part is saved before the final reward begins, so a drop there does not cost the
    // player the tiers already paid.
    co_await SaveForce();

    co_await lock.Take();
    // Checked again because the waits above gave the record time to disappear.
    if (!EventsHelper::GetRecord(id)) {
        platform::Debug::Log("Event " + Id(id) + ": no record any more; its final reward is skipped.");
        co_await lock.Release();
        co_return;
    }
    const bool rewarded = co_await GrantCommonReward(activeEvent);
    co_await lock.Release();
    // The event keeps its status and no statistics are sent. The personal rewards stay paid.
    if (!rewarded) co_return;
    co_await SaveForce();

    // The status changes only after the forced save has been awaited, so the event is not released
    // ahead of its stored reward.
    if (OffersEntity* entity = FindActiveEvent(id)) entity->ReplaceEventStatusData(EventStatus::Release);
    const uint32_t place = activeEvent.place();
    if (PlayerDataContext* data = PlayerData()) {
        if (PlayerDataEntity* action = data->CreateAction(ActionType::FinishEvent, 1, "", "")) action->set_isStatistic(true);
        // Place 3 creates both actions, place 4 only the first.
        if (place < 4)
            if (PlayerDataEntity* action = data->CreateAction(ActionType::FinishEventWithPrize, 1, "", ""))
                action->set_isStatistic(true);
    }
    EventFinishAnalyticData("ZPA", score, static_cast<int32_t>(place)).Send();
    // The place is captured by value because the callback may run after this coroutine and its
    // message are gone.
    if (!ContextsFlags::NoActivities()) ActivitiesHelper::CreateWaiter("EndEventCS", [place] { StartFinishCS(place); });
}

void EventsHelper::StartFinishCS(uint32_t place) {
    // The level numbers do not follow the places: 1 gives Level1, 2 and 3 give Level2, 12 and
    // beyond give Level3, and the rest, such as 7, give Level4.
    const char* title = place == 1                ? FinishCSLevel1
                        : place == 2 || place == 3 ? FinishCSLevel2
                        : place >= 12              ? FinishCSLevel3
                                                   : FinishCSLevel4;
    platform::Handle<platform::dialogue::ConversationController> controller =
        platform::dialogue::ConversationController::Instance();
    if (!controller || !controller->StartConversation(title))
        platform::Debug::LogError(std::string("The event's closing conversation \"") + title + "\" could not start.");
}

// ---- HUD mark ----

void EventsHelper::MarkUI(bool mark) {
    OffersEntity* entity = FindActiveEvent(0);
    if (!entity || !entity->hasEventButton()) return;
    // The handle is tested as well as the component, since the entity can still hold a handle
    // whose button no longer exists.
    if (const platform::Handle<VoriruredHUDButton>& button = entity->eventButton()->value) button->Mark(mark);
}

}  // namespace game
