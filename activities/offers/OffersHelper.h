#pragma once
// The offers' helper. For now only the lazy load of the activities' saved state, which the offers
// are the first to need.

namespace game::OffersHelper {

// Reads "/Events" into the shared context's TrackableConfig when the context holds none yet;
// otherwise leaves the one in memory alone.
void LoadTrackableConfig();

}  // namespace game::OffersHelper
