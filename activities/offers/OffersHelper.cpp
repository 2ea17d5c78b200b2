#include "activities/offers/OffersHelper.h"

#include "activities/common/TrackableConfig.h"
#include "core/Contexts.h"
#include "core/data/Paths.h"

namespace game::OffersHelper {

void LoadTrackableConfig() {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    SharedContext& shared = *contexts->shared();
    if (shared.hasTrackableConfig()) return;
    shared.ReplaceTrackableConfig(TrackableConfig::Load(Paths::EventsDataFilePath()));
}

}  // namespace game::OffersHelper
