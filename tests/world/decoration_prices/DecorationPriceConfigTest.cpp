/*
 * Checks a table of decoration prices as it is read from JSON, replaced according to its version,
 * searched, and filled from spreadsheet rows. The JSON tests pass text to OverrideData and then
 * look into _data, where GetDecor finds a decoration by ID and GetDecorationInfo finds its price
 * in one currency. Both lookups give a null pointer for what is missing, so a result must be
 * checked before it is used. Each test makes its own config, so no state passes between them.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "world/buildings/DecorationPriceConfig.h"

namespace game {
namespace {

using Prices = DecorationPriceConfig;

// Builds a table with one decoration priced in both currencies, coins as number 1 and souls as 26.
// The id is inserted without escaping, so it must not contain quotes or backslashes.
std::string Table(int version, const std::string& id, int coins, int souls) {
    return "{\"Version\":" + std::to_string(version) + ",\"_decorsCost\":[{\"decorationID\":\"" + id +
           "\",\"decorations\":[{\"_price\":" + std::to_string(coins) + ",\"_currency\":1},{\"_price\":" +
           std::to_string(souls) + ",\"_currency\":26}]}]}";
}

TEST(DecorationPriceConfig, IsTheDecorPriceTableAndReadsItsJsonForm) {
    Prices config;
    EXPECT_EQ(config.Type(), ConfigType::DecorPrice);
    // The number is pinned as well as the name, so renumbering the enum fails here even though the
    // comparison by name would still pass.
    EXPECT_EQ(static_cast<int>(config.Type()), 21);
    EXPECT_TRUE(config._data->_decorsCost.empty());

    ASSERT_TRUE(config.OverrideData(Table(1, "Fountain", 120, 4)));
    // Config hands out the very object held in _data, not a copy.
    EXPECT_EQ(config.Config().get(), config._data.get());
    const Prices::DecorationElement* fountain = config._data->GetDecor("Fountain");
    ASSERT_NE(fountain, nullptr);
    ASSERT_EQ(fountain->decorations.size(), 2u);
    EXPECT_EQ(fountain->decorations[0].Currency(), ResourceType::Coin);
    EXPECT_EQ(fountain->decorations[0].Price(), 120);
    EXPECT_EQ(fountain->decorations[1].Currency(), ResourceType::Souls);
    EXPECT_EQ(fountain->decorations[1].Price(), 4);

    // Written back in the same form: currencies as their numbers.
    const std::string written = platform::JsonUtility::ToJson(*config._data);
    EXPECT_NE(written.find("\"_currency\":26"), std::string::npos) << written;
    EXPECT_EQ(written.find("IsRemote"), std::string::npos) << written;
    // A second, empty config reads the written text, which shows that nothing needed for the
    // lookups is lost on the way out and back.
    Prices again;
    ASSERT_TRUE(again.OverrideData(written));
    ASSERT_NE(again._data->GetDecor("Fountain"), nullptr);
    EXPECT_EQ(again._data->GetDecor("Fountain")->GetDecorationInfo(ResourceType::Souls)->Price(), 4);
}

TEST(DecorationPriceConfig, ANewerOrEqualVersionReplacesTheTableAndAnOlderOneIsDropped) {
    // The table held is version 3. An incoming 3 or 4 replaces it and 2 is dropped, so an equal
    // version counts as new enough.
    struct Case {
        int incoming;
        bool replaces;
    } cases[] = {{3, true}, {4, true}, {2, false}};
    for (const Case& c : cases) {
        Prices config;
        ASSERT_TRUE(config.OverrideData(Table(3, "Old", 10, 1)));
        // True is expected for the dropped version 2 as well: the result tells that the text could
        // be read, not that the table changed.
        EXPECT_TRUE(config.OverrideData(Table(c.incoming, "New", 20, 2))) << c.incoming;
        EXPECT_EQ(config._data->GetDecor("New") != nullptr, c.replaces) << c.incoming;
        // A replacement is complete, not a merge: once New is in, Old is gone.
        EXPECT_EQ(config._data->GetDecor("Old") != nullptr, !c.replaces) << c.incoming;
        EXPECT_EQ(config._data->Version, c.replaces ? c.incoming : 3) << c.incoming;
    }
}

TEST(DecorationPriceConfig, AnUnreadableTextIsLoggedAndKeepsTheTable) {
    // Besides text that is no JSON at all, the rows include an array where an object is expected
    // and an object whose closing brace is missing.
    for (const char* text : {"", "{not json", "[1,2]", "{\"Version\":\"x\",\"_decorsCost\":7"}) {
        platform::LogCapture log;
        Prices config;
        ASSERT_TRUE(config.OverrideData(Table(1, "Kept", 10, 1)));
        EXPECT_FALSE(config.OverrideData(text)) << text;
        EXPECT_NE(config._data->GetDecor("Kept"), nullptr) << text;
        EXPECT_GE(log.Count(platform::LogType::Error), 1) << text;
    }
}

TEST(DecorationPriceConfig, LookupsAreExactAndGiveNoneForWhatIsMissing) {
    Prices config;
    ASSERT_TRUE(config.OverrideData(
        "{\"Version\":1,\"_decorsCost\":[{\"decorationID\":\"Bench\",\"decorations\":[{\"_price\":5,\"_currency\":1}]},"
        "{\"decorationID\":\"Bench\",\"decorations\":[{\"_price\":99,\"_currency\":1}]}]}"));
    // Two entries share the ID Bench, and the first one wins: the price is 5, not 99.
    EXPECT_EQ(config._data->GetDecor("Bench")->GetDecorationInfo(ResourceType::Coin)->Price(), 5);
    // IDs are compared as they stand, so a different case or a trailing blank finds nothing.
    EXPECT_EQ(config._data->GetDecor("bench"), nullptr);
    EXPECT_EQ(config._data->GetDecor("Bench "), nullptr);
    EXPECT_EQ(config._data->GetDecor(""), nullptr);
    EXPECT_EQ(config._data->GetDecor("Bench")->GetDecorationInfo(ResourceType::Souls), nullptr);
}

TEST(DecorationPriceConfig, SpreadsheetRowsGiveCoinsFirstThenSoulsAndClearEmptiesInPlace) {
    Prices config;
    // A row is the ID, the coin price and the soul price. Each call appends one decoration, so
    // Well lands at index 1.
    config.Add({"House", 250, 3});
    config.Add({"Well", 40, 1});
    const Prices::DecorationElement* house = config._data->GetDecor("House");
    ASSERT_NE(house, nullptr);
    ASSERT_EQ(house->decorations.size(), 2u);
    EXPECT_EQ(house->decorations[0].Currency(), ResourceType::Coin);
    EXPECT_EQ(house->decorations[0].Price(), 250);
    EXPECT_EQ(house->decorations[1].Currency(), ResourceType::Souls);
    EXPECT_EQ(house->decorations[1].Price(), 3);
    EXPECT_EQ(config._data->_decorsCost[1].decorationID, "Well");

    const auto* before = config._data.get();
    config.Clear();
    // Clear empties the existing object instead of making a new one, so a pointer taken earlier
    // from Config still refers to the live table.
    EXPECT_EQ(config._data.get(), before);
    EXPECT_TRUE(config._data->_decorsCost.empty());
}

}  // namespace
}  // namespace game
