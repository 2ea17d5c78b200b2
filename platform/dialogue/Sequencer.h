#pragma once
// Plays sequence texts (SequencerParser.h) on the dialogue clock: commands due now start at once,
// the others when their time or message comes; the sequence has finished when every command has
// stopped and none waits. One sequencer serves one conversation line after line, or one played
// text (Sequencer::Play). Unknown commands are logged as warnings and skipped.
//
//     Handle<Sequencer> s = Sequencer::Play("CameraTo(Hall, 12, 1); Delay(2)");
//     s->FinishedSequenceHandler() += Bind(this, &Scene::OnSequenceDone);

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Event.h"
#include "platform/dialogue/SequencerParser.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Component.h"

namespace platform {
class Camera;
}

namespace platform::dialogue {

class SequencerCommand;

class Sequencer : public Behaviour {
public:
    Sequencer();
    ~Sequencer() override;
    Sequencer(const Sequencer&) = delete;

    // A new object "Sequencer" playing the text; it is destroyed once the sequence has finished
    // or has been closed.
    static Handle<Sequencer> Play(std::string_view sequence, Handle<GameObject> speaker = {},
                                  Handle<GameObject> listener = {});

    // Adds the text's commands to what plays; those due at once start before this returns.
    void PlaySequence(std::string_view sequence, Handle<GameObject> speaker = {},
                      Handle<GameObject> listener = {});
    // True from PlaySequence until the finished event of that round.
    bool isPlaying() const noexcept { return playing_; }
    // Raised once per round: when the last command has stopped (checked each frame) or when the
    // round is stopped or closed.
    Event<>& FinishedSequenceHandler() noexcept { return finished_; }

    // Ends the round: waiting commands are dropped, running ones cut short; raises finished.
    void Stop();
    // Stop, give the camera back, and destroy the object when Play made it.
    void Close();

    // A message to every live sequencer: commands waiting for it ("@Message(m)") start, and
    // running commands are told (WaitForMessage ends).
    static void Message(std::string_view message);
    void OnSequencerMessage(std::string_view message);

    // The dialogue clock: scaled game seconds, standing still while the dialogue system pauses.
    static double Now();
    // Writes "Dialogue System: Sequencer: Name(params)" for every command started, and lets the
    // game's commands log their own information.
    static bool logInfo();
    static void set_logInfo(bool value);

    // Camera control: taking it records the camera as it is ("original"); releasing it puts the
    // camera back there. Close releases it. The camera is the main camera unless one is set.
    Handle<Camera> sequencerCamera() const;
    void set_sequencerCamera(Handle<Camera> camera) { camera_ = camera; }
    void TakeCameraControl();
    void ReleaseCameraControl();
    bool hasCameraControl() const noexcept { return hasCameraControl_; }
    Vector3 originalCameraPosition() const noexcept { return originalPosition_; }
    Quaternion originalCameraRotation() const noexcept { return originalRotation_; }
    float originalOrthographicSize() const noexcept { return originalSize_; }

    Handle<GameObject> speaker() const noexcept { return speaker_; }
    Handle<GameObject> listener() const noexcept { return listener_; }
    // Commands started and not yet stopped, in start order.
    int activeCommandCount() const noexcept;
    int queuedCommandCount() const noexcept { return static_cast<int>(queued_.size()); }

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Queued {
        QueuedSequencerCommand command;
        double startAt = 0.0;
    };
    void Activate(const QueuedSequencerCommand& queued);
    void StartDue();
    void DropStopped();
    void FinishRound();
    template <class F>
    void RunHook(SequencerCommand& command, F&& hook);

    std::vector<Queued> queued_;
    std::vector<std::unique_ptr<SequencerCommand>> active_;
    Event<> finished_;
    Handle<GameObject> speaker_, listener_;
    Handle<Camera> camera_;
    Vector3 originalPosition_;
    Quaternion originalRotation_ = Quaternion::identity();
    float originalSize_ = 0.0f;
    bool hasCameraControl_ = false;
    bool playing_ = false;
    bool destroyWhenDone_ = false;
    bool closed_ = false;
    int depth_ = 0;  // nested command calls: stopped commands are dropped only outside them
};

}  // namespace platform::dialogue
