#pragma once
// Access to the two fields the schema marks deprecated. The game still reads and writes them,
// and the generated accessors carry the compiler's deprecation mark, so callers go through here.

#include <cstdint>

namespace google::protobuf {
template <typename T>
class RepeatedPtrField;
}
namespace morv::common {
class ActiveEvent;
class EventPersonalReward;
}  // namespace morv::common
class PlayerMainData;

namespace game::protocol {

int32_t Stars(const PlayerMainData& data);
void SetStars(PlayerMainData& data, int32_t stars);

const google::protobuf::RepeatedPtrField<morv::common::EventPersonalReward>& PersonalReward(
    const morv::common::ActiveEvent& event);
google::protobuf::RepeatedPtrField<morv::common::EventPersonalReward>& MutablePersonalReward(
    morv::common::ActiveEvent& event);

}  // namespace game::protocol
