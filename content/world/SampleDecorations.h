#pragma once
// The sample location's decorations and the castle:
// - the Statue in the garden, a decoration restored by a minion through the quest "ch0/statue":
//   a bare plinth by default and three variants, "Stone" (preview and set clips), "Bronze" (an
//   effect whose timeline lasts 1 s) and "Marble", each with its picture, and the Statue's icon;
// - the garden path, a tile-map decoration of 10 cells with three tiles, and the terrace, a
//   tile-map changer beside it;
// - the castle in the east with its facade: a three-line outline, two lights and the hall
//   behind it, shown only while the facade is faded out;
// - the object that registers the decorations' Lua functions;
// - the "DecorPrice" table: the Statue's "Bronze" (state 1) for coins, its "Marble" (state 2) for
//   souls, the garden path likewise;
// - the decorations window ("DecorationWindow", type 12): a content root with the close holder
//   (its cancel button), the finish button and five state views in state order, each with its icon,
//   title, lock, framed button (default and selected sprites), and a price popup holding its text,
//   currency icon, price and buy button;
// - the decoration mode window ("DecorationStateWindow", type 60): a title and a close button;
// - the texts those windows show.

#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
}
namespace game {
class CastleView;
class Decoration;
class DecorationPriceConfig;
class InMemoryTermTable;
struct WindowsConfig;
}  // namespace game

namespace game::samples {

inline constexpr const char* StatueId = "Statue";
inline constexpr const char* StatueQuest = "ch0/statue";
inline constexpr const char* GardenPathId = "GardenPath";
inline constexpr const char* TerraceId = "Terrace";
inline constexpr const char* StatueEffectTemplate = "Effects/StatueSparkle";
inline constexpr const char* DecorationWindowName = "DecorationWindow";
inline constexpr const char* DecorationStateWindowName = "DecorationStateWindow";
inline constexpr int32_t DecorPriceVersion = 2;
inline constexpr int DecorationViewCount = 5;

inline constexpr const char* DecorationModeToken = "gui/DecorationMode";
inline constexpr const char* DecorationPriceToken = "gui/DecorationPrice";
inline constexpr const char* DecorationSoulDisabledToken = "gui/DecorationSoulDisabled";

// The effect template of the Statue's second variant.
void RegisterSampleDecorationTemplates();
// Places the decorations, the castle and the Lua functions' object under `root`.
platform::Handle<Decoration> BuildSampleDecorations(platform::GameObject& root);
// The prices of the Statue's and the garden path's locked variants, at DecorPriceVersion.
platform::Ref<DecorationPriceConfig> BuildSampleDecorPrice();
// The two windows' templates, and their entries in a windows configuration (types 12 and 60).
void RegisterSampleDecorationWindows();
void AddSampleDecorationWindows(WindowsConfig& config);
// The mode title, the price line and the souls-level line.
void AddSampleDecorationTerms(InMemoryTermTable& terms);

}  // namespace game::samples
