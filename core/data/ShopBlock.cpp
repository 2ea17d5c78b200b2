#include "core/data/ShopBlock.h"

#include "platform/json/Json.h"

namespace game {

const std::vector<ShopItemData>& AShopBlock::GetContent() const {
    static const std::vector<ShopItemData> none;
    return none;
}

const ShopItemData* AShopBlock::FindItem(const std::string& id) const {
    for (const ShopItemData& item : GetContent())
        if (item.Id == id) return &item;
    return nullptr;
}

bool AShopBlock::TryGetCost(const ShopItemData& item, Resource& cost) const {
    if (item.Cost.empty()) return false;
    cost = item.Cost.front();
    return true;
}

void AShopBlock::TryBuyItem(const ShopItemData&, const ShopPurchaseTargets&) {}

void AShopBlock::WriteSaveData(platform::JsonWriter& writer) const {
    // A block without state of its own saves as a fresh record of its kind.
    writer.BeginObject();
    writer.Key("Type");
    writer.Int(Type());
    writer.Key("LastBlockUpdateTimestamp");
    writer.Int(0);
    writer.Key("Content");
    writer.BeginObject();
    writer.Key("m_Keys");
    writer.BeginArray();
    writer.EndArray();
    writer.Key("m_Values");
    writer.BeginArray();
    writer.EndArray();
    writer.EndObject();
    writer.EndObject();
}

}  // namespace game
