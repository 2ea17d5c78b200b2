/*
 * Pins down how protobuf messages are compared, hashed, written and printed by the functions in
 * platform::rpc. Equality works on the bits of floating-point values and takes in unknown fields,
 * and equal messages must hash alike. Writing drops negative zeros, so a message that holds one
 * does not equal its own round trip until ClearNegativeZeros has run on it. The tests build small
 * messages, often in tables, and compare results with exact bytes or text.
 */
#include "platform/rpc/MessageSemantics.h"
#include "protocol/auth.pb.h"
#include "protocol/common.pb.h"
#include "protocol/player_data.pb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace platform::rpc;
using morv::common::ActiveEvent;
using morv::common::Resource;

// Copying the bytes keeps the exact pattern, NaN payload included, and avoids the undefined
// behaviour of reading a double through a pointer to another type.
double DoubleFromBits(uint64_t bits) {
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

uint64_t BitsOf(double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

// Builds a filled message within one expression, so that it can stand in a row of a case table.
DeltaResourceData Delta(std::function<void(DeltaResourceData&)> fill) {
    DeltaResourceData d;
    fill(d);
    return d;
}

TEST(MessageSemantics, EqualityAndHashTable) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Setting the lowest bit leaves the value a NaN but gives it another payload, which a bitwise
    // comparison must notice.
    const double otherNan = DoubleFromBits(BitsOf(nan) | 1);
    struct Case {
        const char* name;
        DeltaResourceData a, b;
        bool equal;
    };
    const std::vector<Case> cases = {
        {"two new messages", {}, {}, true},
        {"same values", Delta([](auto& d) { d.set_added_count(2.5); }), Delta([](auto& d) { d.set_added_count(2.5); }),
         true},
        {"0.0 against -0.0", Delta([](auto& d) { d.set_added_count(0.0); }),
         Delta([](auto& d) { d.set_added_count(-0.0); }), false},
        {"NaN against the same NaN", Delta([&](auto& d) { d.set_spent_count(nan); }),
         Delta([&](auto& d) { d.set_spent_count(nan); }), true},
        {"NaNs with other bits", Delta([&](auto& d) { d.set_spent_count(nan); }),
         Delta([&](auto& d) { d.set_spent_count(otherNan); }), false},
        {"absent against empty sub-message", {}, Delta([](auto& d) { d.mutable_resource(); }), false},
        {"equal sub-messages", Delta([](auto& d) { d.mutable_resource()->set_id("a"); }),
         Delta([](auto& d) { d.mutable_resource()->set_id("a"); }), true},
        {"sub-message fields differ", Delta([](auto& d) { d.mutable_resource()->set_id("a"); }),
         Delta([](auto& d) { d.mutable_resource()->set_id("b"); }), false},
        {"text compared by content", Delta([](auto& d) { d.mutable_auth_data()->set_token("t"); }),
         Delta([](auto& d) { d.mutable_auth_data()->set_token("T"); }), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Equals(c.a, c.b), c.equal);
        // Equality must hold or fail the same way from both sides.
        EXPECT_EQ(Equals(c.b, c.a), c.equal);
        // A message equals itself even when it holds a NaN, which the == of doubles would deny.
        EXPECT_TRUE(Equals(c.a, c.a));
        // Hashes are compared only for equal messages, since unequal ones are allowed to collide.
        if (c.equal) {
            EXPECT_EQ(GetHashCode(c.a), GetHashCode(c.b));
        }
    }
}

TEST(MessageSemantics, ListsCompareInOrderAndTypesApart) {
    LoadDataRequest ab, ba, a;
    ab.add_location_names("a");
    ab.add_location_names("b");
    ba.add_location_names("b");
    ba.add_location_names("a");
    a.add_location_names("a");
    EXPECT_FALSE(Equals(ab, ba));
    EXPECT_FALSE(Equals(ab, a));
    EXPECT_TRUE(Equals(ab, LoadDataRequest(ab)));
    EXPECT_EQ(GetHashCode(ab), GetHashCode(LoadDataRequest(ab)));
    // The hash depends on the order of list elements, not only on which elements there are.
    EXPECT_NE(GetHashCode(ab), GetHashCode(ba));

    // Same bytes, other classes.
    Resource resource;
    resource.set_type(1);
    morv::common::ResourceType kind;
    kind.set_type(1);
    EXPECT_FALSE(Equals(resource, kind));
}

TEST(MessageSemantics, UnknownFieldsTakePartInEqualityAndHash) {
    Resource first, second, plain;
    ASSERT_TRUE(first.ParseFromString(std::string("\x08\x01\x78\x05\x80\x01\x02", 7)));   // fields 15 and 16
    ASSERT_TRUE(second.ParseFromString(std::string("\x80\x01\x02\x08\x01\x78\x05", 7)));  // same, other order
    plain.set_type(1);
    // The unknown fields arrive in a different order in the two inputs, so equality cannot simply
    // compare the bytes as they were received.
    EXPECT_TRUE(Equals(first, second));
    EXPECT_EQ(GetHashCode(first), GetHashCode(second));
    EXPECT_FALSE(Equals(first, plain));
    // Differs from first only in the value of one unknown field, so their values count and not
    // just their presence.
    Resource otherValue;
    ASSERT_TRUE(otherValue.ParseFromString(std::string("\x08\x01\x78\x06\x80\x01\x02", 7)));
    EXPECT_FALSE(Equals(first, otherValue));
}

TEST(MessageSemantics, NegativeZeroIsNotWritten) {
    DeltaResourceData negative;
    negative.set_added_count(-0.0);
    negative.mutable_resource()->set_value(-0.0);
    ActiveEvent event;
    event.set_score(-0.0f);

    EXPECT_TRUE(HasNegativeZero(negative));
    EXPECT_TRUE(HasNegativeZero(event));
    // Only the empty sub-message remains.
    EXPECT_EQ(Serialize(negative), std::string("\x12\x00", 2));
    EXPECT_EQ(CalculateSize(negative), 2u);
    EXPECT_EQ(Serialize(event), "");
    // The caller's message is left as it was.
    EXPECT_TRUE(std::signbit(negative.added_count()));

    DeltaResourceData back;
    ASSERT_TRUE(back.ParseFromString(Serialize(negative)));
    // The field was not on the wire, so the reader sees the default, positive zero.
    EXPECT_FALSE(std::signbit(back.added_count()));
    EXPECT_FALSE(Equals(back, negative));

    ClearNegativeZeros(negative);
    EXPECT_FALSE(HasNegativeZero(negative));
    // Once cleared, the sender's message equals what a receiver would parse.
    EXPECT_TRUE(Equals(back, negative));
}

TEST(MessageSemantics, NaNSurvivesBitForBit) {
    // The low bits carry a payload, which would be lost if the value were replaced by a standard
    // NaN on the way.
    const double nan = DoubleFromBits(0x7FF8000000000123ull);
    DeltaResourceData delta;
    delta.set_spent_count(nan);
    const std::string bytes = Serialize(delta);
    // One byte of tag and eight of double.
    EXPECT_EQ(bytes.size(), 9u);
    DeltaResourceData back;
    ASSERT_TRUE(back.ParseFromString(bytes));
    EXPECT_EQ(BitsOf(back.spent_count()), 0x7FF8000000000123ull);
    EXPECT_TRUE(Equals(back, delta));
}

TEST(MessageSemantics, DiagnosticText) {
    Resource resource;
    resource.set_type(18);
    resource.set_value(2.5);
    resource.set_id("abc");
    ActiveEvent event;
    event.set_start_date_timestamp(1700000000000);
    event.set_is_finished(true);
    ConnectResponse connect;
    connect.set_result(CONNECT_ALREADY_CONNECTED);
    LocationData location;
    location.set_scene_name("World_beach");
    location.set_data(std::string("\x01\x02", 2));
    FindUserResponse found;
    found.mutable_userdata()->set_level(3);
    struct Case {
        const google::protobuf::Message* message;
        const char* text;
    };
    // The rows cover the forms that are easy to get wrong: 64-bit integers are quoted, enums
    // appear by name, bytes as base64 and field names in camel case. A plain integer such as type
    // 18 stays a number, and fields that were not set do not appear.
    const std::vector<Case> cases = {
        {&resource, R"({"type":18,"value":2.5,"id":"abc"})"},
        {&event, R"({"startDateTimestamp":"1700000000000","isFinished":true})"},
        {&connect, R"({"result":"CONNECT_ALREADY_CONNECTED"})"},
        {&location, R"({"sceneName":"World_beach","data":"AQI="})"},
        {&found, R"({"userData":{"level":3}})"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToString(*c.message), c.text);
}

}  // namespace
