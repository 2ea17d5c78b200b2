// The offers table's records: the date texts and extra settings read as a table of cases, bad
// hours and days made harmless, an unreadable table kept, and applying the table (the offers
// context's configuration, the product refresh with its ids in table order).

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activities/offers/OffersConfig.h"
#include "core/Contexts.h"
#include "core/activities/OfferData.h"
#include "core/contexts/OffersContext.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"

namespace {

using game::KeyValueData;
using game::OfferData;
using platform::DateTime;
using platform::LogType;

// The one form that reads is two-digit day, two-digit month, year and a full time, so 01/02/2024
// 13:05:00 is 1 February. A short form such as 1/2/2024 13:05, a trailing space, 30 February and
// an empty text each leave DateTime::MinValue() in both date fields.
TEST(OfferDataTest, DateTextsReadExactlyInTheirOneForm) {
    struct Case {
        const char* text;
        DateTime expected;
    } cases[] = {
        {"01/02/2024 13:05:00", DateTime(2024, 2, 1, 13, 5, 0)},
        {"31/12/2030 23:59:59", DateTime(2030, 12, 31, 23, 59, 59)},
        {"1/2/2024 13:05", DateTime::MinValue()},
        {"02/01/2024 13:05:00 ", DateTime::MinValue()},
        {"30/02/2024 10:00:00", DateTime::MinValue()},
        {"", DateTime::MinValue()},
    };
    for (const Case& c : cases) {
        // Made afresh for each case, so an error logged for an earlier text cannot satisfy the
        // check for this one.
        platform::LogCapture log;
        OfferData offer;
        offer.ID = "welcome";
        offer.StartDateTimeString = c.text;
        offer.EndDateTimeString = c.text;
        offer.UpdateTime();
        EXPECT_EQ(offer.StartDateTime, c.expected) << c.text;
        EXPECT_EQ(offer.EndDateTime, c.expected) << c.text;
        // MinValue() doubles as the mark of a failed read, so the expected log follows from the
        // expected date: an error exactly where the date did not read.
        const bool failed = c.expected == DateTime::MinValue();
        // A text that does not read is named with its offer, so a designer can find it.
        EXPECT_EQ(log.Contains(LogType::Error, std::string("welcome: StartDateTimeString \"") + c.text), failed) << c.text;
    }
}

TEST(OfferDataTest, ExtraSettingsReadTheFirstEntryAndFallBackToTheDefault) {
    OfferData offer;
    // Multiplier is listed twice and the first entry wins: the reads below give 3 and never 7.
    offer.AdditionalParameters = {{"Multiplier", "3"}, {"Multiplier", "7"}, {"BadInt", "12x"}, {"Spaced", " 42 "},
                                  {"OnlyCoins", "TRUE"}, {"Off", "false"}, {"Maybe", "yes"}, {"multiplier", "9"}};
    struct IntCase {
        const char* key;
        int32_t expected;
    } ints[] = {{"Multiplier", 3}, {"MaxValue", 5000}, {"BadInt", 5000}, {"Spaced", 42}, {"OnlyCoins", 5000}};
    // A key that is absent (MaxValue) and a value that is no integer (12x, TRUE) both end in the
    // default 5000, while the spaces around 42 are tolerated.
    for (const IntCase& c : ints) EXPECT_EQ(offer.GetParameter<int32_t>(c.key, 5000), c.expected) << c.key;
    struct BoolCase {
        const char* key;
        bool fallback, expected;
    } bools[] = {{"OnlyCoins", false, true}, {"Off", true, false}, {"Maybe", true, true}, {"Missing", false, false}};
    // Where the entry reads, the fallback is the opposite of the expected value, so a read that
    // wrongly fell back would show. The text yes is no bool here and gives the fallback.
    for (const BoolCase& c : bools) EXPECT_EQ(offer.GetParameter<bool>(c.key, c.fallback), c.expected) << c.key;
    EXPECT_EQ(offer.GetParameter<std::string>("Multiplier", ""), "3");

    platform::LogCapture log;
    // The type decides, not the text: 3 would read as a number, yet a double is not supported, so
    // the caller gets its fallback and the log an error.
    EXPECT_EQ(offer.GetParameter<double>("Multiplier", 1.5), 1.5);
    EXPECT_TRUE(log.Contains(LogType::Error, "GetAdditionalParameter: NotSupportedException"));
}

TEST(OfferDataTest, HoursAndStartDaysTheSchedulerCannotUseAreDroppedAndLogged) {
    platform::LogCapture log;
    OfferData offer;
    offer.ID = "bank";
    // Readable dates, so the errors captured below come from the hours and the days.
    offer.StartDateTimeString = offer.EndDateTimeString = "01/01/2025 00:00:00";
    offer.Duration = -2;
    offer.Cooldown = std::numeric_limits<double>::infinity();
    // NaN compares false with every number, so a test for values below zero alone would let it
    // through.
    offer.ViewCooldown = std::nan("");
    // Days run from 0 to 6. The entries 7 and -1 are taken out one by one, and the valid 0 and 6
    // stay in their order.
    offer.Conditions.StartDaysOfWeek = {0, 7, 6, -1};
    offer.UpdateTime();
    EXPECT_EQ(offer.Duration, 0);
    EXPECT_EQ(offer.Cooldown, 0);
    EXPECT_EQ(offer.ViewCooldown, 0);
    EXPECT_EQ(offer.Conditions.StartDaysOfWeek, (std::vector<int32_t>{0, 6}));
    for (const char* text : {"bank: Duration", "bank: Cooldown", "bank: ViewCooldown", "week 7", "week -1"})
        EXPECT_TRUE(log.Contains(LogType::Error, text)) << text;
}

TEST(OffersConfigTest, AnUnreadableTableKeepsTheOneInForce) {
    game::OffersConfig table;
    ASSERT_TRUE(table.OverrideData(R"({"Offers": [{"ID": "a", "Type": 1, "InAppID": "p"}]})"));
    // Held to compare with after each failed read, and to check after the loop that its one offer
    // is still there.
    const auto first = table.Data;
    for (const char* text : {"", "{\"Offers\": [", "not json"}) {
        platform::LogCapture log;
        EXPECT_FALSE(table.OverrideData(text)) << text;
        EXPECT_EQ(table.Data, first) << text;
        EXPECT_TRUE(log.Contains(LogType::Error, "Offers config")) << text;
    }
    ASSERT_EQ(first->Offers.size(), 1u);
    EXPECT_EQ(first->Offers[0]->Type, game::OfferType::Welcome);
    // Clearing leaves a table with an empty list, not a null one, so Data can still be
    // dereferenced.
    table.Clear();
    EXPECT_TRUE(table.Data->Offers.empty());
}

TEST(OffersConfigTest, ApplyHandsOverTheTableAndRefreshesEveryProductIdOnceTheStoreIsReady) {
    platform::harness::TestRuntime runtime;
    bool storeReady = false;
    std::vector<std::vector<std::string>> requests;
    // The fake store keeps the completion callback instead of calling it, which lets the test look
    // at the state between the request and its end.
    std::function<void()> finish;
    game::OfferProducts::SetStore({[&] { return storeReady; },
                                   [&](const std::vector<std::string>& ids, std::function<void()> done) {
                                       requests.push_back(ids);
                                       finish = std::move(done);
                                   }});
    game::OffersConfig table;
    ASSERT_TRUE(table.OverrideData(R"({"Offers": [
        {"ID": "a", "InAppID": "pack", "StartDateTimeString": "01/02/2024 13:05:00"},
        {"ID": "b", "InAppID": ""},
        {"ID": "c", "InAppID": "pack"},
        {"ID": "d", "InAppID": "gold"}]})"));
    // Applying also turns the date texts into dates, which is why offer a has its StartDateTime
    // below.
    table.Data->Apply();
    game::OffersContext& offers = *game::Contexts::sharedInstance()->offers();
    ASSERT_TRUE(offers.hasOffersConfigData());
    EXPECT_EQ(offers.offersConfigData()->value, table.Data);
    EXPECT_EQ(table.Data->Offers[0]->StartDateTime, DateTime(2024, 2, 1, 13, 5, 0));

    // While the store is not ready the refresh keeps looking.
    runtime.StepSeconds(2);
    EXPECT_TRUE(requests.empty());
    storeReady = true;
    runtime.StepSeconds(0.6);
    ASSERT_EQ(requests.size(), 1u);
    // Offer b has no product and is skipped. The repeated pack is sent twice, because the list
    // follows the table and is not reduced to distinct IDs.
    EXPECT_EQ(requests[0], (std::vector<std::string>{"pack", "pack", "gold"}));
    // Sending the request is not enough: the flag turns true only when the store calls back.
    EXPECT_FALSE(offers.isOfferIAPInitialized());
    finish();
    EXPECT_TRUE(offers.isOfferIAPInitialized());
}

}  // namespace
