/*
 * Changes the caller's save data in place, and the constructor does the whole job: it passes the
 * editor and config checks, trims the orders, then looks for the rewards spawner. The two repairs
 * do not depend on each other, and orders are trimmed even when the save has no design.
 */
#include "merge/save/AutoFix.h"

#include <algorithm>
#include <string>

#include "board/data/LevelDesign.h"
#include "merge/orders/OrdersAssistant.h"
#include "merge/save/MergeGameData.h"
#include "board/engine/LevelEditorLink.h"
#include "platform/log/Log.h"
#include "services/config/RemoteConfigs.h"

namespace game {
namespace {

void TrimMergeOrders(orders::OrdersSavedData& ordersData) {
    using orders::OrderType;
    std::vector<orders::OrderData>& list = ordersData.Orders;
    const auto isMerge = [](const orders::OrderData& order) { return order.OrderType == OrderType::Merge; };
    const int32_t count = static_cast<int32_t>(std::count_if(list.begin(), list.end(), isMerge));
    // A table row below zero cannot leave fewer than none.
    const int32_t max = std::max(orders::OrdersAssistant::GetMaxOrdersCount(), 0);
    if (count <= max) return;
    // Walking backwards keeps the lower indices valid after each erase. With five merge orders and
    // a limit of 3, the last two merge orders in the list go and left stops at 3.
    int32_t left = count;
    // The newest orders go first; orders of other kinds keep their places.
    for (size_t i = list.size(); i-- > 0 && left > max;) {
        if (!isMerge(list[i])) continue;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        --left;
    }
    platform::Debug::LogError("AUTOFIX: Orders exceeded max count and has been removed:" +
                              std::to_string(count) + " -> " + std::to_string(left));
}

void EnsureRewardsSpawner(LevelDesign& design) {
    // The first free slot is only remembered here, since the spawner may still stand in a later
    // slot; adding at once could give the board two.
    platform::Ref<SlotSettings> free;
    for (const platform::Ref<SlotSettings>& slot : design.slots) {
        if (!slot) continue;
        const platform::Ref<SlotContent> block = slot->Block();
        if (block && block->name == AutoFix::RewardsSpawnerName) return;
        if (!block && !free) free = slot;
    }
    if (!free) {
        platform::Debug::LogError("AUTOFIX RewardsSpawner data not found!. Failed to add new, no free slot!");
        return;
    }
    auto spawner =
        platform::MakeRef<SlotContent>(std::string(AutoFix::RewardsSpawnerName), SlotContent::Type::Block);
    spawner->Item(SlotContent::LayerKey)->set_Int(1);
    free->set_Block(spawner);
    platform::Debug::LogError("AUTOFIX RewardsSpawner data not found!. New spawner was added!");
}

}  // namespace

AutoFix::AutoFix(MergeGameData& data) {
    if (LevelEditorLink::Instance()) return;
    platform::Ref<RemoteConfigData> generation;
    // Only the presence of the table matters here: generation is not read afterwards.
    if (!RemoteConfigs::TryGetConfigByType(ConfigType::MergeOrderGenerationData, generation)) return;
    TrimMergeOrders(data.OrdersData);
    if (data.Design) EnsureRewardsSpawner(*data.Design);
}

}  // namespace game
