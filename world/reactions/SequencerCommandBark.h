#pragma once
// "Bark(subject, text[, duration[, left]])": a speech bubble over a character or a scene object.
// The subject is a character id or a scene object name; its bark view (on it or below it,
// inactive ones included) shows the text for the duration (empty or 0: the view's own, by the
// text's length), on the left side when asked, and the command ends when the bubble has gone.
// A text with commas arrives in pieces and is said whole: a piece after the text counts as the
// duration only when it reads as a number (or is empty), and as the side only after a duration;
// both are taken from the end.
// A subject without a bark view is logged; the line is then only recorded and ends after a
// bubble's usual time, so sequences that wait for it go on.

#include <memory>
#include <string>

#include "platform/base/Event.h"
#include "platform/dialogue/SequencerCommand.h"
#include "platform/scene/Handle.h"

namespace game {

class MainBarkUI;

class SequencerCommandBark final : public platform::dialogue::SequencerCommand {
public:
    // Seconds a line without a bark view holds the sequence.
    static constexpr double BarkSeconds = 2.0;
    static constexpr const char* Name = "Bark";
    static constexpr const char* TargetNotFound = "SequencerCommandPopup: target not found";
    static constexpr const char* BarkNotFound = "SequencerCommandPopup: bark not found in target";

    // Puts the command in the sequencer's registry.
    static void Register();
    // Raised with the subject and the line as each bark starts, with or without a bark view.
    static platform::Event<const std::string&, const std::string&>& Barked();

protected:
    void Start() override;
    void Update() override;

private:
    platform::Handle<MainBarkUI> FindBark(const std::string& subject) const;

    double endAt_ = 0.0;
    platform::Handle<MainBarkUI> bark_;
    std::shared_ptr<bool> ended_;
};

}  // namespace game
