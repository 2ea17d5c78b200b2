#pragma once
// The sample shop card templates, one per card kind, each a template of the same name whose root
// carries its card class: "ShopSmallCard" (icon, energy bonus, buy button, watch-ad button,
// stock label, info button, title, old count and multiplier badge), "ShopBigCard" (name, a goods
// row counting "x" amounts, with an inactive goods view template) and "ShopStorageCard" (a big
// card without counters). Besides them the named card icons and the terms the cards show.

#include <string>
#include <string_view>

#include "core/data/ShopBlock.h"
#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"

namespace game {
class ShopMergeItemCard;
class ShopViewConfig;
}  // namespace game

namespace game::samples {

inline constexpr std::string_view ShopSmallCardName = "ShopSmallCard";
inline constexpr std::string_view ShopBigCardName = "ShopBigCard";
inline constexpr std::string_view ShopStorageCardName = "ShopStorageCard";
// The stock label's term; it shows the "ITEM_COUNT" parameter.
inline constexpr std::string_view ShopItemsLeftTerm = "gui/ShopItemsLeft";

// Registers the three templates (again after a runtime reset).
void RegisterSampleShopCards();
// The template's name for a card kind.
std::string_view SampleShopCardName(ShopCardType type);
// Builds a new card template of that kind, outside the content registry.
platform::Handle<ShopMergeItemCard> BuildSampleShopCard(ShopCardType type);
// The card icons the sample shop names: "spawner_first_aid" and "gems_pack".
platform::Ref<ShopViewConfig> MakeSampleShopViewConfig();
// The card labels' terms in the localisation package, in that language.
void AddSampleShopCardTerms(const std::string& languageCode);

}  // namespace game::samples
