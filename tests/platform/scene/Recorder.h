/*
 * Lets tests check hook order by comparing one list of strings, which lasts for the whole process
 * and so has to be cleared before a comparison.
 */
#pragma once
// A behaviour that writes every hook it receives to one shared log, for order tables.

#include <string>
#include <vector>

#include "platform/scene/GameObject.h"

namespace platform::testing {

inline std::vector<std::string>& HookLog() {
    static std::vector<std::string> log;
    return log;
}

class Recorder : public Behaviour {
public:
    explicit Recorder(std::string label = "") : label_(std::move(label)) {}
    Recorder(const Recorder&) = default;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    std::function<void(Recorder&)> onUpdate;

private:
    // An empty label falls back to the object's name, so an unlabelled Recorder on "start" writes
    // "start.Awake", while one labelled "T" writes "T.Awake".
    void Note(const char* hook) { HookLog().push_back((label_.empty() ? name() : label_) + "." + hook); }
    std::string label_;
};

}  // namespace platform::testing
