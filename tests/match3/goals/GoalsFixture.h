#pragma once
// A board scene with a playing match-3 session for the goal tests: goals made from test
// templates over the sample chip, their counters from the sample counter templates, and
// flights that land on their fourth frame (counters stand away from the field).

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "board/data/LevelDesign.h"
#include "board/data/LevelGoalInfo.h"
#include "board/data/LevelParameter.h"
#include "board/engine/Project.h"
#include "board/session/SessionInfo.h"
#include "content/board/SampleGoals.h"
#include "board/contents/effects/CollectionEffect.h"
#include "match3/goals/CollectionGoal.h"
#include "match3/goals/ColorCollectionGoal.h"
#include "match3/goals/TargetCounter.h"
#include "platform/content/Content.h"
#include "platform/loop/Time.h"
#include "platform/scene/Transform.h"
#include "tests/board/slots/SlotsFixture.h"

namespace goals_test {

using platform::GameObject;
using platform::Handle;

class GoalScene : public slots_test::BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        MakeGrid(3, 3);
        StartSession(true);
        Session()->Match3Rule = rule;
        Session()->Design = platform::MakeRef<game::LevelDesign>();
        game::Project::SoundCall() += sounds;
    }
    void TearDown() override {
        game::Project::SoundCall() -= sounds;
        BoardScene::TearDown();
    }

    game::SessionInfo* Session() { return registry->SessionAssistant->CurrentSession().get(); }

    static platform::Ref<game::LevelGoalInfo> Entry(std::vector<std::pair<std::string, int>> params) {
        auto info = platform::MakeRef<game::LevelGoalInfo>("Goal");
        for (const auto& [name, value] : params) info->Item(name)->set_Int(value);
        return info;
    }

    // A flight template that lands on its fourth frame, without the pop.
    game::CollectionEffect* Flight() {
        if (_flight) return _flight.Get();
        auto root = GameObject::Create("TestFlight");
        _flight = root->AddComponent<game::CollectionEffect>();
        const float speed = 0.25f / platform::Time::fixedDeltaTime();
        _flight->speed = {speed, speed};
        _flight->_prepareDelay = 0.0f;
        UseTemplate(root, "Effects");
        pool->RefreshContents();
        return _flight.Get();
    }

    // A goal of kind T copied from a template of its own, given the entry and the session.
    template <class T>
    T* MakeGoal(platform::Ref<game::LevelGoalInfo> info, bool withFlight = true, bool withCounter = true,
                const std::function<void(T&)>& configure = nullptr) {
        auto root = GameObject::Create("Goal" + std::to_string(++_goals));
        auto goal = root->AddComponent<T>();
        goal->target = pool->GetPrefab<game::ASlotContent>(game::samples::ChipName);
        if (withFlight) goal->collectionEffect = Flight();
        if constexpr (std::is_base_of_v<game::ColorCollectionGoal, T>) {
            if (withCounter)
                goal->Counter = platform::Content::GetTemplate(game::samples::ColorCounterName)
                                    ->template GetComponent<game::TargetCounterColor>();
        } else {
            if (withCounter)
                goal->counter = platform::Content::GetTemplate(game::samples::TargetCounterName)
                                    ->template GetComponent<game::TargetCounter>();
        }
        if (configure) configure(*goal);
        UseTemplate(root, "Goals");
        pool->RefreshContents();
        T* made = pool->Emit<T>(goal.Get(), false, true);
        made->SetInfo(std::move(info), Session(), nullptr);
        Session()->Goals.emplace_back(made);
        return made;
    }

    // The goal's counters made and subscribed, as the target panel does.
    static std::vector<Handle<game::TargetCounter>> Show(game::ALevelGoal& goal) {
        auto counters = goal.CreateCounters();
        goal.ClearSubscribes();
        for (const auto& counter : counters) {
            // Away from the field, as the top bar is.
            counter->transform()->set_position({10.0f, 10.0f, 0.0f});
            goal.SubsribeToUpdate(counter.Get());
        }
        goal.ForceUpdateCounters(false);
        return counters;
    }

    slots_test::SampleChip* Chip(int x, int y, game::ItemColor color) {
        auto* chip = ChipAt(x, y);
        chip->set_Color(color);
        return chip;
    }
    static void Collect(game::ASlotContent* content) {
        game::Project::OnSlotContentPrepareToDestroy().Invoke(content);
    }
    static std::string Number(const game::TargetCounter& counter) {
        return counter.WinElements()->counter->text();
    }
    static bool Particles(const game::TargetCounter& counter) {
        return counter.WinElements()->completeGoalParticle->activeSelf();
    }

    std::vector<std::string> soundsPlayed;
    platform::Delegate<void(const std::string&)> sounds = [this](const std::string& s) {
        soundsPlayed.push_back(s);
    };

private:
    Handle<game::CollectionEffect> _flight;
    int _goals = 0;
};

}  // namespace goals_test
