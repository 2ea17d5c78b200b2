/*
 * Prices and stocks the shop's blocks. Energy doubles its price per paid purchase, and gems take
 * their multiplier from a running bank offer. The sale block builds its list from configured
 * items, items that orders ask for and random picks from unlocked chains. It stores each item as a
 * small record, from which Initialize rebuilds the same assortment later. Initialize must run
 * before a refresh, because it loads the block settings that GenerateSale reads.
 */
#include "activities/shop/ShopBlocks.h"

#include <algorithm>
#include <limits>

#include "core/Contexts.h"
#include "activities/offers/IBankOfferBehaviour.h"
#include "activities/offers/IOfferBehaviour.h"
#include "core/contexts/OffersContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/ICoreDataProvider.h"
#include "core/extensions/IEnumarableExtensions.h"
#include "core/helpers/RemoteConfigSource.h"
#include "merge/config/MergeConfigTables.h"
#include "merge/config/MergeItemRecords.h"
#include "platform/log/Log.h"
#include "services/config/PlayerLevelsConfigData.h"
#include "services/config/RemoteConfigs.h"

namespace game {

namespace {

// "BerryElement2" becomes "Berry2". Sale ids use the short form and resource ids the long one, so
// ids are shortened before they are compared.
std::string WithoutElement(std::string id) {
    static const std::string element = "Element";
    for (size_t at = id.find(element); at != std::string::npos; at = id.find(element, at)) id.erase(at, element.size());
    return id;
}

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

platform::Ref<MergeElementsConfigData> ElementsTable() {
    platform::Ref<MergeElementsConfigData> table;
    if (!RemoteConfigs::TryGetConfigByType(ConfigType::MergeElements, table)) return nullptr;
    return table;
}

ICoreDataProvider* CoreData() {
    Contexts* contexts = Contexts::sharedInstance().get();
    PlayerDataContext* data = contexts ? contexts->playerData() : nullptr;
    return data && data->hasCoreDataProvider() ? data->coreDataProvider()->value.get() : nullptr;
}

// Removes every copy, which matters for the pool: GetAvailableElements may list an element more
// than once.
void RemoveAll(std::vector<std::string>& list, const std::string& id) {
    list.erase(std::remove(list.begin(), list.end(), id), list.end());
}

}  // namespace

// ---- energy ----

int32_t EnergyShopBlock::GetCostModification(int32_t cost, int32_t paidPurchases) const {
    // A count below 0 comes only from a damaged record: it does not make the item cheaper.
    int64_t price = std::max(0, cost);
    // Cost 10 with 3 paid purchases goes 20, 40, 80; with 28 it passes the 32-bit limit and stays
    // at the maximum. The 64-bit price cannot overflow, as each doubling starts below that limit.
    // A price of 0 ends the loop at once, whatever the count.
    for (int32_t i = 0; i < paidPurchases && price > 0; ++i) {
        price *= 2;
        if (price >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(price);
}

// ---- gems ----

int32_t GemShopBlock::GetModificator() const {
    Contexts* contexts = Contexts::sharedInstance().get();
    OffersContext* offers = contexts ? contexts->offers() : nullptr;
    OffersEntity* offer = nullptr;
    if (!offers || !offers->GetActiveOffer(BankOfferClassName, offer) || !offer) return DefaultModificator;
    const platform::Ref<IOfferBehaviour>& behaviour = offer->behaviour()->value;
    // Although the offer was found by name, its behaviour may be null or of another type; the cast
    // then gives null and the default multiplier applies.
    const auto* bank = dynamic_cast<const IBankOfferBehaviour*>(behaviour.get());
    return bank ? bank->Coeff() : DefaultModificator;
}

// ---- sale ----

void SaleShopBlock::Initialize(const ShopBlockSaveData& save) {
    const IRemoteConfigSource* source = RemoteConfigSource::Current();
    const ShopConfigData* table = source ? source->MergeShop() : nullptr;
    const ShopBlockData* entry = nullptr;
    if (!table || !table->TryGetShopBlock(ShopBlockType::Sale, entry)) return;
    // Copied before anything else, because both branches below read it, through GenerateSale or
    // CreateSaleShopItem.
    _data = *entry;
    ShopBlockSaveData record = save;
    // An Empty type marks a record that was never filled: a new sale is generated and written into
    // it. Any other record is turned back into items, so a restart does not reroll the sale.
    if (record.Type == ShopBlockType::Empty) {
        _content = GenerateSale();
        record.Content.Clear();
        for (const ShopItemData& item : _content) record.Content.Set(item.Id, FromShopItem(item));
        record.Type = ShopBlockType::Sale;
    } else {
        _content.clear();
        for (const auto& pair : record.Content) {
            ShopItemData item;
            // An item that can no longer be built is left out of the list, and the rest of the
            // sale still loads.
            if (CreateSaleShopItem(pair.Key, pair.Value, item)) _content.push_back(std::move(item));
        }
    }
    AShopBlock::Initialize(record);
}

void SaleShopBlock::BeforeUpdate(bool isForce) {
    // Replaced before the base step runs, so a call to GetContent from there returns the new
    // assortment.
    _content = GenerateSale();
    AShopBlock::BeforeUpdate(isForce);
}

int32_t SaleShopBlock::GetShopItemCount(const ShopItemData& item) const {
    const ShopItemData* configured = nullptr;
    // Generated items are not in the configuration, so they get the fixed count of 5.
    return _data.TryGetShopItemData(item.Id, configured) ? configured->Count : ShopItemCount;
}

bool SaleShopBlock::TryGetEnergyBonus(const ShopItemData& item, Resource& bonus) const {
    bonus = Resource();
    Resource cost;
    if (!TryGetCost(item, cost) || cost.type != ResourceType::Gem) return false;
    // An EnergyBonus of 2 and a price of 15 gems give 30 energy. A bonus of 0 returns false, so
    // callers need not handle an empty grant.
    bonus = Resource(ResourceType::Energy, static_cast<double>(_data.EnergyBonus) * cost.value);
    return bonus.value > 0;
}

// Keeps only what the tables cannot give back: the resources and the ad flag. The id is the
// record's key, and price and count are looked up again on loading.
ShopItemSaveData SaleShopBlock::FromShopItem(const ShopItemData& item) {
    ShopItemSaveData record;
    record.Resources = item.Resources;
    record.IsFirstForAdCost = item.IsFirstForAd;
    return record;
}

bool SaleShopBlock::CreateSaleShopItem(const std::string& itemId, const ShopItemSaveData& record,
                                       ShopItemData& item) const {
    const ShopItemData* configured = nullptr;
    // A configured item is taken whole from the current settings, and its saved record is ignored.
    if (_data.TryGetShopItemData(itemId, configured)) {
        item = *configured;
        return true;
    }
    const std::string resourceId = record.Resources.empty() ? std::string() : record.Resources.front().id;
    if (!CreateSaleShopMergeItem(itemId, resourceId, item)) {
        platform::Debug::LogError("saved sale item " + itemId + " is not in the merge elements table: left out");
        return false;
    }
    // The item was built afresh without this flag, which GenerateSale sets only when it picks the
    // item, so it has to come back from the record.
    if (record.IsFirstForAdCost) item.IsFirstForAd = true;
    return true;
}

bool SaleShopBlock::CreateSaleShopMergeItem(const std::string& itemId, const std::string& resourceId,
                                            ShopItemData& item) {
    platform::Ref<MergeElementsConfigData> table = ElementsTable();
    if (!table) return false;
    for (const MergeElementData& row : table->ElementsData) {
        if (row.N != itemId) continue;
        item = ShopItemData();
        item.Id = WithoutElement(itemId);
        item.Count = ShopItemCount;
        item.Resources = {Resource(ResourceType::MergeElement, resourceId, 1)};
        // One price at most is set, and Y goes first: Y 3 with Z 200 costs 3 gems, Y 0 with Z 200
        // costs 200 coins.
        if (row.Y >= 1)
            item.GemCost = row.Y;
        else if (row.Z > 0)
            item.CoinsCost = row.Z;
        return true;
    }
    return false;
}

std::vector<std::string> SaleShopBlock::GetAvailableSpawners() const {
    std::vector<std::string> spawners;
    platform::Ref<PlayerLevelsConfigData> levels;
    if (!RemoteConfigs::TryGetConfigByType(ConfigType::PlayerLevelConfig, levels) || !levels) return spawners;
    Contexts* contexts = Contexts::sharedInstance().get();
    PlayerDataContext* data = contexts ? contexts->playerData() : nullptr;
    // Without player data the level counts as 0 and is looked up like any other.
    const int32_t level = data && data->hasLevel() ? data->level()->value : 0;
    const PlayerLevelData* row = levels->Levels().Find(level);
    if (!row) {
        platform::Debug::LogError("player level " + std::to_string(level) +
                                  " has no row in the level table: the sale offers items from orders only");
        return spawners;
    }
    // Cuts the text at commas and skips blank pieces: "A, ,B" gives A and B. The last piece has no
    // comma after it, which ends the loop.
    std::string rest = row->AvailableSpawners;
    for (size_t at; !rest.empty();) {
        at = rest.find(',');
        const std::string piece = Trim(rest.substr(0, at));
        if (!piece.empty()) spawners.push_back(piece);
        if (at == std::string::npos) break;
        rest.erase(0, at + 1);
    }
    return spawners;
}

std::vector<std::string> SaleShopBlock::GetAvailableElements(const std::vector<std::string>& allElements) const {
    std::vector<std::string> products;
    if (ICoreDataProvider* core = CoreData())
        for (const std::string& spawner : GetAvailableSpawners())
            for (const auto& product : core->GetSpawnerProducts(spawner, 1)) products.push_back(WithoutElement(product.Key));
    // A product names a chain: every grade of it is on offer. An element matches its chain's
    // name, or the product's exact id, but not a longer id that merely starts with it ("Berry1"
    // does not make "Berry12" available).
    std::vector<std::string> pool;
    for (const std::string& element : allElements) {
        int32_t grade = 0;
        const std::string chain = MergeElementData::ParseId(element, grade);
        // There is no break after a match, so an element reached through two products enters the
        // pool twice and is twice as likely to be drawn.
        for (const std::string& product : products)
            if (product == chain || product == element) pool.push_back(element);
    }
    return pool;
}

std::vector<ShopItemData> SaleShopBlock::GenerateSale() const {
    // Configured items are always part of the sale and come on top of the picks below. Without an
    // elements table they are the whole sale.
    std::vector<ShopItemData> list = _data.Content;
    platform::Ref<MergeElementsConfigData> table = ElementsTable();
    if (!table) return list;

    // Only rows with Y above 0 can be drawn at random, so those picks cost gems. Items from orders
    // skip this filter and may cost coins.
    std::vector<std::string> allElements;
    for (const MergeElementData& row : table->ElementsData)
        if (row.Y > 0) allElements.push_back(row.N);
    std::vector<std::string> pool = GetAvailableElements(allElements);

    std::vector<std::string> wanted;
    if (ICoreDataProvider* core = CoreData())
        for (const std::string& id : core->GetOrdersItems())
            if (id.find("Spawner") == std::string::npos &&
                std::find(wanted.begin(), wanted.end(), id) == wanted.end())
                wanted.push_back(id);
    // Shuffled because only the first few are taken; otherwise the same orders would be served at
    // each refresh.
    IEnumarableExtensions::Shuffle(wanted);

    const int32_t n = _data.ItemCount >= 1 ? _data.ItemCount : ItemsCount;
    std::vector<std::string> chosen;
    int32_t i = 0;
    // Orders fill at most half the places: 3 of 6. The check matters for n = 1, where n / 2 is 0
    // while `i` is already 1 at the first comparison, so the loop would run through every wanted
    // item.
    if (n >= 2)
        while (!wanted.empty()) {
            const std::string id = WithoutElement(wanted.front());
            chosen.push_back(id);
            RemoveAll(pool, id);
            wanted.erase(wanted.begin());
            if (++i == n / 2) break;
        }
    // Places the orders left open go to the pool: with n = 6 and one wanted item, up to 5 are
    // drawn. Each pick leaves the pool, so it cannot come twice, and a small pool ends the loop
    // early.
    for (int32_t k = 0; k < n - i && !pool.empty(); ++k) {
        const std::string id = pool[static_cast<size_t>(IEnumarableExtensions::rng().Next(static_cast<int32_t>(pool.size())))];
        chosen.push_back(id);
        RemoveAll(pool, id);
    }

    for (const std::string& id : chosen) {
        int32_t grade = 0;
        const std::string name = MergeElementData::ParseId(id, grade);
        ShopItemData item;
        // The id is split and joined again into its long form: "Berry2" gives "Berry" and 2, then
        // "BerryElement2". An id the table lacks is skipped and its place is not refilled.
        if (!CreateSaleShopMergeItem(id, name + "Element" + std::to_string(grade), item)) continue;
        // The lower bound keeps out coin items, whose gem cost stays below 1.
        if (item.GemCost >= 1 && item.GemCost <= 10) item.IsFirstForAd = true;
        // A pick that repeats an item already listed is dropped, so the configured one keeps its
        // own price and count.
        if (std::any_of(list.begin(), list.end(), [&](const ShopItemData& other) { return other.Id == item.Id; }))
            continue;
        list.push_back(std::move(item));
    }
    // Mixes the configured items, order items and random picks, which until here stand in that
    // order.
    IEnumarableExtensions::Shuffle(list);
    return list;
}

}  // namespace game
