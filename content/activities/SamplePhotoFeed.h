#pragma once
// The sample photo feed: the avatars (three open, two unlocked by play statistics), the
// subscribers' asset (four completed-order thresholds, their pictures and texts), the templates of
// the photo-feed window ("VoriruredWindow", type 52: Profile, Events and Subs views with their
// tabs, six leaderboard rows and a subscriber row) and of the avatar window ("IconSelectWindow",
// type 53: a cell template, the confirm button and the hint), and their texts.

#include "platform/base/Ref.h"

namespace game {
class AvatarsConfig;
class InMemoryTermTable;
struct WindowsConfig;
namespace PhotoFeed {
class SubscriptionsConfig;
}  // namespace PhotoFeed
}  // namespace game

namespace game::samples {

inline constexpr const char* PhotoFeedWindowName = "VoriruredWindow";
inline constexpr const char* IconSelectWindowName = "IconSelectWindow";
// The sample's avatar positions unlocked by statistics: 3 by five completed orders, 4 by three
// opened chests.
inline constexpr int SampleOrdersAvatarPosition = 3;
inline constexpr int SampleChestsAvatarPosition = 4;

platform::Ref<AvatarsConfig> BuildSampleAvatars();
platform::Ref<PhotoFeed::SubscriptionsConfig> BuildSampleSubscriptions();
// Registers both templates (again after a runtime reset) and lists both windows.
void AddSamplePhotoFeedWindows(WindowsConfig& config);
void AddSamplePhotoFeedTerms(InMemoryTermTable& terms);

}  // namespace game::samples
