// A character's flight on the virtual clock: when each step shows, hides and sounds, where it
// lands, what Stop and disabling leave behind, staying hidden inside a building, and a flight
// asked for while one runs.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/generated/CharacterEntity.h"
#include "platform/dialogue/SequencerCommand.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/loop/Time.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "testkit/audio/AudioRecorder.h"
#include "world/reactions/CharacterFlyEffect.h"

namespace {

using game::Meta::Characters::CharacterFlyEffect;
using platform::GameObject;
using platform::Handle;
using platform::Vector2;
using platform::Vector3;

// Seconds that one step of the virtual clock is taken to last. The expected times below are built
// from it, so it must agree with the harness's step.
constexpr float Frame = 0.02f;

// A minion with two body parts and three effect objects under one root, with short delays of known
// length, so that each phase of a flight can be told by which objects are active.
class FlyEffect : public ::testing::Test {
protected:
    void SetUp() override {
        audio.Clear();
        CharacterFlyEffect::RegisterLookAtStandIn();
        contexts.character()->Init();
        minion = contexts.character()->CreateEntity();
        // The same name goes to FlyTo, and the turn is later read from this entity.
        minion->AddName("minion1");

        root = GameObject::Create("Minion");
        // Depth 5 differs from the landing depth 0, so a flight that kept its depth would be
        // noticed.
        root->transform()->set_position({1.0f, 1.0f, 5.0f});
        sorting = root->AddComponent<platform::SortingGroup>();
        body = Child("Body", true);
        shadow = Child("Shadow", true);
        // The effects begin switched off; an active one can then only come from the flight.
        start = Child("Start", false);
        trail = Child("Trail", false);
        end = Child("End", false);

        fly = root->AddComponent<CharacterFlyEffect>();
        fly->_disabledObjects = {body, shadow};
        fly->_targetTransform = root->transform();
        fly->_startEffect = start;
        fly->_trail = trail;
        fly->_endEffect = end;
        fly->_delayToFly = 0.1f;
        // Works as a duration in seconds, whatever the distance: the flight from (1, 1) to (6, 3),
        // about 5.4 units, is expected to take 0.5 s.
        fly->_speedFlying = 0.5f;
        fly->_delayToDisableFly = 0.2f;
        fly->_delayToEnableCharacter = 0.1f;
        fly->_delayToEnd = 0.3f;
        fly->_delayToDisableAll = 0.2f;
    }
    // Commands are registered statically and would otherwise stay for the next test.
    void TearDown() override { platform::dialogue::SequencerCommands::Unregister("ChLookAt"); }

    Handle<GameObject> Child(const char* name, bool active) {
        Handle<GameObject> child = GameObject::Create(name);
        child->transform()->SetParent(root->transform(), false);
        child->SetActive(active);
        return child;
    }
    void Fly(Vector2 to, bool activateAfter = true, bool delayToFly = true) {
        // Every flight through this helper raises the same counter, so tests with several flights
        // tell them apart by the total. The angle is passed as text and arrives on the entity as
        // 180.
        fly->FlyTo(to, "minion1", "180", [this] { ++callbacks; }, activateAfter, delayToFly);
    }
    bool PartsShown() const { return body->activeSelf() && shadow->activeSelf(); }
    // Not the negation of PartsShown: with one part on and the other off, both answer false.
    bool PartsHidden() const { return !body->activeSelf() && !shadow->activeSelf(); }
    bool EffectsOff() const { return !start->activeSelf() && !trail->activeSelf() && !end->activeSelf(); }

    platform::harness::TestRuntime t;
    testkit::AudioRecorder audio;
    game::Contexts& contexts = *game::Contexts::sharedInstance();
    game::CharacterEntity* minion = nullptr;
    Handle<GameObject> root, body, shadow, start, trail, end;
    Handle<platform::SortingGroup> sorting;
    Handle<CharacterFlyEffect> fly;
    int callbacks = 0;
};

// Polls all conditions in each frame and notes when each first holds. Conditions that are also
// true before take-off, such as a hidden trail or enabled sorting, are tied to the end effect or
// to the landing so that they cannot match too early.
TEST_F(FlyEffect, EachStepComesAfterItsWait) {
    // When each observation first holds, in seconds after FlyTo; every wait is a designer delay.
    std::map<std::string, std::function<bool()>> steps = {
        {"start effect", [&] { return start->activeSelf(); }},
        {"parts hidden", [&] { return PartsHidden(); }},
        {"trail shown", [&] { return trail->activeSelf(); }},
        {"end effect", [&] { return end->activeSelf(); }},
        {"explosion sound", [&] { return audio.WasPlayed("petard_explosion"); }},
        {"trail hidden after landing", [&] { return end->activeSelf() && !trail->activeSelf(); }},
        {"sorting on again", [&] { return end->activeSelf() && sorting->enabled; }},
        {"turned", [&] { return minion->hasRotation(); }},
        {"landed", [&] { return !fly->IsFlying(); }},
        {"parts shown again", [&] { return !fly->IsFlying() && PartsShown(); }},
        {"callback", [&] { return callbacks == 1; }},
        {"released", [&] { return callbacks == 1 && EffectsOff(); }},
    };
    std::map<std::string, float> first;
    const float t0 = platform::Time::time();
    Fly({6.0f, 3.0f});
    EXPECT_TRUE(fly->IsFlying());
    EXPECT_EQ(audio.Played(), std::vector<std::string>{"petard_fly"});
    // 120 frames of 0.02 s cover 2.4 s, well past the last expected step at 1.46 s.
    for (int frame = 0; frame < 120; ++frame) {
        // Checked before stepping, so the first round sees what FlyTo did within the call, such as
        // the start effect at 0.
        for (auto& [name, holds] : steps)
            if (!first.count(name) && holds()) first[name] = platform::Time::time() - t0;
        t.Step();
    }
    // take-off 0.1, flight 0.5, trail 0.2, turn 0.1, two frames, reappearance 0.3, release 0.2
    const std::map<std::string, float> expected = {
        {"start effect", 0.0f},
        {"parts hidden", 0.1f},
        {"trail shown", 0.1f + Frame},
        {"end effect", 0.6f + Frame},
        {"explosion sound", 0.6f + Frame},
        {"trail hidden after landing", 0.8f + Frame},
        {"sorting on again", 0.8f + Frame},
        {"turned", 0.9f + Frame},
        {"landed", 0.9f + 3 * Frame},
        {"parts shown again", 0.9f + 3 * Frame},
        {"callback", 1.2f + 3 * Frame},
        {"released", 1.4f + 3 * Frame},
    };
    for (const auto& [name, at] : expected) {
        ASSERT_TRUE(first.count(name)) << name << " never happened";
        // A seconds wait resumes in the first frame at or after its end.
        EXPECT_GE(first[name], at - 1e-4f) << name;
        // The allowance is one frame in total and does not grow with the number of waits: the
        // callback, expected at 1.26 s, must come by 1.28 s. The 1e-4 only absorbs float rounding.
        EXPECT_LE(first[name], at + Frame + 1e-4f) << name;
    }
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(minion->rotation()->angle, 180.0f);
    EXPECT_EQ(minion->rotation()->duration, 0.0f);
    // Landed on the target's x and y, at depth 0 whatever the depth was.
    EXPECT_EQ(root->transform()->position(), (Vector3{6.0f, 3.0f, 0.0f}));
    EXPECT_TRUE(fly->ActivatedCharacter());
}

TEST_F(FlyEffect, WithoutTheTakeOffDelayThePartsVanishAtOnce) {
    Fly({2.0f, 2.0f}, true, false);
    // No step has run yet, so the hiding must happen inside FlyTo itself.
    EXPECT_TRUE(PartsHidden());
    EXPECT_FALSE(sorting->enabled) << "the draw-order group goes with the parts";
    EXPECT_TRUE(start->activeSelf());
    t.Step();
    t.Step();
    EXPECT_TRUE(trail->activeSelf());
}

// Stop, disabling the behaviour and deactivating its object must all leave the same state behind.
TEST_F(FlyEffect, StopMidFlightShowsThePartsAndDropsTheCallback) {
    struct Case {
        const char* name;
        std::function<void(CharacterFlyEffect&)> stop;
    };
    const Case cases[] = {
        {"Stop", [](CharacterFlyEffect& f) { f.Stop(); }},
        {"disabled behaviour", [](CharacterFlyEffect& f) { f.set_enabled(false); }},
        {"deactivated object", [](CharacterFlyEffect& f) { f.gameObject()->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have left the object inactive or the behaviour disabled; both are
        // restored before the next flight.
        root->SetActive(true);
        fly->set_enabled(true);
        callbacks = 0;
        Fly({6.0f, 3.0f});
        // 0.3 s lies between the take-off at 0.1 s and the landing effect at about 0.62 s, so the
        // parts are hidden and the trail is on.
        t.StepSeconds(0.3);
        ASSERT_TRUE(PartsHidden());
        ASSERT_TRUE(trail->activeSelf());
        c.stop(*fly);
        EXPECT_FALSE(fly->IsFlying());
        EXPECT_TRUE(PartsShown());
        EXPECT_TRUE(sorting->enabled);
        EXPECT_TRUE(EffectsOff());
        // Longer than a whole flight of about 1.5 s, so a routine that survived would have called
        // back and turned the minion by now.
        t.StepSeconds(3.0);
        EXPECT_EQ(callbacks, 0);
        EXPECT_TRUE(EffectsOff()) << "the routine is gone";
        EXPECT_FALSE(minion->hasRotation());
    }
}

TEST_F(FlyEffect, ACharacterFlownIntoABuildingStaysHiddenUntilShown) {
    Fly({4.0f, 1.0f}, false);
    t.StepSeconds(2.0);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(fly->IsFlying());
    EXPECT_TRUE(PartsHidden());
    // The flight has ended and answered its caller, yet the character still counts as not
    // activated, because activateAfter was false.
    EXPECT_FALSE(fly->ActivatedCharacter());
    // The flight out shows it on landing.
    Fly({1.0f, 1.0f}, true);
    t.StepSeconds(2.0);
    EXPECT_EQ(callbacks, 2);
    EXPECT_TRUE(PartsShown());
    // And Stop shows a hidden one at once.
    Fly({4.0f, 1.0f}, false);
    t.StepSeconds(2.0);
    ASSERT_TRUE(PartsHidden());
    // No flight is running here: Stop has to show the parts as well as cancel a routine.
    fly->Stop();
    EXPECT_TRUE(PartsShown());
}

TEST_F(FlyEffect, AFlightAskedForWhileFlyingIsRefusedButAnswered) {
    Fly({6.0f, 3.0f});
    t.StepSeconds(0.3);
    int refused = 0;
    fly->FlyTo({-4.0f, -4.0f}, "minion1", "90", [&] { ++refused; }, true, true);
    // Checked before any step, so the refusal answers within the FlyTo call.
    EXPECT_EQ(refused, 1) << "a caller waiting on it goes on";
    EXPECT_TRUE(t.log().Contains(platform::LogType::Warning, "is flying already")) << t.log().Dump();
    t.StepSeconds(2.0);
    EXPECT_EQ(callbacks, 1) << "the first flight goes on to its end";
    EXPECT_EQ(root->transform()->position(), (Vector3{6.0f, 3.0f, 0.0f}));
    EXPECT_EQ(minion->rotation()->angle, 180.0f);
    // Still one: the end of the first flight must not answer the refused caller a second time.
    EXPECT_EQ(refused, 1);
}

TEST_F(FlyEffect, ANewFlightMayInterruptTheTail) {
    Fly({6.0f, 3.0f});
    // Stops between the landing at about 0.96 s and the callback at about 1.26 s, where IsFlying
    // is already false but the routine still has steps to go.
    ASSERT_TRUE(t.RunUntil([&] { return !fly->IsFlying(); }, 200));
    // Landed, callback not yet called: the tail is open to a new flight.
    EXPECT_EQ(callbacks, 0);
    Fly({2.0f, 2.0f});
    EXPECT_TRUE(fly->IsFlying());
    t.StepSeconds(3.0);
    // Both flights share the counter, so a total of 2 would mean that the interrupted tail had
    // still called back.
    EXPECT_EQ(callbacks, 1) << "the first callback was dropped";
    EXPECT_EQ(root->transform()->position(), (Vector3{2.0f, 2.0f, 0.0f}));
}

}  // namespace
