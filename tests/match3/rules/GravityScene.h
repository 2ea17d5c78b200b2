#pragma once
// A match-3 field whose gravity is stepped by a driver, on a design of plain red chips: the
// scene the gravity tests and the topology features' tests build their small fields in.

#include <string>
#include <vector>

#include "board/data/LevelDesign.h"
#include "board/data/LevelProbabilityInfo.h"
#include "board/engine/Project.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "content/board/SampleObstacles.h"
#include "match3/Falling.h"
#include "platform/scene/GameObject.h"
#include "tests/board/chips/ChipsFixture.h"
#include "tests/board/slots/SlotsFixture.h"

namespace match3_test {

class GravityScene : public slots_test::BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        hub = platform::GameObject::Create("Hub")->AddComponent<game::Project>();
        hub->FallSpeed = 0.25f;
        hub->AccelerationCurve = platform::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 2.0f);
        design = platform::MakeRef<game::LevelDesign>();
        design->RulePrefabName = "Match3SwapRule";
        design->colorsToGenerate = std::vector<game::ItemColor>{game::ItemColor::Red, game::ItemColor::Green};
        design->LevelProbabilityInfo = platform::MakeRef<game::LevelProbabilityInfo>();
        design->LevelProbabilityInfo->ReplaceChipProbability(game::samples::SimpleChipName, game::ItemColor::Red,
                                                             1.0f, 0, 0);
        StartSession(true);
        registry->SessionAssistant->CurrentSession()->Design = design;
        // The rule's own fixed-step call comes with the swap rule; here a driver steps gravity.
        auto driver = platform::GameObject::Create("GravityDriver")->AddComponent<chips_test::FallingDriver>();
        driver->step = [this] { Gravity().Update(); };
    }

    game::Falling& Gravity() { return *rule->Falling; }

    // Steps until the field is quiet; false when it is still active after `limit` steps.
    bool Settle(int limit = 1200) {
        for (int i = 0; i < limit && Gravity().IsFieldActive(); ++i) StepFixed(1);
        return !Gravity().IsFieldActive();
    }

    // The grid as text, top row first: 'c' a chip, 'B' a block, '.' an empty cell, ' ' no cell.
    std::string Filled(int width, int height) {
        std::string text;
        for (int y = height - 1; y >= 0; --y) {
            for (int x = 0; x < width; ++x) {
                game::Slot* slot = SlotAt(x, y);
                text += !slot || !slot->IsActiveSlot ? ' ' : slot->Chip() ? 'c' : slot->Block() ? 'B' : '.';
            }
            if (y > 0) text += '/';
        }
        return text;
    }

    platform::Handle<game::Project> hub;
    platform::Ref<game::LevelDesign> design;
};

}  // namespace match3_test
