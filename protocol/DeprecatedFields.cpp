#include "protocol/DeprecatedFields.h"

#include "protocol/common.pb.h"
#include "protocol/player_data.pb.h"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace game::protocol {

int32_t Stars(const PlayerMainData& data) { return data.stars(); }
void SetStars(PlayerMainData& data, int32_t stars) { data.set_stars(stars); }

const google::protobuf::RepeatedPtrField<morv::common::EventPersonalReward>& PersonalReward(
    const morv::common::ActiveEvent& event) {
    return event.personal_reward();
}

// The reference leads into the event itself, so changes through it alter the message.
google::protobuf::RepeatedPtrField<morv::common::EventPersonalReward>& MutablePersonalReward(
    morv::common::ActiveEvent& event) {
    return *event.mutable_personal_reward();
}

}  // namespace game::protocol
