#pragma once
// A walk of an idle character past the nearby idle spots of the location, pausing at some of them
// to play the spot's sequence. The walk ends when its random time runs out, the last spot is
// passed, an important action starts or the reaction system stops it.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"
#include "world/reactions/SequencerReaction.h"

namespace platform::dialogue {
class Sequencer;
}

namespace game {

class CharacterEntity;
class Contexts;
class MetaParameters;
class PathReactionData;
class ReactionsManager;
class WorldEntity;

class PathReaction : public SequencerReaction {
public:
    // What the pause at a spot plays after the spot's own sequence; {0} is the asset's idle delay.
    static constexpr const char* DelayCommand = "\n\r Delay({0});";
    // How often the search area widens before the walk gives up on nearby spots.
    static constexpr int32_t SearchPasses = 4;

    explicit PathReaction(const platform::Ref<PathReactionData>& data);
    ~PathReaction() override;

    // The factory's maker for path records (ReactionsManager::MakePathReaction).
    static platform::Ref<IReaction> Make(const platform::Ref<PathReactionData>& data, const ReactionsManager& manager);

    // After each point of the walk, with whether the path to it broke.
    void OnPointAction() { OnPointAction(false); }
    void OnPointAction(bool isBreak);
    void OnIdleFinished();

    // The spots of the current walk, in walking order, and the index of the next one.
    const std::vector<WorldEntity*>& IdleObjects() const noexcept { return idleObjects; }
    int32_t IdleCount() const noexcept { return idleCount; }
    bool Finished() const noexcept { return finished; }
    platform::Handle<platform::dialogue::Sequencer> SequencerOnIdle() const noexcept { return sequencerOnIdle; }
    bool IsWaiting() const noexcept { return static_cast<bool>(waitCoroutine); }

protected:
    void StartReaction(const std::string& who) override;
    void OnFinish() override;
    void StopReaction() override;

private:
    static platform::Routine WaitRoutine(std::weak_ptr<SequencerReaction> self, bool hasCollection, float seconds);
    // The spots near the character, after the shuffle; empty when no pass keeps one.
    std::vector<WorldEntity*> NearbySpots(std::vector<WorldEntity*> shuffled, platform::Vector3 from) const;
    bool SpotAlive(size_t index) const;
    bool CharacterAlive() const;
    void ResumeWalk();
    void ReleasePause();
    void Unsubscribe();

    platform::Coroutine waitCoroutine;
    std::vector<WorldEntity*> idleObjects;
    std::vector<int> idleCreationIndexes_;  // tells a reused entity slot from the spot it held
    int32_t idleCount = 0;
    platform::Handle<platform::dialogue::Sequencer> sequencerOnIdle;
    bool finished = false;
    // Not owned: the reaction lives in a component of these very contexts, so a strong
    // reference would keep them alive for ever.
    Contexts* _contexts = nullptr;
    platform::Handle<MetaParameters> _config;
    CharacterEntity* _characterEntity = nullptr;
    int characterCreationIndex_ = -1;
    // The walk's points not reached yet: a pause resumes from here.
    std::deque<platform::Vector3> remaining_;
    platform::Delegate<void(bool)> pointHandler_;
    bool hasCollection_ = false;
    float pathActionProbability_ = 0.0f;
};

}  // namespace game
