/*
 * Prints the offers' state and plays one purchase from start to end. The status text prefers the
 * entity's live components and falls back on the saved record. PlayWelcomeOffer waits for the
 * window, reads its labels and its button's countdown, buys, and then requires that the offer is
 * finished, the window is gone and the balance has grown. An offer that is neither started nor
 * about to start is just printed and counts as success, so the run can be repeated on a save where
 * it was bought earlier.
 */
#include "app/LocationOffers.h"

#include <cstdio>
#include <string>

#include "activities_common/TrackableConfig.h"
#include "activities/offers/IOfferBehaviour.h"
#include "activities/offers/OfferButton.h"
#include "activities/offers/OfferWindow.h"
#include "activities/offers/OffersHelper.h"
#include "core/Contexts.h"
#include "core/network/InAppManager.h"
#include "core/activities/OfferData.h"
#include "core/contexts/OffersContext.h"
#include "core/flags/ContextsFlags.h"
#include "core/resources/ContextsResources.h"
#include "core/ui/UIServices.h"
#include "platform/base/EnumInfo.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"

namespace vexa {

namespace {

constexpr const char* WelcomeOffer = "welcome_pack";
constexpr int OfferFrames = 900;

game::OffersEntity* OfferEntity(game::Contexts& contexts, const std::string& id) {
    game::OffersEntity* entity = nullptr;
    // An unknown id gives null, which the caller must test.
    return contexts.offers()->OffersData.TryGetValue(id, entity) ? entity : nullptr;
}

game::OfferWindow* ShownOfferWindow(game::Contexts& contexts) {
    game::IWindowsController* windows = game::ContextsFlags::Windows(contexts);
    auto* window = windows ? dynamic_cast<game::OfferWindow*>(windows->GetTopWindow()) : nullptr;
    return window && window->Status() == game::ElementStatus::Shown ? window : nullptr;
}

std::string Label(const platform::Handle<platform::TextLabel>& label) { return label ? label->text() : "?"; }

// The offer's saved record: the entity's, else the one in the saved activities.
platform::Ref<game::OfferTrackableData> Record(game::OffersEntity* entity) {
    // Null when neither place has a record, so users of the result test it before reading from it.
    if (entity->hasTrackable() && entity->trackable()->value) return entity->trackable()->value;
    return entity->hasData() && entity->data()->value ? game::OffersHelper::GetTrackableData(*entity->data()->value)
                                                      : nullptr;
}

std::string StatusText(game::OffersEntity* entity) {
    const platform::Ref<game::OfferTrackableData> record = Record(entity);
    // The live status wins, then the record's, then Default: an entity without a status whose
    // record says Finished prints as Finished.
    const game::OfferStatus status =
        entity->hasStatus() ? entity->status()->value : record ? record->Status : game::OfferStatus::Default;
    std::string text(platform::EnumInfo<game::OfferStatus>::ToString(status));
    // The time left comes from the behaviour and is asked for just while the offer runs.
    if (entity->hasBehaviour() && entity->behaviour()->value && status == game::OfferStatus::Started)
        text += " (" + entity->behaviour()->value->GetRemainingTime() + " left)";
    if (record && record->PurchaseCount > 0) text += ", bought " + std::to_string(record->PurchaseCount) + "x";
    // EndCooldown is stored as a binary time and printed as hours and minutes without a day. A
    // finished offer may read "Finished, bought 1x, cooling down until 14:30".
    if (record && status == game::OfferStatus::Finished)
        text += ", cooling down until " + game::OffersHelper::FromBinary(record->EndCooldown).ToString("HH:mm");
    return text;
}

std::string ButtonLook(game::OffersEntity* entity) {
    // Accepts a null entity. After the purchase, "no button" is the text that shows the button
    // went away.
    if (!entity || !entity->hasView() || !entity->view()->button) return "no button";
    return "its button shows \"" + entity->view()->button->Time() + "\" left";
}

}  // namespace

void PrintOffers(game::Contexts& contexts, const char* when) {
    std::string offers;
    for (const auto& [id, entity] : contexts.offers()->OffersData)
        offers += (offers.empty() ? "" : "; ") + id + " " + StatusText(entity);
    std::printf("vexa: %s the running offers: %s\n", when, offers.empty() ? "none" : offers.c_str());
}

bool OfferWindowShown(game::Contexts& contexts) { return ShownOfferWindow(contexts) != nullptr; }

bool PlayWelcomeOffer(game::Contexts& contexts, platform::Runtime& runtime) {
    game::OffersEntity* offer = OfferEntity(contexts, WelcomeOffer);
    if (!offer) {
        platform::Debug::LogError(std::string("The sample table's offer ") + WelcomeOffer + " has no entity");
        return false;
    }
    // Unlike StatusText this ignores the saved record: without a live status the offer counts as
    // Default and is printed, not played.
    const game::OfferStatus status = offer->hasStatus() ? offer->status()->value : game::OfferStatus::Default;
    if (status != game::OfferStatus::Started && status != game::OfferStatus::NeedStart) {
        std::printf("vexa: the welcome offer is %s\n", StatusText(offer).c_str());
        return true;
    }
    game::OfferWindow* window = nullptr;
    // NeedStart is let through above because this wait also covers the time the offer takes to
    // start and open its window.
    if (!runtime.RunUntil([&] { return (window = ShownOfferWindow(contexts)) != nullptr; }, OfferFrames)) {
        platform::Debug::LogError("The welcome offer's window did not show");
        return false;
    }
    std::string rewards;
    for (const game::Resource& reward : offer->data()->value->Rewards.at(0).elements)
        rewards += (rewards.empty() ? "" : " and ") + game::Resource::GetResourceCountText(reward) + " " +
                   std::string(platform::EnumInfo<game::ResourceType>::ToString(reward.type));
    std::printf("vexa: the welcome offer's window shows %s for %s (before the %s sale %s); %s\n", rewards.c_str(),
                window->priceTexts.empty() ? "?" : Label(window->priceTexts[0]).c_str(), Label(window->saleText).c_str(),
                Label(window->oldPriceText).c_str(), ButtonLook(offer).c_str());
    // Two looks at the button, two seconds apart, show that its countdown runs.
    runtime.StepSeconds(2.0);
    std::printf("vexa: two seconds later %s\n", ButtonLook(offer).c_str());

    // The player buys it; the purchasing fake completes the purchase a frame later.
    const int32_t coins = game::ContextsResources::Coins();
    // Both balances must be read before the button is pressed, or the comparison at the end would
    // miss what the purchase adds.
    const int32_t gems = game::ContextsResources::Gems();
    window->OnBuyButton();
    // Both parts are needed, since the status can turn to Finished while the window is still on
    // screen.
    const auto finished = [&] {
        return offer->hasStatus() && offer->status()->value == game::OfferStatus::Finished && !ShownOfferWindow(contexts);
    };
    if (!runtime.RunUntil(finished, OfferFrames)) {
        platform::Debug::LogError("The welcome offer's purchase did not finish it");
        return false;
    }
    // One more second lets the rewards arrive and the button go before both are printed.
    runtime.StepSeconds(1.0);
    std::printf("vexa: bought the welcome offer: coins %d -> %d, gems %d -> %d; the window closed, %s; it is %s\n",
                coins, game::ContextsResources::Coins(), gems, game::ContextsResources::Gems(), ButtonLook(offer).c_str(),
                StatusText(offer).c_str());
    // The sum is compared because the offer may grant either kind: coins 100 to 150 with gems
    // staying at 5 gives 155 against 105 and passes. This relies on the price being taken from
    // neither.
    if (game::ContextsResources::Coins() + game::ContextsResources::Gems() <= coins + gems) {
        platform::Debug::LogError("The welcome offer's rewards did not arrive");
        return false;
    }
    return true;
}

}  // namespace vexa
