// The schema as the server knows it: file facts, declaration order, service paths.

#include "protocol/auth.grpc.pb.h"
#include "protocol/auth.pb.h"
#include "protocol/common.pb.h"
#include "protocol/player_data.grpc.pb.h"
#include "protocol/player_data.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using google::protobuf::FileDescriptor;
using google::protobuf::FileDescriptorProto;

// Joins the names of the file's top-level messages with single blanks, in declaration order.
// Nested messages are not visited, since message_type covers the top level only.
std::string MessageNames(const FileDescriptor* file) {
    std::ostringstream out;
    for (int i = 0; i < file->message_type_count(); ++i) out << (i ? " " : "") << file->message_type(i)->name();
    return out.str();
}

// Gives one line such as "A: X=0 Y=1 | B: Z=0", in declaration order rather than by number, so a
// renamed, renumbered, added or moved value changes the string. Enumerations nested in a message
// are not listed.
std::string EnumNames(const FileDescriptor* file) {
    std::ostringstream out;
    for (int i = 0; i < file->enum_type_count(); ++i) {
        const auto* e = file->enum_type(i);
        out << (i ? " | " : "") << e->name() << ":";
        for (int k = 0; k < e->value_count(); ++k) out << " " << e->value(k)->name() << "=" << e->value(k)->number();
    }
    return out.str();
}

// What is expected of one .proto file, next to the descriptor linked into the test. The expected
// side is made of literals, so a schema change must be repeated here by hand.
struct FileCase {
    const FileDescriptor* file;
    const char* name;
    const char* package;
    size_t descriptorSize;  // 0 where no figure is fixed
    // Length of the serialized descriptor that the generated code carries, taken from its
    // descriptor table. It takes part only where descriptorSize is not 0, which leaves out
    // common.proto.
    int embeddedSize;
    std::vector<std::string> dependencies;
    const char* messages;
};

TEST(Schema, FileFactsAndDeclarationOrder) {
    const std::vector<FileCase> cases = {
        {morv::common::Resource::descriptor()->file(), "common.proto", "morv.common", 0,
         descriptor_table_common_2eproto.size, {},
         "Resource AuthData AdminAuthData PlayerAdminActionRequest UserPermission EmptyRequest EmptyResponse Event "
         "EventCondition StartedEvents ActiveEvent RegisterEventRequest EventPersonalReward ResourceList "
         "ActiveEvents EventRequest PersonalRewardRequest FinishEventResponse LeaderBoard ScoreData "
         "LeaderBoardPlayer PlayerConfigRequest UserInfoRequest ConfigMetaData Configurations Configuration Offers "
         "Offer ResourceTypeList ResourceType"},
        {User::descriptor()->file(), "auth.proto", "", 2225, descriptor_table_auth_2eproto.size, {"common.proto"},
         "FindUserResponse DeleteUserResponse SetUserInfoResponse LoginRequest ConnectRequest ConnectResponse "
         "LoginCredentional LoginResponse LoginV2Request LoginV2Response AuthResponse User PermissionGroups "
         "PermissionGroup SetPermissionRequest UserModelData"},
        {PlayerMainData::descriptor()->file(), "player_data.proto", "", 4352, descriptor_table_player_5fdata_2eproto.size,
         {"common.proto"},
         "PlayerMainData CompletePurchaseRequest AddResourceAdminRequest UploadPlayerDataAdminRequest "
         "CompletePurchaseResponse GetPlayerResourceRequest DeltaResourceData DeltaResourceDataList "
         "DeleteProgressRequest DeleteProgressResponse SaveDataRequest SaveDataResponse PlayerDataMetaRequest "
         "PlayerDataMeta LoadDataRequest LoadDataResponse UserData LocationData ServerTimeRequest "
         "ServerTimeResponse"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.file->name(), c.name);
        EXPECT_EQ(c.file->package(), c.package);
        EXPECT_EQ(c.file->syntax(), FileDescriptor::SYNTAX_PROTO3);
        EXPECT_EQ(c.file->options().go_package(), "server/api");
        // CopyTo rebuilds the file as a descriptor message. Its serialized length is then a
        // compact check on the whole file, since an added field or a longer name changes it.
        FileDescriptorProto record;
        c.file->CopyTo(&record);
        if (c.descriptorSize) {
            EXPECT_EQ(record.ByteSizeLong(), c.descriptorSize);
            EXPECT_EQ(static_cast<size_t>(c.embeddedSize), c.descriptorSize);
        }
        // Copied into a vector because the repeated field has its own container type; the vector
        // comparison also covers the order of the imports.
        EXPECT_EQ(std::vector<std::string>(record.dependency().begin(), record.dependency().end()), c.dependencies);
        EXPECT_EQ(MessageNames(c.file), c.messages);
    }
    EXPECT_EQ(morv::common::Resource::descriptor()->index(), 0);
    // Zero-based position in the file: LeaderBoard is the nineteenth name in the list above, and a
    // message inserted ahead of it would shift the index.
    EXPECT_EQ(morv::common::LeaderBoard::descriptor()->index(), 18);
}

TEST(Schema, EnumerationsKeepTheirNumbers) {
    // Protobuf places enumeration values in the scope around their enumeration, so SUCCESS and
    // CONNECT_SUCCESS, declared in one file without a package, need distinct names.
    EXPECT_EQ(EnumNames(User::descriptor()->file()),
              "ResultCode: SUCCESS=0 INTERNAL=1 BAD_TOKEN=2 CONNECTED_TO_OTHER_ACCOUNT=3 | ConnectResult: "
              "CONNECT_SUCCESS=0 CONNECT_CONNECTED_TO_OTHER_ACCOUNT=1 CONNECT_PERMISSION_DENIED=2 "
              "CONNECT_ALREADY_CONNECTED=3 CONNECT_INTERNAL=4");
    EXPECT_EQ(EnumNames(PlayerMainData::descriptor()->file()),
              "PlayerDataResultCode: PLAYER_DATA_SUCCESS=0 PLAYER_DATA_OUTDATED=1 PLAYER_DATA_NOT_FOUND=2 "
              "PLAYER_DATA_AUTH_FAILED=3 PLAYER_DATA_UPDATED=4 PLAYER_DATA_SAVED=5 "
              "PLAYER_DATA_SAVED_FROM_ANOTHER_DEVICE=6 PLAYER_DATA_BAD_STORAGE=7");
    const auto* configs = morv::common::ConfigType_descriptor();
    // Stops here if the count is off, because value(13) and value(25) below are positions that
    // must exist. The loop then shows that the numbers run from 0 to 25 without gaps, so position
    // and number agree.
    ASSERT_EQ(configs->value_count(), 26);
    for (int i = 0; i < configs->value_count(); ++i) EXPECT_EQ(configs->value(i)->number(), i);
    EXPECT_EQ(configs->value(13)->name(), "MERGE_ORDER_GENERATION_DATA");
    EXPECT_EQ(configs->value(25)->name(), "ONE_TIME_SPAWNER");
    const std::string common = EnumNames(morv::common::Resource::descriptor()->file());
    // Takes the string from OfferType to its end, which also requires OfferType to be the last
    // enumeration in common.proto. If the name were missing, find would give npos and substr would
    // throw, failing the test.
    EXPECT_EQ(common.substr(common.find("OfferType")),
              "OfferType: NONE_OFFER=0 WELCOME=1 SHOP_SALE=2 ENERGY=3 STORAGE=4 LEVEL_UP=5 ONE_TIME_SPAWNER_OFFER=6");
}

TEST(Schema, DeprecatedMarksOnlyWhereDeclared) {
    int marked = 0;
    // Walks the fields of the top-level messages in the three files. The count of 2 together with
    // the two lookups below shows that these two fields carry the mark and no other one does.
    for (const FileDescriptor* file :
         {morv::common::Resource::descriptor()->file(), User::descriptor()->file(), PlayerMainData::descriptor()->file()})
        for (int m = 0; m < file->message_type_count(); ++m)
            for (int f = 0; f < file->message_type(m)->field_count(); ++f)
                if (file->message_type(m)->field(f)->options().deprecated()) ++marked;
    EXPECT_EQ(marked, 2);
    EXPECT_TRUE(morv::common::ActiveEvent::descriptor()->FindFieldByName("personal_reward")->options().deprecated());
    EXPECT_TRUE(PlayerMainData::descriptor()->FindFieldByName("stars")->options().deprecated());
}

// "/Service/Rpc" with no package: the server routes by these paths.
std::string Paths(const google::protobuf::ServiceDescriptor* service) {
    std::ostringstream out;
    for (int i = 0; i < service->method_count(); ++i) {
        const auto* m = service->method(i);
        // A streaming method would be reported here. EXPECT is used because the ASSERT macros
        // return without a value, which a function returning a string does not allow.
        EXPECT_FALSE(m->client_streaming() || m->server_streaming()) << m->name();
        // full_name includes the package, so here it equals the plain service name; a package
        // added to the file would change the paths.
        out << (i ? " " : "") << "/" << service->full_name() << "/" << m->name();
    }
    return out.str();
}

TEST(Schema, ServicesAndMethodPaths) {
    const auto* auth = User::descriptor()->file()->FindServiceByName("Auth");
    const auto* playerData = PlayerMainData::descriptor()->file()->FindServiceByName("PlayerData");
    // FindServiceByName gives null for a name the file lacks, and Paths dereferences its argument,
    // so the test stops here instead.
    ASSERT_NE(auth, nullptr);
    ASSERT_NE(playerData, nullptr);
    EXPECT_STREQ(Auth::service_full_name(), "Auth");
    EXPECT_STREQ(PlayerData::service_full_name(), "PlayerData");
    // The comparison covers declaration order as well as spelling: moving a method in the schema
    // fails here though its path stays the same.
    EXPECT_EQ(Paths(auth),
              "/Auth/Login /Auth/Auth /Auth/Connect /Auth/StartSession /Auth/MakeTester /Auth/LoginV2 /Auth/DeleteUser "
              "/Auth/FindUser /Auth/SetUserInfo /Auth/AuthAdmin /Auth/GetPermissionGroups /Auth/SetPermissionGroups");
    EXPECT_EQ(Paths(playerData),
              "/PlayerData/GetPlayerDataMeta /PlayerData/Save /PlayerData/Load /PlayerData/DeleteProgress "
              "/PlayerData/GetServerTime /PlayerData/RefreshResource /PlayerData/CompletePurchase "
              "/PlayerData/GetPlayerResource /PlayerData/GetConfig /PlayerData/Reset /PlayerData/GetResourceTypes "
              "/PlayerData/RegisterUser /PlayerData/GetStartedEvents /PlayerData/GetMyEvents "
              "/PlayerData/GetEventLeaderBoard /PlayerData/FinishEvent /PlayerData/UpdatePersonalReward "
              "/PlayerData/GetOffers /PlayerData/GetActiveOffers /PlayerData/GetScore /PlayerData/GetServerResources "
              "/PlayerData/DeleteProgressAdmin /PlayerData/GetPlayerMetaDataAdmin /PlayerData/DownloadProgressAdmin "
              "/PlayerData/AddResourcesAdmin /PlayerData/GetPlayerResourcesAdmin /PlayerData/UploadPlayerDataAdmin");

    // One method with the full names of its request and response. Types from common.proto carry
    // the morv.common prefix, those of the other two files have none.
    struct Rpc {
        const google::protobuf::ServiceDescriptor* service;
        const char* name;
        const char* request;
        const char* response;
    };
    // The names that are easy to get wrong, as the schema spells them.
    const std::vector<Rpc> rpcs = {
        {auth, "Auth", "morv.common.AuthData", "AuthResponse"},
        {auth, "StartSession", "morv.common.AuthData", "morv.common.EmptyResponse"},
        {auth, "MakeTester", "morv.common.AuthData", "morv.common.EmptyResponse"},
        {auth, "SetPermissionGroups", "SetPermissionRequest", "morv.common.EmptyResponse"},
        {auth, "GetPermissionGroups", "morv.common.AdminAuthData", "PermissionGroups"},
        {playerData, "GetPlayerMetaDataAdmin", "morv.common.PlayerAdminActionRequest", "PlayerDataMeta"},
        {playerData, "AddResourcesAdmin", "AddResourceAdminRequest", "morv.common.EmptyResponse"},
        {playerData, "RegisterUser", "morv.common.RegisterEventRequest", "morv.common.EmptyResponse"},
        {playerData, "GetOffers", "morv.common.EmptyRequest", "morv.common.Offers"},
        {playerData, "GetActiveOffers", "morv.common.EmptyRequest", "morv.common.Offers"},
        {playerData, "GetPlayerResource", "GetPlayerResourceRequest", "DeltaResourceData"},
    };
    for (const auto& r : rpcs) {
        const auto* m = r.service->FindMethodByName(r.name);
        ASSERT_NE(m, nullptr) << r.name;
        EXPECT_EQ(m->input_type()->full_name(), r.request) << r.name;
        EXPECT_EQ(m->output_type()->full_name(), r.response) << r.name;
    }
}

}  // namespace
