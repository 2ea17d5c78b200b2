#pragma once
// "Bark(subject, text)": a one-line speech bubble over a character. Until the bark view exists it
// stands in for it: it logs the line (when the sequencer logs its commands) and ends after a
// bubble's usual time, so sequences that wait for a bark go on.

#include <string>

#include "platform/base/Event.h"
#include "platform/dialogue/SequencerCommand.h"

namespace game {

class SequencerCommandBark final : public platform::dialogue::SequencerCommand {
public:
    // Seconds a bubble stays on the dialogue clock.
    static constexpr double BarkSeconds = 2.0;
    static constexpr const char* Name = "Bark";

    // Puts the command in the sequencer's registry.
    static void Register();
    // Raised with the speaker and the line as each bark starts: what a bark view would show.
    static platform::Event<const std::string&, const std::string&>& Barked();

protected:
    void Start() override;
    void Update() override;

private:
    double endAt_ = 0.0;
};

}  // namespace game
