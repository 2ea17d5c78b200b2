#pragma once
// A two-person dialogue: the acting character (the speaker) walks up to the record's listener,
// which waits meanwhile, and the two play the record's sequence ("Character1" is the listener).
// A listener that is missing, hidden or out of reach ends the run at once without a sequence.

#include <string>

#include "platform/math/Vectors.h"
#include "world/reactions/SequencerReaction.h"

namespace game {

class CharacterEntity;
class DialogueReactionData;

class DialogueReaction : public SequencerReaction {
public:
    // How near the speaker's path must end to the listener for the two to meet.
    static constexpr float MaxMeetingDistance = 1.0f;
    // How far short of the meeting point the speaker stops.
    static constexpr float StopDistance = 0.7f;

    explicit DialogueReaction(const platform::Ref<DialogueReactionData>& data);

    const std::string& Listener() const;

protected:
    bool CheckReactionConditions() override;
    void StartReaction(const std::string& who) override;
    void OnFinish() override;
    void StopReaction() override;
    std::string FormatCommand(const std::string& text) override;
    bool CheckReactionOtherTargets(const std::string& other) override;

private:
    void OnMoved(MoveCompleteStatus status);

    CharacterEntity* _speaker = nullptr;
    CharacterEntity* _listener = nullptr;
    platform::Vector3 _targetPosition;
    bool walking_ = false;
};

// What the listener runs while the speaker walks over and talks: it only keeps the listener busy,
// and stopping it ends the speaker's dialogue too.
class WaitDialogueReaction : public SequencerReaction {
public:
    explicit WaitDialogueReaction(std::string speaker) : _speaker(std::move(speaker)) {}

protected:
    void StartReaction(const std::string& who) override;
    void StopReaction() override;

private:
    std::string _speaker;
};

}  // namespace game
