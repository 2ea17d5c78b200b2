/*
 * Supplies the notebook's sample data: card definitions for the configuration root, header texts
 * for the term table and a contacts record for the player's data. The card key constants join the
 * first two, since both artwork names and header terms are derived from them.
 */
#include "content/world/SampleCollections.h"

#include <string>
#include <utility>

#include "core/contexts/PlayerDataContext.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/base/EnumInfo.h"
#include "platform/render/Texture.h"
#include "services/config/ConfigurableRoot.h"
#include "ui/config/NotebookCollectionConfig.h"
#include "world/sequencer/NotebookContacts.h"

namespace game::samples {

// The counts repeat the header's constants by hand: Garden 3, Castle 1, Beach 0. Change both
// together.
const char* const SampleContactsJson =
    R"({"contacts":[{"location":"Garden","value":3},{"location":"Castle","value":1},{"location":"Beach","value":0}]})";

namespace {

// Artwork names grow from the key: "card_orchard" gives "notebook/card_orchard_closed" and
// "notebook/card_orchard_open". Each part appends its position's enum name instead, so renaming an
// enum value changes the sprite name looked for.
CardData SampleCard(int32_t id, const char* key) {
    CardData card;
    card.cardId = id;
    card.locKey = key;
    const std::string art = std::string("notebook/") + key;
    card.nonCollected = platform::Sprite::Named(art + "_closed");
    card.collected = platform::Sprite::Named(art + "_open");
    for (CardPartPosition position : {CardPartPosition::UpperLeft, CardPartPosition::UpperRight,
                                      CardPartPosition::LowerLeft, CardPartPosition::LowerRight})
        card.parts.push_back({platform::Sprite::Named(art + "_" + platform::ToString(position)), position});
    return card;
}

}  // namespace

platform::Ref<NotebookCollectionConfig> BuildSampleNotebookCollection() {
    auto config = platform::MakeRef<NotebookCollectionConfig>();
    config->cards.push_back(SampleCard(0, SampleLighthouseCardKey));
    config->cards.push_back(SampleCard(1, SampleOrchardCardKey));
    return config;
}

void InstallSampleNotebookCollection(ConfigurableRoot& root) { root.NotebookConfig = BuildSampleNotebookCollection(); }

void AddSampleCollectionTerms(InMemoryTermTable& terms) {
    terms.Set(std::string("diary/") + SampleLighthouseCardKey, "The old lighthouse");
    terms.Set(std::string("diary/") + SampleOrchardCardKey, "The orchard in bloom");
}

void StoreSampleContacts(PlayerDataContext& playerData) { playerData.SetStringValue(NotebookContacts::Key, SampleContactsJson); }

}  // namespace game::samples
