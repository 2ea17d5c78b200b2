#pragma once
// "ChMoveTo(id, target, instantly = false, follow = false, warpViewport = false)": walks the
// character to the target (a point, a vector, or names joined by "+"; "@field" allowed). It
// moves at once when no valid path exists, may warp into the camera's view first, and finishes
// a broken walk. With follow the camera follows the character until the walk ends. Ends when the
// walk completes; skipped, the character stands at the target at once.

#include <deque>
#include <string>

#include "platform/math/Vectors.h"
#include "world/sequencer/SequencerVariableCommand.h"

namespace game {

class SequencerCommandChMoveTo final : public SequencerVariableCommand {
public:
    static constexpr const char* CommandName = "ChMoveTo";

    bool instantly = false;
    bool follow = false;
    bool warpViewport = false;
    CharacterEntity* _character = nullptr;

protected:
    void Start() override;
    void OnCutShort() override;

private:
    void OnMoveComplete();

    std::string id_;
    std::deque<platform::Vector3> targets_;
};

}  // namespace game
