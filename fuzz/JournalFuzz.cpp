// The ratings journal's saved text read from any text. Reading never throws; every rule then
// runs on what was read without looping or overflowing, and the record written back reads again.

#include <cstddef>
#include <cstdint>
#include <string>

#include "activities_common/TrackableConfig.h"
#include "activities/journal/Journal.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/GameFuzzSupport.h"
#include "platform/files/Files.h"
#include "platform/json/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::RunInGame(data, size, [](const std::string& text) {
        // The first load reads the saved activities state from the player's folder.
        platform::FileRoots::SetPersistentDataPath(fuzz::ScratchFolder());
        std::vector<int> ceils(21, 100);
        game::Journal journal({{game::Journal::PlayerWorldId, -1, game::ReputationStatus::Ruines}, {"Other", 5, {}}},
                              ceils);
        journal.Load();
        game::TrackableConfig* saved = game::TrackableConfig::Saved();
        fuzz::Check(saved != nullptr, "no saved activities state");
        saved->JournalData = text;
        journal.Load();
        game::RatingsUpdate(journal).Run(journal.Data());
        (void)journal.NeedShowPromoTask();
        const int count = static_cast<int>(journal.Data().Ratings.size());
        for (int i = 0; i < count; ++i) {
            journal.ChangeRating(1000000, i);
            journal.ChangeRating(-2000000000, i);
            const game::RatingData world = journal.GetWorldData(i);
            fuzz::Check(world.Score >= 0, "a score fell below 0 of the first status");
            (void)journal.GetAbsoluteRating(static_cast<int>(world.Status), world.Score);
        }
        int position = 0;
        game::RatingData own;
        journal.GetPlayerData(position, own);
        fuzz::Check(position >= 0 && position <= count, "the player's place is outside the table");
        const std::string written = platform::JsonUtility::ToJson(journal.Data());
        saved->JournalData = written;
        journal.Load();
        fuzz::Check(static_cast<int>(journal.Data().Ratings.size()) == count, "the written record reads back differently");
        fuzz::Check(platform::JsonUtility::ToJson(journal.Data()) == written,
                    "the written record read back writes otherwise:\n" + written);
    });
}
