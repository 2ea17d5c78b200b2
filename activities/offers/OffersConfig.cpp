/*
 * Reads the offers table and puts it into use. OverrideData replaces the held table, and Apply
 * then prepares its offers, gives it to the offers context and starts a routine that waits for the
 * store. Once the store has fetched the products, its callback sets the flag in the context that
 * tells the rest of the game.
 */
#include "activities/offers/OffersConfig.h"

#include <optional>
#include <utility>

#include "core/Contexts.h"
#include "core/activities/OfferData.h"
#include "core/helpers/CoroutineHelper.h"
#include "platform/base/StaticState.h"
#include "platform/log/Log.h"
#include "platform/loop/Routine.h"
#include "services/config/RemoteTableReader.h"

namespace game {

namespace {

struct ProductsState {
    OfferProductsStore store;
};

ProductsState& Products() { return platform::StaticState<ProductsState>::Get(); }

// Both functions have to be set, because UpdateProducts calls UpdateInApps without a further
// check.
bool StoreReady() {
    const OfferProductsStore& store = Products().store;
    return store.IsInitialized && store.UpdateInApps && store.IsInitialized();
}

// The table is taken by value so that the suspended routine keeps it alive, even if another table
// replaces it during the wait.
platform::Routine UpdateProducts(platform::Ref<OffersConfigData> config) {
    co_yield nullptr;
    while (!StoreReady()) co_yield platform::WaitForSeconds{0.5f};
    std::vector<std::string> ids;
    for (const platform::Ref<OfferData>& offer : config->Offers)
        if (offer && !offer->InAppID.empty()) ids.push_back(offer->InAppID);
    Products().store.UpdateInApps(ids, [] {
        if (const platform::Ref<Contexts>& contexts = Contexts::sharedInstance())
            contexts->offers()->set_isOfferIAPInitialized(true);
    });
}

}  // namespace

namespace OfferProducts {

void SetStore(OfferProductsStore store) { Products().store = std::move(store); }

void StartUpdate(platform::Ref<OffersConfigData> config) {
    CoroutineHelper* host = CoroutineHelper::Instance();
    if (!host) {
        platform::Debug::LogWarning("The offers' store products are not refreshed: the routine host is gone");
        return;
    }
    host->StartCoroutine(UpdateProducts(std::move(config)));
}

}  // namespace OfferProducts

void OffersConfigData::Apply() {
    // A table entry written as null reads as no offer; the scheduler walks only real ones.
    std::erase(Offers, nullptr);
    for (const platform::Ref<OfferData>& offer : Offers) offer->UpdateTime();
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (!contexts) return;
    // Empty when no Ref owns this record, for example one on the stack; the context could not keep
    // such a table.
    platform::Ref<OffersConfigData> self = weak_from_this().lock();
    if (!self) {
        platform::Debug::LogError("The offers table is applied without an owner; the offers keep the one before.");
        return;
    }
    contexts->offers()->ReplaceOffersConfigData(self);
    OfferProducts::StartUpdate(std::move(self));
}

bool OffersConfig::OverrideData(std::string_view json) {
    std::optional<OffersConfigData> read = ReadRemoteTable<OffersConfigData>(json, "Offers config");
    if (!read) return false;
    // A new record rather than a change in place, so holders of the earlier table keep it intact
    // until Apply runs.
    Data = platform::MakeRef<OffersConfigData>(std::move(*read));
    return true;
}

// Empties the shared record itself, so everyone holding this Ref sees no offers.
void OffersConfig::Clear() { Data->Offers.clear(); }

}  // namespace game
