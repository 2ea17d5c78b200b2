// The journal's ratings list with 1,000 worlds: one reload that keeps the scroll position and
// starts the glide to the player's world, and the same with the 1.5 s glide run to its end.

#include <benchmark/benchmark.h>

#include <string>

#include "content/ui/SampleParts.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/harness/TestRuntime.h"
#include "platform/loop/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/widgets/Scroller.h"
#include "testkit/FakeJournal.h"
#include "world_ui/notebook/JournalRatingsTab.h"
#include "world_ui/notebook/RatingEntry.h"

namespace {

using game::ReputationStatus;
using game::samples::parts::Child;
using game::samples::parts::Label;

constexpr int Worlds = 1000;

// The cast is unchecked, so the object must have been made with a RectTransform.
platform::RectTransform& Rect(const platform::Handle<platform::GameObject>& object) {
    return static_cast<platform::RectTransform&>(*object->transform());
}

// Builds a ratings tab by hand, with a scroller and one row template. The tab's object stays
// inactive until its fields are filled, so it starts up with a scroller and a template in place.
struct RatingsList {
    platform::Handle<game::JournalRatingsTab> tab;

    RatingsList() {
        auto object = platform::GameObject::Create("Ratings", platform::TransformKind::Rect);
        object->SetActive(false);
        tab = object->AddComponent<game::JournalRatingsTab>();
        auto list = Child(object, "List");
        Rect(list).sizeDelta = {600.0f, 1200.0f};
        tab->_scroller = list->AddComponent<platform::Scroller>();
        // A row takes 90 + 4 = 94 units of the 1200 high list, so about 13 of the 1,000 rows fit
        // in view at a time.
        tab->_scroller->spacing = 4.0f;
        auto entryObject = Child(object, "Entry");
        Rect(entryObject).sizeDelta = {600.0f, 90.0f};
        // The entry is a template to make rows from, so it stays hidden itself.
        entryObject->SetActive(false);
        auto entry = entryObject->AddComponent<game::RatingEntry>();
        entry->cellIdentifier = "row";
        entry->_number = Label(entryObject, "Number");
        entry->_worldName = Label(entryObject, "Name");
        entry->_status = Label(entryObject, "Status");
        entry->_rating = Label(entryObject, "Rating");
        entry->_icon = Child(entryObject, "Icon")->AddComponent<platform::Image>();
        entry->_background = entryObject->AddComponent<platform::Image>();
        entry->_rt = game::samples::parts::RectOf(entryObject);
        tab->_entryTemplate = entry;
        object->SetActive(true);
    }
};

// The player's world in the middle of the ranks, so the glide has a long way to go.
void FillJournal(testkit::FakeJournal& journal) {
    auto& terms = game::LocalizationHelper::DefaultTermTable();
    // Cleared first, so that the journal holds exactly 1,000 worlds: the player's and 999 others.
    journal.ratings.clear();
    journal.ratings.push_back({game::Journal::PlayerWorldId, 50, ReputationStatus::BoringPlace});
    for (int i = 1; i < Worlds; ++i) {
        const std::string id = "world" + std::to_string(i);
        // 37 shares no factor with 100, so any 100 consecutive worlds get the ratings 0 to 99 once
        // each, in mixed order: 37, 74, 11 and so on. Ten of them tie with the player's 50, the
        // first being world50. The status cycles through 17 values.
        journal.ratings.push_back({id, (i * 37) % 100, static_cast<ReputationStatus>(i % 17)});
        terms.Set("gui/journal_world_" + id, id);
    }
    terms.Set("gui/journal_world_Dideredor", "Dideredor");
}

void BM_RatingsReloadAndJump(benchmark::State& state) {
    platform::harness::TestRuntime t;
    testkit::FakeJournal journal;
    FillJournal(journal);
    RatingsList list;
    t.StepFrames(2);
    // No frame runs between two reloads, so the glide is started again and again but does not
    // advance here.
    for (auto _ : state) list.tab->UpdateRatings();
    state.counters["cells"] = list.tab->_scroller->NumberOfDataCells();
    // Set beside the 1,000 data cells, this shows how few rows have a live view.
    state.counters["live_views"] = static_cast<double>(list.tab->_scroller->ActiveCellViews().size());
}
BENCHMARK(BM_RatingsReloadAndJump)->Unit(benchmark::kMicrosecond);

void BM_RatingsReloadAndFullGlide(benchmark::State& state) {
    platform::harness::TestRuntime t;
    testkit::FakeJournal journal;
    FillJournal(journal);
    RatingsList list;
    t.StepFrames(2);
    // Keeps the length of the last iteration's glide, not a sum.
    int frames = 0;
    for (auto _ : state) {
        // The player scrolled back to the top; the reload keeps that and glides all the way.
        list.tab->_scroller->set_ScrollPosition(0.0f);
        list.tab->UpdateRatings();
        const int64_t before = platform::Time::frameCount();
        // Steps frames until the scroller's tween is over. The limit of 200 keeps a glide that
        // does not end from hanging the benchmark.
        t.RunUntil([&] { return !list.tab->_scroller->IsTweening(); }, 200);
        frames = static_cast<int>(platform::Time::frameCount() - before);
    }
    state.counters["glide_frames"] = frames;
    // Total over all iterations. If views are recycled, it stays flat however long the benchmark
    // runs.
    state.counters["views_made"] = list.tab->_scroller->CreatedCellViewCount();
}
BENCHMARK(BM_RatingsReloadAndFullGlide)->Unit(benchmark::kMillisecond);

}  // namespace
