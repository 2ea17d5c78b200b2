// The session loop every board rule shares; the rules differ in their start and level loop.

#include "board/engine/Project.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "match3/LevelRule.h"

namespace game {

void LevelRule::Run() { StartCoroutine(MainLoop()); }

platform::Routine LevelRule::MainLoop() {
    SessionInfo* session = Current();
    auto field = FieldAssistant();
    if (!session || !field) co_return;
    if (!field->IsContentPrepared()) co_yield field->Prepare(session->Design);
    if (SessionInfo* current = Current()) current->AddGoals();
    // Baking the field, the tutorials and bonus time belong to the match-3 rules.
    field->RunContents();
    Project::FieldCreated().Invoke();
    co_yield nullptr;
    Project::OnLevelStart().Invoke(this);
    co_yield nullptr;
    Project::LevelCreated().Invoke(Current());
    co_yield nullptr;
    Project::LevelReady().Invoke();
    co_yield nullptr;
    StartLevel();
    auto keeper = SessionAssistant();
    while (keeper && !keeper->IsLevelStarted()) co_yield nullptr;
    co_yield LevelLoop();
}

void LevelRule::StartLevel() {
    _isPlaying = true;
    if (auto keeper = SessionAssistant()) keeper->StartLevel();
}

platform::Routine LevelRule::LevelLoop() {
    while (_isPlaying) co_yield nullptr;
}

void LevelRule::OnKill() {
    _isPlaying = false;
    ALiveContent::OnKill();
}

}  // namespace game
