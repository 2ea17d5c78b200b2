#include "world/reactions/SequencerReaction.h"

#include "platform/dialogue/Sequencer.h"
#include "platform/text/Strings.h"
#include "world/reactions/ReactionData.h"

namespace game {

using platform::dialogue::Sequencer;

float SequencerReaction::GetDefaultChance() const { return reactionData ? reactionData->chance : 0.0f; }

bool SequencerReaction::CheckReactionConditions() {
    if (!reactionData) return false;
    return !reactionData->conditions || reactionData->conditions->IsTrue();
}

void SequencerReaction::StartReaction(const std::string& who) {
    target = who;
    Play(FormatCommand(reactionData ? reactionData->sequence : std::string()));
}

void SequencerReaction::Play(const std::string& text) {
    command = text;
    sequencer = Sequencer::Play(command);
    // A text whose commands all end at once finishes inside Play, before anyone listens; the
    // sequencer then no longer plays, and the run ends here.
    if (!sequencer || !sequencer->isPlaying()) {
        OnFinish();
        return;
    }
    sequencer->FinishedSequenceHandler() += platform::Bind(this, &SequencerReaction::OnFinish);
}

void SequencerReaction::OnFinish() {
    // A handler may drop the last owner of this reaction.
    const platform::Ref<SequencerReaction> keep = weak_from_this().lock();
    onFinished.Invoke();
    if (sequencer) {
        platform::Handle<Sequencer> held = sequencer;
        sequencer = {};
        held->FinishedSequenceHandler() -= platform::Bind(this, &SequencerReaction::OnFinish);
        if (held->isPlaying()) held->Close();
    }
    onFinished.Clear();
}

void SequencerReaction::StopReaction() {
    if (!sequencer) return;
    platform::Handle<Sequencer> held = sequencer;
    held->Close();
    sequencer = {};
}

std::string SequencerReaction::FormatCommand(const std::string& text) {
    return platform::Strings::Replace(text, "Character0", target);
}

bool SequencerReaction::CheckReactionOtherTargets(const std::string&) { return false; }

}  // namespace game
