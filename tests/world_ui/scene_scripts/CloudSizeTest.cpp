// The cloud's emission scale: the rate range each physics step is the recorded one times width
// and height, systems whose shape was off at start are never touched, and destruction empties
// the records.

#include <gtest/gtest.h>

#include <string>

#include "platform/harness/TestRuntime.h"
#include "platform/render/Particles.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world_ui/effects/CloudSize.h"

namespace {

using game::CloudSize;
using platform::GameObject;
using platform::Handle;
using platform::ParticleSystem;
using Rate = ParticleSystem::MinMaxCurve;

class Clouds : public ::testing::Test {
protected:
    // A system on a child of the cloud, recorded at the range (min, max).
    Handle<ParticleSystem> System(const std::string& name, Rate rate, bool shapeOn = true,
                                  bool active = true) {
        auto object = GameObject::Create(name);
        object->transform()->SetParent(cloud->transform(), false);
        auto system = object->AddComponent<ParticleSystem>();
        system->emission.rateOverTime = rate;
        system->shape.enabled = shapeOn;
        system->shape.scale = {2.0f, 5.0f, 1.0f};
        object->SetActive(active);
        return system;
    }
    Handle<CloudSize> Size(float width, float height) {
        auto size = cloud->AddComponent<CloudSize>();
        size->width = width;
        size->height = height;
        return size;
    }

    platform::harness::TestRuntime t;
    Handle<GameObject> cloud = GameObject::Create("Cloud");
};

TEST_F(Clouds, EachStepScalesTheRecordedRangeByWidthAndHeight) {
    struct Case {
        float width, height;
        Rate recorded, expected;
    };
    for (const Case& c : {Case{2, 3, {4, 6}, {8, 18}}, Case{1, 1, {4, 6}, {4, 6}},
                          Case{0.5f, 1, {10, 10}, {5, 10}}, Case{0, 2, {3, 7}, {0, 14}}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        cloud = GameObject::Create("Cloud");
        auto system = System("Puff", c.recorded);
        Size(c.width, c.height);
        t.StepFrames(3);
        EXPECT_EQ(system->emission.rateOverTime, c.expected);
    }
}

TEST_F(Clouds, TheRangeDoesNotCompoundAndFollowsLaterFactors) {
    auto system = System("Puff", {4, 6});
    auto size = Size(2, 3);
    t.StepSeconds(1);
    EXPECT_EQ(system->emission.rateOverTime, (Rate{8, 18}));
    // The designers change the factors while it plays: the recorded range is the base.
    size->width = 1;
    size->height = 1;
    t.StepFrames(3);
    EXPECT_EQ(system->emission.rateOverTime, (Rate{4, 6}));
}

TEST_F(Clouds, ChildrenAndInactiveSystemsAreRecordedAndAShapeOffAtStartNeverChanges) {
    auto own = cloud->AddComponent<ParticleSystem>();
    own->emission.rateOverTime = Rate{1, 2};
    auto hidden = System("Hidden", {4, 6}, true, false);
    auto flat = System("Flat", {4, 6}, false);
    auto size = Size(2, 3);
    t.StepFrames(1);

    EXPECT_EQ(size->particles.size(), 3u);
    EXPECT_EQ(own->emission.rateOverTime, (Rate{2, 6}));
    EXPECT_EQ(hidden->emission.rateOverTime, (Rate{8, 18}));
    EXPECT_EQ(flat->emission.rateOverTime, (Rate{4, 6}));
    EXPECT_FALSE(size->scaleMap.ContainsKey("Flat"));
    EXPECT_EQ(size->scaleMap.At("Hidden"), (platform::Vector2{2, 5}));

    // Turned on later, it has no record, so it stays as designed.
    flat->shape.enabled = true;
    t.StepFrames(3);
    EXPECT_EQ(flat->emission.rateOverTime, (Rate{4, 6}));
    // Turned off after start, a recorded one is left where it was.
    hidden->shape.enabled = false;
    size->width = 10;
    t.StepFrames(3);
    EXPECT_EQ(hidden->emission.rateOverTime, (Rate{8, 18}));
}

TEST_F(Clouds, ASystemDestroyedAfterStartIsSkipped) {
    auto gone = System("Gone", {4, 6});
    auto kept = System("Kept", {1, 1});
    Size(2, 3);
    t.StepFrames(1);
    platform::Object::Destroy(Handle<platform::Object>(gone->gameObject()));
    t.StepFrames(3);
    EXPECT_EQ(kept->emission.rateOverTime, (Rate{2, 3}));
}

// Reads the maps as the engine destroys the cloud, after the cloud's own handling.
class WatchedCloud : public CloudSize {
public:
    int* rates = nullptr;
    int* scales = nullptr;
    void OnDestroy() override {
        CloudSize::OnDestroy();
        *rates = rateOverTimeMap.Count();
        *scales = scaleMap.Count();
    }
};

TEST_F(Clouds, DestructionEmptiesBothMaps) {
    System("Puff", {4, 6});
    System("Wisp", {1, 2});
    auto size = cloud->AddComponent<WatchedCloud>();
    int rates = -1, scales = -1;
    size->rates = &rates;
    size->scales = &scales;
    t.StepFrames(1);
    ASSERT_EQ(size->rateOverTimeMap.Count(), 2);
    ASSERT_EQ(size->scaleMap.Count(), 2);
    platform::Object::Destroy(Handle<platform::Object>(cloud));
    t.StepFrames(1);
    EXPECT_EQ(rates, 0);
    EXPECT_EQ(scales, 0);
}

TEST(ParticleRates, OneNumberSetsBothEndsAndTheEstimateUsesTheMiddle) {
    platform::harness::TestRuntime t;
    auto object = GameObject::Create("Puff");
    auto system = object->AddComponent<ParticleSystem>();
    system->main.startLifetime = 10.0f;
    system->emission.rateOverTime = 10.0f;
    EXPECT_EQ(system->emission.rateOverTime, (Rate{10, 10}));
    t.StepSeconds(1);
    const int plain = system->particleCount();
    EXPECT_NEAR(plain, 10, 1);
    system->emission.rateOverTime = Rate{0, 20};
    EXPECT_EQ(system->particleCount(), plain);
    // A copy keeps the shape module.
    system->shape = {false, {3, 4, 5}};
    auto copy = platform::Object::Instantiate(object);
    auto copied = copy->GetComponent<ParticleSystem>();
    EXPECT_FALSE(copied->shape.enabled);
    EXPECT_EQ(copied->shape.scale, (platform::Vector3{3, 4, 5}));
}

}  // namespace
