// The merge save of a full 9 x 9 board: every cell holding an item (the four sample chains,
// covers over some, a spawner with its run-time record in every ninth cell), a full inventory of
// ten cells, five orders, discovery of every chain and two tools. Gathering and writing the
// text, and the whole save a board change makes. The write and the read of the save also run
// for an empty and a half-full board, so the cost per filled cell shows.

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>

#include "app/BoardDemo.h"
#include "bench/MergeBenchBoard.h"
#include "board/data/LevelDesign.h"
#include "board/data/SlotSettings.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "content/merge/SampleMergeTemplates.h"
#include "content/merge/SampleSpawners.h"
#include "content/merge/SampleStorage.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "merge/contents/ASpawner.h"
#include "merge/contents/Storage.h"
#include "merge/discovery/DiscoveryManager.h"
#include "merge/save/LevelSaver.h"
#include "merge/save/MergeGameData.h"
#include "merge_ui/MergeToolsPanel.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"

namespace {

namespace samples = game::samples;
constexpr int Side = 9;

// The first `filled` cells, column by column, hold content; the rest are open and empty.
platform::Ref<game::LevelDesign> FullDesign(int filled = Side * Side) {
    platform::Ref<game::LevelDesign> design = bench::MergeDesign("FullMergeBoard");
    const std::string_view chains[] = {samples::BerryName, samples::JamName, samples::ShellName,
                                       samples::CoinsElementName};
    int n = 0;
    for (int x = 0; x < Side; ++x)
        for (int y = 0; y < Side; ++y, ++n) {
            auto settings = platform::MakeRef<game::SlotSettings>(platform::Vector2Int{x, y});
            if (n >= filled) {
            } else if (n % 9 == 4) {
                settings->Content.push_back(bench::MergeItem(samples::BerrySpawnerName, 1));
            } else {
                if (n % 7 == 3)
                    settings->Content.push_back(
                        bench::MergeItem(samples::CoverElementName, 2, game::SlotContent::Type::Cover));
                settings->Content.push_back(bench::MergeItem(chains[n % 4], 1 + n % 2));
            }
            design->slots.push_back(settings);
        }
    return design;
}

struct Board : bench::MergeBoardScene {
    explicit Board(int filled = Side * Side) : MergeBoardScene("bench_merge") {
        saver = platform::GameObject::Create("LevelSaver")->AddComponent<game::LevelSaver>();

        storage = samples::BuildSampleStorage(10, 2, 0, -3);
        game::StorageData inventory;
        inventory.CellsCount = 10;
        for (int i = 0; i < 10; ++i) inventory.Contents.push_back(bench::MergeItem(samples::ShellName, 1 + i % 2));
        storage->UpdateData(inventory);

        discovery = platform::GameObject::Create("Discovery")->AddComponent<game::DiscoveryManager>();
        for (std::string_view name : {samples::BerryName, samples::JamName, samples::ShellName, samples::CoinsElementName}) {
            game::DiscoveredItemData seen;
            seen.Name = std::string(name);
            seen.Layers = {1, 2};
            seen.TakenRewards = {1};
            discovery->ParseSaveData({seen});
        }
        tools.emplace();
        game::ToolCounts counts;
        counts.Add("Scissors", 2);
        counts.Add("Wand", 1);
        tools->UpdateData(counts);
        orders = game::orders::OrdersSavedData(2, {});
        for (int i = 0; i < 5; ++i) {
            game::orders::OrderData order;
            order.Items = {game::orders::ItemData(std::string(samples::JamName), 2, 1),
                           game::orders::ItemData(std::string(samples::ShellName), 1 + i % 2, 1)};
            order.Rewards = {game::orders::OrdersHelper::CoinsToItemData(30 + i)};
            orders.Orders.push_back(order);
        }
        saver->OrdersSource = [this]() -> const game::orders::OrdersSavedData* { return &orders; };

        auto session = demo.Keeper().CreateSession(false, 0, FullDesign(filled));
        session->Rule->Run();
        runtime->RunUntil([&] { return saver->ActualDesign() != nullptr; }, 300);
        for (game::Slot* slot : demo.registry->SlotManager->GetAllActive())
            if (auto* spawner = dynamic_cast<game::ASpawner*>(slot->Block())) spawner->ForceSetRunData();
    }
    // The saver reads the orders below while the runtime shuts down: the runtime goes first.
    ~Board() {
        tools.reset();
        runtime.reset();
    }

    platform::Handle<game::LevelSaver> saver;
    platform::Handle<game::Storage> storage;
    platform::Handle<game::DiscoveryManager> discovery;
    std::optional<game::MergeToolsPanel> tools;
    game::orders::OrdersSavedData orders;
};

// Gathering the live board and every part, and the JSON text of the save.
void BM_ParseCurrentLevel(benchmark::State& state) {
    Board board;
    if (!board.saver->ActualDesign() || board.saver->ActualDesign()->slots.size() != Side * Side) {
        state.SkipWithError("the board did not start");
        return;
    }
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = board.saver->ParseCurrentLevel();
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ParseCurrentLevel)->Unit(benchmark::kMicrosecond);

// What every board change costs: the text into the player data and the batched save request.
void BM_SaveOnBoardChange(benchmark::State& state) {
    Board board;
    if (!board.saver->ActualDesign()) {
        state.SkipWithError("the board did not start");
        return;
    }
    for (auto _ : state) board.saver->Save(game::DataTypes::Merge);
}
BENCHMARK(BM_SaveOnBoardChange)->Unit(benchmark::kMicrosecond);

// The board's save written (the live board gathered into its text) and read back (the text into
// the merge state the next start builds the board from), for 0, 41 and 81 filled cells.
void BM_BoardSaveWriteAndRead(benchmark::State& state) {
    const int filled = static_cast<int>(state.range(0));
    Board board(filled);
    if (!board.saver->ActualDesign() || board.saver->ActualDesign()->slots.size() != Side * Side) {
        state.SkipWithError("the board did not start");
        return;
    }
    size_t bytes = 0;
    double writeNs = 0, readNs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::string text = board.saver->ParseCurrentLevel();
        const auto written = std::chrono::steady_clock::now();
        std::optional<game::MergeGameData> read = game::MergeGameData::FromJson(text);
        readNs += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - written).count();
        writeNs += std::chrono::duration<double, std::nano>(written - start).count();
        if (!read || !read->Design || read->Design->slots.size() != Side * Side) {
            state.SkipWithError("the save did not read back as the board");
            return;
        }
        bytes = text.size();
        benchmark::DoNotOptimize(read);
    }
    const auto passes = static_cast<double>(state.iterations());
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["write_us"] = writeNs / passes / 1000.0;
    state.counters["read_us"] = readNs / passes / 1000.0;
}
BENCHMARK(BM_BoardSaveWriteAndRead)->Arg(0)->Arg(41)->Arg(81)->Unit(benchmark::kMicrosecond);

}  // namespace
