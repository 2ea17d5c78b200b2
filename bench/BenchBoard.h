#pragma once
// The board scene of the board benchmarks: a fresh runtime, the hub, the registry with its
// session keeper, field builder, scene folder and effect manager, a pool of the sample
// templates, and a playing match-3 rule.

#include <optional>
#include <string_view>

#include "board/contents/ContentPool.h"
#include "board/contents/EffectManager.h"
#include "board/data/LevelDesign.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "content/board/SampleBoardTemplates.h"
#include "match3/Match3SwapRule.h"
#include "platform/base/StaticState.h"
#include "platform/loop/Runtime.h"
#include "platform/math/AnimationCurve.h"
#include "platform/scene/GameObject.h"

namespace bench {

class PlayingRule : public game::Match3SwapRule {
public:
    void Play() { _isPlaying = true; }
    // Off: the benchmark steps gravity itself, so that a frame does not step it a second time.
    bool stepGravity = true;
    void FixedUpdate() override {
        if (stepGravity) Match3SwapRule::FixedUpdate();
    }
};

struct BoardScene {
    // A target frame rate of 0 keeps the runtime's default.
    explicit BoardScene(int targetFrameRate = 0) {
        using platform::GameObject;
        platform::StaticRegistry::ResetAll();
        platform::RuntimeConfig config;
        if (targetFrameRate > 0) config.targetFrameRate = targetFrameRate;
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
    }
    ~BoardScene() {
        runtime.reset();
        platform::StaticRegistry::ResetAll();
    }
    BoardScene(const BoardScene&) = delete;
    BoardScene& operator=(const BoardScene&) = delete;

    // A session of the rule, current at once; the design may be none.
    game::SessionInfo& StartSession(platform::Ref<game::LevelDesign> design = nullptr) {
        auto session = platform::MakeRef<game::SessionInfo>();
        session->Rule = rule;
        session->Design = std::move(design);
        registry->SessionAssistant->set_CurrentSession(session);
        return *session;
    }
    // Active empty slots over the whole 12-by-9 field, each at its integer position, made from
    // the named slot template.
    void MakeField(std::string_view slotName = game::samples::SlotName) {
        game::SlotManager& manager = *registry->SlotManager;
        auto* slotTemplate = pool->GetPrefab<game::Slot>(slotName);
        for (int x = 0; x < game::SlotManager::Width; ++x)
            for (int y = 0; y < game::SlotManager::Height; ++y) {
                game::Slot* slot = pool->Emit<game::Slot>(slotTemplate);
                slot->set_Coord({x, y});
                slot->transform()->set_position({static_cast<float>(x), static_cast<float>(y), 0.0f});
                manager.AddSlot({x, y}, slot);
                slot->Initialize();
            }
        manager.UpdateNeighbours();
        for (game::Slot* slot : manager.GetAll()) slot->ChangeActive(true, false);
    }
    game::Falling& Falling() { return *rule->Falling; }

    std::optional<platform::Runtime> runtime;
    platform::Handle<game::RunTime> registry;
    platform::Handle<game::ContentPool> pool;
    platform::Handle<PlayingRule> rule;
};

}  // namespace bench
