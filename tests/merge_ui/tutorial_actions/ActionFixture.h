#pragma once
// A small board for the tutorial actions' steps: a 4 by 3 grid of slots, a match-3 rule whose
// mode the test sets, a session whose level start and moves count the test controls, and a
// host object that runs an action's step as the dialogue would, recording when it ended.

#include <gtest/gtest.h>

#include <optional>

#include "board/data/LevelDesign.h"
#include "board/engine/AObject.h"
#include "board/session/SessionInfo.h"
#include "merge_ui/tutorial/ActionInfo.h"
#include "platform/log/Log.h"
#include "tests/board/slots/SlotsFixture.h"

namespace tutorial_actions_test {

class StartedSession : public game::SessionAssistant {
public:
    void set_Started(bool started) { _isLevelStarted = started; }
};

class ActionBoard : public slots_test::BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        session = platform::GameObject::Create("StartedSession")->AddComponent<StartedSession>();
        registry->SessionAssistant = session;
        host = platform::GameObject::Create("Host")->AddComponent<game::AObject>();
        log.emplace();
    }
    void TearDown() override {
        log.reset();
        BoardScene::TearDown();
    }

    // A playing match-3 session with a design of `moves` moves; the level not started yet.
    void PlayingSession(int32_t moves = 10) {
        StartSession(true);
        design = platform::MakeRef<game::LevelDesign>();
        design->movesCount = moves;
        session->CurrentSession()->Design = design;
        session->CurrentSession()->Match3Rule = rule;
        rule->set_Mode(game::PlayingMode::Wait);
    }

    // Starts the action's step on the host, with the host as the action's board object.
    void Run(const platform::Ref<game::ActionInfo>& action) {
        action->root = host;
        running = host->StartCoroutine(action->Logic());
    }
    bool Running() const { return static_cast<bool>(running); }
    void StepFor(float seconds) { runtime->StepSeconds(seconds); }

    platform::Handle<StartedSession> session;
    platform::Handle<game::AObject> host;
    platform::Ref<game::LevelDesign> design;
    platform::Coroutine running;
    std::optional<platform::LogCapture> log;
};

}  // namespace tutorial_actions_test
