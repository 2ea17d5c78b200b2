#include "app/LocationEvents.h"

#include <cstdio>
#include <optional>
#include <string>

#include "activities_common/TrackableConfig.h"
#include "activities/events/EventsHelper.h"
#include "activities/events/VoriruredHUDButton.h"
#include "activities/rewards/RewardWindow.h"
#include "app/LocationLevelUp.h"
#include "app/BoardDemo.h"
#include "app/LocationQuests.h"
#include "app/MergeScene.h"
#include "core/Contexts.h"
#include "core/flags/ContextsFlags.h"
#include "core/ui/UIServices.h"
#include "merge/orders/OrderData.h"
#include "merge_ui/TutorialManager.h"
#include "merge_ui/orders/OrderTab.h"
#include "merge_ui/orders/OrdersPanel.h"
#include "activities/photofeed/VoriruredEventsView.h"
#include "activities/photofeed/VoriruredLeaderboardItem.h"
#include "activities/photofeed/VoriruredWindow.h"
#include "platform/ui/Graphics.h"
#include "core/contexts/OffersContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/generated/NetworkContext.h"
#include "core/generated/OffersEntity.h"
#include "core/network/NetworkTypes.h"
#include "core/resources/ContextsResources.h"
#include "core/data/Paths.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/files/Files.h"
#include "platform/json/Json.h"
#include "platform/scene/GameObject.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/tasks/Task.h"
#include "protocol/common.pb.h"
#include "server/LoopbackServer.h"
#include "services/network/Authorization.h"
#include "services/time/ServerTime.h"

namespace vexa {

namespace {

// The sample cup contest: announced when the game starts, begun a minute later, an hour long
// (its end comes before the shop's next refresh, which the jump past it leaves alone).
constexpr uint64_t SampleEventId = 7;
constexpr int64_t StartsAfterMs = 60000;
constexpr int64_t DurationHours = 1;
// Bounds on the waits, in frames of the runtime's fixed step (50 a second).
constexpr int ButtonFrames = 600;
constexpr int StartFrames = 4000;
constexpr int StepFrames = 1500;

// What the run remembers between its event steps.
struct Run {
    bool listed = false;
    loopback::LoopbackServer* server = nullptr;
};
Run& State() {
    static Run run;
    return run;
}

game::OffersEntity* EventEntity() {
    game::OffersEntity* entity = nullptr;
    return game::EventsHelper::GetActiveEvent(entity, SampleEventId) ? entity : nullptr;
}

platform::Ref<game::EventTrackableData> Record(game::Contexts& contexts) {
    platform::Ref<game::EventTrackableData> record;
    if (game::TrackableConfig* saved = game::TrackableConfig::Saved(contexts))
        saved->Events.TryGetValue(SampleEventId, record);
    return record;
}

std::string ButtonTime(game::OffersEntity* entity) {
    if (!entity || !entity->hasEventButton() || !entity->eventButton()->value) return "no button";
    return "its HUD button counts down \"" + entity->eventButton()->value->Time() + "\"";
}

int32_t Cups(game::Contexts& contexts) {
    return contexts.playerData()->hasEventCup() ? contexts.playerData()->eventCup()->value : 0;
}

uint64_t OwnId(game::Contexts& contexts) {
    game::NetworkContext& network = *contexts.network();
    return network.hasAuthorization() && network.authorization()->value ? network.authorization()->value->UserID() : 0;
}

// Frames until the task has finished; false when the bound is reached first.
template <typename T>
bool Await(platform::Runtime& runtime, const platform::Task<T>& task, int frames) {
    return runtime.RunUntil([&task] { return task.IsCompleted(); }, frames);
}

std::string Rewards(const game::RewardWindow& window) {
    std::string text;
    for (const game::Resource& reward : window.rewards.elements)
        text += (text.empty() ? "" : " and ") + game::Resource::GetResourceCountText(reward) + " " +
                std::string(platform::EnumInfo<game::ResourceType>::ToString(reward.type));
    return text.empty() ? "nothing" : text;
}

std::string Balance() {
    return "coins " + std::to_string(game::ContextsResources::Coins()) + ", gems " +
           std::to_string(game::ContextsResources::Gems());
}

// The restored record on a later start: the contest is over and must not pay again.
bool PrintRestoredEvent(game::Contexts& contexts, platform::Runtime& runtime) {
    runtime.StepSeconds(1.0);
    const platform::Ref<game::EventTrackableData> record = Record(contexts);
    game::OffersEntity* entity = EventEntity();
    std::string state = !record ? "no record: the server no longer lists it"
                        : record->RewardRecieved ? "rewarded"
                                                 : "not rewarded";
    if (entity) state += ", its entity still runs";
    std::printf("vexa: after the restore the cup contest has %s; %s, %s\n", state.c_str(),
                entity ? ButtonTime(entity).c_str() : "no button", Balance().c_str());
    return true;
}

game::VoriruredWindow* ShownFeed(game::Contexts& contexts) {
    game::IWindowsController* windows = game::ContextsFlags::Windows(contexts);
    auto* feed = windows ? dynamic_cast<game::VoriruredWindow*>(windows->GetTopWindow()) : nullptr;
    return feed && feed->Status() == game::ElementStatus::Shown ? feed : nullptr;
}

std::string Text(const platform::Handle<platform::TextLabel>& label) { return label ? label->text() : "?"; }

// The player taps the contest's HUD button: the photo feed opens on its events view, whose rows
// are printed, and is closed again.
bool PrintFeedRows(game::Contexts& contexts, platform::Runtime& runtime) {
    game::EventsHelper::TryOpenWindow(game::WindowSource::Button).Forget();
    game::VoriruredWindow* feed = nullptr;
    game::VoriruredEventsView* view = nullptr;
    const auto rowsShown = [&] {
        feed = ShownFeed(contexts);
        view = feed ? dynamic_cast<game::VoriruredEventsView*>(feed->GetEventView()) : nullptr;
        if (!view) return false;
        for (const platform::Handle<game::VoriruredLeaderboardItem>& row : view->_itemsPool)
            if (row && row->gameObject()->activeSelf()) return true;
        return false;
    };
    if (!runtime.RunUntil(rowsShown, StepFrames)) {
        platform::Debug::LogError("The photo feed did not show the contest's leaderboard rows");
        return false;
    }
    std::string rows;
    for (const platform::Handle<game::VoriruredLeaderboardItem>& row : view->_itemsPool)
        if (row && row->gameObject()->activeSelf())
            rows += (rows.empty() ? "" : "; ") + Text(row->_positionCount) + " " + Text(row->_description) + " " +
                    Text(row->_rewardCount);
    std::printf("vexa: the contest's button opens the photo feed's events view, its rows: %s\n", rows.c_str());
    feed->Close();
    runtime.RunUntil([&] { return !ShownFeed(contexts); }, ButtonFrames);
    return true;
}

// Whether this folder has already been given the contest. Its events save keeps the contest's
// record from the registration on, while the resource save may not have been written yet (a first
// run stopped in between): either one means a returning player, whom the server lists it no more.
bool ContestGiven() {
    if (platform::File::Exists(platform::FileRoots::PersistentDataPath() + "/data")) return true;
    const std::string& path = game::Paths::EventsDataFilePath();
    if (!platform::File::Exists(path)) return false;
    try {
        const std::optional<game::TrackableConfig> saved =
            platform::JsonUtility::FromJson<game::TrackableConfig>(platform::File::ReadAllText(path));
        return saved && saved->Events.ContainsKey(SampleEventId);
    } catch (const platform::Exception&) {
        // The game keeps a damaged events save aside and starts the activities anew.
        return false;
    }
}

}  // namespace

void AddSampleEvent(loopback::LoopbackServer& server) {
    // The server keeps the game's clock: the run depends on no machine time.
    const int64_t nowMs = game::ServerTime::ToUnixTimeMs(platform::DateTime::UtcNow());
    server.SetServerTime(nowMs / 1000);
    State() = Run{};
    State().server = &server;
    if (ContestGiven()) return;
    loopback::LoopbackServer::EventRecord event;
    event.id = SampleEventId;
    // Listed a moment before the game starts: the status machine announces only after it.
    event.announcementMs = nowMs - 1000;
    event.startMs = nowMs + StartsAfterMs;
    event.durationHours = DurationHours;
    const auto coin = static_cast<int32_t>(game::ResourceType::Coin);
    const auto gem = static_cast<int32_t>(game::ResourceType::Gem);
    event.personalRewards = {{1, {{coin, 10, ""}}}};
    event.rewardsByPlace = {{{gem, 30, ""}}, {{gem, 15, ""}}, {{gem, 15, ""}}, {{coin, 20, ""}}};
    server.AddEvent(event);
    server.AddGroupPlayer(SampleEventId, {9001, "Mira", 3, 5});
    server.AddGroupPlayer(SampleEventId, {9002, "Tobi", 5, 0});
    server.AddGroupPlayer(SampleEventId, {9003, "", 2, 0});
    State().listed = true;
}

bool PlayEventStart(game::Contexts& contexts, platform::Runtime& runtime) {
    if (!State().listed) return PrintRestoredEvent(contexts, runtime);
    game::OffersEntity* entity = nullptr;
    if (!runtime.RunUntil(
            [&] { return (entity = EventEntity()) && entity->hasEventButton() && entity->eventButton()->value; },
            ButtonFrames)) {
        platform::Debug::LogError("The sample event was not announced with a HUD button");
        return false;
    }
    const platform::Ref<game::EventTrackableData> record = Record(contexts);
    if (!record || record->GroupID == 0) {
        platform::Debug::LogError("The player was not registered in the sample event");
        return false;
    }
    std::printf("vexa: the cup contest %llu is announced: %s to its start\n",
                static_cast<unsigned long long>(SampleEventId), ButtonTime(entity).c_str());
    // The announcement asks once for the photo feed's events view; the player looks and closes it.
    game::VoriruredWindow* feed = nullptr;
    const auto feedShown = [&] {
        game::IWindowsController* windows = game::ContextsFlags::Windows(contexts);
        feed = windows ? dynamic_cast<game::VoriruredWindow*>(windows->GetTopWindow()) : nullptr;
        return feed && feed->Status() == game::ElementStatus::Shown;
    };
    if (runtime.RunUntil(feedShown, ButtonFrames)) {
        std::printf("vexa: the announcement opens the photo feed's window on its events view\n");
        feed->Close();
        runtime.RunUntil([&] { return !feedShown(); }, ButtonFrames);
    } else {
        std::printf("vexa: the announcement opens no photo-feed window\n");
    }
    std::printf("vexa: the player is registered in its leaderboard group %llu, %zu personal reward(s) to earn\n",
                static_cast<unsigned long long>(record->GroupID), record->PersonalRewards.size());

    // The start conversation plays on the location's conversation runner.
    EnsureConversationController();
    const auto controller = platform::dialogue::ConversationController::Instance();
    const auto started = [&] {
        entity = EventEntity();
        return entity && entity->hasEventStatusData() && entity->eventStatusData()->value == game::EventStatus::Started &&
               record->StartedCutsceneShowed && controller && !controller->isConversationActive();
    };
    if (!runtime.RunUntil(started, StartFrames)) {
        platform::Debug::LogError("The sample event did not start a minute after its announcement");
        return false;
    }
    // The button's first tick of the new countdown.
    runtime.StepSeconds(1.5);
    std::printf("vexa: a minute later the contest starts after \"%s\"; %s to its end\n",
                controller->lastConversationStarted().c_str(), ButtonTime(EventEntity()).c_str());
    return true;
}

bool PlayMergeOrderCups(game::Contexts& contexts, platform::Runtime& runtime, BoardDemo& board, MergeScene& scene) {
    if (!State().listed) return true;
    // The board's merge orders wait for the orders lesson, which this run does not play: the run
    // marks it done, as a player who took it would have it.
    if (scene.tutorials) scene.tutorials->MarkTutorAsCompleted(std::string(game::orders::OrdersTutorials::TutorialStep2));
    platform::Ref<game::orders::OrderTab> card;
    const auto ready = [&] {
        for (const platform::Ref<game::orders::OrderTab>& tab : scene.panel->Tabs())
            if (tab && tab->IsActive && tab->IsReady && tab->Order() &&
                tab->Order()->OrderType == game::orders::OrderType::Merge) {
                card = tab;
                return true;
            }
        return false;
    };
    runtime.RunUntil(ready, StepFrames);
    if (!card) {
        platform::Debug::LogError("The board has no merge order ready to hand in during the contest");
        return false;
    }
    const platform::Ref<game::orders::OrderData> order = card->Order();
    std::string items;
    for (const game::orders::ItemData& item : order->Items)
        items += (items.empty() ? "" : " and ") + std::to_string(item.Count) + " x " + item.Name + " grade " +
                 std::to_string(item.Layer);
    const int32_t before = Cups(contexts);
    // The card's hand-in button, as the player presses it; the cups fly to their counter.
    card->OnCompleteButton();
    runtime.StepSeconds(2.0);
    const int32_t after = Cups(contexts);
    std::printf("vexa: handed in the merge order for %s during the contest: cups %d -> %d\n", items.c_str(), before, after);
    std::fputs(board.FieldText().c_str(), stdout);
    // The hand-in took the berry at 3x1; the player moves its neighbour there, where the next
    // visit's info panel looks.
    board.Drag({4, 1}, {3, 1});
    runtime.StepSeconds(1.0);
    std::printf("vexa: moved the berry at 4x1 to 3x1\n");
    std::fputs(board.FieldText().c_str(), stdout);
    if (after <= before) {
        platform::Debug::LogError("The completed merge order earned no cups");
        return false;
    }
    return true;
}

bool PlayEventCups(game::Contexts& contexts, platform::Runtime& runtime) {
    if (!State().listed) return true;
    // Only the merge order earned cups; the errand's quest order earns none.
    std::printf("vexa: back from the board the contest's cups stand at %d: the merge order's, the quest order earns none\n",
                Cups(contexts));
    // The server's clock catches up with the game's, which has run on past the contest's start:
    // the server counts the cups of a running contest only.
    if (State().server)
        State().server->SetServerTime(game::ServerTime::ToUnixTimeMs(platform::DateTime::UtcNow()) / 1000);
    // The cups reach the server with the resource report.
    const platform::Task<void> report = contexts.playerData()->RefreshCommonStatisticResource(game::ResourceType::EventCup);
    const platform::Task<platform::Ref<morv::common::LeaderBoard>> load =
        Await(runtime, report, StepFrames) ? game::EventsHelper::LoadLeaderBoard(SampleEventId)
                                           : platform::Task<platform::Ref<morv::common::LeaderBoard>>();
    if (!report.IsCompleted() || !Await(runtime, load, StepFrames) || !load.IsCompletedSuccessfully() || !load.Result()) {
        platform::Debug::LogError("The sample event's leaderboard did not load");
        return false;
    }
    std::string rows;
    const uint64_t own = OwnId(contexts);
    for (const morv::common::LeaderBoardPlayer& player : load.Result()->players())
        rows += (rows.empty() ? "" : "; ") + std::to_string(player.place()) + ". " +
                (player.identifier() == own ? std::string("the player") : player.nickname().empty() ? "(no name)" : player.nickname()) +
                " " + std::to_string(player.score());
    std::printf("vexa: the contest's leaderboard: %s\n", rows.c_str());
    return PrintFeedRows(contexts, runtime);
}

bool PlayEventEnd(game::Contexts& contexts, platform::Runtime& runtime, loopback::LoopbackServer& server) {
    if (!State().listed) return true;
    const platform::Ref<game::EventTrackableData> record = Record(contexts);
    game::NetworkContext& network = *contexts.network();
    const platform::Ref<game::INetworkClient> client = network.hasNetworkClient() ? network.networkClient()->value : nullptr;
    if (!record || !client) {
        platform::Debug::LogError("The sample event has no record or no server to finish on");
        return false;
    }
    // The hour goes by on the server; the game takes the server's clock again.
    const int64_t endMs = record->StartDateTimestamp + record->Duration * int64_t{3600000};
    server.SetServerTime(endMs / 1000 + 60);
    if (!Await(runtime, client->InitServerTime(), StepFrames)) {
        platform::Debug::LogError("The server's clock was not taken again");
        return false;
    }
    std::printf("vexa: the server's clock moves a minute past the contest's end, %s UTC\n",
                game::ServerTime::UtcNow().ToString("yyyy-MM-dd HH:mm").c_str());
    EnsureConversationController();
    const auto controller = platform::dialogue::ConversationController::Instance();
    const std::string before = controller ? controller->lastConversationStarted() : std::string();
    // A personal reward still earned comes first, then the final one for the place.
    for (int windows = 0; !record->RewardRecieved; ++windows) {
        game::RewardWindow* window = nullptr;
        if (windows == 2 ||
            !runtime.RunUntil([&] { return (window = ShownRewardWindow(contexts)) != nullptr || record->RewardRecieved; },
                              StepFrames)) {
            platform::Debug::LogError("The sample event's rewards were not handed out");
            return false;
        }
        if (!window) break;
        const std::string balance = Balance();
        const std::string shown = Rewards(*window);
        if (!CollectRewards(contexts, runtime, *window, StepFrames)) {
            platform::Debug::LogError("The sample event's reward window did not close");
            return false;
        }
        std::printf("vexa: the contest's reward window shows %s; collected: %s -> %s\n", shown.c_str(), balance.c_str(),
                    Balance().c_str());
    }
    const auto closing = [&] {
        return !EventEntity() && controller && controller->lastConversationStarted() != before &&
               !controller->isConversationActive();
    };
    if (!runtime.RunUntil(closing, StepFrames)) {
        platform::Debug::LogError("The sample event was not released with its closing conversation");
        return false;
    }
    std::printf("vexa: the contest is released (rewarded %s); the closing conversation \"%s\" played\n",
                record->RewardRecieved ? "yes" : "no", controller->lastConversationStarted().c_str());
    game::PlayerDataContext& data = *contexts.playerData();
    std::printf("vexa: the player's statistics count %d finished event(s), %d with a prize\n",
                data.GetStatistic(game::ActionType::FinishEvent, {}, {}),
                data.GetStatistic(game::ActionType::FinishEventWithPrize, {}, {}));
    return true;
}

}  // namespace vexa
