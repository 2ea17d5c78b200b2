#pragma once
// What the activities and offers contexts' components hold: the activity signals, the saved
// find-box record, the server's active offers, the offer records the caches key on, and the
// objects of the shop and offers code they only point to.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/EnumInfo.h"
#include "platform/json/Record.h"

namespace game {

enum class DailyAction : int32_t { None = 0, TasksStarted = 1, TaskCompleted = 2, RewardRecieved = 3 };
PLATFORM_ENUM(DailyAction, None, TasksStarted, TaskCompleted, RewardRecieved)

enum class OneTimeSpawnerAction : int32_t { None = 0, Started = 1, CanComplete = 2, OnComplete = 3, FailedByTimer = 4 };
PLATFORM_ENUM(OneTimeSpawnerAction, None, Started, CanComplete, OnComplete, FailedByTimer)

enum class BoxTrackableStatus : int32_t {
    None = 0,
    NotFound = 1,
    Found = 2,
    StartedTimer = 4,
    IsVisible = 6,
    OnLocation = 7,
    ReachedReward = 8,
};
PLATFORM_ENUM(BoxTrackableStatus, None, NotFound, Found, StartedTimer, IsVisible, OnLocation, ReachedReward)

// One find-box slot's saved box; shared by reference with the saved activities state, so a
// status change is seen by every holder at once.
class BoxTrackableData {
public:
    std::string PointID;
    std::string VariantID;
    BoxTrackableStatus Status = BoxTrackableStatus::None;
    std::vector<std::string> Characters;  // the minions at work
    std::string GlobalChapter;
    bool NeedGenerate = false;

    bool IsActiveStatus() const { return Status != BoxTrackableStatus::ReachedReward; }

    PLAT_RECORD(BoxTrackableData, F(PointID), F(VariantID), F(Status), F(Characters), F(GlobalChapter),
                F(NeedGenerate))
};

enum class OfferType : int32_t {
    NoneOffer = 0,
    Welcome = 1,
    ShopSale = 2,
    Energy = 3,
    Storage = 4,
    LevelUp = 5,
    OneTimeSpawnerOffer = 6,
};
PLATFORM_ENUM(OfferType, NoneOffer, Welcome, ShopSale, Energy, Storage, LevelUp, OneTimeSpawnerOffer)

enum class OfferStatus : int32_t { Default = 0, NoneStarted = 1, NeedStart = 2, Started = 3, Finished = 4, NeedShowAgain = 5 };
PLATFORM_ENUM(OfferStatus, Default, NoneStarted, NeedStart, Started, Finished, NeedShowAgain)

enum class EventStatus : int32_t { Announcement = 0, Started = 1, Finished = 2, Release = 3 };
PLATFORM_ENUM(EventStatus, Announcement, Started, Finished, Release)

// An offer the server reports live: its id in decimal and its type.
struct ActiveOffer {
    std::string Identifier;
    OfferType Type = OfferType::NoneOffer;

    int32_t TypeInt() const { return static_cast<int32_t>(Type); }

    PLAT_RECORD(ActiveOffer, F(Identifier), F(Type))
};

class OfferData;            // one configured offer (core/activities/OfferData.h)
class OffersConfigData;     // the offer configuration (its Offers list)
class OfferTrackableData;   // an offer's saved tracking record
class IOfferBehaviour;      // a started offer's behaviour
class OfferButton;          // an offer's HUD button
class VoriruredHUDButton;   // a timed event's HUD button

}  // namespace game
