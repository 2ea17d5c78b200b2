#include "core/data/ShopSaveData.h"

namespace game {

const ShopBlockSaveData ShopBlockSaveData::Empty{};

bool ReadShopSaves(const std::string&, ShopSaves& saves, std::string& error) {
    saves.Clear();
    error = "not read yet";
    return false;
}

std::string WriteShopSaves(const ShopSaves&) { return {}; }

}  // namespace game
