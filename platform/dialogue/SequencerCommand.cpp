/*
 * Supplies what a command needs around its own code: typed reading of parameters, a table of
 * factories by name, and lookup of the scene objects that a text names. The sequencer calls Create
 * with a name, fills in the new command's fields and then calls its hooks, which read parameters
 * through getters that build on GetParameter. The factory table is an ordinary static, while the
 * object cache lives in StaticState. The three built-in commands show the smallest uses of the
 * hooks.
 */
#include "platform/dialogue/SequencerCommand.h"

#include <algorithm>
#include <unordered_map>

#include "platform/base/Dictionary.h"
#include "platform/base/StaticState.h"
#include "platform/dialogue/Sequencer.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Number.h"
#include "platform/text/Strings.h"

namespace platform::dialogue {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// Stops after the given seconds of the dialogue clock.
class DelayCommand final : public SequencerCommand {
protected:
    void Start() override {
        // Negative times count as zero. Started at clock 10, "Delay(2)" ends in the first Update
        // at or after 12.
        endAt_ = Sequencer::Now() + std::max(0.0f, GetParameterAsFloat(0, 0.0f));
        // Checked at once, so "Delay(0)" or a Delay without a parameter ends inside Start instead
        // of lasting until an Update.
        Update();
    }
    void Update() override {
        if (Sequencer::Now() >= endAt_) Stop();
    }

private:
    double endAt_ = 0.0;
};

// Stops when the sequencer receives the message.
class WaitForMessageCommand final : public SequencerCommand {
protected:
    void OnSequencerMessage(const std::string& message) override {
        // Compared exactly, case included: "WaitForMessage(Go)" plays on when "go" arrives.
        if (message == GetParameter(0)) Stop();
    }
};

// Ends as soon as it starts, yet can still hold a round open while queued: "None()@5" keeps the
// sequence from finishing before second 5.
class NoneCommand final : public SequencerCommand {
protected:
    void Start() override { Stop(); }
};

// Code, not state: a plain static table (unordered: looked up, never iterated).
std::unordered_map<std::string, SequencerCommands::Factory>& Table() {
    // Built on the first call, so the built-in names are present before a registration can add to
    // or replace them, even one made during static initialization.
    static std::unordered_map<std::string, SequencerCommands::Factory> table = [] {
        std::unordered_map<std::string, SequencerCommands::Factory> t;
        t["Delay"] = [] { return std::unique_ptr<SequencerCommand>(new DelayCommand()); };
        t["WaitForMessage"] = [] { return std::unique_ptr<SequencerCommand>(new WaitForMessageCommand()); };
        t["None"] = [] { return std::unique_ptr<SequencerCommand>(new NoneCommand()); };
        return t;
    }();
    return table;
}

struct ObjectCache {
    Dictionary<std::string, Handle<GameObject>> objects;
};

}  // namespace

// ---- parameters ----

std::string SequencerCommand::GetParameter(int index, std::string_view defaultValue) const {
    // The range is tested before the cast, which would turn a negative index into a huge one.
    // Empty counts as missing: with "Hall,,1", index 1 gives the default.
    if (index < 0 || index >= ParameterCount() || parameters_[static_cast<size_t>(index)].empty())
        return std::string(defaultValue);
    return parameters_[static_cast<size_t>(index)];
}

int32_t SequencerCommand::GetParameterAsInt(int index, int32_t defaultValue) const {
    const std::string text = GetParameter(index);
    int32_t value = 0;
    return !text.empty() && TryParseInt32(text, value) ? value : defaultValue;
}

float SequencerCommand::GetParameterAsFloat(int index, float defaultValue) const {
    const std::string text = GetParameter(index);
    float value = 0.0f;
    return !text.empty() && TryParseSingle(text, value, NumberStyles::Float) ? value : defaultValue;
}

bool SequencerCommand::GetParameterAsBool(int index, bool defaultValue) const {
    const std::string text = GetParameter(index);
    bool value = false;
    return !text.empty() && TryParseBool(text, value) ? value : defaultValue;
}

// In a sequence the vector needs its brackets to stay one parameter. "(1, 2, 3)" arrives whole,
// but a bare "1, 2, 3" is split into three, so index 0 holds only "1" and gives the default.
Vector3 SequencerCommand::GetParameterAsVector3(int index, Vector3 defaultValue) const {
    const std::string text = GetParameter(index);
    Vector3 value;
    return !text.empty() && SequencerTools::TryParseVector3(text, value) ? value : defaultValue;
}

Handle<GameObject> SequencerCommand::GetSubject(int index, Handle<GameObject> defaultSubject) const {
    return SequencerTools::FindSubject(GetParameter(index), speaker_, listener_, defaultSubject);
}

// ---- registry ----

void SequencerCommands::Register(std::string name, Factory factory) {
    // An empty factory is refused because Create calls what it finds, and calling an empty
    // std::function throws.
    if (!factory) return;
    Table()[std::move(name)] = std::move(factory);
}

void SequencerCommands::Unregister(std::string_view name) {
    Table().erase(std::string(name));
}

bool SequencerCommands::IsRegistered(std::string_view name) {
    return Table().count(std::string(name)) != 0;
}

std::unique_ptr<SequencerCommand> SequencerCommands::Create(std::string_view name) {
    auto& table = Table();
    auto it = table.find(std::string(name));
    if (it == table.end()) return nullptr;
    // The factory only constructs. Name, parameters, participants and sequencer are set afterwards
    // by Activate, so a command must read them in Start or later, not in its constructor.
    return it->second();
}

// ---- subjects ----

void GlobalObjectCache::Register(const std::string& key, Handle<GameObject> object) {
    StaticState<ObjectCache>::Get().objects[key] = object;
}

void GlobalObjectCache::Unregister(const std::string& key) {
    StaticState<ObjectCache>::Get().objects.Remove(key);
}

Handle<GameObject> GlobalObjectCache::Get(std::string_view key) {
    Handle<GameObject> found;
    if (!StaticState<ObjectCache>::Exists()) return found;
    StaticState<ObjectCache>::Get().objects.TryGetValue(std::string(key), found);
    return found ? found : Handle<GameObject>{};
}

Handle<GameObject> SequencerTools::FindSubject(std::string_view specifier, Handle<GameObject> speaker,
                                               Handle<GameObject> listener,
                                               Handle<GameObject> defaultSubject) {
    specifier = Trim(specifier);
    // The default serves empty text only; a name that matches nothing gives none, so a misspelt
    // name does not act on the default subject.
    if (specifier.empty()) return defaultSubject;
    // Searched first, so an object registered under "speaker" takes precedence over the
    // participant.
    if (Handle<GameObject> cached = GlobalObjectCache::Get(specifier)) return cached;
    // Returned even when there is no speaker; the search does not go on to scene objects called
    // "speaker".
    if (Strings::EqualsOrdinalIgnoreCase(specifier, "speaker")) return speaker;
    if (Strings::EqualsOrdinalIgnoreCase(specifier, "listener")) return listener;
    if (Handle<GameObject> active = GameObject::Find(specifier)) return active;
    return GameObject::FindHard(specifier);
}

bool SequencerTools::TryParseVector3(std::string_view text, Vector3& result) {
    result = Vector3{};
    text = Trim(text);
    // The size test comes first so that front and back are not called on an empty text.
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')')
        text = Trim(text.substr(1, text.size() - 2));
    float parts[3] = {0.0f, 0.0f, 0.0f};
    int count = 0;
    size_t start = 0;
    // Runs one step past the end, so the end of the text closes the last number as a comma would.
    // "1,2" gives (1, 2, 0); "1,2,3,4" fails at the fourth piece and "5" fails the count below.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != ',') continue;
        if (count == 3) return false;
        if (!TryParseSingle(Trim(text.substr(start, i - start)), parts[count], NumberStyles::Float))
            return false;
        ++count;
        start = i + 1;
    }
    if (count < 2) return false;
    // Written only after every piece has been read, so a failure halfway leaves the result zero.
    result = Vector3{parts[0], parts[1], parts[2]};
    return true;
}

}  // namespace platform::dialogue
