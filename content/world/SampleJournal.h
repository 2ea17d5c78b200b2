#pragma once
// The texts of the sample ratings journal: the player's world "Dideredor" and the three other
// worlds of the game's sample table (SampleJournalDefaults), the statuses and the promotion tab.

namespace game {
class InMemoryTermTable;
}  // namespace game

namespace game::samples {

// The three other worlds of the sample table, after the player's own at index 0.
inline constexpr const char* SampleWorldLumenvale = "Lumenvale";
inline constexpr const char* SampleWorldBrassport = "Brassport";
inline constexpr const char* SampleWorldMirewick = "Mirewick";

// The worlds' names, every status's name and the promotion tab's labels.
void AddSampleJournalTerms(InMemoryTermTable& terms);

}  // namespace game::samples
