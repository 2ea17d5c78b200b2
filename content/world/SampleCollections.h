#pragma once
// The notebook's sample card collection and the history page's contact counts: two cards, the
// old lighthouse (id 0) and the orchard (id 1), each with its closed and open artwork and four
// part pictures, and their headers' texts under "diary/" + the card's key; the contacts made so
// far in the sample chapter and its two neighbours, as the cut-scenes' contact command keeps them.

#include <cstdint>

#include "platform/base/Ref.h"

namespace game {
class ConfigurableRoot;
class InMemoryTermTable;
class NotebookCollectionConfig;
class PlayerDataContext;
}  // namespace game

namespace game::samples {

inline constexpr int32_t SampleCardCount = 2;
inline constexpr const char* SampleLighthouseCardKey = "card_lighthouse";
inline constexpr const char* SampleOrchardCardKey = "card_orchard";

// The chapter the sample player is in, whose history tab opens first, and its contacts.
inline constexpr const char* SampleContactsChapter = "Garden";
inline constexpr int32_t SampleGardenContacts = 3;
inline constexpr int32_t SampleCastleContacts = 1;
inline constexpr int32_t SampleBeachContacts = 0;
// The stored "Contacts" text those counts make.
extern const char* const SampleContactsJson;

// The two cards, with ids equal to their index: the stored collection numbers its cards so, and
// the cards page finds each card's artwork by that id.
platform::Ref<NotebookCollectionConfig> BuildSampleNotebookCollection();
// Gives the configuration root the sample cards, where the card collection and its page read them.
void InstallSampleNotebookCollection(ConfigurableRoot& root);
void AddSampleCollectionTerms(InMemoryTermTable& terms);

// Stores the sample contacts as the player's "Contacts" record (replacing any stored one).
void StoreSampleContacts(PlayerDataContext& playerData);

}  // namespace game::samples
