/*
 * Runs sequence texts as commands spread over many frames. PlaySequence starts what is due and
 * puts the rest in queued_; Update and OnSequencerMessage later pass queued entries through
 * Activate into active_, where they stay until DropStopped destroys them. The command hooks run
 * through RunHook, whose nesting count keeps a command alive while its own code is on the stack. A
 * round ends in FinishRound, reached from Update once both lists are empty, or from Stop. A shared
 * list, filled in Awake, lets Message reach the sequencers.
 */
#include "platform/dialogue/Sequencer.h"

#include <algorithm>
#include <exception>

#include "platform/base/StaticState.h"
#include "platform/dialogue/DialogueTime.h"
#include "platform/dialogue/SequencerCommand.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

namespace platform::dialogue {
namespace {

struct SequencerState {
    std::vector<Sequencer*> live;  // creation order; messages reach them in it
    bool logInfo = false;
};

std::string Describe(const QueuedSequencerCommand& c) {
    std::string text = c.command + "(";
    for (size_t i = 0; i < c.parameters.size(); ++i) {
        if (i > 0) text += ", ";
        text += c.parameters[i];
    }
    return text + ")";
}

}  // namespace

Sequencer::Sequencer() = default;

Sequencer::~Sequencer() {
    if (!StaticState<SequencerState>::Exists()) return;
    auto& live = StaticState<SequencerState>::Get().live;
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

Handle<Sequencer> Sequencer::Play(std::string_view sequence, Handle<GameObject> speaker,
                                  Handle<GameObject> listener) {
    Handle<GameObject> object = GameObject::Create("Sequencer");
    Handle<Sequencer> sequencer = object->AddComponent<Sequencer>();
    // Set before playing, since a command's Start can already stop the sequencer and FinishRound
    // reads the flag. A text that ends at once, such as "None()", still finishes in the next
    // Update, so the caller has time to add a handler.
    sequencer->destroyWhenDone_ = true;
    sequencer->PlaySequence(sequence, speaker, listener);
    return sequencer;
}

double Sequencer::Now() {
    return DialogueTime::timeAsDouble();
}

bool Sequencer::logInfo() {
    return StaticState<SequencerState>::Get().logInfo;
}
void Sequencer::set_logInfo(bool value) {
    StaticState<SequencerState>::Get().logInfo = value;
}

void Sequencer::Awake() {
    auto& live = StaticState<SequencerState>::Get().live;
    if (std::find(live.begin(), live.end(), this) == live.end()) live.push_back(this);
}

// Keeps depth_ raised while a command's code runs. If the hook stops the sequencer or plays
// another text, the nested DropStopped returns at once and the command is not destroyed under its
// own call.
template <class F>
void Sequencer::RunHook(SequencerCommand& command, F&& hook) {
    ++depth_;
    try {
        hook();
    } catch (const std::exception& e) {
        // A failing command ends; the rest of the sequence plays on.
        Debug::LogException(e);
        command.stopped_ = true;
    }
    --depth_;
}

void Sequencer::PlaySequence(std::string_view sequence, Handle<GameObject> speaker,
                             Handle<GameObject> listener) {
    if (closed_) return;
    // Set even for an empty text: the next Update finds both lists empty and raises finished.
    playing_ = true;
    speaker_ = speaker;
    listener_ = listener;
    const double now = Now();
    for (QueuedSequencerCommand& command : SequenceParser::Parse(sequence)) {
        if (!command.messageToWaitFor.empty() || command.startTime > 0.0f) {
            // The clock is read once per text, so its start times count from one moment: at clock
            // 10, "Delay(2)@1.5" starts at 11.5.
            const double startAt = now + static_cast<double>(command.startTime);
            queued_.push_back({std::move(command), startAt});
        } else {
            Activate(command);
        }
    }
    DropStopped();
}

void Sequencer::Activate(const QueuedSequencerCommand& queued) {
    std::unique_ptr<SequencerCommand> command = SequencerCommands::Create(queued.command);
    if (!command) {
        Debug::LogWarning("Dialogue System: Sequencer: no command named '" + queued.command + "'; skipped " +
                          Describe(queued) + ".");
        return;
    }
    if (logInfo()) Debug::Log("Dialogue System: Sequencer: " + Describe(queued));
    command->name_ = queued.command;
    command->parameters_ = queued.parameters;
    command->speaker_ = speaker_;
    command->listener_ = listener_;
    command->sequencer_ = this;
    command->started_ = true;
    // The command itself does not move when active_ grows, so ref survives a Start that adds more
    // commands.
    SequencerCommand& ref = *command;
    active_.push_back(std::move(command));
    RunHook(ref, [&ref] { ref.Start(); });
}

void Sequencer::StartDue() {
    if (queued_.empty()) return;
    const double now = Now();
    // Due commands leave the queue before the first one starts, because a Start may call
    // PlaySequence or Stop and change queued_ under the iterator. They start in queue order, not
    // sorted by time.
    std::vector<QueuedSequencerCommand> due;
    for (auto it = queued_.begin(); it != queued_.end();) {
        if (it->command.messageToWaitFor.empty() && it->startAt <= now) {
            due.push_back(std::move(it->command));
            it = queued_.erase(it);
        } else {
            ++it;
        }
    }
    for (const QueuedSequencerCommand& c : due) Activate(c);
}

void Sequencer::DropStopped() {
    // Erasing inside a hook would also shift the indexes of the loop that called it; the outermost
    // caller drops the stopped commands later.
    if (depth_ > 0) return;
    std::vector<std::unique_ptr<SequencerCommand>> ended;
    for (auto it = active_.begin(); it != active_.end();) {
        if ((*it)->stopped_) {
            (*it)->sequencer_ = nullptr;
            ended.push_back(std::move(*it));
            it = active_.erase(it);
        } else {
            ++it;
        }
    }
    // Destroyed outside the list: a command's destructor may reach the sequencer.
    ended.clear();
}

int Sequencer::activeCommandCount() const noexcept {
    int count = 0;
    for (const auto& c : active_)
        if (!c->stopped_) ++count;
    return count;
}

void Sequencer::Update() {
    if (closed_) return;
    StartDue();
    // Taken after StartDue, so commands started there get their first Update this frame, while
    // those started by a hook in the loop wait for the next.
    const size_t count = active_.size();
    for (size_t i = 0; i < count && i < active_.size(); ++i) {
        SequencerCommand& c = *active_[i];
        if (!c.stopped_) RunHook(c, [&c] { c.Update(); });
    }
    DropStopped();
    if (playing_ && queued_.empty() && active_.empty()) FinishRound();
}

void Sequencer::LateUpdate() {
    if (closed_) return;
    const size_t count = active_.size();
    for (size_t i = 0; i < count && i < active_.size(); ++i) {
        SequencerCommand& c = *active_[i];
        if (!c.stopped_) RunHook(c, [&c] { c.LateUpdate(); });
    }
    DropStopped();
}

void Sequencer::FinishRound() {
    if (!playing_) return;
    // Cleared before the event: a handler that calls Stop does not raise it again, and one that
    // calls PlaySequence opens a new round, which the last test here then leaves open.
    playing_ = false;
    try {
        finished_.Invoke();
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
    if (destroyWhenDone_ && !playing_) Close();
}

void Sequencer::Stop() {
    queued_.clear();
    const size_t count = active_.size();
    for (size_t i = 0; i < count && i < active_.size(); ++i) {
        SequencerCommand& c = *active_[i];
        if (c.stopped_) continue;
        // Marked before the hook, so a nested Stop from OnCutShort does not cut this command short
        // twice.
        c.stopped_ = true;
        c.cutShort_ = true;
        RunHook(c, [&c] { c.OnCutShort(); });
    }
    DropStopped();
    FinishRound();
}

void Sequencer::Close() {
    if (closed_) return;
    // Set before Stop, because FinishRound calls Close again for an object made by Play and must
    // return at the guard. PlaySequence calls from finished handlers then do nothing.
    closed_ = true;
    Stop();
    ReleaseCameraControl();
    if (destroyWhenDone_ && gameObject()) Object::Destroy(Handle<Object>(gameObject()));
}

void Sequencer::OnDestroy() {
    if (!closed_) {
        closed_ = true;
        Stop();
        ReleaseCameraControl();
    }
    auto& live = StaticState<SequencerState>::Get().live;
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void Sequencer::Message(std::string_view message) {
    if (!StaticState<SequencerState>::Exists()) return;
    // Loops over a copy, as a command may create or destroy sequencers. Each pointer is looked up
    // in the current list before use, and sequencers created meanwhile miss this message.
    const std::vector<Sequencer*> live = StaticState<SequencerState>::Get().live;
    for (Sequencer* s : live) {
        auto& now = StaticState<SequencerState>::Get().live;
        if (std::find(now.begin(), now.end(), s) != now.end()) s->OnSequencerMessage(message);
    }
}

void Sequencer::OnSequencerMessage(std::string_view message) {
    if (closed_) return;
    const std::string text(message);
    std::vector<QueuedSequencerCommand> due;
    for (auto it = queued_.begin(); it != queued_.end();) {
        if (it->command.messageToWaitFor == text) {
            due.push_back(std::move(it->command));
            it = queued_.erase(it);
        } else {
            ++it;
        }
    }
    const size_t count = active_.size();
    for (size_t i = 0; i < count && i < active_.size(); ++i) {
        SequencerCommand& c = *active_[i];
        if (!c.stopped_) RunHook(c, [&c, &text] { c.OnSequencerMessage(text); });
    }
    // Started after the running commands were told, so a command does not hear the message that
    // started it: "WaitForMessage(Go)@Message(Go)" needs a second Go to end.
    for (const QueuedSequencerCommand& c : due) Activate(c);
    DropStopped();
}

Handle<Camera> Sequencer::sequencerCamera() const {
    return camera_ ? camera_ : Camera::main();
}

void Sequencer::TakeCameraControl() {
    // A second take keeps the first recorded pose; recording again would make release return to a
    // pose that commands had already changed.
    if (hasCameraControl_) return;
    Handle<Camera> camera = sequencerCamera();
    if (!camera) {
        Debug::LogWarning("Dialogue System: Sequencer: no camera to take control of.");
        return;
    }
    camera_ = camera;
    originalPosition_ = camera->transform()->position();
    originalRotation_ = camera->transform()->rotation();
    originalSize_ = camera->orthographicSize;
    hasCameraControl_ = true;
}

void Sequencer::ReleaseCameraControl() {
    if (!hasCameraControl_) return;
    hasCameraControl_ = false;
    if (!camera_) return;
    camera_->transform()->set_position(originalPosition_);
    camera_->transform()->set_rotation(originalRotation_);
    camera_->orthographicSize = originalSize_;
}

}  // namespace platform::dialogue
