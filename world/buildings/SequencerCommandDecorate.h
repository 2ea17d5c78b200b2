#pragma once
// The conversation command "Decorate(id)": opens the choice of that decoration (id "default"
// when none is given) and ends in the first frame the decoration window exists, so the
// conversation goes on under it.

#include "platform/dialogue/SequencerCommand.h"

namespace game {

class SequencerCommandDecorate final : public platform::dialogue::SequencerCommand {
public:
    static constexpr const char* CommandName = "Decorate";

    static void Register();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
