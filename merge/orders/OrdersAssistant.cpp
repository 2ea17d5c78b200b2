#include "merge/orders/OrdersAssistant.h"

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "services/config/PlayerLevelsConfigData.h"
#include "services/config/RemoteConfigs.h"

namespace game::orders {

int32_t OrdersAssistant::GetMaxOrdersCount() {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    PlayerDataContext* player = contexts ? contexts->playerData() : nullptr;
    if (!player || !player->hasLevel()) return DefaultMaxOrdersCount;
    platform::Ref<PlayerLevelsConfigData> table;
    if (!RemoteConfigs::TryGetConfigByType(ConfigType::PlayerLevelConfig, table))
        return DefaultMaxOrdersCount;
    const PlayerLevelData* row = table->levels.Find(player->level()->value);
    return row ? row->MaxOrdersCount : DefaultMaxOrdersCount;
}

}  // namespace game::orders
