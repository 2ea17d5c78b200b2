#include "world/reactions/SequencerCommandBark.h"

#include "platform/dialogue/Sequencer.h"
#include "platform/log/Log.h"

namespace game {

using platform::dialogue::Sequencer;

void SequencerCommandBark::Register() { platform::dialogue::SequencerCommands::Register<SequencerCommandBark>(Name); }

platform::Event<const std::string&, const std::string&>& SequencerCommandBark::Barked() {
    static platform::Event<const std::string&, const std::string&> barked;
    return barked;
}

void SequencerCommandBark::Start() {
    // A line with commas arrives in pieces; it is said whole.
    std::string line = GetParameter(1);
    for (int i = 2; i < ParameterCount(); ++i) line += ", " + GetParameter(i);
    if (Sequencer::logInfo()) platform::Debug::Log("Bark(" + GetParameter(0) + "): " + line);
    Barked().Invoke(GetParameter(0), line);
    endAt_ = Sequencer::Now() + BarkSeconds;
}

void SequencerCommandBark::Update() {
    if (Sequencer::Now() >= endAt_) Stop();
}

}  // namespace game
