// The shop's saved state under "ShopBlock" and the shop table.
//
// A saved text either reads or is refused with an error and no state; one that reads writes a
// text that reads to the same text again (a fixed point after one rewrite). A shop table text
// that reads gives items and schedules whose prices and next refresh are found without a fault
// (a schedule of any span, a price of any size).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/data/ShopBlock.h"
#include "core/data/ShopSaveData.h"
#include "fuzz/FuzzSupport.h"
#include "platform/time/DateTime.h"
#include "services/config/RemoteTableReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    game::ShopSaves saves;
    std::string error;
    if (game::ReadShopSaves(text, saves, error)) {
        fuzz::Check(error.empty(), "a read text leaves an error");
        const std::string first = game::WriteShopSaves(saves);
        game::ShopSaves back;
        fuzz::Check(game::ReadShopSaves(first, back, error), "a written state does not read: " + error);
        fuzz::Check(back.Count() == saves.Count(), "a written state reads with another block count");
        fuzz::Check(game::WriteShopSaves(back) == first, "a written state does not write back unchanged");
    } else {
        fuzz::Check(!error.empty(), "a refused text gives no error");
        fuzz::Check(saves.Count() == 0, "a refused text leaves blocks behind");
    }
    // The shop table's own reader, as the remote table applies it.
    const std::optional<game::ShopConfigData> table = game::ReadRemoteTable<game::ShopConfigData>(text, "Merge shop config");
    if (!table) return 0;
    const platform::DateTime now(2026, 3, 10, 23, 59, 59, platform::DateTimeKind::Utc);
    const platform::DateTime epoch(1970, 1, 1, 0, 0, 0, platform::DateTimeKind::Utc);
    for (const game::ShopBlockData& block : table->Blocks) {
        platform::DateTime next;
        if (block.UpdateData.TryGetUpdateDate(now, next))
            fuzz::Check(!(next < now), "a next refresh lies in the past");
        (void)block.UpdateData.CanUpdate(now, epoch);
        (void)block.UpdateData.CanUpdate(now, now);
        for (const game::ShopItemData& item : block.Content) {
            game::Resource cost;
            if (item.TryGetCost(cost)) fuzz::Check(cost.value > 0, "a priced item costs nothing");
            (void)item.GetProductType();
            (void)item.ToString();
        }
    }
    return 0;
}
