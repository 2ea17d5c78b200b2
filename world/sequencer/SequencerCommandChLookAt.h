#pragma once
// "ChLookAt(id, target, duration = 0)": the character turns toward a navigation point or a
// vector, to an angle when the target is a number, or else toward a named scene object (a
// character subject is looked at lowered by its navigation height). Ends when the turn reports
// done, or after 3 s at the latest; skipped, the turn is applied again.

#include <string>

#include "platform/math/Vectors.h"
#include "world/sequencer/SequencerVariableCommand.h"

namespace game {

class SequencerCommandChLookAt final : public SequencerVariableCommand {
public:
    static constexpr const char* CommandName = "ChLookAt";
    static constexpr double WaitSeconds = 3.0;

protected:
    void Start() override;
    void Update() override;
    void OnCutShort() override;

private:
    void Rotate(float duration);

    std::string id_;
    bool byAngle_ = false;
    float angle_ = 0.0f;
    platform::Vector3 direction_;
    float duration_ = 0.0f;
    double startAt_ = 0.0;
};

}  // namespace game
