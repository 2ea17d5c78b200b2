/*
 * Records what the code under test does to a command or a reaction and lets a test steer the rest.
 * Barks go to one process-wide list, while a reaction keeps its own log of targets and stops. A
 * reaction reports its end through an event, which is raised by the test, by a stop or from inside
 * the start itself.
 */
#pragma once
// Stand-ins shared by the reaction tests: a "Bark" command that records what it was told and
// ends after a second of dialogue time, and a reaction whose condition and chance a test sets.

#include <functional>
#include <string>
#include <vector>

#include "platform/dialogue/Sequencer.h"
#include "platform/dialogue/SequencerCommand.h"
#include "world/reactions/IReaction.h"

namespace reactions_test {

// The list outlives a single test and is not emptied here, so earlier barks stay in it until a
// test clears it.
inline std::vector<std::string>& Barks() {
    static std::vector<std::string> barks;
    return barks;
}

class FakeBark final : public platform::dialogue::SequencerCommand {
protected:
    void Start() override {
        Barks().push_back(GetParameter(0) + ": " + GetParameter(1));
        endAt_ = platform::dialogue::Sequencer::Now() + 1.0;
    }
    void Update() override {
        if (platform::dialogue::Sequencer::Now() >= endAt_) Stop();
    }

private:
    double endAt_ = 0.0;
};

class FakeReaction final : public game::IReaction {
public:
    explicit FakeReaction(float defaultChance = 0.0f, bool isAvailable = true)
        : defaultChance_(defaultChance), available(isAvailable) {}

    void Start(const std::string& target) override {
        started.push_back(target);
        if (onStart) onStart();
        if (finishAtStart) Finish();
    }
    void Stop() override {
        ++stops;
        Finish();
    }
    void Pause() override {}
    void Resume() override {}
    bool CheckConditions() override { return available; }
    float GetChance() const override { return chance_; }
    void SetChance(float c) override { chance_ = c; }
    float GetDefaultChance() const override { return defaultChance_; }
    bool CheckOtherTargets(const std::string&) override { return false; }
    platform::Event<>& OnFinished() override { return finished_; }

    // Handlers last for one run: after the clear, whoever starts the reaction again must subscribe
    // again.
    void Finish() {
        finished_.Invoke();
        finished_.Clear();
    }

    float defaultChance_;
    bool available;
    bool finishAtStart = false;
    std::function<void()> onStart;
    int stops = 0;
    std::vector<std::string> started;

private:
    float chance_ = 0.0f;
    platform::Event<> finished_;
};

}  // namespace reactions_test
