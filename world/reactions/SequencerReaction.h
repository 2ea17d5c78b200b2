#pragma once
// A reaction that plays its record's sequencer text on the acting character ("Character0"
// becomes its id) and finishes when the sequence does. Animation and find-box reactions are
// plain ones; the dialogue, bark, walk and click reactions build on it.

#include <memory>
#include <string>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"
#include "world/reactions/IReaction.h"

namespace platform::dialogue {
class Sequencer;
}

namespace game {

class ReactionData;

class SequencerReaction : public IReaction, public std::enable_shared_from_this<SequencerReaction> {
public:
    SequencerReaction() = default;
    explicit SequencerReaction(platform::Ref<game::ReactionData> data) : reactionData(std::move(data)) {}

    void Start(const std::string& who) override { StartReaction(who); }
    void Stop() override { StopReaction(); }
    void Pause() override { PauseReaction(); }
    void Resume() override { ResumeReaction(); }
    bool CheckConditions() override { return CheckReactionConditions(); }
    float GetChance() const override { return chance; }
    void SetChance(float value) override { chance = value; }
    float GetDefaultChance() const override;
    bool CheckOtherTargets(const std::string& other) override { return CheckReactionOtherTargets(other); }
    platform::Event<>& OnFinished() override { return onFinished; }

    const platform::Ref<game::ReactionData>& ReactionData() const noexcept { return reactionData; }
    void SetReactionData(platform::Ref<game::ReactionData> data) { reactionData = std::move(data); }
    const std::string& Target() const noexcept { return target; }
    const std::string& Command() const noexcept { return command; }
    // The sequencer of the run under way, or none.
    platform::Handle<platform::dialogue::Sequencer> RunningSequencer() const noexcept { return sequencer; }

protected:
    // The overridable steps, in the order derived reactions refine them.
    virtual bool CheckReactionConditions();
    virtual void StartReaction(const std::string& who);
    // Raises OnFinished, releases the sequencer (closing it while it plays) and drops every
    // finished handler, so a run notifies once.
    virtual void OnFinish();
    virtual void StopReaction();
    virtual void PauseReaction() {}
    virtual void ResumeReaction() {}
    virtual std::string FormatCommand(const std::string& text);
    virtual bool CheckReactionOtherTargets(const std::string& other);

    // Plays `text` as this run's command and finishes with its sequence.
    void Play(const std::string& text);

    platform::Event<> onFinished;
    std::string target;
    platform::Handle<platform::dialogue::Sequencer> sequencer;
    std::string command;
    platform::Ref<game::ReactionData> reactionData;
    float chance = 0.0f;
};

}  // namespace game
