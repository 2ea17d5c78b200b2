// The server's list of the player's events as the saved event records take it: every event of a
// parsed answer makes a record and refreshes it again.
//
// A record keeps no personal reward without resources, lists them by threshold, never lowers its
// handed-out index, and a second refresh with the same answer changes nothing.

#include <cstddef>
#include <cstdint>
#include <string>

#include <google/protobuf/stubs/logging.h>

#include "activities_common/TrackableConfig.h"
#include "fuzz/FuzzSupport.h"
#include "platform/json/Json.h"
#include "protocol/common.pb.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    google::protobuf::SetLogHandler(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    morv::common::ActiveEvents events;
    if (!events.ParseFromArray(data, static_cast<int>(size))) return 0;
    for (const morv::common::ActiveEvent& event : events.events()) {
        const auto record = game::EventTrackableData::FromMessage(event);
        fuzz::Check(record->ID == event.id() && record->GroupID == event.group_id(), "the ids are not the server's");
        fuzz::Check(record->PersonalRewardIndex >= -1, "the handed-out index fell below none");
        for (size_t i = 0; i < record->PersonalRewards.size(); ++i) {
            fuzz::Check(!record->PersonalRewards[i].Resources.elements.empty(), "a reward without resources is kept");
            if (i > 0)
                fuzz::Check(record->PersonalRewards[i - 1].MinScore <= record->PersonalRewards[i].MinScore,
                            "the rewards are not ordered by threshold");
        }
        const std::string first = platform::JsonUtility::ToJson(*record);
        record->UpdateData(event);
        fuzz::Check(platform::JsonUtility::ToJson(*record) == first, "a second refresh with the same answer changed the record");
        // As the events save keeps it: written, read back and written again, the same text.
        const auto back = platform::JsonUtility::FromJson<game::EventTrackableData>(first);
        fuzz::Check(back.has_value(), "a written record reads as none");
        fuzz::Check(platform::JsonUtility::ToJson(*back) == first, "a record written and read back writes otherwise:\n" + first);
    }
    return 0;
}
