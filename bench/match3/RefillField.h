#pragma once
// A 12-by-9 field whose top row holds generators, prepared from a design of plain chips in
// three colours, with a playing match-3 rule; shared by the gravity and cascade benchmarks.

#include <optional>
#include <string>
#include <vector>

#include "board/contents/AChip.h"
#include "board/contents/ContentPool.h"
#include "board/contents/EffectManager.h"
#include "board/data/LevelDesign.h"
#include "board/data/LevelProbabilityInfo.h"
#include "board/data/SlotSettings.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "content/board/SampleBoardTemplates.h"
#include "content/board/SampleObstacles.h"
#include "match3/Falling.h"
#include "match3/Match3SwapRule.h"
#include "platform/base/StaticState.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"
#include "testkit/AllocationCounter.h"

namespace match3_bench {

using platform::GameObject;

class PlayingRule : public game::Match3SwapRule {
public:
    void Play() { _isPlaying = true; }
};

struct RefillField {
    RefillField() {
        platform::StaticRegistry::ResetAll();
        platform::RuntimeConfig config;
        config.targetFrameRate = 60;
        runtime.emplace(config);
        auto hub = GameObject::Create("Hub")->AddComponent<game::Project>();
        hub->AccelerationCurve = platform::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 2.0f);
        registry = GameObject::Create("Board")->AddComponent<game::RunTime>();
        registry->SessionAssistant = GameObject::Create("Session")->AddComponent<game::SessionAssistant>();
        registry->FieldAssistant = GameObject::Create("Field")->AddComponent<game::FieldAssistant>();
        registry->FieldAssistant->set_SceneFolder(GameObject::Create("SceneFolder"));
        registry->EffectManager = GameObject::Create("Effects")->AddComponent<game::EffectManager>();
        pool = GameObject::Create("Pool")->AddComponent<game::ContentPool>();
        game::samples::AddSampleTemplates(*pool);
        registry->Content = pool;
        rule = GameObject::Create("Rule")->AddComponent<PlayingRule>();
        rule->Play();

        auto design = platform::MakeRef<game::LevelDesign>();
        design->RulePrefabName = "Match3SwapRule";
        design->colorsToGenerate =
            std::vector<game::ItemColor>{game::ItemColor::Red, game::ItemColor::Green, game::ItemColor::Blue};
        design->LevelProbabilityInfo = platform::MakeRef<game::LevelProbabilityInfo>();
        for (game::ItemColor color : *design->colorsToGenerate)
            design->LevelProbabilityInfo->ReplaceChipProbability(game::samples::SimpleChipName, color, 1.0f, 0, 0);
        for (int x = 0; x < game::SlotManager::Width; ++x)
            for (int y = 0; y < game::SlotManager::Height; ++y) {
                auto settings = platform::MakeRef<game::SlotSettings>(platform::Vector2Int{x, y});
                if (y == game::SlotManager::Height - 1)
                    settings->Content.push_back(platform::MakeRef<game::SlotContent>(
                        std::string(game::samples::GeneratorName), game::SlotContent::Type::Modifier));
                design->slots.push_back(settings);
            }
        auto session = platform::MakeRef<game::SessionInfo>();
        session->Rule = rule;
        session->Design = design;
        registry->SessionAssistant->set_CurrentSession(session);
        auto& field = *registry->FieldAssistant;
        field.StartCoroutine(field.Prepare(design));
        for (int frames = 0; !field.IsReady && frames < 600; ++frames) runtime->StepFrames(1);
        field.RunContents();
        Falling().Initialize();
    }
    ~RefillField() {
        runtime.reset();
        platform::StaticRegistry::ResetAll();
    }

    game::Falling& Falling() { return *rule->Falling; }
    int Chips() {
        int n = 0;
        for (game::Slot* slot : registry->SlotManager->GetAll())
            if (slot->IsActiveSlot && slot->Chip()) ++n;
        return n;
    }
    // Every chip taken out at once; the cells they leave are queued for refilling.
    void Empty() {
        for (game::Slot* slot : registry->SlotManager->GetAll())
            if (game::AChip* chip = slot->Chip()) chip->DestroyImmediately(game::HitReason::Unknown);
    }

    std::optional<platform::Runtime> runtime;
    platform::Handle<game::RunTime> registry;
    platform::Handle<game::ContentPool> pool;
    platform::Handle<PlayingRule> rule;
};

}  // namespace match3_bench
