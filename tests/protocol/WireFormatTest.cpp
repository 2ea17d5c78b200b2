// The wire form of the game's messages: byte-exact examples and the proto3 rules they rest on.

#include "platform/rpc/MessageSemantics.h"
#include "protocol/DeprecatedFields.h"
#include "protocol/auth.pb.h"
#include "protocol/common.pb.h"
#include "protocol/player_data.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using google::protobuf::Message;
using platform::rpc::Equals;
using platform::rpc::Serialize;

// Two uppercase digits a byte with single blanks between, the form the expected strings use. The
// unsigned char matters: a byte such as 0xC0 held in a signed char would give a negative index
// into digits.
std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// The hex of an ASCII text, to write expected bytes as they are described: tag, length, text.
std::string HexOf(const std::string& text) { return Hex(text); }

// Inverse of Hex. Each byte takes three characters, two digits and a blank, so "0A 00" is read at
// 0 and 3; the last pair needs no blank after it. An empty text gives no bytes.
std::string Bytes(const std::string& hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 3) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

const std::vector<const google::protobuf::FileDescriptor*>& Files() {
    static const std::vector<const google::protobuf::FileDescriptor*> files = {
        morv::common::Resource::descriptor()->file(), User::descriptor()->file(), PlayerMainData::descriptor()->file()};
    return files;
}

// Makes an empty message from its descriptor alone, so loops can handle types they do not name.
// The factory keeps the prototype; New() allocates a separate message that the caller owns.
std::unique_ptr<Message> New(const google::protobuf::Descriptor* type) {
    return std::unique_ptr<Message>(google::protobuf::MessageFactory::generated_factory()->GetPrototype(type)->New());
}

TEST(WireFormat, EveryNewMessageEncodesAsNothing) {
    int swept = 0;
    for (const auto* file : Files()) {
        for (int i = 0; i < file->message_type_count(); ++i) {
            const auto* type = file->message_type(i);
            auto message = New(type);
            EXPECT_EQ(Serialize(*message), "") << type->full_name();
            auto parsed = New(type);
            EXPECT_TRUE(parsed->ParseFromString("")) << type->full_name();
            EXPECT_TRUE(Equals(*parsed, *message)) << type->full_name();
            ++swept;
        }
    }
    // 30 messages in common.proto, 16 in auth.proto and 20 in player_data.proto; the total shows
    // that the loops really visited them. A top-level message added to the schema changes it.
    EXPECT_EQ(swept, 66);
}

struct Example {
    const char* name;
    std::function<std::unique_ptr<Message>()> build;
    std::string hex;
};

// Wraps a typed fill function so that examples of different message types fit in one table. T has
// to be named at the call, as it cannot be deduced from a lambda. fill is captured by value and so
// outlives the call to Build.
template <class T>
std::function<std::unique_ptr<Message>()> Build(std::function<void(T&)> fill) {
    return [fill] {
        auto m = std::make_unique<T>();
        fill(*m);
        return std::unique_ptr<Message>(std::move(m));
    };
}

TEST(WireFormat, ByteExactExamplesRoundTrip) {
    using namespace morv::common;
    const std::vector<Example> examples = {
        {"Resource", Build<Resource>([](Resource& r) {
             // A tag is the field number times 8 plus the wire type. type is field 1 as a varint,
             // 08 then 12 for 18; value is field 2 as a double, 11 then eight little-endian bytes;
             // id is field 3, 1A, with a length of 3 before its text.
             r.set_type(18);
             r.set_value(2.5);
             r.set_id("abc");
         }),
         "08 12 11 00 00 00 00 00 00 04 40 1A 03 61 62 63"},
        {"Resource type -1 takes ten bytes", Build<Resource>([](Resource& r) { r.set_type(-1); }),
         "08 FF FF FF FF FF FF FF FF FF 01"},
        {"LeaderBoardPlayer", Build<LeaderBoardPlayer>([](LeaderBoardPlayer& p) {
             p.set_identifier(7);
             p.set_place(2);
             // Tag 19 is field 3 with a fixed 64-bit value, so 150 takes eight bytes, 96 first,
             // where identifier and place are one-byte varints.
             p.set_score(150);
             p.set_nickname("xy");
             p.set_avatar_id(3);
         }),
         "08 07 10 02 19 96 00 00 00 00 00 00 00 22 02 78 79 28 03"},
        {"ActiveEvent score only", Build<ActiveEvent>([](ActiveEvent& e) { e.set_score(1.5f); }), "45 00 00 C0 3F"},
        {"ActiveEvent with a deprecated personal reward", Build<ActiveEvent>([](ActiveEvent& e) {
             game::protocol::MutablePersonalReward(e).Add()->set_min_score(5);
         }),
         "32 02 10 05"},
        {"Offers with two offers", Build<Offers>([](Offers& o) {
             o.add_offers()->set_id(1);
             auto* second = o.add_offers();
             // Each offer is written with its own tag and length. The first is two bytes long
             // because its type is the default 0 and is left out; this one adds 10 01 for WELCOME.
             second->set_id(2);
             second->set_type(WELCOME);
         }),
         "0A 02 08 01 0A 04 08 02 10 01"},
        {"User tester", Build<User>([](User& u) { u.set_is_tester(true); }), "40 01"},
        {"User with one default permission", Build<User>([](User& u) { u.add_permissions(); }), "12 00"},
        {"FindUserResponse with empty userData", Build<FindUserResponse>([](FindUserResponse& f) { f.mutable_userdata(); }),
         "0A 00"},
        {"LoginRequest fields in number order", Build<LoginRequest>([](LoginRequest& l) {
             // Set in reverse, yet written as fields 1, 2, 3 with tags 0A, 12 and 1A.
             l.set_current_app_version("1");
             l.set_device_model("m");
             l.mutable_credentionals()->set_device_id("d");
         }),
         "0A 03 0A 01 64 12 01 6D 1A 01 31"},
        {"LoginResponse success with no token", Build<LoginResponse>([](LoginResponse& l) { l.set_code(SUCCESS); }), ""},
        {"LoadDataRequest location names", Build<LoadDataRequest>([](LoadDataRequest& l) {
             l.add_location_names("World_Mansion");
             l.add_location_names("World_beach");
             l.add_location_names("World_Cellar");
         }),
         "1A 0D " + HexOf("World_Mansion") + " 1A 0B " + HexOf("World_beach") + " 1A 0C " + HexOf("World_Cellar")},
        {"ServerTimeResponse", Build<ServerTimeResponse>([](ServerTimeResponse& s) { s.set_server_time(1700000000); }),
         "08 80 E2 CF AA 06"},
        {"SaveDataRequest timestamp in nanoseconds", Build<SaveDataRequest>([](SaveDataRequest& s) {
             // The LL suffixes keep the product in 64 bits. 1700000000123000000 needs 61 bits, and
             // at seven bits a byte that makes nine bytes after the tag.
             s.set_file_update_timestamp(1700000000123LL * 1000000LL);
         }),
         "18 C0 A9 FB EB E3 9F E7 CB 17"},
        {"SaveDataRequest with an empty UserData", Build<SaveDataRequest>([](SaveDataRequest& s) { s.mutable_data(); }),
         "12 00"},
        {"UserData with one location", Build<UserData>([](UserData& u) {
             // The nested length 11 is 17 in decimal: 13 bytes for the scene name with its tag and
             // length, and 4 for the data.
             auto* location = u.add_locations_data();
             location->set_scene_name("World_beach");
             location->set_data(std::string("\x01\x02", 2));
         }),
         "42 11 0A 0B " + HexOf("World_beach") + " 12 02 01 02"},
        {"DeltaResourceData spent only", Build<DeltaResourceData>([](DeltaResourceData& d) { d.set_spent_count(-5.0); }),
         "21 00 00 00 00 00 00 14 C0"},
        {"PlayerMainData deprecated stars", Build<PlayerMainData>([](PlayerMainData& p) { game::protocol::SetStars(p, 3); }), "08 03"},
    };
    for (const auto& e : examples) {
        SCOPED_TRACE(e.name);
        const auto message = e.build();
        const std::string bytes = Serialize(*message);
        EXPECT_EQ(Hex(bytes), e.hex);
        EXPECT_EQ(platform::rpc::CalculateSize(*message), bytes.size());
        auto parsed = New(message->GetDescriptor());
        ASSERT_TRUE(parsed->ParseFromString(bytes));
        EXPECT_TRUE(Equals(*parsed, *message));
    }
}

TEST(WireFormat, ReadBackValuesAndPresence) {
    morv::common::Resource resource;
    ASSERT_TRUE(resource.ParseFromString(Bytes("08 FF FF FF FF FF FF FF FF FF 01")));
    EXPECT_EQ(resource.type(), -1);

    FindUserResponse found;
    // A message field has presence of its own: a tag with length 0 sets it, while empty input
    // leaves it unset.
    ASSERT_TRUE(found.ParseFromString(Bytes("0A 00")));
    EXPECT_TRUE(found.has_userdata());
    FindUserResponse absent;
    ASSERT_TRUE(absent.ParseFromString(""));
    EXPECT_FALSE(absent.has_userdata());

    User user;
    // A repeated field counts entries, so one that holds only defaults must still be written, as
    // 12 00.
    ASSERT_TRUE(user.ParseFromString(Bytes("12 00")));
    EXPECT_EQ(user.permissions_size(), 1);

    // A value set back to its default leaves the encoding.
    LoginResponse login;
    login.set_token("t");
    login.set_code(BAD_TOKEN);
    login.set_token("");
    login.set_code(SUCCESS);
    EXPECT_EQ(Serialize(login), "");
}

TEST(WireFormat, UnknownFieldSurvivesAndCounts) {
    // Field 15 as a varint (tag 0x78) after a known field.
    const std::string bytes = Bytes("08 12 78 05");
    morv::common::Resource withUnknown;
    ASSERT_TRUE(withUnknown.ParseFromString(bytes));
    EXPECT_EQ(withUnknown.type(), 18);
    EXPECT_EQ(Hex(Serialize(withUnknown)), "08 12 78 05");
    // Written after the known fields, whatever the order received.
    morv::common::Resource reordered;
    ASSERT_TRUE(reordered.ParseFromString(Bytes("78 05 08 12")));
    EXPECT_EQ(Hex(Serialize(reordered)), "08 12 78 05");

    morv::common::Resource plain;
    plain.set_type(18);
    EXPECT_FALSE(Equals(withUnknown, plain));
    EXPECT_TRUE(Equals(withUnknown, reordered));

    // A known number with another wire type is unknown too.
    morv::common::Resource wrongType;
    // 0D is field 1 with a four-byte fixed value, but type is a varint, so the parser stores the
    // five bytes as unknown and type stays 0.
    ASSERT_TRUE(wrongType.ParseFromString(Bytes("0D 01 00 00 00")));
    EXPECT_EQ(wrongType.type(), 0);
    EXPECT_EQ(Hex(Serialize(wrongType)), "0D 01 00 00 00");
}

TEST(WireFormat, EnumerationNumberWithoutANameIsKept) {
    DeleteProgressResponse response;
    // The schema names 0 to 7, and proto3 keeps other numbers as they are.
    ASSERT_TRUE(response.ParseFromString(Bytes("08 09")));
    EXPECT_EQ(static_cast<int>(response.result()), 9);
    EXPECT_EQ(Hex(Serialize(response)), "08 09");
    DeleteProgressResponse same;
    same.set_result(static_cast<PlayerDataResultCode>(9));
    EXPECT_TRUE(Equals(response, same));
    same.set_result(PLAYER_DATA_SUCCESS);
    EXPECT_FALSE(Equals(response, same));
    // -1 as an enumeration is sign-extended like an int32.
    LoginResponse login;
    login.set_code(static_cast<ResultCode>(-1));
    // One tag byte and a ten-byte varint.
    EXPECT_EQ(Serialize(login).size(), 11u);
}

TEST(WireFormat, ParsingTwiceMerges) {
    LoadDataResponse first;
    first.set_result(PLAYER_DATA_NOT_FOUND);
    first.mutable_data()->set_logic_data("L");
    first.mutable_data()->add_locations_data()->set_scene_name("World_beach");
    const std::string bytes = Serialize(first);

    LoadDataResponse merged;
    // MergeFromString adds to what is there, whereas ParseFromString would clear the message
    // first. Merging twice therefore overwrites the single values and appends to locations_data,
    // which ends with 2 entries.
    ASSERT_TRUE(merged.MergeFromString(bytes));
    ASSERT_TRUE(merged.MergeFromString(bytes));
    EXPECT_EQ(merged.result(), PLAYER_DATA_NOT_FOUND);
    EXPECT_EQ(merged.data().logic_data(), "L");
    ASSERT_EQ(merged.data().locations_data_size(), 2);
    EXPECT_EQ(merged.data().locations_data(1).scene_name(), "World_beach");

    // The last singular value wins; a default in the input never clears one.
    LoadDataResponse later;
    // PLAYER_DATA_SUCCESS is 0 and so never reaches the bytes; the merge cannot tell it from an
    // unset result and keeps PLAYER_DATA_NOT_FOUND. data is merged field by field, so L stays
    // beside M.
    later.set_result(PLAYER_DATA_SUCCESS);
    later.mutable_data()->set_merge_data("M");
    ASSERT_TRUE(merged.MergeFromString(Serialize(later)));
    EXPECT_EQ(merged.result(), PLAYER_DATA_NOT_FOUND);
    EXPECT_EQ(merged.data().logic_data(), "L");
    EXPECT_EQ(merged.data().merge_data(), "M");

    // An empty message present in the input creates the field here.
    SaveDataRequest target;
    SaveDataRequest source;
    source.mutable_player_data();
    target.MergeFrom(source);
    EXPECT_TRUE(target.has_player_data());
}

TEST(WireFormat, MalformedInputFailsToParse) {
    struct Case {
        const char* name;
        std::string hex;
    };
    // 1A 05 announces five bytes with two left, and 7F asks for 127. In the fourth row eleven
    // bytes follow the tag, one more than a varint may have.
    const std::vector<Case> cases = {
        {"cut inside a length-delimited field", "1A 05 61 62"},
        {"length past the end", "1A 7F 61"},
        {"cut inside a varint", "08 FF"},
        {"varint longer than ten bytes", "08 FF FF FF FF FF FF FF FF FF FF 01"},
        {"cut inside a double", "11 00 00 00"},
        {"cut inside a nested message", "0A 04 0A 02 61"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        morv::common::Resource resource;
        EXPECT_FALSE(resource.ParseFromString(Bytes(c.hex)));
        // The errors lie in the structure of the bytes, so a second type must reject them too,
        // whatever its fields are.
        morv::common::AdminAuthData admin;
        EXPECT_FALSE(admin.ParseFromString(Bytes(c.hex)));
    }
}

}  // namespace
