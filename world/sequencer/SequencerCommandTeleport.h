#pragma once
// "Teleport(id, target, angle = 180)": the character walks a short way or flies a long one to
// the last point of the target ("@field" allowed), facing the angle; on arrival it settles its
// agent where it stands, and the command ends. Skipped, the teleport is made again.

#include <string>

#include "platform/math/Vectors.h"
#include "world/sequencer/SequencerVariableCommand.h"

namespace game {

class SequencerCommandTeleport final : public SequencerVariableCommand {
public:
    static constexpr const char* CommandName = "Teleport";

protected:
    void Start() override;
    void OnCutShort() override;

private:
    // The teleport with its settling step; with endOnArrival the arrival also ends the command.
    void Teleport(bool endOnArrival);

    std::string id_;
    platform::Vector3 destination_;
    int32_t angle_ = 180;
};

}  // namespace game
