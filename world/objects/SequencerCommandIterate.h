#pragma once
// The story's command "Iterate(id)": advances the interactive object registered under `id` by
// one state, so a conversation can move an object on whose state does not iterate by itself.
// It ends at once.

#include "platform/dialogue/SequencerCommand.h"

namespace game {

class SequencerCommandIterate final : public platform::dialogue::SequencerCommand {
public:
    static constexpr const char* CommandName = "Iterate";

    // Makes the command known to sequences under CommandName.
    static void Register();

protected:
    void Start() override;
};

}  // namespace game
