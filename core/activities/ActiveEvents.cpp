/*
 * Answers whether some event entity has a wanted status, by one scan of the offers context's
 * EventStatusData group that stops at the first match.
 */
#include "core/activities/ActiveEvents.h"

#include "core/Contexts.h"
#include "core/activities/ActivitiesTypes.h"
#include "core/contexts/OffersContext.h"

namespace game::ActiveEvents {

namespace {

// `accept` is a plain function pointer, so the lambdas passed must capture nothing. Asking may
// itself build the shared root, as sharedInstance makes it when absent.
bool AnyStatus(bool (*accept)(EventStatus)) {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    OffersContext* offers = contexts ? contexts->offers() : nullptr;
    if (!offers) return false;
    for (OffersEntity* entity : *offers->GetGroup(OffersMatcher::EventStatusData()))
        if (accept(entity->eventStatusData()->value)) return true;
    return false;
}

}  // namespace

bool AnyStarted() {
    return AnyStatus([](EventStatus status) { return status == EventStatus::Started; });
}

bool AnyStartedOrAnnounced() {
    return AnyStatus(
        [](EventStatus status) { return status == EventStatus::Announcement || status == EventStatus::Started; });
}

}  // namespace game::ActiveEvents
