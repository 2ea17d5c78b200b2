// The level editor painting a full field: a scripted drag over all 108 slots through the field
// controller's pointer path, once with the slot mechanic and once with a chip mechanic. Each
// slot action is timed up to the end of its slot rebuild and overlay update; the counter
// "us_per_slot" is the figure to watch (the aim is under 1000).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "board/data/LevelDesign.h"
#include "board/data/SlotSettings.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionAssistant.h"
#include "content/editor/SampleBoardScenes.h"
#include "core/Contexts.h"
#include "platform/base/StaticState.h"
#include "platform/files/Files.h"
#include "platform/loop/Runtime.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"
#include "tools/editor/EditScript.h"
#include "tools/editor/LevelEditor.h"
#include "tools/editor/SampleEditorScene.h"

namespace {

using game::editor::EditCommand;
using game::editor::LevelEditor;

// A running level editor with an empty full-size level open, working in its own temporary folder.
// Every path and scene registration is in place before the editor scene loads, and the constructor
// then steps the runtime until the level change reports back.
struct EditorScene {
    EditorScene() {
        platform::StaticRegistry::ResetAll();
        runtime.emplace();
        root = std::filesystem::temp_directory_path() / "bench_tools_editor";
        // Removes what an interrupted run may have left, so that the editor starts from an empty
        // levels folder.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "levels");
        platform::FileRoots::SetPersistentDataPath(root.string());
        platform::PlayerPrefs::Use((root / "prefs").string());
        game::Contexts::sharedInstance();
        game::editor::samples::RegisterSampleEditorScene("{}");
        game::samples::RegisterSampleBoardScenes();
        platform::SceneManager::LoadScene(game::editor::samples::LevelEditorSceneName);
        runtime->StepFrames(1);
        editor = LevelEditor::Instance();
        editor->DirectoryChosenHandler((root / "levels").string());
        // The session assistant is not there at once, so frames are run until it appears; the
        // limit keeps a failed load from hanging the benchmark.
        runtime->RunUntil([&] { return static_cast<bool>(editor->SessionAssistant()); }, 600);
        auto design = platform::MakeRef<game::LevelDesign>();
        design->Name = "Full";
        design->RulePrefabName = std::string(game::samples::Match3RuleName);
        for (int x = 0; x < game::FieldAssistant::MaxWidth; ++x)
            for (int y = 0; y < game::FieldAssistant::MaxHeight; ++y)
                design->slots.push_back(platform::MakeRef<game::SlotSettings>(platform::Vector2Int{x, y}));
        // The callback holds a reference to this local, so the wait below has to see it set before
        // the constructor moves on.
        bool done = false;
        editor->ChangeLevel(design, [&done] { done = true; });
        runtime->RunUntil([&] { return done; }, 600);
        // A snake over every slot, so each step enters a neighbour.
        for (int y = 0; y < game::FieldAssistant::MaxHeight; ++y)
            for (int i = 0; i < game::FieldAssistant::MaxWidth; ++i)
                path.push_back({y % 2 == 0 ? i : game::FieldAssistant::MaxWidth - 1 - i, y});
    }
    ~EditorScene() {
        // The runtime ends before the static state is cleared, and the folder is deleted last,
        // when the scene no longer runs.
        runtime.reset();
        platform::StaticRegistry::ResetAll();
        // The error code overload does not throw on a file system error; an exception leaving a
        // destructor would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    std::optional<platform::Runtime> runtime;
    std::filesystem::path root;
    platform::Handle<LevelEditor> editor;
    // Even rows run left to right and odd rows back. Row 0 ends at x = MaxWidth - 1 and row 1
    // starts at that same x, so the drag never jumps.
    std::vector<platform::Vector2Int> path;
};

// Each pass paints with the next of `colors`, so that every slot action changes the slot.
void PaintFullField(benchmark::State& state, const std::string& templateName, std::vector<game::ItemColor> colors) {
    EditorScene scene;
    // Borrows the scene's runtime, so it must be declared after the scene to be destroyed before
    // it.
    game::editor::EditRunner runner(*scene.runtime);
    EditCommand pick;
    pick.kind = EditCommand::Kind::Pick;
    pick.templateName = templateName;
    double total = 0.0, worst = 0.0;
    int64_t actions = 0;
    size_t pass = 0;
    // Read after the scene is set up, so loading frames are left out; frames that pass while
    // picking in the loop do count.
    const int32_t firstFrame = scene.runtime->FrameCount();
    for (auto _ : state) {
        // Choosing the palette entry is preparation and stays out of the benchmark's own time.
        // Timing resumes before the result is checked, so both outcomes leave the pause.
        state.PauseTiming();
        // Cycles through the colours: with three, passes 0 to 3 use entries 0, 1, 2 and 0. An
        // empty list would make the remainder undefined.
        pick.color = colors[pass++ % colors.size()];
        const bool picked = runner.Pick(pick);
        state.ResumeTiming();
        if (!picked) {
            state.SkipWithError(("the palette has no entry " + templateName).c_str());
            return;
        }
        // Each sample is the time since the previous callback, and the first runs from here.
        // Callbacks at 400 and 700 us give samples of 400 and 300. Work after the last callback
        // counts only in the benchmark's own time.
        auto last = std::chrono::steady_clock::now();
        runner.Drag(scene.path, false, [&] {
            const auto now = std::chrono::steady_clock::now();
            const double us = std::chrono::duration<double, std::micro>(now - last).count();
            total += us;
            worst = std::max(worst, us);
            ++actions;
            last = now;
        });
    }
    // The average covers all passes of the run, while the worst is its slowest single slot. 54000
    // us over 108 actions gives 500.
    state.counters["us_per_slot"] = actions ? total / static_cast<double>(actions) : 0.0;
    state.counters["us_worst_slot"] = worst;
    state.counters["frames_per_slot"] =
        actions ? static_cast<double>(scene.runtime->FrameCount() - firstFrame) / static_cast<double>(actions) : 0.0;
}

void BM_DragAllSlotsWithTheSlotMechanic(benchmark::State& state) { PaintFullField(state, "Slot", {game::ItemColor::Unknown}); }
BENCHMARK(BM_DragAllSlotsWithTheSlotMechanic)->Unit(benchmark::kMillisecond);

// Neighbouring passes always differ in colour, including the wrap from Blue to Red, so a chip is
// repainted with a new colour each time.
void BM_DragAllSlotsWithAChipMechanic(benchmark::State& state) { 
    PaintFullField(state, "SimpleChip", {game::ItemColor::Red, game::ItemColor::Green, game::ItemColor::Blue});
}
BENCHMARK(BM_DragAllSlotsWithAChipMechanic)->Unit(benchmark::kMillisecond);

}  // namespace
