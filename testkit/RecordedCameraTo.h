#pragma once
// A camera move that keeps its text instead of moving a camera: the test registers it as
// "CameraTo" and reads CameraCalls.

#include <string>
#include <vector>

#include "platform/dialogue/SequencerCommand.h"

namespace testkit {

inline std::vector<std::string>& CameraCalls() {
    static std::vector<std::string> calls;
    return calls;
}

struct RecordedCameraTo : platform::dialogue::SequencerCommand {
    void Start() override {
        CameraCalls().push_back("CameraTo(" + GetParameter(0) + "," + GetParameter(1) + ", " + GetParameter(2) + ")");
        Stop();
    }
};

}  // namespace testkit
