// The shop's saved state under "ShopBlock" and the shop table.
//
// A saved text either reads or is refused with an error and no state; one that reads writes a
// text that reads to the same text again (a fixed point after one rewrite). A shop table text
// always gives a record, the default one when it does not read.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/data/ShopSaveData.h"
#include "fuzz/FuzzSupport.h"
#include "services/config/ShopConfig.h"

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
    bool read = false;
    const game::ShopConfigData table = game::ShopConfig::Parse(text, read);
    if (!read) fuzz::Check(table.Blocks.empty() && table._iapBlocks.size() == 1, "an unread table is not the default");
    return 0;
}
