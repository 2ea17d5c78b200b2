/*
 * Checks a level's preconditions, makes its session, runs the rule and begins play when the
 * level-ready event arrives. Start first ends any earlier wait, so one starter follows one level
 * at a time. The session is held weakly, and OnLevelReady ignores the event once that session is
 * gone or no longer the keeper's current one. The event binding lives from just before the run
 * until the awaited event, the next Start or the destructor.
 */
#include "match3/rules/Match3LevelStarter.h"

#include "board/data/LevelDesign.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/session/BoosterAssistant.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/session/LevelRule.h"
#include "match3/Match3SwapRule.h"
#include "match3/rules/M3DifficultyTweaker.h"
#include "platform/base/Event.h"
#include "platform/log/Log.h"

namespace game {

Match3LevelStarter::Match3LevelStarter(platform::Handle<SessionAssistant> keeper) : _keeper(keeper) {}

// The event holds a binding to this object, which would be called after its end if it stayed.
Match3LevelStarter::~Match3LevelStarter() { StopListening(); }

platform::Ref<SessionInfo> Match3LevelStarter::Start(platform::Ref<LevelDesign> design, int32_t levelNumber,
                                                     int32_t attempt, const DifficultyTweakData* difficulty,
                                                     const std::vector<M3BoosterType>& preBoosters) {
    StopListening();
    _session.reset();
    if (!_keeper) {
        platform::Debug::LogError("A match-3 level cannot start without a session assistant");
        return nullptr;
    }
    if (!design) {
        platform::Debug::LogError("A match-3 level cannot start without a level design");
        return nullptr;
    }
    // Tested before CreateSession, so a design under another rule leaves the keeper's current
    // session alone.
    if (design->RulePrefabName != RuleTemplate) {
        platform::Debug::LogError("The level \"" + design->Name + "\" is played under the rule \"" +
                                  design->RulePrefabName + "\", not " + RuleTemplate + ": nothing started");
        return nullptr;
    }
    platform::Ref<SessionInfo> session = _keeper->CreateSession(false, levelNumber, design);
    // The caller may get null here or a session that was made but not run. _session stays empty in
    // both cases, so no event can start it.
    if (!session || !session->Match3Rule) {
        platform::Debug::LogError("The rule \"" + design->RulePrefabName + "\" of the level \"" + design->Name +
                                  "\" made no match-3 rule: nothing started");
        return session;
    }
    _session = session;
    // The attempt first: the settings are then planned once, for this attempt.
    session->SetAttempt(attempt);
    if (difficulty) session->Match3Rule->DifficultyTweaker->SetDifficulty(*difficulty);
    if (!preBoosters.empty()) {
        platform::Handle<RunTime> board = _keeper->RunTimeInstance();
        if (board && board->BoosterAssistant) {
            for (M3BoosterType type : preBoosters) board->BoosterAssistant->UsePrebooster(type);
        } else {
            platform::Debug::LogError("The level \"" + design->Name +
                                      "\" has no booster service: it starts without its pre-level boosters");
        }
    }
    // Listening before the run: the rule announces it ready from its own loop.
    Project::LevelReady() += platform::Bind(this, &Match3LevelStarter::OnLevelReady);
    _listening = true;
    session->Match3Rule->Run();
    return session;
}

void Match3LevelStarter::OnLevelReady() {
    platform::Ref<SessionInfo> session = _session.lock();
    // Another board's rule may announce itself too: only the level started here is started.
    if (!session || !_keeper || _keeper->CurrentSession().get() != session.get()) return;
    // Unbinding comes before StartLevel, so an announcement raised while the level starts cannot
    // start it a second time.
    StopListening();
    _keeper->StartLevel();
}

// The flag pairs one removal with one binding and makes repeated calls harmless.
void Match3LevelStarter::StopListening() {
    if (!_listening) return;
    Project::LevelReady() -= platform::Bind(this, &Match3LevelStarter::OnLevelReady);
    _listening = false;
}

}  // namespace game
