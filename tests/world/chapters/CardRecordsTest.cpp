// The notebook's card records against their exact saved text, texts that do not read, and the
// chapter border's lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/harness/TestRuntime.h"
#include "platform/scene/GameObject.h"
#include "core/resources/CardSaveData.h"
#include "world/objects/LocationChapterBorder.h"

namespace {

using game::CardPart;
using game::CardPartPosition;
using game::CardSave;
using game::CardSaveData;

// Compares card collections with one exact JSON text in both directions, so a change of key order,
// spacing or default value shows up here. A read answers through separate fields for data, error
// and passed-over values, and the tests check which of them are filled. The helpers build the text
// of an untouched card. The last test stands apart and walks the lines of a border.
constexpr const char* FreshPart0 = R"({"pos":0,"collected":false})";

// Parts 1 to 3 are spelled out here, while part 0 comes from the shared constant, which the round
// trip test also uses for the part it leaves untouched.
std::string FreshCard(int id) {
    return R"({"id":)" + std::to_string(id) + R"(,"IsComplete":false,"IsCollected":false,"Parts":[)" + FreshPart0 +
           R"(,{"pos":1,"collected":false},{"pos":2,"collected":false},{"pos":3,"collected":false}]})";
}

TEST(CardRecords, NewCollectionsWriteTheirExactText) {
    struct Case {
        int count;
        std::string text;
    } cases[] = {
        {0, R"({"cards":[]})"},
        {1, R"({"cards":[)" + FreshCard(0) + "]}"},
        {2, R"({"cards":[)" + FreshCard(0) + "," + FreshCard(1) + "]}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // The count numbers the cards from 0, so 2 gives the ids 0 and 1.
        const CardSaveData data(c.count);
        EXPECT_EQ(data.ToJson(), c.text);
        const game::CardSaveDataRead back = CardSaveData::FromJson(c.text);
        EXPECT_FALSE(back.error.has_value());
        ASSERT_TRUE(back.data.has_value());
        EXPECT_EQ(*back.data, data);
    }
}

TEST(CardRecords, CollectedPartsRoundTripAndReadPartsReplaceTheDefaultFour) {
    CardSaveData data(1);
    // Two parts, with position 3 before position 0: the text has to keep this order and number,
    // not sort or fill up.
    data.cards.push_back(CardSave(true, false,
                                  {CardPart(CardPartPosition::LowerRight, true), CardPart(CardPartPosition::UpperLeft, true)}));
    // The id differs from the card's index 1, so an id taken from the place in the list would fail
    // the comparison.
    data.cards[1].id = 7;
    data.cards[0].Parts[2].collected = true;
    data.cards[0].IsCollected = true;
    const std::string text = data.ToJson();
    EXPECT_EQ(text, R"({"cards":[{"id":0,"IsComplete":false,"IsCollected":true,"Parts":[)" + std::string(FreshPart0) +
                        R"(,{"pos":1,"collected":false},{"pos":2,"collected":true},{"pos":3,"collected":false}]},)"
                        R"({"id":7,"IsComplete":true,"IsCollected":false,"Parts":[{"pos":3,"collected":true},)"
                        R"({"pos":0,"collected":true}]}]})");
    const game::CardSaveDataRead back = CardSaveData::FromJson(text);
    ASSERT_TRUE(back.data.has_value());
    EXPECT_EQ(*back.data, data);
    // Appending to the defaults would give 4 + 2 = 6 parts.
    EXPECT_EQ(back.data->cards[1].Parts.size(), 2u) << "the stored parts, not the four new ones plus them";
    EXPECT_EQ(back.data->ToJson(), text);
}

TEST(CardRecords, AStoredTextThatDoesNotReadIsAnErrorAndNoCollection) {
    platform::harness::TestRuntime t;
    // A text that breaks off, one that is no JSON, and two valid JSON values of the wrong
    // top-level kind must end alike.
    for (const char* text : {R"({"cards":[{"id":)", "not json", "[1,2]", "42"}) {
        SCOPED_TRACE(text);
        const game::CardSaveDataRead read = CardSaveData::FromJson(text);
        EXPECT_FALSE(read.data.has_value());
        ASSERT_TRUE(read.error.has_value());
        EXPECT_NE(read.error->message.find("The saved card collection cannot be read"), std::string::npos);
    }
    // Empty text gives neither data nor error, so missing data alone does not mean a failure.
    const game::CardSaveDataRead empty = CardSaveData::FromJson("");
    EXPECT_FALSE(empty.data.has_value()) << "nothing stored yet";
    EXPECT_FALSE(empty.error.has_value());

    // Missing keys keep their defaults; wrong kinds are passed over.
    const game::CardSaveDataRead partial = CardSaveData::FromJson(R"({"cards":[{"id":"x","IsComplete":true}]})");
    ASSERT_TRUE(partial.data.has_value());
    ASSERT_EQ(partial.data->cards.size(), 1u);
    EXPECT_EQ(partial.data->cards[0].id, 0);
    EXPECT_TRUE(partial.data->cards[0].IsComplete);
    EXPECT_EQ(partial.data->cards[0].Parts, CardSave().Parts);
    // IsCollected and Parts are missing too, but a missing key is not listed, which leaves one
    // entry.
    ASSERT_EQ(partial.wrongKinds.size(), 1u) << "and listed";
    EXPECT_NE(partial.wrongKinds[0].find("cards[0].id"), std::string::npos) << partial.wrongKinds[0];
}

TEST(ChapterBorder, EachEnumerationWalksTheLinesAfresh) {
    platform::harness::TestRuntime t;
    auto border = platform::GameObject::Create("Border")->AddComponent<game::LocationChapterBorder>();
    EXPECT_TRUE(border->GetLines().empty());
    border->borderLines.emplace_back(platform::Vector3{0, 0, 0}, platform::Vector3{1, 0, 0});
    border->borderLines.emplace_back(platform::Vector3{1, 0, 0}, platform::Vector3{2, 1, 0});
    std::vector<float> ends;
    // The lines were added after the first, empty walk, so this one has to see both, in order.
    for (const game::Line& line : border->GetLines()) ends.push_back(line.PointB().x);
    EXPECT_EQ(ends, (std::vector<float>{1.0f, 2.0f}));
}

}  // namespace
