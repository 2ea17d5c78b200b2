/*
 * Decides when a shop block's goods renew, what its items cost and how many are left, and turns a
 * purchase into resources for the player. Initialize copies the block's entry from the shop table
 * and restores or creates one record per item, then either refreshes at once or starts a timer
 * that calls Update when the next refresh time arrives. A normal purchase spends the price, counts
 * the item, grants its goods, saves and signals the screens. A store purchase leaves through
 * InAppManager and comes back through the item's completion stream. Stock, prices and multipliers
 * are read from the SaveData records, keyed by item id. Subscriptions and grants keep the
 * addresses of items, so the content must not move while they run.
 */
#include "core/data/ShopBlock.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/data/SessionData.h"
#include "core/data/StatisticAction.h"
#include "core/helpers/LocationsHelper.h"
#include "core/helpers/RemoteConfigSource.h"
#include "core/network/InAppManager.h"
#include "core/network/ServerTimeComponent.h"
#include "core/resources/ContextsResources.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/rx/Streams.h"
#include "platform/scene/Object.h"

namespace game {

namespace {

// The clock for the whole refresh schedule. It falls back to the device's UTC time when there are
// no contexts, no network context or no server time yet, so a schedule can be worked out before
// the server has answered.
platform::DateTime ServerNow() {
    if (Contexts* contexts = Contexts::sharedInstance().get())
        if (NetworkContext* network = contexts->network(); network && network->hasServerTime())
            return network->serverTime()->Value();
    return platform::DateTime::UtcNow();
}

// For a Date schedule this is a time of day, for a Period a length: Hour 1 and Minutes 30 mean
// 01:30 in the first case and 90 minutes in the second.
platform::TimeSpan Span(const ShopBlockUpdateData& data) {
    return platform::TimeSpan::FromHours(data.Hour) + platform::TimeSpan::FromMinutes(data.Minutes);
}

// The zero point of the saved millisecond timestamps, and the last refresh time of a block that
// has never been refreshed.
platform::DateTime UnixEpoch() { return platform::DateTime(1970, 1, 1, 0, 0, 0, platform::DateTimeKind::Utc); }

}  // namespace

// ---- refresh dates ----

ShopBlockUpdateType ShopBlockUpdateData::EffectiveType() const {
    // Only a Period is checked, because only there does the span act as a divisor. A Date of 0:00
    // is valid and means midnight.
    if (Type != ShopBlockUpdateType::Period) return Type;
    // Each part is tested as well as the sum: Hour 1 with Minutes -30 gives a positive half hour
    // and is still refused.
    if (Hour < 0 || Minutes < 0 || Span(*this).Ticks() <= 0) {
        platform::Debug::LogError("shop refresh period of " + std::to_string(Hour) + "h " + std::to_string(Minutes) +
                                  "min is not a positive span: the block does not refresh on a schedule");
        return ShopBlockUpdateType::None;
    }
    return Type;
}

bool ShopBlockUpdateData::CanUpdate(platform::DateTime last) const { return CanUpdate(ServerNow(), last); }

bool ShopBlockUpdateData::CanUpdate(platform::DateTime now, platform::DateTime last) const {
    // Switches on the effective type, so a Period with an unusable span ends in the None case and
    // is never due.
    switch (EffectiveType()) {
        case ShopBlockUpdateType::Date: return CanUpdateByDate(now, last);
        case ShopBlockUpdateType::Period: return CanUpdateByPeriod(now, last);
        case ShopBlockUpdateType::None: break;
    }
    return false;
}

bool ShopBlockUpdateData::CanUpdateByDate(platform::DateTime now, platform::DateTime last) const {
    const platform::DateTime at = now.Date() + Span(*this);
    // Covers long absences. With a refresh at 09:00, a last refresh two days ago and now 07:00,
    // today's time has not come yet, but the block is still due.
    if ((now - last).TotalDays() >= 1.0) return true;
    // With a refresh at 09:00, a last refresh yesterday at 20:00 and now 10:00 is due, although
    // only 14 hours have passed. A last refresh today at 09:30 is not, because today's time was
    // already behind it.
    return last <= at && now > at;
}

bool ShopBlockUpdateData::CanUpdateByPeriod(platform::DateTime now, platform::DateTime last) const {
    // Measured from the last refresh, while TryGetUpdateDate counts its slots from midnight. After
    // exactly 4 hours of a 4-hour period this is still false.
    return now - last > Span(*this);
}

bool ShopBlockUpdateData::TryGetUpdateDate(platform::DateTime& date) const { return TryGetUpdateDate(ServerNow(), date); }

bool ShopBlockUpdateData::TryGetUpdateDate(platform::DateTime now, platform::DateTime& date) const {
    // Gives the caller a defined value even when there is no schedule and the result is false.
    date = now;
    const platform::TimeSpan time = Span(*this);
    switch (EffectiveType()) {
        case ShopBlockUpdateType::Date: {
            date = now.Date() + time;
            // A call at exactly the refresh time still returns today's; any moment later gives
            // tomorrow's.
            if (now > date) date = date.AddDays(1);
            return true;
        }
        case ShopBlockUpdateType::Period: {
            const platform::DateTime day = now.Date();
            const int64_t passed = now.Ticks() - day.Ticks();
            // Whole periods since midnight, plus one, so the slot lies strictly after now. With 4
            // hours at 09:00: 9 / 4 = 2, plus 1 is 3, times 4 is 12:00; at exactly 12:00 it gives
            // 16:00. With 7 hours at 22:00 it gives 28 hours, which the next step cuts to 24. The
            // divisor is above zero because EffectiveType has already turned other spans into
            // None.
            const int64_t next = (passed / time.Ticks() + 1) * time.Ticks();
            // A period that does not divide the day leaves no slot before midnight: the day's
            // count starts again there instead of the last slot firing on every tick.
            date = platform::DateTime(day.Ticks() + std::min(next, platform::TimeSpan::TicksPerDay), now.Kind());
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

// The result points into `targets`, so adding another target may invalidate it.
const ResourceCollectTarget* FindPurchaseTarget(const ShopPurchaseTargets& targets, const Resource& good) {
    for (const auto& entry : targets)
        if (entry.first == good) return &entry.second;
    return nullptr;
}

// ---- items ----

bool ShopItemData::IsMergeItem() const {
    return Resources.size() == 1 && Resources.front().type == ResourceType::MergeElement;
}

bool ShopItemData::TryGetCost(Resource& cost) const {
    // Cleared first, so an item without a price leaves an empty resource and not the caller's old
    // value.
    cost = Resource();
    if (GemCost < 1 && CoinsCost < 1) return false;
    // An item priced at 50 coins and 5 gems costs 50 coins; the gem price is then ignored.
    cost = CoinsCost >= 1 ? Resource(ResourceType::Coin, CoinsCost) : Resource(ResourceType::Gem, GemCost);
    return true;
}

bool ShopItemData::IsEnergyForWatchAdItem() const {
    if (Resources.empty() || Resources.front().type != ResourceType::Energy || CoinsCost <= 0) return false;
    Contexts* contexts = Contexts::sharedInstance().get();
    PlayerDataContext* data = contexts ? contexts->playerData() : nullptr;
    // Without a session record the item is not offered for an ad and keeps its coin price.
    if (!data || !data->hasSessionData() || !data->sessionData()->value) return false;
    const SessionData& session = *data->sessionData()->value;
    // The pause is compared with the device's local time, which the session record uses, and not
    // with ServerNow.
    return session.CanOfferEnergyForAdWatch && session.RestoreEnergyPause <= platform::DateTime::Now();
}

ProductType ShopItemData::GetProductType() const {
    // Gems count at any position among the goods, unlike the energy check above, which looks at
    // the first good only.
    for (const Resource& resource : Resources)
        if (resource.type == ResourceType::Gem) return ProductType::Hard;
    return ProductType::Empty;
}

void ShopItemData::BindView(IShopItemView* view) const { view_ = platform::Handle<IShopItemView>(view); }

void ShopItemData::UnBindView() const { view_ = nullptr; }

IShopItemView* ShopItemData::View() const { return view_.Get(); }

std::string ShopItemData::ToString() const { return Id + " - " + std::to_string(Count); }

// The item found still belongs to Content, so the pointer lasts only as long as that list is
// unchanged.
bool ShopBlockData::TryGetShopItemData(const std::string& id, const ShopItemData*& item) const {
    item = nullptr;
    for (const ShopItemData& candidate : Content)
        if (candidate.Id == id) {
            item = &candidate;
            return true;
        }
    return false;
}

std::vector<std::string> ShopConfigData::GetIAPProducts() const {
    std::vector<std::string> products;
    for (ShopBlockType type : _iapBlocks) {
        const ShopBlockData* block = nullptr;
        // A listed type without a configured block is skipped, so the table may name blocks it
        // does not contain.
        if (!TryGetShopBlock(type, block)) continue;
        for (const ShopItemData& item : block->Content)
            if (!item.InAppId.empty()) products.push_back(item.InAppId);
    }
    return products;
}

// Needs a non-empty product id, since items not sold through the store have an empty one and would
// match it. The result is the table's item, not the copy a live block holds; completing the
// purchase on it still reaches the block because copies share the stream.
bool ShopConfigData::TryGetShopItemDataByIAP(const std::string& productId, const ShopItemData*& item) const {
    item = nullptr;
    for (ShopBlockType type : _iapBlocks) {
        const ShopBlockData* block = nullptr;
        if (!TryGetShopBlock(type, block)) continue;
        for (const ShopItemData& candidate : block->Content)
            if (candidate.InAppId == productId) {
                item = &candidate;
                return true;
            }
    }
    return false;
}

// ---- blocks ----

AShopBlock::AShopBlock()
    : _lastUpdateTime(UnixEpoch()),
      disposable_(platform::MakeRef<platform::CompositeDisposable>()),
      itemSubscriptions_(platform::MakeRef<platform::CompositeDisposable>()),
      blockUpdateSubject_(platform::Unit{}) {}

// The timer and the subscriptions call back into this block, so they must end with it. The timer
// is null when no schedule ever started one.
AShopBlock::~AShopBlock() {
    if (timerSubscription_) timerSubscription_->Dispose();
    disposable_->Dispose();
    itemSubscriptions_->Dispose();
}

const std::vector<ShopItemData>& AShopBlock::GetContent() const { return _data.Content; }

std::vector<const ShopItemData*> AShopBlock::GetAvailableContent() const {
    std::vector<const ShopItemData*> items;
    // Read once before the loop, so the whole list is judged by the same quest state.
    const bool coins = IsCoinsItemsAvailable();
    for (const ShopItemData& item : GetContent())
        if (coins || item.CoinsCost == 0) items.push_back(&item);
    return items;
}

bool AShopBlock::IsCoinsItemsAvailable() {
    return DialogueVariableSource::Get().GetQuestState(QuestForCoinsAvailable) == QuestState::Success;
}

const ShopItemData* AShopBlock::FindItem(const std::string& id) const {
    for (const ShopItemData& item : GetContent())
        if (item.Id == id) return &item;
    return nullptr;
}

const ShopItemSaveData* AShopBlock::FindSaveData(const std::string& id) const { return SaveData.Find(id); }

ShopItemSaveData* AShopBlock::FindRecord(const std::string& id) { return SaveData.Find(id); }

void AShopBlock::Initialize(const ShopBlockSaveData& save) {
    // The old subscriptions hold addresses of items in _data, which is replaced below, so they
    // have to go first.
    itemSubscriptions_->Clear();
    const IRemoteConfigSource* source = RemoteConfigSource::Current();
    const ShopConfigData* table = source ? source->MergeShop() : nullptr;
    const ShopBlockData* entry = nullptr;
    // BlockType reads _data, so the type must be set before this call. Without a table or an entry
    // the block keeps its data and records, but gets no subscriptions, no new timer and no content
    // signal.
    if (!table || !table->TryGetShopBlock(BlockType(), entry)) return;
    // The block works on its own copy, so its items do not depend on the table staying loaded.
    _data = *entry;
    if (save == ShopBlockSaveData::Empty || save.Content.Empty()) {
        // The epoch lies far more than a day or a normal period back, so the check below finds any
        // working schedule due.
        _lastUpdateTime = UnixEpoch();
        InitializeSaveData(false);
    } else {
        _lastUpdateTime = UnixEpoch().AddMilliseconds(static_cast<double>(save.LastBlockUpdateTimestamp));
        SaveData.Clear();
        // Records are taken as saved. An item added to the table since then has no record and
        // reads as 0 bought until the next refresh creates one.
        for (const auto& pair : save.Content) SaveData.Add(pair.Key, pair.Value);
    }
    // A refresh missed while the game was closed happens here, once, however many were missed.
    // Update starts the timer itself, so only the other branch has to.
    if (_data.UpdateData.CanUpdate(_lastUpdateTime))
        Update(false);
    else
        TryStartTimer();
    SubscribeItems();
    SignalContentUpdate();
}

void AShopBlock::SubscribeItems() {
    // Makes repeated calls harmless: when Initialize refreshes, this runs twice in a row, and a
    // second subscription per item would grant a store purchase twice.
    itemSubscriptions_->Clear();
    for (const ShopItemData& item : GetContent()) {
        // The address stays good until the content is replaced; anything that replaces it has to
        // call this method again.
        const ShopItemData* target = &item;
        itemSubscriptions_->Add(item.OnCompletePurchaseAsObservable().Subscribe(
            [this, target](const platform::Unit&) { GiveResourcesWithAnimation(*target); }));
    }
}

void AShopBlock::InitializeSaveData(bool isForce) {
    // The old records are set aside because a forced refresh may still copy counts from them.
    // Records of items no longer in the content are dropped.
    platform::Dictionary<std::string, ShopItemSaveData> old = std::move(SaveData);
    SaveData = {};
    for (const ShopItemData& item : GetContent()) {
        ShopItemSaveData record;
        record.Resources = item.Resources;
        record.IsFirstForAdCost = item.IsFirstForAd;
        // With 2 of 5 bought, a paid refresh of a marked item leaves 3, while a scheduled one
        // gives back all 5. Only the two counts are carried over; goods and the ad flag come from
        // the current content.
        if (isForce && item.SavePurchaseCountAfterForceUpdate)
            if (const ShopItemSaveData* kept = old.Find(item.Id)) {
                record.PurchasedCount = kept->PurchasedCount;
                record.AdsWatchedCount = kept->AdsWatchedCount;
            }
        SaveData.Set(item.Id, std::move(record));
    }
}

// The order matters. BeforeUpdate lets a derived block change its goods first, so the records and
// subscriptions match the new content; the screens are signalled once both are in place, and the
// timer then aims at the following refresh.
void AShopBlock::Update(bool isForce) {
    BeforeUpdate(isForce);
    _lastUpdateTime = ServerNow();
    InitializeSaveData(isForce);
    SubscribeItems();
    SignalContentUpdate();
    TryStartTimer();
}

void AShopBlock::TryStartTimer() {
    platform::DateTime next;
    // Leaves before the running timer is disposed, so a block without a schedule changes nothing
    // here.
    if (!_data.UpdateData.TryGetUpdateDate(next)) return;
    if (timerSubscription_) timerSubscription_->Dispose();
    // The target time is fixed when the timer starts. When it is reached, Update comes back to
    // TryStartTimer, which replaces this very subscription with one for the next date.
    timerSubscription_ = platform::Observables::Interval(1.0f, true).Subscribe([this, next](const int64_t&) {
        if (ServerNow() >= next)
            Update(false);
        else
            SignalTimerUpdate(next);
    });
}

void AShopBlock::Dispose() {
    // Clear ends what the two groups hold but leaves them able to take new entries, as
    // SubscribeItems needs; the destructor closes them for good.
    disposable_->Clear();
    itemSubscriptions_->Clear();
    if (timerSubscription_) timerSubscription_->Dispose();
    timerSubscription_.reset();
}

// The reverse of Initialize: the refresh time goes out as whole milliseconds since the epoch, so a
// block never refreshed saves 0.
ShopBlockSaveData AShopBlock::GetSaveData() const {
    ShopBlockSaveData save;
    save.Type = BlockType();
    save.LastBlockUpdateTimestamp =
        static_cast<int64_t>(std::llround((_lastUpdateTime - UnixEpoch()).TotalMilliseconds()));
    save.Content = SaveData;
    return save;
}

int32_t AShopBlock::GetPurchasedItemCount(const ShopItemData& item) const {
    const ShopItemSaveData* record = SaveData.Find(item.Id);
    // An item without a record counts as not bought, so its full stock is on offer.
    return record ? record->PurchasedCount : 0;
}

int32_t AShopBlock::GetAdsWatchedItemCount(const ShopItemData& item) const {
    const ShopItemSaveData* record = SaveData.Find(item.Id);
    return record ? record->AdsWatchedCount : 0;
}

int32_t AShopBlock::GetLostItemCount(const ShopItemData& item) const {
    // May be negative: a store purchase counts twice. Only exactly none left blocks a purchase.
    return GetShopItemCount(item) - GetPurchasedItemCount(item);
}

// Counts items and not pieces: one with 3 left adds 1. An item whose count has gone below 0 is
// left out.
int32_t AShopBlock::GetAvailableFreeItemCount() const {
    int32_t count = 0;
    for (const ShopItemData& item : GetContent())
        if (GetLostItemCount(item) > 0 && IsItemFreeOrForAd(item)) ++count;
    return count;
}

bool AShopBlock::IsItemAdCost(const ShopItemData& item) const {
    // Holds only until the first purchase is counted, and again after a refresh that resets the
    // count.
    if (item.IsFirstForAd && GetPurchasedItemCount(item) == 0) return true;
    return item.WatchAdCost();
}

bool AShopBlock::TryGetCost(const ShopItemData& item, Resource& cost) const {
    if (!item.TryGetCost(cost)) return false;
    // With 3 bought and 1 of them counted as an ad, 2 are paid. A block that doubles its price for
    // each paid purchase then asks 40 for an item of 10.
    const int32_t paid = GetPurchasedItemCount(item) - GetAdsWatchedItemCount(item);
    cost.value = GetCostModification(std::abs(static_cast<int32_t>(cost.value)), paid);
    return true;
}

// The base block keeps its prices flat; derived blocks override this to make them grow.
int32_t AShopBlock::GetCostModification(int32_t cost, int32_t) const { return cost; }

std::string AShopBlock::GetSpendCostPlaceIdentifier(ResourceType, const ShopItemData& item) const { return item.Id; }

bool AShopBlock::HasResourceForItem(const ShopItemData& item, Resource& cost) const {
    // No price means nothing to lack. `cost` is then empty, so the result alone does not show that
    // something will be spent.
    if (!TryGetCost(item, cost)) return true;
    Contexts* contexts = Contexts::sharedInstance().get();
    // Without contexts the player's resources cannot be read, and a priced item counts as not
    // affordable.
    return contexts && ContextsResources::HasResources(*contexts, {cost});
}

bool AShopBlock::CanBuyItem(const ShopItemData& item, Resource& cost) const {
    cost = Resource();
    if (RefuseSoldOut(item)) return false;
    return HasResourceForItem(item, cost);
}

bool AShopBlock::RefuseSoldOut(const ShopItemData& item) const {
    if (!IsSoldOut(item)) return false;
    platform::Debug::Log("can not buy item " + item.Id + ". all items already purchased");
    return true;
}

bool AShopBlock::TrySpendResourcesForItem(const ShopItemData& item) {
    Resource cost;
    if (!CanBuyItem(item, cost)) return false;
    // CanBuyItem is also true for an item without a price; this second look tells the two apart
    // and lets the free one through with nothing spent.
    if (!TryGetCost(item, cost)) return true;
    Contexts* contexts = Contexts::sharedInstance().get();
    if (!contexts) return false;
    Resource spend = cost;
    // Spending is adding a negative amount: a price of 50 is booked as -50.
    spend.value = -spend.value;
    ContextsResources::AddResource(
        *contexts, spend,
        ResourceInfoChange::Create(ResourceInfoCategory::BuyItem, GetSpendCostPlaceIdentifier(cost.type, item)));
    return true;
}

// Only starts the store purchase. Nothing is counted or granted until the item's completion stream
// fires and GiveResourcesWithAnimation runs.
void AShopBlock::BuyIAP(const ShopItemData& item) { InAppManager::BuyProductId(item.InAppId); }

void AShopBlock::TryBuyItem(const ShopItemData& item, const ShopPurchaseTargets& targets) {
    // Written before the purchase starts, because a store purchase may complete much later: the
    // grant then uses the multiplier that applied when the player bought.
    if (ShopItemSaveData* record = FindRecord(item.Id)) record->BuyModificator = GetModificator();
    if (item.IsIAP()) {
        BuyIAP(item);
        return;
    }
    // An item paid by an ad spends nothing here. For any other, a refusal ends the purchase before
    // an action is recorded or a good granted.
    if (!IsItemAdCost(item) && !TrySpendResourcesForItem(item)) return;
    Contexts* contexts = Contexts::sharedInstance().get();
    PlayerDataContext* data = contexts ? contexts->playerData() : nullptr;
    if (data) {
        if (item.GemCost > 0 && !item.Resources.empty() && item.Resources.front().type == ResourceType::Energy)
            data->CreateAction(ActionType::BuyEnergyForGems, 1, "", "");
        data->CreateAction(ActionType::BuyPromo, 1, "", "")->set_isStatistic(true);
    }
    // Subscribing is what runs the grant. The save and the signal wait for its completion, so with
    // flying goods they come after the last landing. Keeping the subscription in disposable_ lets
    // Dispose end it.
    disposable_->Add(GiveResources(item, targets).Subscribe(nullptr, nullptr, [this] {
        // Looked up again and not captured, since the contexts may be gone by the time the goods
        // have landed.
        Contexts* live = Contexts::sharedInstance().get();
        if (PlayerDataContext* player = live ? live->playerData() : nullptr)
            player->SaveForce(DataTypes::Resources | DataTypes::Merge, {});
        SignalBlockUpdate();
    }));
}

void AShopBlock::OnPurchase(const ShopItemData& item) {
    ShopItemSaveData* record = FindRecord(item.Id);
    if (!record) {
        platform::Debug::LogError("shop item " + item.Id + " has no record in its block");
        // The purchase goes uncounted, but GiveResources carries on and the player still gets the
        // goods.
        return;
    }
    ++record->PurchasedCount;
    if (IsItemAdCost(item)) ++record->AdsWatchedCount;
}

int32_t AShopBlock::GrantModificator(const ShopItemData& item) const {
    const ShopItemSaveData* record = SaveData.Find(item.Id);
    // A store purchase delivered again at start-up, or started outside the shop, never had its
    // multiplier written: it grants once instead of nothing.
    if (!record || record->BuyModificator == 0) return DefaultModificator;
    return record->BuyModificator;
}

platform::Observable<platform::Unit> AShopBlock::GiveResource(const ShopItemData& item, const Resource& resource,
                                                              const ShopPurchaseTargets& targets) {
    // The id and multiplier are copied now, so the stream needs neither the item nor the block
    // when it runs.
    const std::string id = item.Id;
    const int32_t modificator = GrantModificator(item);
    return platform::Observable<platform::Unit>::Create(
        [id, modificator, resource, targets](const platform::Ref<platform::Sink<platform::Unit>>& sink) {
            Contexts* contexts = Contexts::sharedInstance().get();
            if (!contexts) {
                // Completion is sent even though nothing was granted; otherwise GiveResources
                // would wait for this good forever.
                sink->OnCompleted();
                return platform::Disposable::Empty();
            }
            const ResourceInfoChange reason = ResourceInfoChange::Create(ResourceInfoCategory::ShopItem, id);
            Resource grant = resource;
            // 100 gems with a multiplier of 2 are granted as 200.
            grant.value = resource.value * modificator;
            // Searched with the multiplied amount. Since the amount is part of the key, a target
            // is found only if it was added for the final figure; otherwise the good is credited
            // without a flight.
            if (const ResourceCollectTarget* from = FindPurchaseTarget(targets, grant)) {
                // The animation cannot be cancelled through this stream, so it may land after the
                // subscriber has gone; the weak reference then makes the callback do nothing.
                platform::WeakRef<platform::Sink<platform::Unit>> weak = sink;
                ContextsResources::AddAnimatedResource(*contexts, grant, reason, *from, [weak] {
                    if (auto live = weak.lock()) {
                        live->OnNext(platform::Unit{});
                        live->OnCompleted();
                    }
                });
                return platform::Disposable::Empty();
            }
            ContextsResources::AddResource(*contexts, grant, reason);
            sink->OnNext(platform::Unit{});
            sink->OnCompleted();
            return platform::Disposable::Empty();
        });
}

platform::Observable<platform::Unit> AShopBlock::GiveResources(const ShopItemData& item,
                                                               const ShopPurchaseTargets& targets) {
    // The address is kept and not a copy, so the item must stay in place until the stream has been
    // subscribed.
    const ShopItemData* target = &item;
    return platform::Observable<platform::Unit>::Create(
        [this, target, targets](const platform::Ref<platform::Sink<platform::Unit>>& sink) {
            // Counted before any good arrives, so the stock is already lower while the goods are
            // still flying.
            OnPurchase(*target);
            std::vector<platform::Observable<platform::Unit>> grants;
            for (const Resource& resource : target->Resources) grants.push_back(GiveResource(*target, resource, targets));
            Resource bonus;
            // The bonus goes through GiveResource like any good, so the multiplier applies to it
            // too: 5 energy with a multiplier of 2 becomes 10.
            if (TryGetEnergyBonus(*target, bonus)) grants.push_back(GiveResource(*target, bonus, targets));
            // The single grants' values are dropped; the subscriber gets one value and the
            // completion when all are done, or the first error.
            return platform::Observable<platform::Unit>::WhenAll(std::move(grants))
                .Subscribe(nullptr, [sink](std::exception_ptr e) { sink->OnError(e); },
                           [sink] {
                               sink->OnNext(platform::Unit{});
                               sink->OnCompleted();
                           });
        });
}

void AShopBlock::GiveResourcesWithAnimation(const ShopItemData& item) {
    // The store already holds the purchase as complete: the grant is credited at once, without
    // a fly-in that would credit only on landing, and saved in the same frame, so a kill cannot
    // lose it. It counts once when the grant starts and once more here, as saved purchase counts
    // and the designers' stock have always had it.
    const ShopItemData* target = &item;
    disposable_->Add(GiveResources(item, {}).Subscribe(nullptr, nullptr, [this, target] {
        // With a stock of 5, one store purchase therefore leaves 3. It is counted before the
        // signal, so the screens redraw with the final number.
        OnPurchase(*target);
        Contexts* live = Contexts::sharedInstance().get();
        if (PlayerDataContext* player = live ? live->playerData() : nullptr)
            player->SaveForce(DataTypes::Resources | DataTypes::Merge, {});
        SignalBlockUpdate();
    }));
}

Resource AShopBlock::GetResourceForUpdate() const {
    return Resource(ResourceType::Gem, _data.UpdateData.UpdateGemCost);
}

bool AShopBlock::CanForceUpdate() const {
    const int32_t gems = _data.UpdateData.UpdateGemCost;
    Contexts* contexts = Contexts::sharedInstance().get();
    return gems >= 1 && contexts && ContextsResources::HasResources(*contexts, {GetResourceForUpdate()});
}

bool AShopBlock::TryForceUpdate() {
    if (!CanForceUpdate()) return false;
    // CanForceUpdate has just checked that the contexts exist, so they can be dereferenced here.
    Contexts& contexts = *Contexts::sharedInstance();
    ContextsResources::AddResource(contexts, Resource(ResourceType::Gem, -_data.UpdateData.UpdateGemCost),
                                   ResourceInfoChange::Create(ResourceInfoCategory::RefreshShop, BlockType()));
    // The gems are spent first and the save comes last, so it already holds the lower balance.
    Update(true);
    if (PlayerDataContext* data = contexts.playerData()) data->Save(DataTypes::Resources);
    return true;
}

bool AShopBlock::TryGetEnergyBonus(const ShopItemData& item, Resource& bonus) const {
    // Filled in even when the result is false, then with an amount of 0 or less; the caller has to
    // go by the result.
    bonus = Resource(ResourceType::Energy, item.EnergyBonus);
    return item.EnergyBonus > 0;
}

}  // namespace game
