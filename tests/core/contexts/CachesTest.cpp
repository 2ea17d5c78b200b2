// The find-box cache of the activities context and the offer cache of the offers context, and the
// root's cache passes while the merge scene is open over a location.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Contexts.h"
#include "core/activities/OfferData.h"

using namespace game;

namespace {

// Checks caches that shadow entity groups: one box per point in the activities context, and
// OffersData, which maps an offer's ID to its entity. The offer cache follows its group only
// between Init and TearDown; the entities outlive it and the next Init reads them again. Box and
// Offer build fresh records, so a hit with a new record shows a match by id and not by pointer.
// The last test drives the same passes through ContextsHelper for the whole root.
platform::Ref<BoxTrackableData> Box(std::string point, BoxTrackableStatus status = BoxTrackableStatus::Found) {
    auto box = platform::MakeRef<BoxTrackableData>();
    box->PointID = std::move(point);
    box->Status = status;
    return box;
}

// Without a class name the field holds no value at all, which is the case the nameless offer in
// the GetActiveOffer test needs.
platform::Ref<OfferData> Offer(std::string id, std::optional<std::string> className = std::nullopt) {
    auto offer = platform::MakeRef<OfferData>();
    offer->ID = std::move(id);
    offer->ClassName = std::move(className);
    return offer;
}

TEST(FindBoxCacheTest, KeepsTheFirstBoxOfAPointAndForgetsDeletedOnes) {
    Contexts contexts;
    ActivitiesContext& activities = *contexts.activities();
    EXPECT_FALSE(activities.HasActiveFindBox());
    auto first = Box("p1");
    activities.AddActiveFindBox(first);
    // Same point, different status. The second box is dropped: the count stays 1 and the cached
    // box remains Found.
    activities.AddActiveFindBox(Box("p1", BoxTrackableStatus::ReachedReward));
    EXPECT_EQ(activities.GetActiveFindBox(), 1);
    EXPECT_TRUE(activities.FindBoxActive(Box("p1", BoxTrackableStatus::ReachedReward)))
        << "the record cached first is tested, not the argument";
    ActivitiesEntity* entity = activities.GetGroup(ActivitiesMatcher::ActiveFindBox())->GetSingleEntity();
    EXPECT_EQ(entity->activeFindBox()->value, first);

    activities.DeleteActiveFindBox(Box("elsewhere"));
    EXPECT_EQ(activities.GetActiveFindBox(), 1);
    // A newly made record deletes the cached one, since the match is by point; the entity that
    // carried the box goes too.
    activities.DeleteActiveFindBox(Box("p1"));
    EXPECT_FALSE(entity->isEnabled());
    EXPECT_FALSE(activities.FindBoxActive(first));
    EXPECT_FALSE(activities.HasActiveFindBox());
}

TEST(FindBoxCacheTest, OnlyAReachedRewardBoxIsInactiveAndAllAreCounted) {
    // Each status is paired with the expected answer. The index goes into the point id, p0 to p6,
    // because a repeated point would not be cached and the count of 7 would fall short.
    const std::vector<std::pair<BoxTrackableStatus, bool>> cases = {
        {BoxTrackableStatus::None, true},      {BoxTrackableStatus::NotFound, true},
        {BoxTrackableStatus::Found, true},     {BoxTrackableStatus::StartedTimer, true},
        {BoxTrackableStatus::IsVisible, true}, {BoxTrackableStatus::OnLocation, true},
        {BoxTrackableStatus::ReachedReward, false}};
    Contexts contexts;
    ActivitiesContext& activities = *contexts.activities();
    for (size_t i = 0; i < cases.size(); ++i) {
        auto box = Box("p" + std::to_string(i), cases[i].first);
        activities.AddActiveFindBox(box);
        EXPECT_EQ(activities.FindBoxActive(box), cases[i].second) << "status " << static_cast<int>(cases[i].first);
    }
    EXPECT_EQ(activities.GetActiveFindBox(), static_cast<int32_t>(cases.size()));
    // A status change on the shared record is seen at once.
    auto shared = Box("shared");
    activities.AddActiveFindBox(shared);
    shared->Status = BoxTrackableStatus::ReachedReward;
    EXPECT_FALSE(activities.FindBoxActive(shared));
}

// Keys come out in the cache's own iteration order, so comparing the result checks the order of
// entries as well as their presence.
std::vector<std::string> Keys(const OffersContext& offers) {
    std::vector<std::string> keys;
    for (const auto& entry : offers.OffersData) keys.push_back(entry.Key);
    return keys;
}

TEST(OfferCacheTest, FollowsAddReplaceAndRemoveOfOfferEntitiesWhileLive) {
    Contexts contexts;
    OffersContext& offers = *contexts.offers();
    OffersEntity* before = offers.CreateEntity();
    before->AddData(Offer("welcome"));
    offers.Init();
    EXPECT_TRUE(offers.cacheInited());
    EXPECT_EQ(Keys(offers), std::vector<std::string>{"welcome"}) << "Init takes in the existing offers";

    OffersEntity* bank = offers.CreateEntity();
    bank->AddData(Offer("bank"));
    EXPECT_EQ(offers.OffersData["bank"], bank);

    // A new id moves the entity to another key, so the handler has to drop the entry of the old
    // record as well as add the new one.
    bank->ReplaceData(Offer("bank2"));
    EXPECT_FALSE(offers.OffersData.ContainsKey("bank"));
    EXPECT_EQ(offers.OffersData["bank2"], bank);
    // Another record with the same id: if the old key were dropped after the new one was stored,
    // the entry would vanish here.
    bank->ReplaceData(Offer("bank2"));
    EXPECT_EQ(offers.OffersData["bank2"], bank) << "a record with the same id keeps the entry";
    EXPECT_EQ(offers.OffersData.Count(), 2);

    // An entity can leave the group by being destroyed or by losing its data; both must clear its
    // key.
    before->Destroy();
    EXPECT_EQ(Keys(offers), std::vector<std::string>{"bank2"});
    bank->RemoveData();
    EXPECT_EQ(offers.OffersData.Count(), 0);
}

TEST(OfferCacheTest, IdleAfterTearDownAndRebuiltByTheNextInit) {
    Contexts contexts;
    OffersContext& offers = *contexts.offers();
    offers.TearDown();  // without an Init first
    EXPECT_FALSE(offers.cacheInited());
    offers.Init();
    offers.Init();  // no second subscription
    OffersEntity* a = offers.CreateEntity();
    a->AddData(Offer("a"));
    a->ReplaceData(Offer("b"));
    EXPECT_EQ(Keys(offers), std::vector<std::string>{"b"}) << "a doubled handler would leave a stale key";

    offers.TearDown();
    EXPECT_EQ(offers.OffersData.Count(), 0);
    // Added while the cache is idle, so it shows up only after the next Init, together with the
    // earlier entity, whose data is still the record "b".
    OffersEntity* late = offers.CreateEntity();
    late->AddData(Offer("late"));
    EXPECT_FALSE(offers.OffersData.ContainsKey("late"));
    offers.Init();
    EXPECT_EQ(offers.OffersData["late"], late);
    EXPECT_EQ(offers.OffersData["b"], a);
}

TEST(OfferCacheTest, GetActiveOfferNeedsTheExactClassNameAndARunningBehaviour) {
    Contexts contexts;
    OffersContext& offers = *contexts.offers();
    offers.Init();
    OffersEntity* idle = offers.CreateEntity();
    idle->AddData(Offer("idle", "BankOfferBehaviour"));
    OffersEntity* nameless = offers.CreateEntity();
    nameless->AddData(Offer("nameless"));
    // A null behaviour still counts, as the query looks for the component and not for its value.
    nameless->AddBehaviour(nullptr);
    OffersEntity* lower = offers.CreateEntity();
    lower->AddData(Offer("lower", "bankofferbehaviour"));
    lower->AddBehaviour(nullptr);

    // Starts at a real entity so that the failed query is seen to overwrite it with null.
    OffersEntity* found = lower;
    EXPECT_FALSE(offers.GetActiveOffer("BankOfferBehaviour", found));
    EXPECT_EQ(found, nullptr);

    idle->AddBehaviour(nullptr);
    EXPECT_TRUE(offers.GetActiveOffer("BankOfferBehaviour", found));
    EXPECT_EQ(found, idle);
}

TEST(OfferCacheTest, ActiveOffersAnswerByType) {
    Contexts contexts;
    // Two offers are of type Energy; the earlier in the list, 7, is the one returned.
    contexts.offers()->ReplaceActiveOffers({{"7", OfferType::Energy}, {"9", OfferType::Welcome}, {"8", OfferType::Energy}});
    ActiveOffer offer;
    EXPECT_TRUE(contexts.offers()->activeOffers()->TryGetOfferByType(OfferType::Energy, offer));
    EXPECT_EQ(offer.Identifier, "7");
    EXPECT_FALSE(contexts.offers()->activeOffers()->TryGetOfferByType(OfferType::Storage, offer));
    EXPECT_EQ(offer.Identifier, "");
}

TEST(ContextsCachesTest, MergeOverALocationInitsTwiceAndTearsDownOnce) {
    Contexts contexts;
    OffersEntity* offer = contexts.offers()->CreateEntity();
    offer->AddData(Offer("welcome"));
    CharacterEntity* hero = contexts.character()->CreateEntity();
    hero->AddName("hero");

    ContextsHelper::Init(contexts);  // the location loop
    ContextsHelper::Init(contexts);  // the merge loop over it
    EXPECT_EQ(contexts.offers()->OffersData.Count(), 1);
    OffersEntity* shop = contexts.offers()->CreateEntity();
    shop->AddData(Offer("shop"));
    shop->ReplaceData(Offer("shop2"));
    EXPECT_EQ(Keys(*contexts.offers()), (std::vector<std::string>{"welcome", "shop2"}));

    // The two Init calls are not counted: a single TearDown ends the caching for both loops.
    ContextsHelper::TearDown(contexts);  // the location loop goes
    EXPECT_FALSE(contexts.offers()->cacheInited());
    EXPECT_EQ(contexts.offers()->OffersData.Count(), 0);
    EXPECT_FALSE(contexts.character()->cacheInited());
    OffersEntity* later = contexts.offers()->CreateEntity();
    later->AddData(Offer("later"));
    EXPECT_EQ(contexts.offers()->OffersData.Count(), 0) << "nothing follows the group after the tear-down";
    EXPECT_TRUE(offer->isEnabled()) << "offer entities outlive the tear-down";
}

}  // namespace
