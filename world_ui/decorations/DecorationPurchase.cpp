/*
 * Carries out a purchase in a fixed order: the price is taken, analytics sent, the slot opened,
 * the statistic recorded, the display refreshed, the purchase action created and the save
 * requested last, so that it follows every change made here.
 */
#include "world_ui/decorations/DecorationPurchase.h"

#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/data/StatisticAction.h"
#include "core/generated/PlayerDataEntity.h"
#include "core/resources/ContextsResources.h"
#include "platform/base/EnumInfo.h"
#include "services/analytics/InteriorActionAnalyticData.h"

namespace game {

void CompleteDecorationPurchase(Contexts& contexts, const DecorationPurchase& purchase, bool& slot,
                                const std::function<void()>& showState) {
    const Resource& price = purchase.price;
    const std::string currency = platform::EnumInfo<ResourceType>::ToString(price.type);
    // Spending is adding a negative amount: a price of 300 is added as -300 under the same type
    // and id.
    ContextsResources::AddResource(contexts, Resource(price.type, price.id, -price.value),
                                   ResourceInfoChange::Create(ResourceInfoCategory::Decoration, purchase.objectId));
    InteriorActionAnalyticData::Send(purchase.analyticsAction, purchase.state);
    // Set before showState runs, so a callback that reads the save data finds the slot open. The
    // reference must stay valid through the resource and analytics calls above.
    slot = true;
    PlayerDataContext& playerData = *contexts.playerData();
    // Both forms count 1; only the first names the currency, while the purchase action below names
    // it either way.
    const ActionParams opened = purchase.currencyInStatistic ? ActionParams(1, currency, "") : ActionParams(1);
    playerData.CreateAction(ActionType::DecorationOpened, opened)->set_isStatistic(true);
    if (showState) showState();
    playerData.CreateAction(ActionType::BuyDecorationState, 1, currency, purchase.objectId);
    // A cut-scene holds the forced save back; the purchase must still reach the disk, so it goes
    // into the next ordinary save instead.
    const DataTypes parts = DataTypes::World | DataTypes::Resources;
    if (!contexts.metaData()->IsImportantAction())
        playerData.SaveForce(parts, {});
    else
        playerData.Save(parts);
}

}  // namespace game
