// Quest conditions in their "Custom" text form: what is written, what reads back, and how
// malformed, comma-decimal and older binary texts are answered; quest groups and their stored form.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/Resource.h"
#include "core/meta/MetaDataTypes.h"
#include "platform/log/Log.h"
#include "services/config/QuestConditions.h"
#include "services/config/QuestsDataConfig.h"

namespace {

using game::BuildingState;
using game::QuestConditions;
using game::Resource;
using game::ResourceType;
namespace Q = game::Meta::Quests;

// The defaults describe no building: an empty id in the Destroyed state, which is also the tail
// DefaultConditions() writes, "//Destroyed/Custom". A resource is listed as type, id, value, in
// the same order as in the text.
QuestConditions Make(std::vector<Resource> resources, std::string buildingId = "",
                     BuildingState state = BuildingState::Destroyed) {
    QuestConditions c;
    c.resources = std::move(resources);
    c.buildingCondition.buildingId = std::move(buildingId);
    c.buildingCondition.buildingState = state;
    return c;
}

// Used for failure messages. The streamed part of an expectation runs only when it fails, so on a
// passing check this extra Serialize call adds nothing to a captured log.
std::string Describe(const QuestConditions& c) {
    return Q::Serialize(c);
}

// The text is a resource count, then three fields for each resource (type, id, value), then
// building id, building state and the marker. In
// "2/Coin//150/MergeElement/rose_3/2/mill/State7/Custom" the 2 announces Coin with an empty id and
// 150, then MergeElement rose_3 with 2; mill and State7 are the building. Empty ids keep their
// place between two separators, so later fields do not shift.
TEST(QuestConditionsText, WritesEachValueAndReadsItBack) {
    struct Case {
        const char* name;
        QuestConditions value;
        const char* text;
    } cases[] = {
        {"no condition", Q::DefaultConditions(), "0//Destroyed/Custom"},
        {"one merge item", Make({{ResourceType::MergeElement, "a1", 1}}),
         "1/MergeElement/a1/1//Destroyed/Custom"},
        {"a building only", Make({}, "tower", BuildingState::State2), "0/tower/State2/Custom"},
        {"a fraction keeps its point", Make({{ResourceType::Coin, "", 2.5}}),
         "1/Coin//2.5//Destroyed/Custom"},
        {"resources and a building",
         Make({{ResourceType::Coin, "", 150}, {ResourceType::MergeElement, "rose_3", 2}}, "mill",
              BuildingState::State7),
         "2/Coin//150/MergeElement/rose_3/2/mill/State7/Custom"},
        {"a building in its first state with no id", Make({}, "", BuildingState::State1), "0//State1/Custom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Q::Serialize(c.value), c.text);
        // The capture starts after the write, so the empty log expected below speaks for the read.
        platform::LogCapture log;
        QuestConditions read;
        // A failed read ends the whole test here, since comparing a condition that was not read
        // would only add noise.
        ASSERT_TRUE(Q::TryDeserialize(c.text, read));
        EXPECT_TRUE(Q::Equals(read, c.value)) << Describe(read);
        EXPECT_TRUE(log.Entries().empty()) << log.Dump();
    }
}

// Texts the reader accepts although Serialize would write them differently. Numbers stand for enum
// values: 18 is MergeElement, state 1 is State2 and -1 is Destroyed, so a state's number is not
// the digit in its name. A bad resource value costs only that value, which becomes 0, while a bad
// type or state fails the whole text in the next test.
TEST(QuestConditionsText, ReadsNumbersNamesAndTheNoBuildingMark) {
    struct Case {
        const char* text;
        QuestConditions expected;
        int warnings;
    } cases[] = {
        // A building id of "0" is no building, whatever follows it.
        {"0/0//Destroyed/Custom", Q::DefaultConditions(), 0},
        {"0/0/State3/Custom", Q::DefaultConditions(), 0},
        {"0/0/Custom", Q::DefaultConditions(), 0},
        // Types and states by number as well as by name.
        {"1/18/a1/1/tower/1/Custom",
         Make({{ResourceType::MergeElement, "a1", 1}}, "tower", BuildingState::State2), 0},
        {"0/tower/-1/Custom", Make({}, "tower", BuildingState::Destroyed), 0},
        // Values are read in single precision with the invariant point.
        {"1/Coin//0.1//Destroyed/Custom", Make({{ResourceType::Coin, "", static_cast<double>(0.1f)}}), 0},
        {"1/Gem//1e2//Destroyed/Custom", Make({{ResourceType::Gem, "", 100}}), 0},
        // A decimal comma (a device's own number format) is not a number here: 0, with a warning.
        {"1/Coin//2,5//Destroyed/Custom", Make({{ResourceType::Coin, "", 0}}), 1},
        {"1/Coin//abc//Destroyed/Custom", Make({{ResourceType::Coin, "", 0}}), 1},
        {"1/Coin//NaN//Destroyed/Custom", Make({{ResourceType::Coin, "", 0}}), 1},
        // Elements after the building state are not read.
        {"0/tower/State4/Custom/extra/9", Make({}, "tower", BuildingState::State4), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        platform::LogCapture log;
        QuestConditions read;
        EXPECT_TRUE(Q::TryDeserialize(c.text, read));
        // The 0.1 case expects 0.1f widened to double, about 0.10000000149. The double literal 0.1
        // is a different number and would not describe what a single-precision read yields.
        EXPECT_TRUE(Q::Equals(read, c.expected)) << Describe(read);
        // A warning does not turn the result into a failure: the three unreadable values still
        // return true with the rest of the condition intact, and no case here may log an error.
        EXPECT_EQ(log.Count(platform::LogType::Warning), c.warnings) << log.Dump();
        EXPECT_EQ(log.Count(platform::LogType::Error), 0) << log.Dump();
    }
}

// A failed read returns false, resets the output to the default and logs one error naming both the
// bad part and the caller's context. The marker may stand anywhere in the text: "0/towerCustom"
// gets past that check and fails at the state, and the previous test accepts fields after the
// marker. With a count of 2 six fields are needed, but "2/Coin//1//Destroyed/Custom" has five
// before the marker. The count 2147483647 must give the same error, though three times it no
// longer fits in 32 bits.
TEST(QuestConditionsText, MalformedOrOlderTextsGiveNoConditionAndOneError) {
    struct Case {
        const char* name;
        std::string text;
        const char* logged;
    } cases[] = {
        {"count not a number", "x//Destroyed/Custom", "resource count"},
        {"count empty", "/Custom", "resource count"},
        {"fewer resources than counted", "2/Coin//1//Destroyed/Custom", "fewer elements"},
        {"a huge count", "2147483647/Custom", "fewer elements"},
        {"a negative count", "-1/Custom", "fewer elements"},
        {"unknown type name", "1/Bogus/a/1//Destroyed/Custom", "resource type"},
        {"undeclared type number", "1/2/a/1//Destroyed/Custom", "resource type"},
        {"unknown state", "0/tower/State9/Custom", "building state"},
        {"undeclared state number", "0/tower/99/Custom", "building state"},
        {"state missing", "0/towerCustom", "building state"},
        {"only the marker", "Custom", "resource count"},
        // The older form: base64 of a serialised object stream. It is never decoded.
        {"the older binary form",
         "AAEAAAD/////AQAAAAAAAAAMAgAAAEZBc3NlbWJseS1DU2hhcnA=", "\"Custom\" text form"},
        {"plain words", "tower State2", "\"Custom\" text form"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::LogCapture log;
        // Starting from a filled condition shows that a failed read overwrites the output; a
        // default one would pass even if the reader never touched it.
        QuestConditions read = Make({{ResourceType::Coin, "", 1}}, "left over");
        // The third argument is the context, which must turn up in the logged error so that the
        // broken quest can be found.
        EXPECT_FALSE(Q::TryDeserialize(c.text, read, "quest q7"));
        EXPECT_TRUE(Q::Equals(read, Q::DefaultConditions())) << Describe(read);
        EXPECT_FALSE(Q::HasBuildingCondition(read));
        ASSERT_EQ(log.Count(platform::LogType::Error), 1) << log.Dump();
        EXPECT_TRUE(log.Contains(platform::LogType::Error, c.logged)) << log.Dump();
        EXPECT_TRUE(log.Contains(platform::LogType::Error, "quest q7")) << log.Dump();
        // The shorter form without a success flag gives the default for the same text. It runs
        // after the error count above because the same capture is still open and a second read may
        // log again.
        EXPECT_TRUE(Q::Equals(Q::Deserialize(c.text), Q::DefaultConditions()));
    }
}

// Writing reports the id but still returns a text. With the separator left as it is, the fields
// after MergeElement are a, 1, 1, an empty one and Destroyed: the id reads as "a", the value as 1,
// the building id as "1" and the state as empty, which is no state.
TEST(QuestConditionsText, AnIdHoldingTheSeparatorIsReportedWhenWritten) {
    platform::LogCapture log;
    const std::string text = Q::Serialize(Make({{ResourceType::MergeElement, "a/1", 1}}));
    EXPECT_EQ(log.CountContaining(platform::LogType::Error, "a/1"), 1) << log.Dump();
    QuestConditions read;
    EXPECT_FALSE(Q::TryDeserialize(text, read)) << "the shifted fields do not read as a condition";
}

// Empty text means that no condition was stored, so unlike a text lacking the marker it succeeds
// silently. The coin put in beforehand must still be cleared.
TEST(QuestConditionsText, AnEmptyTextIsNoConditionWithoutComplaint) {
    platform::LogCapture log;
    QuestConditions read = Make({{ResourceType::Coin, "", 1}});
    EXPECT_TRUE(Q::TryDeserialize("", read));
    EXPECT_TRUE(Q::Equals(read, Q::DefaultConditions()));
    EXPECT_TRUE(log.Entries().empty()) << log.Dump();
}

// A building condition exists as soon as the id is set or the state differs from Destroyed; only
// an empty id together with Destroyed counts as none.
TEST(QuestConditions, BuildingConditionResourceTypesAndEquality) {
    struct Case {
        const char* id;
        BuildingState state;
        bool has;
    } cases[] = {
        {"", BuildingState::Destroyed, false},
        {"tower", BuildingState::Destroyed, true},
        {"", BuildingState::State1, true},
        {"tower", BuildingState::State3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id + std::string(" ") + std::to_string(static_cast<int>(c.state)));
        EXPECT_EQ(Q::HasBuildingCondition(Make({}, c.id, c.state)), c.has);
    }

    const QuestConditions items = Make({{ResourceType::MergeElement, "a1", 1}, {ResourceType::Coin, "", 5}});
    EXPECT_TRUE(Q::ContainType(items, ResourceType::Coin));
    EXPECT_FALSE(Q::ContainType(items, ResourceType::Gem));
    EXPECT_FALSE(Q::ContainType(Q::DefaultConditions(), ResourceType::Coin));
    QuestConditions copy = Q::Clone(items);
    EXPECT_TRUE(Q::Equals(copy, items));
    // Changing the copy from 1 to 2 must leave the source at 1. If Clone shared the resource list,
    // both would change and still compare equal.
    copy.resources[0].value = 2;
    EXPECT_FALSE(Q::Equals(copy, items));

    game::QuestBuildingCondition tower{"tower", BuildingState::State2};
    EXPECT_TRUE(tower == (game::QuestBuildingCondition{"tower", BuildingState::State2}));
    EXPECT_FALSE(tower == (game::QuestBuildingCondition{"Tower", BuildingState::State2}))
        << "ids compare exactly";
    EXPECT_FALSE(tower == (game::QuestBuildingCondition{"tower", BuildingState::State3}));
    // Equal conditions must hash alike, or lookups in a hashed container would miss them.
    EXPECT_EQ(Q::GetHashCode(tower),
              Q::GetHashCode(game::QuestBuildingCondition{"tower", BuildingState::State2}));
    // Destroyed has the number -1, so the default condition with its empty id hashes to exactly
    // that.
    EXPECT_EQ(Q::GetHashCode(Q::DefaultBuildingCondition()), -1) << "the state alone for no id";
}

// Spaces go from inside a name too: "q 2" becomes "q2". Two separators in a row yield an empty
// name, and an empty text yields a list of one empty name, not an empty list, so parsing "" does
// not give the default group.
TEST(QuestsGroup, ParseDropsSpacesAndKeepsEmptyParts) {
    struct Case {
        const char* text;
        char separator;
        std::vector<std::string> quests;
    } cases[] = {
        {" q1 ,q 2,  q3  ", ',', {"q1", "q2", "q3"}},
        {"q1;;q2", ';', {"q1", "", "q2"}},
        {"", ',', {""}},
        {"q1,q2", ';', {"q1,q2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        game::QuestsGroup group;
        // The old entry must be gone afterwards: Parse replaces the list and does not append to
        // it.
        group.Quests = {"old"};
        group.Parse(c.text, c.separator);
        EXPECT_EQ(group.Quests, c.quests);
    }
}

TEST(QuestsGroup, EqualityAndStoredForm) {
    game::QuestsGroup a;
    a.Parse("q1,q2", ',');
    game::QuestsGroup b;
    b.Parse("q2,q1", ',');
    // Equals takes a pointer, and null is answered with false instead of being followed.
    EXPECT_FALSE(a.Equals(nullptr));
    EXPECT_FALSE(a.Equals(&b)) << "order matters";
    EXPECT_TRUE(game::QuestsGroup().Equals(&game::QuestsGroup::Default()));
    EXPECT_TRUE(game::QuestsGroup::Default().Quests.empty());

    EXPECT_EQ(a.ToJson(), R"({"Quests":["q1","q2"]})");
    platform::LogCapture log;
    EXPECT_TRUE(game::QuestsGroup::FromJson(a.ToJson(), "quest q9") == a);
    // Empty stored text is the normal form of having no group, so it gives the default without
    // logging, unlike the broken texts below.
    EXPECT_TRUE(game::QuestsGroup::FromJson("", "quest q9") == game::QuestsGroup::Default()) << "no group";
    EXPECT_TRUE(log.Entries().empty()) << log.Dump();

    // A cut-off text, an array at the root and a number in place of the list all end the same way:
    // an empty group and one error carrying the context.
    for (const char* bad : {"{\"Quests\": [", "[1, 2]", "{\"Quests\": 5}"}) {
        SCOPED_TRACE(bad);
        platform::LogCapture badLog;
        EXPECT_TRUE(game::QuestsGroup::FromJson(bad, "quest q9").Quests.empty());
        EXPECT_EQ(badLog.Count(platform::LogType::Error), 1) << badLog.Dump();
        EXPECT_TRUE(badLog.Contains(platform::LogType::Error, "quest q9")) << badLog.Dump();
    }
}

}  // namespace
