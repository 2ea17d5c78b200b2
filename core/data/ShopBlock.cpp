#include "core/data/ShopBlock.h"

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/data/SessionData.h"
#include "core/data/ShopSaveData.h"
#include "core/network/ServerTimeComponent.h"
#include "core/resources/ContextsResources.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/scene/Object.h"

namespace game {

// ---- refresh dates ----

bool ShopBlockUpdateData::TryGetUpdateDate(platform::DateTime& date) const {
    platform::DateTime now = platform::DateTime::UtcNow();
    if (Contexts* contexts = Contexts::sharedInstance().get())
        if (NetworkContext* network = contexts->network(); network && network->hasServerTime())
            now = network->serverTime()->Value();
    return TryGetUpdateDate(now, date);
}

bool ShopBlockUpdateData::TryGetUpdateDate(platform::DateTime now, platform::DateTime& date) const {
    date = platform::DateTime();
    const platform::TimeSpan time = platform::TimeSpan::FromHours(Hour) + platform::TimeSpan::FromMinutes(Minutes);
    switch (Type) {
        case ShopBlockUpdateType::Date: {
            platform::DateTime today = now.Date() + time;
            date = today > now ? today : today.AddDays(1);
            return true;
        }
        case ShopBlockUpdateType::Period: {
            // A period that is not positive would never reach a boundary.
            if (time.Ticks() <= 0) return false;
            const platform::DateTime day = now.Date();
            const int64_t passed = now.Ticks() - day.Ticks();
            const int64_t next = (passed / time.Ticks() + 1) * time.Ticks();
            if (next >= platform::TimeSpan::TicksPerDay) return false;
            date = platform::DateTime(day.Ticks() + next, now.Kind());
            return true;
        }
        case ShopBlockUpdateType::None: break;
    }
    return false;
}

// ---- purchase targets ----

bool TryAddPurchaseTarget(ShopPurchaseTargets& targets, const Resource& good, const ResourceCollectTarget& target) {
    if (FindPurchaseTarget(targets, good)) return false;
    targets.emplace_back(good, target);
    return true;
}

const ResourceCollectTarget* FindPurchaseTarget(const ShopPurchaseTargets& targets, const Resource& good) {
    for (const auto& entry : targets)
        if (entry.first == good) return &entry.second;
    return nullptr;
}

// ---- items ----

bool ShopItemData::IsFree() const {
    for (const Resource& price : Cost)
        if ((price.type == ResourceType::Coin || price.type == ResourceType::Gem) && price.value > 0) return false;
    return true;
}

bool ShopItemData::IsMergeItem() const {
    return Resources.size() == 1 && Resources.front().type == ResourceType::MergeElement;
}

bool ShopItemData::IsEnergyForWatchAdItem() const {
    if (Resources.empty() || Resources.front().type != ResourceType::Energy) return false;
    bool coinPrice = false;
    for (const Resource& price : Cost) coinPrice = coinPrice || (price.type == ResourceType::Coin && price.value > 0);
    if (!coinPrice) return false;
    Contexts* contexts = Contexts::sharedInstance().get();
    PlayerDataContext* data = contexts ? contexts->playerData() : nullptr;
    if (!data || !data->hasSessionData() || !data->sessionData()->value) return false;
    const SessionData& session = *data->sessionData()->value;
    return session.CanOfferEnergyForAdWatch && session.RestoreEnergyPause <= platform::DateTime::Now();
}

void ShopItemData::BindView(IShopItemView* view) const { view_ = platform::Handle<IShopItemView>(view); }

void ShopItemData::UnBindView() const { view_ = nullptr; }

IShopItemView* ShopItemData::View() const { return view_.Get(); }

// ---- blocks ----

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

bool AShopBlock::CanBuyItem(const ShopItemData& item, Resource& cost) const {
    cost = Resource();
    if (GetLostItemCount(item) <= 0) {
        platform::Debug::Log("can not buy item " + item.Id + ". all items already purchased");
        return false;
    }
    if (!TryGetCost(item, cost)) return true;
    Contexts* contexts = Contexts::sharedInstance().get();
    return contexts && ContextsResources::HasResources(*contexts, {cost});
}

void AShopBlock::TryBuyItem(const ShopItemData&, const ShopPurchaseTargets&) {}

bool AShopBlock::IsItemAdCost(const ShopItemData& item) const {
    if (item.FirstForAd && GetPurchasedCount(item) == 0) return true;
    return item.IsAd || item.IsEnergyForWatchAdItem();
}

Resource AShopBlock::GetResourceForUpdate() const {
    return Resource(ResourceType::Gem, _data.UpdateData.UpdateGemCost);
}

bool AShopBlock::TryForceUpdate() {
    const int32_t gems = _data.UpdateData.UpdateGemCost;
    if (gems < 1) return false;
    Contexts* contexts = Contexts::sharedInstance().get();
    if (!contexts || ContextsResources::Gems() < gems) return false;
    ContextsResources::AddGems(*contexts, -gems,
                               ResourceInfoChange::Create(ResourceInfoCategory::RefreshShop,
                                                          static_cast<ShopBlockType>(Type())));
    RenewContent();
    SignalContentUpdate();
    RestartTimer();
    if (PlayerDataContext* data = contexts->playerData()) data->Save(DataTypes::Resources);
    return true;
}

bool AShopBlock::TryGetEnergyBonus(const ShopItemData& item, Resource& bonus) const {
    bonus = Resource(ResourceType::Energy, item.EnergyBonus);
    return item.EnergyBonus > 0;
}

void AShopBlock::Initialize(const ShopBlockSaveData&) {}

ShopBlockSaveData AShopBlock::GetSaveData() const {
    ShopBlockSaveData save;
    save.Type = _data.Type;
    return save;
}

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
