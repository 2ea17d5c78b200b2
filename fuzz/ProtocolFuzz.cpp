// The server's messages as the client parses them, and the hand-written helpers that read
// parsed messages. The first byte picks the message; the rest is its wire form.
//
// What parses must survive the transport's own wire form: Serialize, parsed back, equals the
// message with its negative zeros cleared (the one change Serialize makes), with an equal hash.

#include <google/protobuf/message.h>
#include <google/protobuf/stubs/logging.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/rpc/MessageSemantics.h"
#include "protocol/DeprecatedFields.h"
#include "protocol/LeaderBoardExtensions.h"
#include "protocol/auth.pb.h"
#include "protocol/common.pb.h"
#include "protocol/player_data.pb.h"

namespace {

using google::protobuf::Message;

// Answers the client receives and the save it sends. Append only: the first byte of every
// stored input names an entry by its place here.
const Message* const kMessages[] = {
    &LoginResponse::default_instance(),
    &LoginV2Response::default_instance(),
    &AuthResponse::default_instance(),
    &ConnectResponse::default_instance(),
    &PlayerDataMeta::default_instance(),
    &SaveDataRequest::default_instance(),
    &SaveDataResponse::default_instance(),
    &LoadDataResponse::default_instance(),
    &ServerTimeResponse::default_instance(),
    &DeltaResourceData::default_instance(),
    &morv::common::StartedEvents::default_instance(),
    &morv::common::ActiveEvents::default_instance(),
    &morv::common::LeaderBoard::default_instance(),
    &morv::common::ScoreData::default_instance(),
    &morv::common::Configurations::default_instance(),
    &morv::common::Offers::default_instance(),
    &morv::common::ResourceList::default_instance(),
    &morv::common::ResourceTypeList::default_instance(),
    &DeleteProgressResponse::default_instance(),
};
constexpr size_t kMessageCount = sizeof kMessages / sizeof kMessages[0];

void ReadWithHelpers(const Message& m) {
    if (const auto* board = dynamic_cast<const morv::common::LeaderBoard*>(&m)) {
        const uint64_t id = board->players_size() > 0 ? board->players(0).identifier() : 0;
        const int32_t index = game::protocol::GetPlayerIndex(*board, id);
        fuzz::Check(index >= 0 && (index < board->players_size() || index == 0),
                    "player index outside the board");
        (void)game::protocol::GetPlayerScore(*board, id);
    } else if (const auto* events = dynamic_cast<const morv::common::ActiveEvents*>(&m)) {
        for (const auto& event : events->events()) (void)game::protocol::PersonalReward(event).size();
    } else if (const auto* meta = dynamic_cast<const PlayerDataMeta*>(&m)) {
        (void)game::protocol::Stars(meta->player_data());
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Invalid UTF-8 in a text field is refused with a log line per input; the refusal is enough.
    google::protobuf::SetLogHandler(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const Message& prototype = *kMessages[data[0] % kMessageCount];
    std::unique_ptr<Message> message(prototype.New());
    if (!message->ParseFromArray(data + 1, static_cast<int>(size - 1))) return 0;

    ReadWithHelpers(*message);
    (void)platform::rpc::ToString(*message);
    fuzz::Check(platform::rpc::Equals(*message, *message), "a parsed message differs from itself");

    const std::string wire = platform::rpc::Serialize(*message);
    fuzz::Check(platform::rpc::CalculateSize(*message) == wire.size(),
                "CalculateSize differs from Serialize");
    std::unique_ptr<Message> expected(prototype.New());
    expected->CopyFrom(*message);
    platform::rpc::ClearNegativeZeros(*expected);
    fuzz::Check(!platform::rpc::HasNegativeZero(*expected), "negative zeros left after clearing them");
    std::unique_ptr<Message> back(prototype.New());
    fuzz::Check(back->ParseFromString(wire), "the transport's wire form of a parsed message does not parse");
    fuzz::Check(platform::rpc::Equals(*back, *expected),
                "a message sent and parsed back differs: " + prototype.GetTypeName());
    fuzz::Check(platform::rpc::GetHashCode(*back) == platform::rpc::GetHashCode(*expected),
                "equal messages hash differently");
    return 0;
}
