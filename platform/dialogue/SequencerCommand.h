#pragma once
// The base of every sequencer command, the dialogue system's own and the game's. The sequencer
// creates a command when its start comes, hands it its parameters and participants, calls Start
// once, then Update and LateUpdate every frame until the command calls Stop (or StopSuccessful).
// When the sequencer ends a command that has not stopped (the line is skipped, the conversation
// ends), OnCutShort runs: the place to complete or undo what the command began.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
}

namespace platform::dialogue {

class Sequencer;

class SequencerCommand {
public:
    SequencerCommand() = default;
    virtual ~SequencerCommand() = default;
    SequencerCommand(const SequencerCommand&) = delete;
    SequencerCommand& operator=(const SequencerCommand&) = delete;

    // The name it was played under ("Delay").
    const std::string& commandName() const noexcept { return name_; }
    const std::vector<std::string>& parameters() const noexcept { return parameters_; }
    int ParameterCount() const noexcept { return static_cast<int>(parameters_.size()); }

    // Parameters by index: the default when the parameter is missing or empty; numbers read
    // invariant, truth values "true"/"false" in any case; a text that does not read as the type
    // also gives the default.
    std::string GetParameter(int index, std::string_view defaultValue = {}) const;
    int32_t GetParameterAsInt(int index, int32_t defaultValue = 0) const;
    float GetParameterAsFloat(int index, float defaultValue = 0.0f) const;
    bool GetParameterAsBool(int index, bool defaultValue = false) const;
    // "(x, y, z)" or "x, y, z" (brackets optional, z optional).
    Vector3 GetParameterAsVector3(int index, Vector3 defaultValue = {}) const;
    // The scene object a parameter names (see SequencerTools::FindSubject).
    Handle<GameObject> GetSubject(int index, Handle<GameObject> defaultSubject = {}) const;

    Handle<GameObject> speaker() const noexcept { return speaker_; }
    Handle<GameObject> listener() const noexcept { return listener_; }
    // The sequencer running this command; null once it has ended.
    Sequencer* sequencer() const noexcept { return sequencer_; }

    // Ends the command; the sequencer drops it before its next step.
    void Stop() noexcept { stopped_ = true; }
    // Ends it as having done what it was asked to.
    void StopSuccessful() noexcept {
        stopped_ = true;
        successful_ = true;
    }
    bool isPlaying() const noexcept { return started_ && !stopped_; }
    bool stopped() const noexcept { return stopped_; }
    bool stoppedSuccessfully() const noexcept { return successful_; }
    bool wasCutShort() const noexcept { return cutShort_; }

protected:
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    // Runs once when the sequencer ends the command before it stopped.
    virtual void OnCutShort() {}
    // Every message the sequencer receives while the command plays.
    virtual void OnSequencerMessage(const std::string& message) { (void)message; }

private:
    friend class Sequencer;
    std::string name_;
    std::vector<std::string> parameters_;
    Handle<GameObject> speaker_, listener_;
    Sequencer* sequencer_ = nullptr;
    bool started_ = false;
    bool stopped_ = false;
    bool successful_ = false;
    bool cutShort_ = false;
};

// Command classes by the name sequences call them; the dialogue system's own ("Delay",
// "WaitForMessage", "None") are always there. Registrations are code, not state: they survive
// runtimes, and registering a name again replaces its class.
namespace SequencerCommands {
using Factory = std::function<std::unique_ptr<SequencerCommand>()>;
void Register(std::string name, Factory factory);
template <class T>
void Register(std::string name) {
    Register(std::move(name), [] { return std::unique_ptr<SequencerCommand>(new T()); });
}
void Unregister(std::string_view name);
bool IsRegistered(std::string_view name);
// Null for an unknown name.
std::unique_ptr<SequencerCommand> Create(std::string_view name);
}  // namespace SequencerCommands

// Scene objects registered by key for sequences to name (a character's sub-objects, say). Keys
// are ordinal; registering a key again replaces it. Resets with the runtime.
namespace GlobalObjectCache {
void Register(const std::string& key, Handle<GameObject> object);
void Unregister(const std::string& key);
// None when the key is unknown or its object was destroyed.
Handle<GameObject> Get(std::string_view key);
}  // namespace GlobalObjectCache

namespace SequencerTools {
// The object a sequence names: an empty text gives the default; then the global object cache;
// then "speaker" and "listener" (any case); then an active object of that name, then any object
// of that name, inactive ones too. None when nothing matches.
Handle<GameObject> FindSubject(std::string_view specifier, Handle<GameObject> speaker,
                               Handle<GameObject> listener, Handle<GameObject> defaultSubject = {});
// Invariant "(x, y, z)", "x,y,z" or "x,y"; false (result zero) otherwise.
bool TryParseVector3(std::string_view text, Vector3& result);
}  // namespace SequencerTools

}  // namespace platform::dialogue
