#pragma once
// A small match-3 field for the in-level boosters: the gravity scene with a booster service,
// an input reader and slots placed one unit apart, plus a recorder of the boosters' hub events
// and a way to run a booster template as the match-3 rule's booster mode does.

#include <string>
#include <vector>

#include "board/engine/Project.h"
#include "board/session/BoosterAssistant.h"
#include "board/session/ControlAssistant.h"
#include "board/session/ABooster.h"
#include "features/boosters/BoosterConfirmStandIn.h"
#include "merge_ui/TutorialManager.h"
#include "platform/base/EnumInfo.h"
#include "platform/loop/Time.h"
#include "platform/scene/Transform.h"
#include "tests/match3/rules/GravityScene.h"

namespace boosters_test {

class BoosterScene : public match3_test::GravityScene {
protected:
    void SetUp() override {
        GravityScene::SetUp();
        events.clear();
        confirmedAt = usedAt = -1.0f;
        boosters = platform::GameObject::Create("Boosters")->AddComponent<game::BoosterAssistant>();
        registry->BoosterAssistant = boosters;
        control = platform::GameObject::Create("Control")->AddComponent<game::ControlAssistant>();
        registry->ControlAssistant = control;
        tutorials = platform::GameObject::Create("Tutorials")->AddComponent<game::TutorialManager>();
        registry->TutorialManager = tutorials;
        confirmUI = platform::GameObject::Create("ConfirmUI")->AddComponent<game::BoosterConfirmStandIn>();

        using game::Project;
        Project::OnBoosterActivated() += [this] { Note("activated"); };
        Project::BoosterConfirmPanelDescription() += [this](const std::string& text) { Note("hint:" + text); };
        Project::OnBoosterConfirmed() += [this](game::ABooster*) {
            Note("confirmed");
            confirmedAt = platform::Time::time();
        };
        Project::SoundCall() += [this](const std::string& id) { Note("sound:" + id); };
        Project::BoosterUsed() += [this](game::M3BoosterType type, const std::string& name) {
            Note("used:" + std::string(platform::EnumInfo<game::M3BoosterType>::ToString(type)) + ":" + name);
            usedAt = platform::Time::time();
        };
        game::BoosterAssistant::OnBoosterCompleted() += [this](game::ABooster*) { Note("completed"); };
    }
    void TearDown() override {
        game::Project::ClearDelegates();
        GravityScene::TearDown();
    }

    // Cells one unit apart, so that positions show where a chip is.
    void MakeField(int width, int height) {
        MakeGrid(width, height);
        for (game::Slot* slot : Manager().GetAll())
            slot->transform()->set_position(
                {static_cast<float>(slot->X()), static_cast<float>(slot->Y()), 0.0f});
    }

    void Note(std::string text) { events.push_back(std::move(text)); }

    // Chooses the template and starts its run on the service.
    // Only the events of the run are kept.
    void Run(game::ABooster* booster) {
        events.clear();
        boosters->Use(booster);
        boosters->StartCoroutine(boosters->ProcessBooster());
    }
    // The copy in use, while it runs.
    template <class T>
    T* Running() {
        return dynamic_cast<T*>(boosters->CurrentLogic().Get());
    }
    bool Finished() const {
        return !events.empty() && events.back() == "completed";
    }
    // Frames until the run has ended; false when it still runs after `limit` frames.
    bool RunToEnd(int limit = 600) {
        for (int i = 0; i < limit && !Finished(); ++i) runtime->StepFrames(1);
        return Finished();
    }

    platform::Handle<game::BoosterAssistant> boosters;
    platform::Handle<game::ControlAssistant> control;
    platform::Handle<game::TutorialManager> tutorials;
    platform::Handle<game::BoosterConfirmStandIn> confirmUI;
    std::vector<std::string> events;
    float confirmedAt = -1.0f;
    float usedAt = -1.0f;
};

}  // namespace boosters_test
