/*
 * Packs a decoration action and its element number into one analytics event and sends it right
 * away.
 */
#include "world_ui/decorations/InteriorActionAnalyticData.h"

#include "services/analytics/AnalyticData.h"

namespace game {

void InteriorActionAnalyticData::Send(const std::string& action, int32_t element) {
    AnalyticData data(AnalyticsEvents::interior_action);
    data.Set(KeyAction, action);
    data.Set(KeyElement, element);
    data.Send();
}

}  // namespace game
