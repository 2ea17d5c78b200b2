#pragma once
// Starts match-3 levels: makes the session for a design played under the "Match3SwapRule"
// template, runs its rule and starts the level once the rule has announced it ready (the rule
// itself only begins play).

#include <cstdint>
#include <memory>
#include <vector>

#include "board/engine/BoardEnums.h"
#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"

namespace game {

class DifficultyTweakData;
class LevelDesign;
class SessionAssistant;
class SessionInfo;

class Match3LevelStarter {
public:
    // The rule template a design must name.
    static constexpr const char* RuleTemplate = "Match3SwapRule";

    explicit Match3LevelStarter(platform::Handle<SessionAssistant> keeper);
    ~Match3LevelStarter();
    Match3LevelStarter(const Match3LevelStarter&) = delete;
    Match3LevelStarter& operator=(const Match3LevelStarter&) = delete;

    // The session made and running. None, with a logged error and nothing made, for a missing
    // design or a design under another rule; a template of that name that makes no match-3
    // rule leaves its session made but not run, with a logged error. The attempt number is set on
    // the session; given difficulty settings, the rule's difficulty help plans its gifts from them.
    // The pre-level boosters the player brings are handed to the board's booster service once the
    // session is made (which clears the last level's) and before the rule runs, so that they are
    // placed before the first move.
    platform::Ref<SessionInfo> Start(platform::Ref<LevelDesign> design, int32_t levelNumber = 0, int32_t attempt = 0,
                                     const DifficultyTweakData* difficulty = nullptr,
                                     const std::vector<M3BoosterType>& preBoosters = {});
    // Whether a started level still waits for its rule to be ready.
    bool IsWaiting() const { return _listening; }

private:
    void OnLevelReady();
    void StopListening();

    platform::Handle<SessionAssistant> _keeper;
    std::weak_ptr<SessionInfo> _session;
    bool _listening = false;
};

}  // namespace game
