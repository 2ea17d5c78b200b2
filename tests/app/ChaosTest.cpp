// The game as a player starts it (sample content, the in-process loopback server, a real save
// folder), played through seeded schedules of steps with faults thrown in: crashes at a file
// write or at a frame, a full disk, damaged and missing save files, server errors, answers that never come or
// come late, a refused login and focus changes. After every step the progress is checked: what
// the last completed save held comes back after a restart, the server's copy never goes back, and
// nothing is paid twice or lost.
//
// CI runs the fixed seeds below; CHAOS_SCHEDULES=N and CHAOS_SEED=S run N schedules from seed S
// (scripts/chaos.sh), CHAOS_STEPS their length, CHAOS_VERBOSE=1 adds why steps did not go
// through. A failing schedule prints its seed and its steps, so it replays.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activities_common/TrackableConfig.h"
#include "activities/daily/DailyBonusWindow.h"
#include "activities/daily/DailyTasksConfig.h"
#include "app/BoardDemo.h"
#include "app/GameStart.h"
#include "app/InfoPanelDemo.h"
#include "app/LocationActivities.h"
#include "app/LocationDailyBonus.h"
#include "app/LocationLevelUp.h"
#include "app/LocationOffers.h"
#include "app/LocationQuests.h"
#include "app/MergeScene.h"
#include "app/ShopDemo.h"
#include "board/engine/BoardEnums.h"
#include "board/session/SessionAssistant.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "content/world/SampleLocation.h"
#include "content/world/SampleTaskExtras.h"
#include "core/Contexts.h"
#include "core/activities/ActivitiesTypes.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/data/Resource.h"
#include "core/data/ResourceData.h"
#include "core/data/ResourceStatistics.h"
#include "core/data/StatisticData.h"
#include "core/flags/ContextsFlags.h"
#include "core/resources/ContextsResources.h"
#include "core/ui/UIServices.h"
#include "merge/contents/ASpawner.h"
#include "merge/mode/MergeController.h"
#include "merge_ui/orders/OrderTab.h"
#include "merge_ui/orders/OrdersPanel.h"
#include "platform/device/Application.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/files/FileFaults.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/loop/FrameService.h"
#include "platform/loop/Runtime.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/DateTime.h"
#include "platform/time/TimeSpan.h"
#include "platform/time/WallClock.h"
#include "server/EmbeddedServer.h"
#include "server/LoopbackServer.h"
#include "tools/walkthrough/AutoTestSystem.h"
#include "services/saves/SaveDataSystem.h"
#include "ui/loading/Loading.h"
#include "core/SystemsTree.h"
#include "world_loops/WorldLoop.h"
#if VEXA_DEV_TOOLS
#include "tools/testers/TestersScenes.h"
#endif
#include "world/quests/QuestHelper.h"

namespace {

namespace fs = std::filesystem;
using platform::FileFaults::CrashPoint;

constexpr const char* DeviceId = "vexa-headless-device";
constexpr int SceneFrames = 600;

// ---------------------------------------------------------------------------------------------
// Schedules

uint64_t EnvNumber(const char* name, uint64_t fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    return end && *end == '\0' ? value : fallback;
}


enum class Act {
    Board,       // enter the board, merge a pair, tap the spawner, sell and undo, fill an order, leave
    Offer,       // the welcome offer, bought through the store
    Shop,        // a coin item and an ad item from the shop
    DailyBonus,  // the login bonus window
    DailyTasks,  // the day's chores
    Quest,       // the location's errands
    Wait,        // game time passes while playing
    Focus,       // the application loses focus and gets it back
    Save,        // the game saves everything at once
    Restart,     // closed and opened again at once
    Away,        // closed, time passes, opened again
};
constexpr const char* ActNames[] = {"board", "offer", "shop", "daily-bonus", "daily-tasks", "quest",
                                    "wait",  "focus", "save", "restart",     "away"};

enum class Fault {
    None,
    Crash,         // the process dies at write `a` from now, at point `b`
    Kill,          // the process dies `a` frames into the step
    FullDisk,      // the disk fills after `a` bytes for this step
    Damage,        // while closed, save file `a` is damaged in way `b`
    Missing,       // while closed, save file `a` is removed
    ServerError,   // method `a` fails with status `b` for this step (for the next run on a closing step)
    TimeOut,       // method `a` never answers in this run (the next run on a closing step)
    Held,          // method `a`'s answers wait until the step ends (the next run's start-up)
    LoginRefused,  // the next `a` logins are refused
};

const char* const SaveFiles[] = {"/data",       "/MergeData", "/Statistics",   "/Events",  "/SessionData",
                                 "/Characters", "/Logic",     "/World_Mansion", "/PlayerDataMeta", "/PlayerPrefs.json"};
const char* const Methods[] = {"/PlayerData/Save", "/PlayerData/Load", "/PlayerData/GetPlayerDataMeta",
                               "/PlayerData/GetServerTime", "/PlayerData/CompletePurchase", "/Auth/Auth"};
const char* const CrashPoints[] = {"mid-write", "before-rename", "after-rename"};
const char* const Damages[] = {"cut-short", "zeros", "random-bytes"};
const int64_t WaitMinutes[] = {1, 10, 60, 6 * 60, 24 * 60, 7 * 24 * 60, 30 * 24 * 60, 365 * 24 * 60};

struct Step {
    Act act = Act::Wait;
    Fault fault = Fault::None;
    int a = 0, b = 0;
    int64_t minutes = 0;  // Wait and Away
    bool offline = false;  // a closing step's next run finds no server: every login is refused
};

std::string Describe(const Step& s) {
    std::string text = ActNames[static_cast<int>(s.act)];
    if (s.act == Act::Wait || s.act == Act::Away) text += " " + std::to_string(s.minutes) + "min";
    switch (s.fault) {
    case Fault::None: break;
    case Fault::Crash: text += " +crash(write " + std::to_string(s.a) + ", " + CrashPoints[s.b] + ")"; break;
    case Fault::Kill: text += " +kill(frame " + std::to_string(s.a) + ")"; break;
    case Fault::FullDisk: text += " +full-disk(after " + std::to_string(s.a) + " bytes)"; break;
    case Fault::Damage: text += std::string(" +damage(") + SaveFiles[s.a] + ", " + Damages[s.b] + ")"; break;
    case Fault::Missing: text += std::string(" +missing(") + SaveFiles[s.a] + ")"; break;
    case Fault::ServerError:
        text += std::string(" +server-error(") + Methods[s.a] + ", status " + std::to_string(s.b) + ")";
        break;
    case Fault::TimeOut: text += std::string(" +time-out(") + Methods[s.a] + ")"; break;
    case Fault::Held: text += std::string(" +held(") + Methods[s.a] + ")"; break;
    case Fault::LoginRefused: text += " +login-refused(" + std::to_string(s.a) + ")"; break;
    }
    if (s.offline) text += " +offline";
    return text;
}

struct Schedule {
    uint64_t seed = 0;
    std::vector<Step> steps;
    std::string Text() const {
        std::string text = "seed " + std::to_string(seed) + ":";
        for (size_t i = 0; i < steps.size(); ++i) text += "\n  " + std::to_string(i) + ". " + Describe(steps[i]);
        return text;
    }
};

// The same seed gives the same schedule on every machine: the draws use the generator's own
// output, not the library's distributions.
Schedule MakeSchedule(uint64_t seed, int length) {
    std::mt19937_64 rng(seed);
    const auto pick = [&](uint64_t n) { return static_cast<int>(rng() % n); };
    const auto chance = [&](int percent) { return pick(100) < percent; };
    Schedule schedule;
    schedule.seed = seed;
    // Weights of the acts, in Act's order.
    const int weights[] = {14, 6, 6, 6, 5, 5, 12, 6, 10, 10, 10};
    int total = 0;
    for (int w : weights) total += w;
    for (int i = 0; i < length; ++i) {
        Step step;
        int roll = pick(static_cast<uint64_t>(total));
        int act = 0;
        while (roll >= weights[act]) roll -= weights[act++];
        step.act = static_cast<Act>(act);
        if (step.act == Act::Wait || step.act == Act::Away) step.minutes = WaitMinutes[pick(std::size(WaitMinutes))];
        const bool closing = step.act == Act::Restart || step.act == Act::Away;
        if (chance(45)) {
            if (closing && chance(60)) {
                const Fault closed[] = {Fault::Damage,      Fault::Damage,  Fault::Damage,  Fault::Missing, Fault::LoginRefused,
                                        Fault::ServerError, Fault::TimeOut, Fault::Held,    Fault::FullDisk};
                step.fault = closed[pick(std::size(closed))];
            } else {
                const Fault open[] = {Fault::Crash,       Fault::Crash,   Fault::Kill, Fault::FullDisk,
                                      Fault::ServerError, Fault::TimeOut, Fault::Held};
                step.fault = open[pick(std::size(open))];
            }
            switch (step.fault) {
            case Fault::Crash:
                step.a = pick(16);
                step.b = pick(3);
                break;
            case Fault::Kill: step.a = 1 + pick(400); break;
            case Fault::FullDisk: step.a = pick(4) == 0 ? 0 : pick(20000); break;
            // The resource save, which holds the most, a third of the time.
            case Fault::Damage:
                step.a = chance(33) ? 0 : pick(std::size(SaveFiles));
                step.b = pick(3);
                break;
            case Fault::Missing: step.a = chance(33) ? 0 : pick(std::size(SaveFiles)); break;
            case Fault::ServerError:
                step.a = pick(std::size(Methods));
                step.b = chance(50) ? 14 : 13;  // unavailable, internal
                break;
            case Fault::TimeOut:
            case Fault::Held: step.a = pick(std::size(Methods)); break;
            case Fault::LoginRefused: step.a = 1 + pick(3); break;
            case Fault::None: break;
            }
            // A damaged or missing file met with no server to restore it from.
            if ((step.fault == Fault::Damage || step.fault == Fault::Missing) && chance(40)) step.offline = true;
        }
        schedule.steps.push_back(step);
    }
    // Every schedule ends closed and opened again, so its last steps are checked after a restart.
    schedule.steps.push_back(Step{Act::Restart});
    return schedule;
}

// ---------------------------------------------------------------------------------------------
// What is checked

// The parts of the progress that only grow.
struct Progress {
    int32_t level = 0;
    int64_t experience = 0;
    double coinsEarned = 0, gemsEarned = 0;
    int32_t purchases = 0;
    // The login bonus's day; not a floor, as a missed day starts its cycle again.
    int32_t dailyBonus = 0;
    // The souls earned (the chores pay them); of the chores' day `choresDay`, the chores paid and
    // the souls still owed for chores done and not yet paid.
    double soulsEarned = 0, soulsOwed = 0;
    int32_t choresDay = 0, choresPaid = 0;
    bool questDone = false;  // the fountain quest succeeded

    std::string Text() const {
        return "level " + std::to_string(level) + ", experience " + std::to_string(experience) + ", coins earned " +
               std::to_string(static_cast<int64_t>(coinsEarned)) + ", gems earned " +
               std::to_string(static_cast<int64_t>(gemsEarned)) + ", purchases " + std::to_string(purchases) +
               ", daily bonus " + std::to_string(dailyBonus) + ", souls earned " +
               std::to_string(static_cast<int64_t>(soulsEarned)) + ", day " + std::to_string(choresDay) + " chores paid " +
               std::to_string(choresPaid) + (questDone ? ", the fountain mended" : "");
    }
    // The parts where this is below `floor`; empty when none is.
    std::string Below(const Progress& floor) const {
        std::string parts;
        const auto note = [&](bool below, const char* name) {
            if (below) parts += (parts.empty() ? "" : ", ") + std::string(name);
        };
        note(level < floor.level || (level == floor.level && experience < floor.experience), "level/experience");
        note(coinsEarned < floor.coinsEarned, "coins earned");
        note(gemsEarned < floor.gemsEarned, "gems earned");
        note(purchases < floor.purchases, "purchases");
        note(soulsEarned < floor.soulsEarned, "souls earned");
        note(choresDay == floor.choresDay && choresPaid < floor.choresPaid, "chores paid");
        note(floor.questDone && !questDone, "the finished quest");
        return parts;
    }
};

double Earned(const game::ResourceStatisticsData& totals, game::ResourceType type) {
    return totals.Common.ContainsKey(type) ? totals.Common.At(type).AddedCount : 0;
}

// The souls a chore pays, by the sample table the game runs.
double ChoreSouls(const game::DailyTaskTrackable& task) {
    static const platform::Ref<game::DailyTasksConfigData> table = game::samples::BuildSampleDailyTasksTable();
    double souls = 0;
    for (const game::Resource& resource : table->GetTaskReward(task).elements) souls += resource.value;
    return souls;
}

game::DailyTasksTrackable* Chores() {
    game::TrackableConfig* saved = game::TrackableConfig::Saved(*game::Contexts::sharedInstance());
    return saved ? saved->DailyTasks.get() : nullptr;
}

Progress CurrentProgress() {
    game::PlayerDataContext& data = *game::Contexts::sharedInstance()->playerData();
    Progress p;
    if (const game::DailyTasksTrackable* day = Chores(); day && day->IsStarted) {
        p.choresDay = day->DaysCount;
        for (const game::DailyTaskTrackable& task : day->Tasks) {
            if (task.IsRewardRecieved) ++p.choresPaid;
            else if (task.IsCompleted) p.soulsOwed += ChoreSouls(task);
        }
    }
    if (platform::dialogue::DialogueManager::HasInstance())
        p.questDone = game::QuestHelper::IsSuccessed(game::samples::FountainQuest);
    p.level = data.level()->value;
    p.experience = data.hasExperience() ? data.experience()->Exp : 0;
    if (data.hasResourceStatistics() && data.resourceStatistics()->Data) {
        p.coinsEarned = Earned(*data.resourceStatistics()->Data, game::ResourceType::Coin);
        p.gemsEarned = Earned(*data.resourceStatistics()->Data, game::ResourceType::Gem);
        p.soulsEarned = Earned(*data.resourceStatistics()->Data, game::ResourceType::Souls);
    }
    p.purchases = data.purchaseCounter()->value;
    p.dailyBonus = data.dailyBonusIndex()->rewardIndex;
    return p;
}

// ---------------------------------------------------------------------------------------------
// The game

// What the location's save system waits for.
std::string SaveState() {
    for (const platform::Handle<platform::GameObject>& root : platform::SceneManager::GetActiveScene().GetRootGameObjects())
        if (auto loop = root->GetComponent<game::WorldLoop>(); loop && loop->systems())
            if (auto* system = dynamic_cast<game::SaveDataSystem*>(loop->systems()->Find("SaveDataSystem")))
                return system->DescribeState();
    return "no save system";
}

// Once an armed crash has happened the process is as good as dead: it sends nothing more.
class CrashWatch final : public platform::IPhaseEndListener {
public:
    explicit CrashWatch(loopback::LoopbackServer& server) : server_(server) {}
    // The process dies once `frames` more frames have ended.
    void KillAfter(int frames) { killIn_ = frames; }
    void OnPhaseEnd(platform::FramePhase phase) override {
        if (killIn_ > 0 && phase == platform::FramePhase::Update && --killIn_ == 0) platform::FileFaults::CrashNow();
        if (cut_ || !platform::FileFaults::Crashed()) return;
        cut_ = true;
        for (const char* method : Methods) server_.AddFault(method, loopback::Fault::Status(14, "the process died").Times(-1));
    }

private:
    loopback::LoopbackServer& server_;
    bool cut_ = false;
    int killIn_ = 0;
};

class Player {
public:
    explicit Player(fs::path folder) : folder_(std::move(folder)) {}
    ~Player() { Close(false); }

    // `faults`: (method, fault) armed on the server before the start-up.
    bool Open(int refusedLogins, const std::vector<std::pair<std::string, loopback::Fault>>& faults) {
        runtime_.emplace(platform::RuntimeConfig{});
        if (clock_) platform::WallClock::Set(*clock_);
        vexa::UseFolders(folder_.string(), folder_.string());
        server_ = std::make_unique<loopback::EmbeddedServer>();
        if (!server_->Start(folder_.string())) return false;
        server_->Server().SetActiveOffers({{1, static_cast<int32_t>(game::OfferType::Welcome)},
                                           {2, static_cast<int32_t>(game::OfferType::ShopSale)}});
        if (refusedLogins > 0) server_->Server().AddFault("/Auth/Login", loopback::Fault::Result(1).Times(refusedLogins));
        for (const auto& [method, fault] : faults) server_->Server().AddFault(method, fault);
        watch_ = std::make_unique<CrashWatch>(server_->Server());
        runtime_->AddPhaseEndListener(watch_.get());
        startup_ = vexa::GameStartup{};
        started_ = vexa::StartToLocation(*runtime_, *server_, startup_);
        return started_;
    }

    // Closes the game; `graceful` as the player closes it (everything saved at once first),
    // otherwise as a crash leaves it. True when the closing save completed.
    // With `diskWhole` (no file fault was armed in this run) the closing save must complete.
    bool Close(bool graceful, bool diskWhole = false) {
        if (!runtime_) return false;
        bool saved = false;
        const int failedBefore = platform::FileFaults::WritesFailed();
        if (graceful && started_ && !platform::FileFaults::Crashed()) {
            game::Contexts::sharedInstance()->playerData()->SaveForce(game::DataTypes::All, [&saved] { saved = true; });
            runtime_->RunUntil([&] { return saved; }, SceneFrames);
            if (!saved && diskWhole) problems.push_back("closing: the closing save did not complete: " + SaveState());
            runtime_->StepSeconds(1.0);
            if (!platform::FileFaults::Crashed()) {
                try {
                    platform::PlayerPrefs::Save();
                } catch (const std::exception& e) {
                    // A crash at this write is the process's end anyway.
                    if (!platform::FileFaults::Crashed())
                        problems.push_back(std::string("closing: the preferences' save threw (the process aborts): ") + e.what());
                }
            }
            saved = saved && !platform::FileFaults::Crashed() && platform::FileFaults::WritesFailed() == failedBefore;
        }
        clock_ = platform::WallClock::UtcNow();
        // As the main job's run ends: its server goes first, then the runtime.
        runtime_->RemovePhaseEndListener(watch_.get());
        server_.reset();
        runtime_.reset();
        watch_.reset();
        started_ = false;
        return saved;  // the file faults went with the runtime
    }

    void Away(int64_t minutes) { clock_ = clock_->Add(platform::TimeSpan::FromMinutes(static_cast<double>(minutes))); }

    platform::Runtime& runtime() { return *runtime_; }
    void KillAfter(int frames) { watch_->KillAfter(frames); }
    loopback::LoopbackServer& server() { return server_->Server(); }
    bool started() const { return started_; }
    const fs::path& folder() const { return folder_; }

    // The server's copy of this player; none before a first upload.
    std::optional<loopback::LoopbackServer::ProfileRecord> ServerCopy() const {
        if (!server_) return std::nullopt;
        loopback::LoopbackServer& server = server_->Server();
        const uint64_t user = server.UserForToken(server.TokenForDevice(DeviceId));
        if (!user) return std::nullopt;
        return server.ProfileOf(user);
    }
    size_t ServerPurchases(std::vector<std::string>& receipts) const {
        if (!server_) return 0;
        loopback::LoopbackServer& server = server_->Server();
        const uint64_t user = server.UserForToken(server.TokenForDevice(DeviceId));
        for (const auto& p : server.PurchasesOf(user)) receipts.push_back(p.transactionId);
        return receipts.size();
    }

    std::vector<std::string> problems;

private:
    fs::path folder_;
    std::optional<platform::Runtime> runtime_;
    std::unique_ptr<loopback::EmbeddedServer> server_;
    std::unique_ptr<CrashWatch> watch_;
    vexa::GameStartup startup_;
    std::optional<platform::DateTime> clock_;
    bool started_ = false;
};

// A merge item other than a spawner, and its twin when there is one.
struct Pair {
    std::optional<platform::Vector2Int> item, twin;
};
Pair FindPair(const vexa::BoardDemo& board) {
    Pair pair;
    std::vector<game::Slot*> slots = board.registry->SlotManager->GetAll();
    for (game::Slot* a : slots) {
        auto* first = a ? dynamic_cast<game::AMergeContent*>(a->Block()) : nullptr;
        if (!first || dynamic_cast<game::ASpawner*>(first)) continue;
        if (!pair.item) pair.item = a->Coord();
        for (game::Slot* b : slots) {
            auto* second = b && b != a ? dynamic_cast<game::AMergeContent*>(b->Block()) : nullptr;
            if (second && !dynamic_cast<game::ASpawner*>(second) && second->name() == first->name() &&
                second->Layer() == first->Layer()) {
                pair.item = a->Coord();
                pair.twin = b->Coord();
                return pair;
            }
        }
    }
    return pair;
}
std::optional<platform::Vector2Int> FindSpawner(const vexa::BoardDemo& board) {
    for (game::Slot* slot : board.registry->SlotManager->GetAll())
        if (slot && dynamic_cast<game::ASpawner*>(slot->Block())) return slot->Coord();
    return std::nullopt;
}

// The board's scene is loading or loaded and waits for its board.
bool BoardRequested() {
    game::Loading* loading = game::Loading::Current();
    return loading && loading->IsActive() && platform::SceneManager::GetActiveScene().name() == game::SceneNames::Merge;
}

// What became of a visit to the board.
enum class Visit { Played, NotEntered, NotStarted, NotLeft };

// The board as a player plays a visit to it; on an errand, the errand's order is handed in when
// the board holds it, which takes the player back as it does in the main job.
Visit PlayBoard(platform::Runtime& runtime, bool errand = false) {
    game::Loading* loading = game::Loading::Current();
    if (!loading) return Visit::NotEntered;
    // The game may have sent the player to the board itself (a quest's errand): its scene is
    // loading, and the board is built into it as when the player enters it.
    if (!BoardRequested()) {
        if (loading->IsActive() || platform::SceneManager::GetSceneByName(game::SceneNames::Merge).isLoaded()) {
            platform::Debug::LogError("chaos: the board's last visit has not finished leaving");
            return Visit::NotEntered;
        }
        loading->Load(game::SceneNames::Merge, game::LoadingScreenType::Default, false);
    }
    if (!runtime.RunUntil([] { return platform::SceneManager::GetActiveScene().name() == game::SceneNames::Merge; },
                          SceneFrames))
        return Visit::NotEntered;
    vexa::UseMergeTables();
    vexa::UseInfoPanelData();
    vexa::BoardDemo board = vexa::BoardDemo::Build();
    vexa::MergeScene scene;
    if (!vexa::EnterMergeScene(board, runtime, scene)) return Visit::NotStarted;
    scene.AddLoop();
    game::Loading::set_IsLoadingViewShown(false);
    runtime.RunUntil([&] { return !loading->IsActive(); }, SceneFrames);
    if (const Pair pair = FindPair(board); pair.twin) {
        board.Drag(*pair.item, *pair.twin);
        runtime.StepSeconds(1.0);
    }
    if (const std::optional<platform::Vector2Int> spawner = FindSpawner(board)) {
        for (int tap = 0; tap < 4; ++tap) {
            board.Tap(*spawner);
            runtime.StepSeconds(0.5);
        }
        // The info panel sells an item and takes the sale back.
        if (const Pair pair = FindPair(board); pair.item) vexa::PlayInfoPanel(board, runtime, scene, *spawner, *pair.item);
    }
    // A quest's order handed in takes the player back to the location: the board's controller
    // goes with it.
    bool byOrder = false;
    for (const platform::Ref<game::orders::OrderTab>& tab : scene.panel->Tabs())
        if (tab && tab->IsActive && tab->IsReady && tab->Order()) {
            tab->OnCompleteButton();
            runtime.StepSeconds(2.0);
            byOrder = !scene.controller;
            break;
        }
    if (!byOrder && errand) byOrder = vexa::CompleteErrandOrder(*scene.panel);
    if (!byOrder) {
        scene.controller->ExitFromMerge(game::MergeExitReason::ExitButton);
        game::Loading::Unload(game::SceneNames::Merge, game::LoadingScreenType::Default, true, true, nullptr);
    }
    // Once the board is gone its session went with it.
    if (scene.controller)
        board.Keeper().StopSession(byOrder ? game::MergeExitReason::QuestComplete : game::MergeExitReason::ExitButton, true);
    scene.Unload();
    const bool left = runtime.RunUntil(
        [&] { return !platform::SceneManager::GetSceneByName(game::SceneNames::Merge).isLoaded() && !loading->IsActive(); },
        SceneFrames);
    if (!left)
        platform::Debug::LogError(std::string("chaos: leaving the board did not finish: ") +
                                  (loading->IsActive() ? "the loader is still busy" : "the board's scene is still loaded"));
    if (left && byOrder) vexa::ShowFocusedTask(*game::Contexts::sharedInstance(), runtime);
    return left ? Visit::Played : Visit::NotLeft;
}

// Experience as one number that only grows: the level's threshold is far above a quest's pay.
int64_t Experience(const Progress& p) { return int64_t{p.level} * 1000000 + p.experience; }

// The location's errands as the main job plays them: the errands handed out and the storeroom door
// opened; on the board the errand's order handed in; then the fountain mended, with the coins it
// costs handed over when the player has not saved them up, as several visits to the board would
// earn them. `fail` gets what broke: a finished quest that pays again, or one that pays other
// than its reward.
template <typename Fail>
bool PlayQuests(game::Contexts& contexts, platform::Runtime& runtime, bool& boardStuck, Fail&& fail) {
    bool went = vexa::PlayLocationQuests(contexts, runtime);
    if (!boardStuck) {
        const Visit visit = PlayBoard(runtime, true);
        if (visit == Visit::NotStarted || visit == Visit::NotLeft) {
            fail(visit == Visit::NotStarted ? "the board did not start: the player is left on its loading screen"
                                            : "leaving the board did not finish");
            boardStuck = true;
        }
        went = visit == Visit::Played && went;
    }
    const char* quest = game::samples::FountainQuest;
    const Progress before = CurrentProgress();
    if (!before.questDone) {
        int32_t cost = 0;
        for (const game::Resource& resource : game::QuestHelper::GetQuestCondition(quest).resources)
            if (resource.type == game::ResourceType::Coin) cost += static_cast<int32_t>(resource.value);
        if (const int32_t coins = game::ContextsResources::Coins(); coins < cost)
            game::ContextsResources::AddCoins(contexts, cost - coins,
                                              game::ResourceInfoChange::Create(game::ResourceInfoCategory::Rewards, "run"));
    }
    const Progress ready = CurrentProgress();
    went = vexa::PlayFountainQuest(contexts, runtime) && went;
    const Progress after = CurrentProgress();
    if (before.questDone && Experience(after) != Experience(ready))
        fail("the finished fountain quest paid again: " + ready.Text() + " -> " + after.Text());
    if (!before.questDone && after.questDone) {
        int64_t reward = 0;
        if (const std::optional<game::ResourceList> rewards = game::QuestHelper::GetQuestReward(quest))
            for (const game::Resource& resource : rewards->elements)
                if (resource.type == game::ResourceType::Experience) reward += static_cast<int64_t>(resource.value);
        // A level reached on the way starts its experience anew: only the growth is checked then.
        if (after.level == ready.level ? after.experience - ready.experience != reward : after.level < ready.level)
            fail("the fountain quest paid experience " + std::to_string(after.experience - ready.experience) + " instead of " +
                 std::to_string(reward) + ": " + ready.Text() + " -> " + after.Text());
    }
    return went && after.questDone;
}

// The player does one open chore of the day and collects its reward: the actions it counts are
// recorded as the board records the player's merges, handed-in orders and opened decorations.
// False when no chore was open or its reward window did not come; `fail` gets a reward paid other
// than the chore's.
template <typename Fail>
bool ClaimChore(game::Contexts& contexts, platform::Runtime& runtime, Fail&& fail) {
    game::DailyTasksTrackable* day = Chores();
    game::PlayerDataContext& data = *contexts.playerData();
    if (!day || !day->IsStarted || !data.hasStatisticData() || !data.statisticData()->value) return false;
    const game::DailyTaskTrackable* open = nullptr;
    const game::CollectorActionParams* entry = nullptr;
    for (const game::DailyTaskTrackable& task : day->Tasks) {
        entry = task.IsCompleted ? nullptr : data.statisticData()->value->FindEntry(task.Type, task.ID);
        if (entry && !entry->IsCompleted()) {
            open = &task;
            break;
        }
    }
    if (!open) {
        platform::Debug::LogError("chaos: no chore of the day is open");
        return false;
    }
    const game::DailyTaskTrackable chore = *open;
    const Progress before = CurrentProgress();
    data.CreateAction(chore.Type, entry->TargetValue - entry->Count, entry->Parameter1, entry->Parameter2);
    game::RewardWindow* window = vexa::WaitForRewardWindow(contexts, runtime, SceneFrames);
    // A daily bonus come due shows its window first, and the chore's reward waits behind it: the
    // player claims the bonus.
    game::IWindowsController* windows = game::ContextsFlags::Windows(contexts);
    double bonusSouls = 0;
    if (!window && windows && dynamic_cast<game::DailyBonusWindow*>(windows->GetTopWindow())) {
        const double souls = CurrentProgress().soulsEarned;
        if (vexa::PlayDailyBonus(contexts, runtime)) window = vexa::WaitForRewardWindow(contexts, runtime, SceneFrames);
        bonusSouls = CurrentProgress().soulsEarned - souls;
    }
    if (!window) {
        platform::Debug::LogError("chaos: the done chore " + chore.ID + " showed no reward window;" +
                                  vexa::BlockingState(contexts));
        return false;
    }
    if (!vexa::CollectRewards(contexts, runtime, *window, SceneFrames)) {
        platform::Debug::LogError("chaos: the chore's reward window did not close");
        return false;
    }
    const Progress after = CurrentProgress();
    const double paid = after.soulsEarned - before.soulsEarned - bonusSouls;
    if (paid != ChoreSouls(chore))
        fail("the chore " + chore.ID + " paid " + std::to_string(static_cast<int64_t>(paid)) + " souls instead of " +
             std::to_string(static_cast<int64_t>(ChoreSouls(chore))));
    game::DailyTasksTrackable* now = Chores();
    const bool marked = now && std::any_of(now->Tasks.begin(), now->Tasks.end(), [&](const game::DailyTaskTrackable& task) {
        return task.ID == chore.ID && task.IsRewardRecieved;
    });
    if (!marked) fail("the chore " + chore.ID + " was paid and is not marked paid");
    return true;
}

void DamageFile(const fs::path& file, int how, uint64_t seed) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return;
    const uintmax_t size = fs::file_size(file, ec);
    if (how == 0) {
        fs::resize_file(file, size / 2, ec);
        return;
    }
    std::string bytes(size, '\0');
    if (how == 2) {
        std::mt19937_64 rng(seed);
        for (char& c : bytes) c = static_cast<char>(rng());
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Keeps the game's many lines off the test's output while a schedule runs.
class QuietStdout {
public:
    QuietStdout() {
        std::fflush(stdout);
        saved_ = ::dup(1);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::close(null);
    }
    ~QuietStdout() {
        std::fflush(stdout);
        ::dup2(saved_, 1);
        ::close(saved_);
    }

private:
    int saved_ = -1;
};

// What one schedule found; empty when every invariant held.
struct Outcome {
    std::vector<std::string> broken;
    int restarts = 0, crashes = 0, faults = 0;
    // By act: how often it was played, and how often it went through (a play step can meet a
    // state its script does not expect, or a fault; that alone breaks nothing).
    int played[std::size(ActNames)] = {}, through[std::size(ActNames)] = {};
    // Why steps did not go through: the act and the first error it logged.
    std::vector<std::string> stopped;
    std::string last;  // the progress at the end, and the server's copy
};

Outcome RunSchedule(const Schedule& schedule) {
    Outcome out;
    const fs::path folder = fs::path(fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path()) /
                            ("vexa-chaos-" + std::to_string(::getpid()) + "-" + std::to_string(schedule.seed));
    fs::remove_all(folder);
    fs::create_directories(folder);
    struct RemoveAtEnd {
        fs::path folder;
        ~RemoveAtEnd() {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        }
    } removeFolder{folder};
    platform::LogCapture log;
    {
        QuietStdout quiet;
        Player player(folder);
        // What the last completed save held, the highest the server's copy reached, and the
        // daily bonuses the player claimed.
        std::optional<Progress> saved;
        Progress serverHigh;
        int refused = 0;
        // The board's loading screen never went in this run: it is not entered over itself again.
        bool boardStuck = false;
        bool diskFaults = false;  // a crash or a full disk was armed in this run
        std::vector<std::pair<std::string, loopback::Fault>> nextRun;  // armed as the next run starts
        std::vector<std::string> heldAtStart;                          // released once it has started
        std::vector<std::string> damaged;  // parts damaged or removed since the last completed save
        std::optional<Progress> atClose;   // the progress as the game last closed
        bool offlineStart = false;         // the next start finds no server
        size_t stepLog = 0;  // the log's length as the step began
        const auto fail = [&](size_t index, const std::string& what) {
            std::string text = "step " + std::to_string(index) + " (" + Describe(schedule.steps[index]) + "): " + what;
            // The step's last errors tell why.
            std::vector<std::string> errors;
            for (size_t e = stepLog; e < log.Entries().size(); ++e)
                if (log.Entries()[e].type == platform::LogType::Error || log.Entries()[e].type == platform::LogType::Exception)
                    errors.push_back(log.Entries()[e].text.substr(0, 300));
            for (size_t e = errors.size() > 4 ? errors.size() - 4 : 0; e < errors.size(); ++e) text += "\n      logged: " + errors[e];
            out.broken.push_back(text);
        };
        // A new player's coins and gems: the server's copy that goes back to them after holding
        // others was replaced by a fresh start.
        const game::ResourceData fresh = game::ResourceData::Default();
        std::optional<std::pair<int32_t, int32_t>> serverWallet;
        const auto checkServer = [&](size_t index) {
            if (const std::optional<loopback::LoopbackServer::ProfileRecord> kept = player.ServerCopy()) {
                Progress copy;
                copy.level = kept->level;
                copy.experience = static_cast<int64_t>(kept->experience);
                if (copy.level < serverHigh.level || (copy.level == serverHigh.level && copy.experience < serverHigh.experience))
                    fail(index, "the server's copy went back from " + serverHigh.Text() + " to " + copy.Text());
                else
                    serverHigh = copy;
                const std::pair<int32_t, int32_t> wallet{kept->coins, kept->gems};
                const std::pair<int32_t, int32_t> start{fresh.Coins, fresh.Gems};
                // A player may spend down to the start's wallet; a fresh start has earned nothing.
                const Progress local = CurrentProgress();
                const bool freshHere = local.coinsEarned == 0 && local.gemsEarned == 0 && local.purchases == 0;
                if (serverWallet && *serverWallet != start && *serverWallet != wallet && wallet == start && freshHere)
                    fail(index, "the server's copy went back to a new player's " + std::to_string(fresh.Coins) + " coins and " +
                                    std::to_string(fresh.Gems) + " gems from " + std::to_string(serverWallet->first) +
                                    " coins and " + std::to_string(serverWallet->second) + " gems");
                serverWallet = wallet;
            }
            std::vector<std::string> receipts;
            player.ServerPurchases(receipts);
            std::sort(receipts.begin(), receipts.end());
            if (std::adjacent_find(receipts.begin(), receipts.end()) != receipts.end())
                fail(index, "the server holds one store purchase twice");
        };
        const auto reopen = [&](size_t index) {
            ++out.restarts;
            bool opened = false;
            try {
                boardStuck = false;
                diskFaults = false;
                opened = player.Open(refused, nextRun);
            } catch (const std::exception& e) {
                fail(index, std::string("an exception escaped the start-up: ") + e.what());
            }
            refused = 0;
            nextRun.clear();
            for (const std::string& method : heldAtStart) {
                player.server().ClearFaults(method);
                player.server().Release(method);
            }
            if (!heldAtStart.empty()) player.runtime().StepSeconds(2.0);
            heldAtStart.clear();
            if (!opened) {
                fail(index, "the game did not start to its location");
                return false;
            }
            const Progress now = CurrentProgress();
            // The same day's chores pay at the start only what was owed for chores done when the
            // game closed.
            if (atClose && now.choresDay == atClose->choresDay && now.soulsEarned > atClose->soulsEarned + atClose->soulsOwed)
                fail(index, "after the restart the chores paid " +
                                std::to_string(static_cast<int64_t>(now.soulsEarned - atClose->soulsEarned)) + " souls, " +
                                std::to_string(static_cast<int64_t>(atClose->soulsOwed)) + " owed: at the close " +
                                atClose->Text() + ", now " + now.Text());
            atClose.reset();
            const bool offline = offlineStart;
            offlineStart = false;
            if (!damaged.empty()) {
                // A damaged or missing part can come back from the server's copy only: the
                // progress is at least what that copy held.
                std::string parts;
                for (const std::string& d : damaged) parts += " " + d;
                // Met offline, nothing can come from the server's copy; its own copy is still checked.
                if (!offline &&
                    (now.level < serverHigh.level || (now.level == serverHigh.level && now.experience < serverHigh.experience)))
                    fail(index, "after the restart over damaged or removed" + parts + " the progress is below the server's copy: server " +
                                    serverHigh.Text() + ", now " + now.Text());
                // What was started from stays the floor until the next completed save.
                saved = now;
                damaged.clear();
            } else if (saved) {
                if (const std::string below = now.Below(*saved); !below.empty()) {
                    fail(index, "after the restart the progress is below the last completed save (" + below + "): saved " +
                                    saved->Text() + ", now " + now.Text());
                    saved = now;  // reported once; the loss is not counted again at every later start
                }
            }
            checkServer(index);
            return true;
        };
        if (!reopen(0)) return out;
        for (size_t i = 0; i < schedule.steps.size(); ++i) {
            const Step& step = schedule.steps[i];
            if (step.fault != Fault::None) ++out.faults;
            stepLog = log.Entries().size();
            loopback::LoopbackServer& server = player.server();
            const bool closingStep = step.act == Act::Restart || step.act == Act::Away;
            switch (closingStep && step.fault != Fault::FullDisk ? Fault::None : step.fault) {
            case Fault::Crash:
                platform::FileFaults::CrashAtWrite(step.a, static_cast<CrashPoint>(step.b));
                diskFaults = true;
                break;
            case Fault::Kill:
                player.KillAfter(step.a);
                diskFaults = true;
                break;
            case Fault::FullDisk:
                platform::FileFaults::FailAfterBytes(static_cast<uint64_t>(step.a));
                diskFaults = true;
                break;
            case Fault::ServerError: server.AddFault(Methods[step.a], loopback::Fault::Status(step.b).Times(-1)); break;
            case Fault::TimeOut:
            case Fault::Held: server.AddFault(Methods[step.a], loopback::Fault::Hold().Times(-1)); break;
            default: break;
            }
            const Progress before = CurrentProgress();
            platform::Runtime& runtime = player.runtime();
            game::Contexts& contexts = *game::Contexts::sharedInstance();
            bool closing = false, went = true, threw = false;
            try {
            switch (step.act) {
            case Act::Board:
                if (boardStuck) {
                    went = false;
                    break;
                }
                switch (PlayBoard(runtime)) {
                case Visit::Played: break;
                case Visit::NotEntered: went = false; break;
                // The player is left on the board's loading screen.
                case Visit::NotStarted:
                    fail(i, "the board did not start: the player is left on its loading screen");
                    went = false;
                    boardStuck = true;
                    break;
                case Visit::NotLeft:
                    fail(i, "leaving the board did not finish");
                    went = false;
                    boardStuck = true;
                    break;
                }
                break;
            case Act::Offer: went = vexa::PlayWelcomeOffer(contexts, runtime); break;
            case Act::Shop: went = BuyShopItems(contexts, runtime); break;
            case Act::DailyBonus: went = vexa::PlayDailyBonus(contexts, runtime); break;
            case Act::DailyTasks:
                went = vexa::PlayLocationActivities(contexts, runtime) &&
                       ClaimChore(contexts, runtime, [&](const std::string& what) { fail(i, what); });
                break;
            case Act::Quest:
                went = PlayQuests(contexts, runtime, boardStuck, [&](const std::string& what) { fail(i, what); });
                break;
            case Act::Wait:
                platform::WallClock::Jump(platform::TimeSpan::FromMinutes(static_cast<double>(step.minutes)));
                runtime.StepSeconds(5.0);
                break;
            case Act::Focus:
                platform::Application::SimulateFocus(false);
                runtime.StepSeconds(2.0);
                platform::Application::SimulateFocus(true);
                runtime.StepSeconds(2.0);
                break;
            case Act::Save: {
                bool done = false;
                const int failedBefore = platform::FileFaults::WritesFailed();
                contexts.playerData()->SaveForce(game::DataTypes::All, [&done] { done = true; });
                runtime.RunUntil([&] { return done; }, SceneFrames);
                went = done;
                if (!done) platform::Debug::LogError("chaos: the forced save did not complete: " + SaveState());
                if (done && !platform::FileFaults::Crashed() && platform::FileFaults::WritesFailed() == failedBefore) {
                    saved = CurrentProgress();
                    damaged.clear();
                }
                break;
            }
            case Act::Restart:
            case Act::Away: closing = true; break;
            }
            } catch (const std::exception& e) {
                // An exception out of the game's frame is the process's end.
                fail(i, std::string("an exception escaped the game: ") + e.what());
                went = false;
                threw = true;
            }
            // A step that sent the player to the board has the board played and left.
            if (!closing && !threw && !boardStuck && BoardRequested()) {
                try {
                    if (PlayBoard(runtime) != Visit::Played) boardStuck = true;
                } catch (const std::exception& e) {
                    fail(i, std::string("an exception escaped the game on the board: ") + e.what());
                    threw = true;
                }
            }
            ++out.played[static_cast<int>(step.act)];
            if (went) ++out.through[static_cast<int>(step.act)];
            else {
                std::string why = "no error logged";
                // The last error the step logged, which is the script's own account of where it stopped.
                for (size_t e = stepLog; e < log.Entries().size(); ++e)
                    if (log.Entries()[e].type == platform::LogType::Error) why = log.Entries()[e].text.substr(0, 160);
                std::string fault = Describe(step);
                if (const size_t plus = fault.find(" +"); plus != std::string::npos) fault = fault.substr(plus);
                else fault.clear();
                if (fault.find("crash") != std::string::npos || fault.find("full-disk") != std::string::npos)
                    fault = fault.substr(0, fault.find('('));
                out.stopped.push_back(std::string(ActNames[static_cast<int>(step.act)]) + fault + ": " + why);
            }
            if (step.fault == Fault::Held && !closingStep) {
                server.ClearFaults(Methods[step.a]);
                server.Release(Methods[step.a]);
                runtime.StepSeconds(2.0);
            }
            if (step.fault == Fault::ServerError && !closingStep) server.ClearFaults(Methods[step.a]);
            if (step.fault == Fault::FullDisk && !closingStep) {
                runtime.StepSeconds(1.0);
                platform::FileFaults::Clear();
            }
            // A daily bonus is paid once a claim: at most one step's worth.
            const Progress after = CurrentProgress();
            if (after.dailyBonus > before.dailyBonus + 1)
                fail(i, "the daily bonus moved on " + std::to_string(after.dailyBonus - before.dailyBonus) + " days in one claim");
            if (after.purchases > before.purchases + 1)
                fail(i, "one step counted " + std::to_string(after.purchases - before.purchases) + " purchases");
            checkServer(i);
            const bool crashed = platform::FileFaults::Crashed();
            if (crashed) ++out.crashes;
            if (crashed || closing || threw) {
                atClose = after;
                const bool closedWell = player.Close(!crashed && !threw, !diskFaults);
                for (const std::string& problem : player.problems) fail(i, problem);
                player.problems.clear();
                if (closedWell) {
                    saved = after;
                    damaged.clear();
                }
                if (step.act == Act::Away) player.Away(step.minutes);
                if (step.fault == Fault::Damage) {
                    DamageFile(folder / std::string(SaveFiles[step.a]).substr(1), step.b, schedule.seed + i);
                    damaged.push_back(SaveFiles[step.a]);
                }
                if (step.fault == Fault::Missing) {
                    fs::remove(folder / std::string(SaveFiles[step.a]).substr(1));
                    damaged.push_back(SaveFiles[step.a]);
                }
                if (step.fault == Fault::LoginRefused) refused = step.a;
                if (step.offline) {
                    nextRun.emplace_back("/Auth/Login", loopback::Fault::Result(1).Times(-1));
                    offlineStart = true;
                }
                if (closingStep && step.fault == Fault::ServerError)
                    nextRun.emplace_back(Methods[step.a], loopback::Fault::Status(step.b).Times(-1));
                if (closingStep && (step.fault == Fault::TimeOut || step.fault == Fault::Held))
                    nextRun.emplace_back(Methods[step.a], loopback::Fault::Hold().Times(-1));
                if (closingStep && step.fault == Fault::Held) heldAtStart.push_back(Methods[step.a]);
                if (!reopen(i)) break;
            }
        }
        out.last = CurrentProgress().Text() + "; the server's copy: level " + std::to_string(serverHigh.level) + ", experience " +
                   std::to_string(serverHigh.experience) +
                   (serverWallet ? ", " + std::to_string(serverWallet->first) + " coins, " + std::to_string(serverWallet->second) + " gems"
                                 : std::string(", none"));
        player.Close(true);
        for (const std::string& p : player.problems) out.broken.push_back(p);
    }
    return out;
}

// The schedules CI runs: few enough for a minute in the sanitizer builds too.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif
#else
constexpr bool Sanitized = false;
#endif
constexpr int CiSchedules = Sanitized ? 4 : 12;
constexpr uint64_t CiFirstSeed = 1;
constexpr int StepsPerSchedule = 14;
// Besides them, seeds whose schedules once broke an invariant, kept so that what mended them stays
// mended (the optimised build only).
constexpr uint64_t CiKeptSeeds[] = {17, 73, 201, 273, 309, 2000};

TEST(ChaosTest, ProgressSurvivesSeededFaultSchedules) {
    game::walkthrough::InstallAutoTestSystem();
    const uint64_t count = EnvNumber("CHAOS_SCHEDULES", CiSchedules);
    const uint64_t first = EnvNumber("CHAOS_SEED", CiFirstSeed);
    std::vector<uint64_t> seeds;
    for (uint64_t seed = first; seed < first + count; ++seed) seeds.push_back(seed);
    if (!std::getenv("CHAOS_SCHEDULES") && !Sanitized) seeds.insert(seeds.end(), std::begin(CiKeptSeeds), std::end(CiKeptSeeds));
    int failing = 0;
    int played[std::size(ActNames)] = {}, through[std::size(ActNames)] = {};
    std::vector<std::string> stopped;
    for (const uint64_t seed : seeds) {
        const Schedule schedule = MakeSchedule(seed, static_cast<int>(EnvNumber("CHAOS_STEPS", StepsPerSchedule)));
        // Named before it runs: a schedule that kills the test binary is known by its last line.
        // CHAOS_LIST=1 prints the schedules without playing them.
        if (EnvNumber("CHAOS_LIST", 0)) {
            std::printf("chaos: %s\n", schedule.Text().c_str());
            continue;
        }
        std::printf("chaos: seed %llu runs\n", static_cast<unsigned long long>(seed));
        std::fflush(stdout);
        const Outcome outcome = RunSchedule(schedule);
        std::printf("chaos: seed %llu: %d restarts, %d crashes, %d faults: %s (at the end %s)\n",
                    static_cast<unsigned long long>(seed), outcome.restarts, outcome.crashes, outcome.faults,
                    outcome.broken.empty() ? "held" : "BROKEN", outcome.last.c_str());
        for (size_t a = 0; a < std::size(ActNames); ++a) {
            played[a] += outcome.played[a];
            through[a] += outcome.through[a];
        }
        stopped.insert(stopped.end(), outcome.stopped.begin(), outcome.stopped.end());
        if (outcome.broken.empty()) continue;
        ++failing;
        std::string text = schedule.Text() + "\n broken:";
        for (const std::string& b : outcome.broken) text += "\n  " + b;
        ADD_FAILURE() << "chaos: failing " << text << "\nreplay: ./scripts/chaos.sh 1 " << seed;
    }
    std::string acts;
    for (size_t a = 0; a < std::size(ActNames); ++a)
        acts += std::string(a ? ", " : "") + ActNames[a] + " " + std::to_string(through[a]) + "/" + std::to_string(played[a]);
    std::printf("chaos: steps gone through of those played: %s\n", acts.c_str());
    if (EnvNumber("CHAOS_VERBOSE", 0)) {
        std::sort(stopped.begin(), stopped.end());
        for (size_t i = 0; i < stopped.size();) {
            size_t j = i;
            while (j < stopped.size() && stopped[j] == stopped[i]) ++j;
            std::printf("chaos: %zu x %s\n", j - i, stopped[i].c_str());
            i = j;
        }
    }
    std::printf("chaos: %d of %zu schedules broke an invariant\n", failing, seeds.size());
}

}  // namespace
