// Board effects: the one start, the kill timer, the curved flight and its landing on UI
// rectangles, pooled reuse with fresh draws from the logic stream, the parts left behind, the
// collection icon's scaling, and the pop-up's font size and screen edges.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/contents/Presentation.h"
#include "board/data/RealColors.h"
#include "board/engine/ConsequentRandom.h"
#include "board/engine/Project.h"
#include "board/slots/Slot.h"
#include "board/engine/GameCamera.h"
#include "board/contents/ItemColorController.h"
#include "board/contents/effects/CollectionEffect.h"
#include "board/contents/effects/ColorChoosers.h"
#include "board/contents/effects/ParticleEffect.h"
#include "board/contents/effects/Repainter.h"
#include "platform/device/Application.h"
#include "platform/loop/Time.h"
#include "platform/render/Animation.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Particles.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "tests/board/slots/SlotsFixture.h"

namespace {

using game::CollectionEffect;
using game::ItemColor;
using platform::GameObject;
using platform::Handle;
using platform::Vector3;

// Counts how often the effect really starts. The count sits on the instance and the pool does not
// reset it, so a second use of the same object raises it to 2.
class CountingParticles : public game::ParticleEffect {
public:
    int launches = 0;

protected:
    void Launch() override {
        ++launches;
        // The base launch still has to run, or the particle systems and the kill timer under test
        // would not be started.
        ParticleEffect::Launch();
    }
};

class Effects : public slots_test::BoardScene {
protected:
    // Builds a one-component template and makes it known to the pool. A test that adds children or
    // components before emitting refreshes the pool again, so that the copies include them.
    template <class T>
    Handle<T> AddTemplate(const char* name) {
        auto root = GameObject::Create(name);
        auto effect = root->AddComponent<T>();
        UseTemplate(root, "Effects");
        pool->RefreshContents();
        return effect;
    }
    // A flight template whose step is `step` of the way per frame, without the pop.
    Handle<CollectionEffect> FlightTemplate(float step) {
        auto flight = AddTemplate<CollectionEffect>("Flight");
        // Flight speed is a share of the way per second, not a distance: with frames of 0.02 s, a
        // step of 0.25 needs a speed of 12.5. Equal ends of the range make the random draw
        // predictable.
        const float speed = step / platform::Time::fixedDeltaTime();
        flight->speed = {speed, speed};
        flight->_prepareDelay = 0.0f;
        return flight;
    }
    // Position, target and handler are set before Play, because Play already makes the first step
    // when there is no delay. The handler keeps the caller's pointer, so the counter must outlive
    // the flight or the flight must be killed first.
    CollectionEffect* Launch(CollectionEffect* reference, Vector3 from, platform::Transform* to, int* arrivals) {
        CollectionEffect* flight = pool->Emit<CollectionEffect>(reference, false, true);
        flight->transform()->set_position(from);
        flight->target = Handle<platform::Transform>(to);
        flight->onReach += [arrivals](game::StrikeEffect*) { ++*arrivals; };
        flight->Play();
        return flight;
    }
    // Compares squared distances, so the tolerance is 1e-4 units.
    static bool Near(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 1e-8f; }
};

TEST_F(Effects, PlayStartsOnceAndTheKillTimerEndsTheBurstAfterItsLongestSystem) {
    auto burst = AddTemplate<CountingParticles>("Burst");
    auto systems = GameObject::Create("Systems");
    // The particle system sits on a child, so the effect has to look below its own object to find
    // it.
    systems->transform()->SetParent(burst->transform(), false);
    auto system = systems->AddComponent<platform::ParticleSystem>();
    system->main.loop = false;
    system->main.duration = 0.3f;
    system->main.startLifetime = 0.2f;
    burst->_simulationSpeed = 2.0f;
    // The child was added after AddTemplate had refreshed the pool.
    pool->RefreshContents();

    auto* played = pool->Emit<CountingParticles>(burst.Get(), false, true);
    played->Play();
    // The second call must neither launch again nor restart the timer.
    played->Play();
    EXPECT_EQ(played->launches, 1);
    EXPECT_TRUE(played->IsStarted());
    ASSERT_EQ(played->_particleSystems.size(), 1u);
    EXPECT_EQ(played->_particleSystems[0]->main.simulationSpeed, 2.0f);
    // (0.3 + 0.2) / 2 s: the 13th frame of 0.02 s.
    runtime->StepFrames(12);
    EXPECT_FALSE(played->FreeInPool);
    runtime->StepFrames(1);
    EXPECT_TRUE(played->FreeInPool);
    EXPECT_FALSE(played->IsStarted());
    // Handed out again, it plays anew.
    auto* again = pool->Emit<CountingParticles>(burst.Get(), false, true);
    // The pool returns the same object, so the count of 2 below also shows that the started flag
    // was cleared by the kill.
    ASSERT_EQ(again, played);
    again->Play();
    EXPECT_EQ(again->launches, 2);
}

TEST_F(Effects, RepaintReachesTheRepainterOfABurstAndEveryColourControllerOfOtherEffects) {
    auto burst = AddTemplate<game::ParticleEffect>("Burst");
    auto picture = burst->gameObject()->AddComponent<platform::SpriteRenderer>();
    auto sprites = burst->gameObject()->AddComponent<game::ColorToSpriteCollection>();
    // Green takes the entry at index 1. The null in front of it makes a wrong index visible as a
    // missing picture.
    sprites->Sprites = {nullptr, platform::MakeRef<platform::Sprite>()};
    auto repainter = burst->gameObject()->AddComponent<game::SpriteRendererRepainter>();
    repainter->SpriteRenderer = picture;
    repainter->SpriteCollection = sprites;
    burst->Repainter = repainter;
    burst->Repaint(ItemColor::Green);
    EXPECT_EQ(picture->sprite, sprites->Sprites[1]);
    EXPECT_EQ(burst->LastColor, ItemColor::Green);

    auto flight = FlightTemplate(0.25f);
    auto hidden = GameObject::Create("Hidden");
    hidden->transform()->SetParent(flight->transform(), false);
    auto tinted = hidden->AddComponent<platform::SpriteRenderer>();
    tinted->color.a = 0.5f;
    hidden->AddComponent<game::ItemColorController>();
    // The controller's object is inactive, so the repaint must also search inactive children.
    hidden->SetActive(false);
    flight->Repaint(ItemColor::Purple);
    platform::Color purple = game::RealColors::Get(ItemColor::Purple);
    // Repainting replaces the colour but keeps the renderer's own alpha.
    purple.a = 0.5f;
    EXPECT_EQ(tinted->color, purple);
}

TEST_F(Effects, AFlightLandsOnItsFourthStepWhereverTheTargetIs) {
    auto reference = FlightTemplate(0.25f);
    reference->offsetDistace = {2.0f, 2.0f};
    reference->offsetAngle = {90.0f, 90.0f};
    // Near, far and negative targets, and the origin: the number of steps must not depend on the
    // distance, because progress is a share of the way.
    const Vector3 targets[] = {{5, 5, 0}, {-30, 2, 0}, {0, 0, 0}, {1000, -400, 0}};
    for (const Vector3& at : targets) {
        auto node = GameObject::Create("Target");
        node->transform()->set_position(at);
        int arrivals = 0;
        CollectionEffect* flight = Launch(reference.Get(), {1, 1, 0}, node->transform(), &arrivals);
        // Play has made the first of the four steps, so progress is 0.25 here, 0.75 after two more
        // frames and 1 after the third.
        EXPECT_FALSE(Near(flight->transform()->position(), at));
        runtime->StepFrames(2);
        EXPECT_FALSE(Near(flight->transform()->position(), at));
        EXPECT_EQ(arrivals, 0);
        runtime->StepFrames(1);
        EXPECT_TRUE(Near(flight->transform()->position(), at)) << at.x;
        EXPECT_EQ(arrivals, 1);
        // The flight is checked for its return to the pool one frame after it arrives.
        runtime->StepFrames(1);
        EXPECT_TRUE(flight->FreeInPool);
    }
}

TEST_F(Effects, AFlightHalfwayBulgesByAQuarterOfItsOffset) {
    auto reference = FlightTemplate(0.25f);
    reference->offsetDistace = {4.0f, 4.0f};
    // At 90 degrees the offset points straight up, across the horizontal flight, so y shows the
    // bulge alone.
    reference->offsetAngle = {90.0f, 90.0f};
    auto node = GameObject::Create("Target");
    node->transform()->set_position({8, 0, 0});
    int arrivals = 0;
    CollectionEffect* flight = Launch(reference.Get(), {0, 0, 0}, node->transform(), &arrivals);
    // Play gives 0.25 and this frame 0.5: x is half of 8, and y is a quarter of the offset, 4 *
    // 0.25 = 1.
    runtime->StepFrames(1);
    EXPECT_TRUE(Near(flight->transform()->position(), {4, 1, 0}));
}

TEST_F(Effects, AFlightToAUiRectangleLandsOnItsCentre) {
    auto reference = FlightTemplate(0.5f);
    auto counter = GameObject::Create("Counter", platform::TransformKind::Rect);
    auto* rect = static_cast<platform::RectTransform*>(counter->transform());
    // With the pivot in the corner, the rectangle's position is not its centre. The centre is (10
    // + 2 / 2, 10 + 4 / 2) = (11, 12), and that is where the flight must land.
    rect->pivot = {0.0f, 0.0f};
    rect->sizeDelta = {2.0f, 4.0f};
    rect->set_position({10, 10, 0});
    int arrivals = 0;
    CollectionEffect* flight = Launch(reference.Get(), {0, 0, 0}, rect, &arrivals);
    runtime->StepFrames(1);
    EXPECT_EQ(arrivals, 1);
    EXPECT_TRUE(Near(flight->transform()->position(), {11, 12, 0}));
}

TEST_F(Effects, APooledFlightStartsAfreshWithThreeNewDrawsAndForgetsItsOldHandler) {
    auto reference = FlightTemplate(0.25f);
    // Real ranges this time, so that every use has to draw its own speed, angle and distance.
    reference->speed = {10.0f, 20.0f};
    reference->offsetAngle = {0.0f, 360.0f};
    reference->offsetDistace = {1.0f, 3.0f};
    auto node = GameObject::Create("Target");
    node->transform()->set_position({3, 4, 0});
    int draws = 0;
    platform::Delegate<void(double)> counting = [&](double) { ++draws; };
    game::ConsequentRandom::ValueGenerated() += counting;

    // The same seed again gives the values each use must have drawn, in the order speed,
    // angle, distance.
    auto expected = [&](int use, float& speed, Vector3& offset) {
        // Starts the stream over and replays the uses up to the wanted one, keeping the last
        // values: use 1 runs the loop twice and returns draws four to six.
        game::ConsequentRandom::Init(11);
        for (int i = 0; i <= use; ++i) {
            speed = game::ConsequentRandom::Range(10.0f, 20.0f);
            // The angle is drawn in a statement of its own, which fixes its place before the
            // distance draw.
            const float angle = game::ConsequentRandom::Range(0.0f, 360.0f) * 3.14159265358979f / 180.0f;
            offset = Vector3{std::cos(angle), std::sin(angle), 0.0f} * game::ConsequentRandom::Range(1.0f, 3.0f);
        }
    };
    float speeds[2];
    Vector3 offsets[2];
    expected(0, speeds[0], offsets[0]);
    expected(1, speeds[1], offsets[1]);

    // The calls to `expected` advanced the stream and were counted as draws, so both the seed and
    // the counter are reset before the real flights.
    game::ConsequentRandom::Init(11);
    draws = 0;
    int firstArrivals = 0;
    int secondArrivals = 0;
    CollectionEffect* first = Launch(reference.Get(), {0, 0, 0}, node->transform(), &firstArrivals);
    EXPECT_EQ(draws, 3);
    EXPECT_EQ(first->_speed, speeds[0]);
    EXPECT_TRUE(Near(first->_offset, offsets[0]));
    // Killed on the way: the first handler is never called.
    first->Kill();
    CollectionEffect* second = Launch(reference.Get(), {0, 0, 0}, node->transform(), &secondArrivals);
    ASSERT_EQ(second, first);
    EXPECT_EQ(draws, 6);
    EXPECT_EQ(second->_speed, speeds[1]);
    EXPECT_TRUE(Near(second->_offset, offsets[1]));
    // The old progress is gone and Play has made one step: speeds from 10 to 20 give between 0.2
    // and 0.4.
    EXPECT_LT(second->_time, 1.0f);
    EXPECT_GT(second->_time, 0.0f);
    // Even the slowest speed, 0.2 per frame, needs only five steps in all.
    runtime->StepFrames(20);
    EXPECT_EQ(firstArrivals, 0);
    EXPECT_EQ(secondArrivals, 1);
    // The event is reached through the class and the delegate refers to a local counter, so it is
    // removed before that counter goes out of scope.
    game::ConsequentRandom::ValueGenerated() -= counting;
}

TEST_F(Effects, TheAwakeAndDeathPartsStayBehindAtTheStartAndArrivalPoints) {
    auto reference = FlightTemplate(0.5f);
    for (const char* part : {"OnAwake", "OnDeath"}) {
        auto child = GameObject::Create(part);
        child->transform()->SetParent(reference->transform(), false);
        // Both parts start inactive, so finding them active later shows that the effect switched
        // them on.
        child->SetActive(false);
    }
    pool->RefreshContents();
    auto node = GameObject::Create("Target");
    node->transform()->set_position({6, 0, 0});
    int arrivals = 0;
    CollectionEffect* flight = Launch(reference.Get(), {2, 0, 0}, node->transform(), &arrivals);
    // Looks only at direct children of the folder, so a part still attached to the flight is not
    // found.
    auto partOf = [&](const char* name) -> platform::Transform* {
        for (int i = 0; i < folder->transform()->childCount(); ++i)
            if (folder->transform()->GetChild(i)->gameObject()->name() == name) return folder->transform()->GetChild(i);
        return nullptr;
    };
    platform::Transform* awake = partOf("OnAwake");
    ASSERT_NE(awake, nullptr);
    EXPECT_TRUE(awake->gameObject()->activeSelf());
    EXPECT_TRUE(Near(awake->position(), {2, 0, 0}));
    // The death part must stay on the flight until it arrives.
    EXPECT_EQ(partOf("OnDeath"), nullptr);
    runtime->StepFrames(1);
    platform::Transform* death = partOf("OnDeath");
    ASSERT_NE(death, nullptr);
    EXPECT_TRUE(death->gameObject()->activeSelf());
    EXPECT_TRUE(Near(death->position(), {6, 0, 0}));
    // The first part does not follow the flight after it has been detached.
    EXPECT_TRUE(Near(awake->position(), {2, 0, 0}));
    // Both parts were moved out, not copied.
    EXPECT_EQ(flight->transform()->childCount(), 0);
}

TEST_F(Effects, ANewIconNeverOutgrowsTheTemplatesPicture) {
    auto reference = FlightTemplate(0.5f);
    auto iconObject = GameObject::Create("Icon");
    iconObject->transform()->SetParent(reference->transform(), false);
    reference->Icon = iconObject->AddComponent<platform::SpriteRenderer>();
    // This size is the reference for the scales below: the smaller of the width and height ratios
    // is applied to both axes.
    reference->Icon->sprite = platform::Sprite::Named("box", {100.0f, 100.0f});
    pool->RefreshContents();
    struct Case {
        const char* name;
        platform::Ref<platform::Sprite> sprite;
        float scale;
    };
    // For the wide sprite the ratios are 100 / 400 and 100 / 100, so 0.25 wins and the picture
    // keeps its proportions. A smaller sprite is enlarged, and a missing one gets scale 1.
    const Case cases[] = {
        {"twice as big", platform::Sprite::Named("big", {200.0f, 200.0f}), 0.5f},
        {"wide", platform::Sprite::Named("wide", {400.0f, 100.0f}), 0.25f},
        {"half as big", platform::Sprite::Named("small", {50.0f, 50.0f}), 2.0f},
        {"missing", nullptr, 1.0f},
    };
    for (const Case& c : cases) {
        // Each case is a fresh copy of the template with its picture.
        auto copy = platform::Object::Instantiate(reference);
        // Switched off first, to show that SetIcon enables the renderer, even for a missing
        // sprite.
        copy->Icon->set_enabled(false);
        copy->SetIcon(c.sprite);
        EXPECT_TRUE(copy->Icon->enabled()) << c.name;
        EXPECT_EQ(copy->Icon->sprite, c.sprite) << c.name;
        EXPECT_FLOAT_EQ(copy->Icon->transform()->localScale().x, c.scale) << c.name;
        EXPECT_FLOAT_EQ(copy->Icon->transform()->localScale().y, c.scale) << c.name;
    }
}

TEST_F(Effects, AReusedFlightGetsTheTemplatesIconBackAndDestroysItsItemCopy) {
    auto reference = FlightTemplate(0.5f);
    auto iconObject = GameObject::Create("Icon");
    iconObject->transform()->SetParent(reference->transform(), false);
    reference->Icon = iconObject->AddComponent<platform::SpriteRenderer>();
    reference->Icon->sprite = platform::Sprite::Named("box", {100.0f, 100.0f});
    reference->Icon->set_sortingLayerName("Effects");
    pool->RefreshContents();
    auto* flight = pool->Emit<CollectionEffect>(reference.Get(), false, true);
    // Twice the template's size, so the icon's scale is 0.5 until the kill restores it.
    flight->SetIcon(platform::Sprite::Named("big", {200.0f, 200.0f}));
    flight->SetLayer("Top");
    // An empty name leaves the layer as it was.
    flight->SetLayer("");
    EXPECT_EQ(flight->Icon->sortingLayerName(), "Top");
    auto* chip = Make<slots_test::SampleChip>(game::samples::ChipName, "gem");
    flight->SetCopy(chip);
    ASSERT_TRUE(flight->_itemCopy);
    // The item copy is shown in place of the icon, as a child of the icon's transform.
    EXPECT_FALSE(flight->Icon->enabled());
    EXPECT_EQ(flight->_itemCopy->transform()->parent(), flight->Icon->transform());
    // The copy was made after the layer had been set, so its renderers must take that layer over.
    for (const auto& renderer : flight->_spriterRenderers) EXPECT_EQ(renderer->sortingLayerName(), "Top");
    // A separate handle, so the test can see the copy being destroyed whatever the flight does
    // with its own field.
    Handle<game::ALiveContent> copy = flight->_itemCopy;
    flight->SetResourceCount(3);
    flight->Kill();
    // The copy is checked a frame after the kill, which leaves time for the destruction to finish.
    runtime->StepFrames(1);
    EXPECT_FALSE(copy);
    // The flight is still readable after the kill because the pool keeps it. Count, layer and
    // scale are back before it is handed out again.
    EXPECT_EQ(flight->ResourceCount(), 0);
    EXPECT_EQ(flight->Icon->sortingLayerName(), "Effects");
    EXPECT_EQ(flight->Icon->transform()->localScale().x, 1.0f);
}

TEST_F(Effects, ACollectionPopsAndDriftsTowardsTheTargetBeforeItFlies) {
    auto reference = FlightTemplate(0.5f);
    // Turns the opening phase on, which FlightTemplate had switched off.
    reference->_prepareDelay = 0.35f;
    auto iconObject = GameObject::Create("Icon");
    iconObject->transform()->SetParent(reference->transform(), false);
    reference->Icon = iconObject->AddComponent<platform::SpriteRenderer>();
    pool->RefreshContents();
    auto node = GameObject::Create("Target");
    node->transform()->set_position({10, 0, 0});
    int arrivals = 0;
    CollectionEffect* flight = Launch(reference.Get(), {0, 0, 0}, node->transform(), &arrivals);
    platform::Transform* icon = flight->Icon->transform();
    // Play alone does not enlarge the icon yet.
    EXPECT_EQ(icon->localScale().x, 1.0f);
    // 17 frames of 0.02 s: still popping and drifting, at most one unit towards the target.
    runtime->StepFrames(17);
    EXPECT_EQ(arrivals, 0);
    EXPECT_GT(flight->transform()->position().x, 0.0f);
    EXPECT_LE(flight->transform()->position().x, 1.0f);
    EXPECT_GT(icon->localScale().x, 1.0f);
    // The pop ends at 0.35 s and the flight of two steps begins.
    runtime->StepFrames(2);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(Effects, ARocketArrivesOnACurveAndIsCompleteOnlyOnceAUse) {
    auto rocket = AddTemplate<game::RocketEffect>("Rocket");
    // A rocket's speed is a distance per second, unlike the flight's share of the way: 100 * 0.02
    // = 2 units.
    rocket->speed = {100.0f, 100.0f};  // two units a step
    rocket->offsetDistace = {3.0f, 3.0f};
    rocket->offsetAngle = {90.0f, 90.0f};
    // The second pass emits from the same template after the first rocket went back to the pool. A
    // rocket that still counted as complete would not report its arrival again.
    for (int use = 0; use < 2; ++use) {
        auto* flying = pool->Emit<game::RocketEffect>(rocket.Get(), false, true);
        flying->transform()->set_position({0, 0, 0});
        flying->SetTarget(Vector3{10, 0, 0});
        int arrivals = 0;
        flying->onReach += [&](game::StrikeEffect*) { ++arrivals; };
        flying->Play();
        // Play has already made a step, and the upward offset lifts it off the straight line along
        // x.
        EXPECT_GT(flying->transform()->position().y, 0.0f) << use;
        // Ten units at two a step take about five steps, so twenty frames also cover the return to
        // the pool.
        runtime->StepFrames(20);
        EXPECT_EQ(arrivals, 1) << use;
        EXPECT_TRUE(flying->FreeInPool) << use;
    }
}

TEST_F(Effects, ALightningStrikeStretchesAndTurnsTowardsItsSlot) {
    MakeGrid(3, 3);
    auto strike = AddTemplate<game::LightningStrikeEffect>("Lightning");
    strike->_strike = strike->gameObject()->AddComponent<platform::ParticleSystem>();
    struct Case {
        Vector3 from;
        float length;
        float angle;
    };
    game::Slot* slot = SlotAt(1, 1);
    const Vector3 at = slot->transform()->position();
    // Length and angle come from the vector towards the slot, in radians and without z. From (0,
    // -2, 5) it is (0, 2), so length 2 and angle pi / 2; from (1, 1) it is (-1, -1), so length
    // sqrt(2) and angle -3 pi / 4.
    const Case cases[] = {
        {at + Vector3{-3, 0, 0}, 3.0f, 0.0f},
        {at + Vector3{0, -2, 5}, 2.0f, 1.5707964f},
        {at + Vector3{1, 1, 0}, 1.4142135f, -2.3561945f},
    };
    for (const Case& c : cases) {
        // The position must be set first, because SetTarget measures from where the strike is at
        // that moment.
        strike->transform()->set_position(c.from);
        strike->SetTarget(slot);
        EXPECT_FLOAT_EQ(strike->_strike->sizeOverLifetime.xMultiplier, c.length);
        EXPECT_FLOAT_EQ(strike->_strike->main.startRotationZ, c.angle);
    }
    strike->SetTarget(nullptr);  // no slot: nothing changes
    EXPECT_FLOAT_EQ(strike->_strike->main.startRotationZ, cases[2].angle);
}

TEST_F(Effects, AnAppliedToolSwellsAndAPreboosterForgetsItsListenersWhenKilled) {
    auto tool = AddTemplate<game::ToolAppliedEffect>("Tool");
    auto art = GameObject::Create("Art");
    art->transform()->SetParent(tool->transform(), false);
    tool->_spriteRenderer = art->AddComponent<platform::SpriteRenderer>();
    tool->_startScale = {0.5f, 0.5f, 0.5f};
    tool->_endScale = {2.0f, 2.0f, 2.0f};
    // Without this the kill timer could end the effect before its final scale is read.
    tool->killAfterLifetime = false;
    pool->RefreshContents();
    auto* applied = pool->Emit<game::ToolAppliedEffect>(tool.Get(), false, true);
    applied->SetSprite(platform::Sprite::Named("hammer"));
    applied->Play();
    EXPECT_EQ(applied->_spriteRenderer->sprite->name, "hammer");
    EXPECT_EQ(applied->_spriteRenderer->transform()->localScale().x, 0.5f);
    // Twenty frames are 0.4 s, by which time the growth has reached its end scale.
    runtime->StepFrames(20);
    EXPECT_FLOAT_EQ(applied->_spriteRenderer->transform()->localScale().x, 2.0f);

    auto kite = AddTemplate<game::PreboosterKiteEffect>("Kite");
    kite->killAfterLifetime = false;
    auto* flying = pool->Emit<game::PreboosterKiteEffect>(kite.Get(), false, true);
    int arrived = 0;
    flying->Arrived += [&] { ++arrived; };
    flying->Arrive();
    flying->Kill();
    // Arrive is called again on the killed object: the kill dropped the listener, so the count
    // stays at 1.
    flying->Arrive();
    EXPECT_EQ(arrived, 1);
}

TEST_F(Effects, AnEffectPlacedInTheSceneStartsByItselfAndAPoolTemplateDoesNot) {
    auto burst = AddTemplate<CountingParticles>("Burst");
    burst->killAfterLifetime = false;
    // Made directly in the scene, without the pool and without a call to Play.
    auto placed = GameObject::Create("Placed")->AddComponent<CountingParticles>();
    placed->killAfterLifetime = false;
    // The start happens within the first frame; the template sees the same frame and must stay
    // idle.
    runtime->StepFrames(1);
    EXPECT_EQ(placed->launches, 1);
    EXPECT_EQ(burst->launches, 0);
}

TEST_F(Effects, ABottleWaitsThenLandsBesideItsGoal) {
    auto bottle = AddTemplate<game::BottleCollectionEffect>("Bottle");
    bottle->speed = {25.0f, 25.0f};  // half the way a step
    bottle->_prepareDelay = 0.1f;
    // The goal offset is subtracted from the target: (10 - 1, 10 - 2) = (9, 8).
    bottle->_goalOffset = {1.0f, 2.0f};
    bottle->_animator = bottle->gameObject()->AddComponent<platform::Animator>();
    auto controller = platform::MakeRef<platform::AnimatorController>();
    controller->AddState("Idle", 1.0f);
    // The parameter must exist in the controller for GetBool to read back what SetCollecting
    // wrote.
    controller->AddParameter("collecting", platform::AnimatorControllerParameterType::Bool);
    bottle->_animator->set_runtimeAnimatorController(controller);
    // The animator was added after the template was registered, and the copy needs one of its own.
    pool->RefreshContents();
    auto* flying = pool->Emit<game::BottleCollectionEffect>(bottle.Get(), false, true);
    flying->SetCollecting(true);
    EXPECT_TRUE(flying->_animator->GetBool("collecting"));
    flying->transform()->set_position({0, 0, 0});
    flying->SetTarget(Vector3{10, 10, 0});
    int arrivals = 0;
    flying->onReach += [&](game::StrikeEffect*) { ++arrivals; };
    flying->Play();
    // Four frames are 0.08 s, still inside the wait of 0.1 s, so the bottle has not moved.
    runtime->StepFrames(4);
    EXPECT_TRUE(Near(flying->transform()->position(), {0, 0, 0}));
    // 0.14 s in total: the wait ends at 0.1 s and two half steps complete the way.
    runtime->StepFrames(3);
    EXPECT_EQ(arrivals, 1);
    EXPECT_TRUE(Near(flying->transform()->position(), {9, 8, 0}));
}

TEST_F(Effects, ARotatingFlightFacesItsTarget) {
    // A step of 0.1 keeps the flight under way when its angle is read.
    auto reference = FlightTemplate(0.1f);
    reference->shouldRotate = true;
    auto node = GameObject::Create("Target");
    node->transform()->set_position({0, 10, 0});
    int arrivals = 0;
    CollectionEffect* flight = Launch(reference.Get(), {0, 0, 0}, node->transform(), &arrivals);
    runtime->StepFrames(1);
    // Pointing up is 90 degrees, less the picture's own 135.
    EXPECT_NEAR(flight->transform()->eulerAngles().z, 315.0f, 1e-3f);
}

TEST_F(Effects, ASmallPartStartsAtItsLargestScaleAndItsKillStopsTheShrink) {
    auto part = AddTemplate<game::SmallPartCollectionEffect>("Part");
    part->speed = {1.0f, 1.0f};  // fifty steps
    part->_maxScale = 1.2f;
    // Equal to the largest scale on purpose, to reach the special case checked after Play.
    part->_minScale = 1.2f;
    part->_scaleCurve = platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    auto iconObject = GameObject::Create("Icon");
    iconObject->transform()->SetParent(part->transform(), false);
    part->Icon = iconObject->AddComponent<platform::SpriteRenderer>();
    pool->RefreshContents();
    auto* flying = pool->Emit<game::SmallPartCollectionEffect>(part.Get(), false, true);
    flying->SetTarget(Vector3{5, 0, 0});
    flying->Play();
    // Equal scales would shrink by nothing: the smaller one is lowered a little.
    EXPECT_FLOAT_EQ(flying->_minScale, 1.18f);
    runtime->StepFrames(1);
    // The shrink is running at this point, so the kill has something to stop.
    EXPECT_NE(flying->Icon->transform()->localScale().x, 1.0f);
    flying->Kill();
    // A shrink that survived the kill would overwrite the restored scale during these frames.
    runtime->StepFrames(5);
    EXPECT_EQ(flying->Icon->transform()->localScale().x, 1.0f);
}

// Adds what a pop-up needs: a screen and camera with known edges, a label, and a listener that
// stands in for the localisation.
class PopUps : public Effects {
protected:
    void SetUp() override {
        Effects::SetUp();
        // Half as wide as it is high, so the visible half width is half of the orthographic size.
        platform::Screen::Set(1000, 2000);
        auto cameraObject = GameObject::Create("BoardCamera");
        cameraObject->transform()->set_position({0, 0, -10});
        camera = cameraObject->AddComponent<platform::Camera>();
        camera->orthographicSize = 5.0f;  // 2.5 world units either side of x = 0
        registry->GameCamera = cameraObject->AddComponent<game::GameCamera>();
        registry->GameCamera->Camera = camera;
        popUp = AddTemplate<game::PopUpTextEffect>("PopUp");
        // The label needs a rectangle transform, because the edge test sets its width through
        // sizeDelta.
        auto text = GameObject::Create("Label", platform::TransformKind::Rect);
        text->transform()->SetParent(popUp->transform(), false);
        popUp->_label = text->AddComponent<platform::TextLabel>();
        pool->RefreshContents();
        // ShowText on the effect manager emits copies of this template.
        registry->EffectManager->_popupTextEffect = popUp;
        game::Project::LocalizeCall() += localize;
    }
    void TearDown() override {
        // The listener captures this fixture and the event is reached through the class, so it
        // must be removed before the fixture is destroyed.
        game::Project::LocalizeCall() -= localize;
        Effects::TearDown();
    }
    Handle<platform::Camera> camera;
    Handle<game::PopUpTextEffect> popUp;
    std::vector<std::string> localized;
    // Kept as a member so that the same delegate is added in SetUp and removed in TearDown. It
    // records each request and writes the prefix and the key to the label, so both paths can be
    // checked.
    platform::Delegate<void(platform::TextLabel*, const std::string&, const std::string&)> localize =
        [this](platform::TextLabel* label, const std::string& key, const std::string& prefix) {
            localized.push_back(key + "|" + prefix);
            label->set_text(prefix + key);
        };
};

TEST_F(PopUps, AnEdgeCrossingTextMovesInsideTheScreen) {
    struct Case {
        const char* name;
        float x;
        float width;
        float expected;
    };
    // The view spans -2.5 to 2.5 and a gap of 0.1 is kept. At x = 2 a text of width 2 reaches 3
    // and moves to 1.4. A text of width 6 cannot fit: its left edge is put inside, -2.5 + 3 + 0.1
    // = 0.6, and the right one stays outside.
    const Case cases[] = {
        {"inside", 0.0f, 2.0f, 0.0f},
        {"across the right edge", 2.0f, 2.0f, 2.5f - 1.0f - 0.1f},
        {"across the left edge", -2.0f, 2.0f, -2.5f + 1.0f + 0.1f},
        {"across both edges", 0.0f, 6.0f, 0.5f + 0.1f},
    };
    game::PopUpTextEffect* shown = registry->EffectManager->ShowText("key", {}, "+");
    ASSERT_NE(shown, nullptr);
    for (const Case& c : cases) {
        // Width and position are set before SetText, because that call does the shift. The same
        // pop-up serves all cases, so each one overwrites the previous position.
        static_cast<platform::RectTransform*>(shown->Label()->transform())->sizeDelta = {c.width, 1.0f};
        shown->transform()->set_position({c.x, 1.0f, 0.0f});
        shown->SetText("key", "+");
        EXPECT_NEAR(shown->transform()->position().x, c.expected, 1e-4f) << c.name;
        EXPECT_EQ(shown->transform()->position().y, 1.0f) << c.name;
    }
}

TEST_F(PopUps, LongKeysUseTheSmallFontAndTheLabelIsLocalised) {
    struct Case {
        std::string key;
        float size;
    };
    // The border lies between 16 and 17 characters. Only the key counts: with the prefix, the
    // first text already has 17 characters and still gets the large font.
    const Case cases[] = {{std::string(16, 'k'), 36.0f}, {std::string(17, 'k'), 24.4f}};
    for (const Case& c : cases) {
        localized.clear();
        game::PopUpTextEffect* shown = registry->EffectManager->ShowText(c.key, {}, "x");
        ASSERT_NE(shown, nullptr);
        EXPECT_FLOAT_EQ(shown->Label()->fontSize, c.size) << c.key.size();
        // One entry means that the label was localised exactly once for each pop-up shown.
        EXPECT_EQ(localized, (std::vector<std::string>{c.key + "|x"}));
        EXPECT_EQ(shown->Label()->text(), "x" + c.key);
        EXPECT_EQ(shown->Key, c.key);
        EXPECT_EQ(shown->Prefix, "x");
        shown->Kill();
    }
}

TEST_F(PopUps, APopUpLivesWhileItsClipPlays) {
    auto player = popUp->gameObject()->AddComponent<platform::Animation>();
    // Keeps the clip from starting on its own, so that playing it is left to the content animator.
    player->playAutomatically = false;
    auto animator = popUp->gameObject()->AddComponent<game::ContentAnimator>();
    // 0.1 s is five frames: the pop-up must still live after three and be gone after thirteen.
    animator->Clips = {{"Effect", platform::AnimationClip::Make("clip_Effect", 0.1f, false)}};
    pool->RefreshContents();
    game::PopUpTextEffect* shown = registry->EffectManager->ShowText("key", {}, "");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(registry->EffectManager->CurrentCount(), 1);
    runtime->StepFrames(3);
    EXPECT_FALSE(shown->FreeInPool);
    runtime->StepFrames(10);
    EXPECT_TRUE(shown->FreeInPool);
    // The manager's count must fall again when the clip ends, without an explicit kill.
    EXPECT_EQ(registry->EffectManager->CurrentCount(), 0);
}

TEST_F(Effects, ASoundKeepsItsRegistryWhenGivenNoneAndPlaysOnlyInAPlayingSession) {
    std::vector<std::string> played;
    platform::Delegate<void(const std::string&)> listener = [&](const std::string& id) { played.push_back(id); };
    game::Project::SoundCall() += listener;
    auto sound = GameObject::Create("Sounding")->AddComponent<game::ContentSound>();
    sound->Clips = {{"OnDeath", "pop"}};
    sound->Awake();
    sound->Inject(registry.Get());
    // A null registry must not replace the one already set.
    sound->Inject(nullptr);
    EXPECT_EQ(sound->RunTimeData(), registry.Get());
    struct Case {
        const char* name;
        bool session;
        bool playing;
        bool onlyDuringSession;
        bool heard;
    };
    // Without a session nothing is heard, even if the sound is not limited to sessions. In a
    // paused session that setting decides.
    const Case cases[] = {
        {"outside a session", false, false, false, false},
        {"paused, only during a session", true, false, true, false},
        {"paused, always", true, false, false, true},
        {"playing", true, true, true, true},
    };
    for (const Case& c : cases) {
        played.clear();
        // Clears the session left by the previous case before a new one may be started.
        registry->SessionAssistant->set_CurrentSession(nullptr);
        if (c.session) StartSession(c.playing);
        sound->OnlyDuringSession = c.onlyDuringSession;
        sound->Play("OnDeath");
        // There is no clip under this name, so it must add nothing, even where the first sound is
        // heard.
        sound->Play("Missing");
        EXPECT_EQ(played.size(), c.heard ? 1u : 0u) << c.name;
    }
    // The listener refers to the local list, so it is removed before the list is destroyed.
    game::Project::SoundCall() -= listener;
}

}  // namespace
