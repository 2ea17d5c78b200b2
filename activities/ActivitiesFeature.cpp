/*
 * Fills one systems tree with the activity systems, all of them made from the same contexts and
 * registered under a name string. The constructor does all the work; afterwards the base tree runs
 * the group, so the sequence of Add calls is what this class decides. Moving a line changes which
 * systems see another's work within the same frame.
 */
#include "activities/ActivitiesFeature.h"

#include "activities/daily/DailyBonusCooldownSystem.h"
#include "activities/daily/DailyTasksSystem.h"
#include "activities/events/EventStatusSystem.h"
#include "activities/events/InitializeEventsSystem.h"
#include "activities/findbox/FindBoxSystem.h"
#include "activities/offers/OfferSystems.h"
#include "activities/onetime/OneTimeSpawnerSystem.h"
#include "core/Contexts.h"
#include "core/generated/ActivitiesEventSystems.h"

namespace game {

using platform::MakeRef;

ActivitiesFeature::ActivitiesFeature(const platform::Ref<Contexts>& contexts, std::string_view name)
    : SystemsTree(name) {
    Add("OneTimeSpawnerSystem", MakeRef<OneTimeSpawnerSystem>(contexts));
    Add("OffersStatusSystem", MakeRef<OffersStatusSystem>(contexts));
    Add("OfferForceOpenSystem", MakeRef<OfferForceOpenSystem>(contexts));
    Add("DailyBonusCooldownSystem", MakeRef<DailyBonusCooldownSystem>(contexts));
    Add("InitializeOffersSystem", MakeRef<InitializeOffersSystem>(contexts));
    Add("OfferActionSystem", MakeRef<OfferActionSystem>(contexts));
    Add("InitializeEventsSystem", MakeRef<InitializeEventsSystem>(contexts));
    Add("EventStatusSystem", MakeRef<EventStatusSystem>(contexts));
    Add("FindBoxSystem", MakeRef<FindBoxSystem>(contexts));
    Add("DailyTasksSystem", MakeRef<DailyTasksSystem>(contexts, false));  // location side
    // Takes a plain pointer out of the Ref, while the systems above are given the Ref itself.
    Add("ActivitiesEventSystems", MakeRef<ActivitiesEventSystems>(contexts.get()));
}

}  // namespace game
