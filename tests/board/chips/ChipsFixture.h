#pragma once
// A match-3 board scene for the chip and falling tests: a registry with its slot index and
// live-content registry, a hub with a linear acceleration curve (1 at the start of a fall, 2
// at nine slots), a playing match-3 rule whose falling controller answers the incoming and
// diagonal questions simply, and a chip template with a visual root and a main picture. Slot
// (x, y) has its centre at (x, y). The falling controller's fixed step runs in every fixed step
// of the runtime (0.02 s, one per frame): the falling chips' movers, last added first, then
// the refill queue, handed to the refill hook and recorded.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/contents/AChip.h"
#include "board/contents/ContentPool.h"
#include "board/contents/EffectManager.h"
#include "board/contents/Presentation.h"
#include "board/contents/RuntimeContentManager.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "content/board/SampleBoardTemplates.h"
#include "content/board/SampleContents.h"
#include "match3/Falling.h"
#include "match3/Match3SwapRule.h"
#include "platform/base/StaticState.h"
#include "platform/content/Content.h"
#include "platform/loop/Runtime.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "testkit/BoardRegistry.h"

namespace chips_test {

using game::Side;
using game::Slot;
using platform::GameObject;
using platform::Handle;
using platform::Vector2Int;
using platform::Vector3;

inline constexpr std::string_view ChipTemplate = "TestChip";
inline constexpr float FallSpeed = 0.25f;

// A chip that counts what its mover tells it and can collect itself.
class TestChip : public game::AChip, public game::IDestroyable {
public:
    bool collects = false;
    int tryCollects = 0;
    int moveStarts = 0;
    int slotPasses = 0;

    bool TryCollect() override {
        ++tryCollects;
        return collects;
    }
    void MoveStarted() override { ++moveStarts; }
    void OnFall(game::Slot* from, game::Slot* to) override {
        (void)from, (void)to;
        ++slotPasses;
    }
    platform::Routine Destroying() override { co_yield game::AObject::WaitFixedFrame(); }
    // Back from the pool it counts afresh.
    void OnKill() override {
        collects = false;
        tryCollects = moveStarts = slotPasses = 0;
        AChip::OnKill();
    }
};

class TestRule : public game::Match3SwapRule {
public:
    void Play(bool on) { _isPlaying = on; }
    int matchingCalls = 0;
    void ProcessMatching() override { ++matchingCalls; }
    // These scenes step gravity and read its fill queue themselves.
    void FixedUpdate() override {}
};

// Straight incoming chips come from the cell above, diagonal ones from the cells above-left
// and above-right; a cell's diagonal outlets are its lower neighbours that are free to enter.
class TestFalling : public game::Falling {
public:
    game::AChip* FindIncomingChip(Slot* slot) override {
        if (!slot) return nullptr;
        for (Side side : {Side::Top, Side::TopRight, Side::TopLeft})
            if (Slot* near = (*slot)[side]; near && near->Chip()) return near->Chip();
        return nullptr;
    }
    game::FallSlots GetOrderedDiagonalOutcoming(Slot* slot) override {
        game::FallSlots out;
        for (Side side : {Side::BottomLeft, Side::BottomRight})
            if (Slot* near = (*slot)[side]; near && near->IsActiveSlot && near->Gravity()) out.PushBack(near);
        return out;
    }
};

class ChipsScene : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override {
        runtime.reset();
        platform::StaticRegistry::ResetAll();
    }

    game::SlotManager& Manager() { return *registry->SlotManager; }
    game::Falling& Falling() { return *rule->Falling; }
    int FallingCount() { return Falling().FallingChips.Count(); }
    bool IsInFallingSet(game::AChip* chip) { return Falling().FallingChips.Contains(Handle<game::AChip>(chip)); }

    // Slots for every cell of the rectangle, each switched on, slot (x, y) centred at (x, y).
    void MakeGrid(int width, int height);
    Slot* SlotAt(int x, int y) { return Manager().GetSlot({x, y}); }
    TestChip* NewChip();
    TestChip* ChipAt(int x, int y);
    game::samples::SampleBlock* BlockAt(int x, int y);
    game::samples::SampleCover* CoverAt(int x, int y);

    // One fixed step of the falling controller without the rest of the frame.
    void FallingStep();
    // Whole frames, each with one fixed step.
    void Step(int frames = 1) { runtime->StepFrames(frames); }
    // Frames until nothing falls; false when something still falls after `limit` frames.
    bool StepUntilLanded(int limit = 500);

    std::optional<platform::Runtime> runtime;
    Handle<game::RunTime> registry;
    Handle<game::Project> hub;
    Handle<game::ContentPool> pool;
    Handle<TestRule> rule;
    // Every slot taken from the refill queue, in order.
    std::vector<Slot*> refilled;
    std::function<void(Slot*)> refillHook;
};

// Runs the falling controller's step in the runtime's fixed steps.
class FallingDriver : public platform::Behaviour {
public:
    std::function<void()> step;
    void FixedUpdate() override {
        if (step) step();
    }
};

inline void ChipsScene::SetUp() {
    platform::StaticRegistry::ResetAll();
    platform::RuntimeConfig config;
    config.targetFrameRate = 60;
    runtime.emplace(config);
    hub = GameObject::Create("Hub")->AddComponent<game::Project>();
    hub->FallSpeed = FallSpeed;
    hub->AccelerationCurve = platform::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 2.0f);
    registry = testkit::MakeBoardRegistry();
    pool = GameObject::Create("Pool")->AddComponent<game::ContentPool>();
    game::samples::AddSampleTemplates(*pool);
    if (!platform::Content::Contains(ChipTemplate))
        platform::Content::RegisterTemplate(std::string(ChipTemplate), [] {
            auto root = GameObject::Create(std::string(ChipTemplate));
            auto chip = root->AddComponent<TestChip>();
            chip->ShortName = "chip";
            // The state machine knows the flashing triggers and the falling bools.
            auto controller = platform::MakeRef<platform::AnimatorController>();
            controller->AddState("Idle");
            for (const char* trigger : {"Flashing", "UnFlashing"})
                controller->AddParameter(trigger, platform::AnimatorControllerParameterType::Trigger);
            controller->AddParameter("Falling", platform::AnimatorControllerParameterType::Bool);
            for (Side side : game::SideExtension::AllSides)
                controller->AddParameter("Fall" + platform::ToString(side),
                                         platform::AnimatorControllerParameterType::Bool);
            auto engine = root->AddComponent<platform::Animator>();
            engine->set_runtimeAnimatorController(controller);
            chip->NativeAnimator = root->AddComponent<game::NativeContentAnimator>();
            chip->NativeAnimator->animator = engine;
            auto visual = GameObject::Create("Root");
            visual->transform()->SetParent(root->transform(), false);
            chip->_root = visual->transform();
            chip->_mainRend = visual->AddComponent<platform::SpriteRenderer>();
            return root;
        });
    pool->Items.push_back({platform::Content::GetTemplate(ChipTemplate)->GetComponent<game::ALiveContent>(), "Tests"});
    pool->RefreshContents();
    registry->Content = pool;

    rule = GameObject::Create("Rule")->AddComponent<TestRule>();
    rule->Falling = platform::MakeRef<TestFalling>();
    rule->Play(true);
    auto session = platform::MakeRef<game::SessionInfo>();
    session->Rule = rule;
    registry->SessionAssistant->set_CurrentSession(session);

    refilled.reserve(1024);
    auto driver = GameObject::Create("FallingDriver")->AddComponent<FallingDriver>();
    driver->step = [this] { FallingStep(); };
}

inline void ChipsScene::MakeGrid(int width, int height) {
    auto* slotTemplate = pool->GetPrefab<Slot>(game::samples::SlotName);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            Slot* slot = pool->Emit<Slot>(slotTemplate);
            slot->set_Coord({x, y});
            slot->transform()->set_position({static_cast<float>(x), static_cast<float>(y), 0.0f});
            Manager().AddSlot({x, y}, slot);
            slot->Initialize();
        }
    Manager().UpdateNeighbours();
    for (Slot* slot : Manager().GetAll()) slot->ChangeActive(true, false);
}

inline TestChip* ChipsScene::NewChip() {
    return pool->Emit<TestChip>(pool->GetPrefab<TestChip>(ChipTemplate), false, true);
}

inline TestChip* ChipsScene::ChipAt(int x, int y) {
    TestChip* chip = NewChip();
    chip->Setup(SlotAt(x, y), {1, 1});
    return chip;
}

inline game::samples::SampleBlock* ChipsScene::BlockAt(int x, int y) {
    auto* block = pool->Emit<game::samples::SampleBlock>(
        pool->GetPrefab<game::samples::SampleBlock>(game::samples::BlockName), false, true);
    block->Setup(SlotAt(x, y), {1, 1});
    return block;
}

inline game::samples::SampleCover* ChipsScene::CoverAt(int x, int y) {
    auto* cover = pool->Emit<game::samples::SampleCover>(
        pool->GetPrefab<game::samples::SampleCover>(game::samples::CoverName), false, true);
    cover->Setup(SlotAt(x, y), {1, 1});
    return cover;
}

inline void ChipsScene::FallingStep() {
    auto& chips = Falling().FallingChips;
    // A landing chip leaves the set and the last one takes its place, already stepped.
    for (int32_t i = chips.Count() - 1; i >= 0; --i) {
        if (i >= chips.Count()) continue;
        if (game::AChip* chip = chips[i].Get()) chip->Mover().Update();
    }
    auto& queue = Falling().SlotsToFill;
    for (const auto& slot : queue) {
        refilled.push_back(slot.Get());
        if (refillHook) refillHook(slot.Get());
    }
    queue.clear();
}

inline bool ChipsScene::StepUntilLanded(int limit) {
    for (int i = 0; i < limit; ++i) {
        if (FallingCount() == 0) return true;
        Step();
    }
    return FallingCount() == 0;
}

}  // namespace chips_test
