// Zoom objects that play: the animated object's timeline and the zone that taps its elements
// by itself.

#include <gtest/gtest.h>

#include <vector>

#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/loop/Time.h"
#include "platform/render/Director.h"
#include "platform/scene/GameObject.h"
#include "world/objects/AutoCompleteZoomZone.h"
#include "world/objects/ZoomAnimatedObject.h"
#include "world/objects/ZoomObject.h"

namespace {

using game::AutoCompleteZoomZone;
using game::ICondition;
using game::ZoomAnimatedObject;
using game::ZoomObject;
using platform::GameObject;
using platform::Handle;

class PlayingZoomObjects : public ::testing::Test {
protected:
    // Calls the click handler directly with default event data, so no canvas, camera or pointer
    // position is involved.
    void Tap(ZoomObject& object) {
        platform::PointerEventData e;
        object.OnPointerClick(e);
    }
    platform::harness::TestRuntime runtime;
};

TEST_F(PlayingZoomObjects, AnAnimatedObjectTappedTwicePlaysOnceAndCompletesAtTheTimelinesEnd) {
    auto go = GameObject::Create("Chest");
    auto director = go->AddComponent<platform::PlayableDirector>();
    auto object = go->AddComponent<ZoomAnimatedObject>();
    object->_director = director;
    object->_actionPlayable = platform::PlayableAsset::Make("open", 1.0);
    int clicks = 0, plays = 0, completions = 0;
    object->OnClick() += [&] { ++clicks; };
    director->played += [&](platform::PlayableDirector&) { ++plays; };
    // Counts only the status changes that report completion, so another kind of change would not
    // blur the result.
    object->OnChangeStatus() += [&](ICondition* c) { completions += c->IsCompleted() ? 1 : 0; };

    Tap(*object);
    runtime.StepSeconds(0.5);
    // Halfway through the one-second timeline. The tap counts as a click but must not start the
    // timeline again.
    Tap(*object);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(plays, 1);
    EXPECT_FALSE(object->IsCompleted());
    // 0.5 + 0.6 = 1.1 seconds since the first tap, just past the end. Had the second tap restarted
    // the timeline, it would stand at 0.6 here and the object would not be complete.
    runtime.StepSeconds(0.6);
    EXPECT_TRUE(object->IsCompleted());
    EXPECT_EQ(completions, 1);
    Tap(*object);
    runtime.StepSeconds(2);
    EXPECT_EQ(plays, 1) << "once per lifetime";
    EXPECT_EQ(completions, 1);
}

TEST_F(PlayingZoomObjects, AnAnimatedObjectWithoutATimelineCompletesAtOnceAndSkipCompletes) {
    auto object = GameObject::Create("Chest")->AddComponent<ZoomAnimatedObject>();
    Tap(*object);
    // No time has been stepped: with nothing to play, the tap itself completes the object.
    EXPECT_TRUE(object->IsCompleted());
    EXPECT_TRUE(runtime.log().Count(platform::LogType::Warning) > 0);

    auto other = GameObject::Create("Box")->AddComponent<ZoomAnimatedObject>();
    other->Skip();
    EXPECT_TRUE(other->IsCompleted());
}

// The click handlers hold a reference to this record, so it has to live as long as the elements
// can be tapped.
struct Played {
    std::vector<Handle<ZoomObject>> elements;
    std::vector<double> tapTimes;
};

// A disabled zone with `count` tap objects, recording the game time of each tap.
Handle<AutoCompleteZoomZone> MakeAutoZone(int count, std::vector<float> delays,
                                          Played& played) {
    auto root = GameObject::Create("AutoZone");
    // Left inactive for the caller, because the delays begin to run when the zone is activated; by
    // then the elements and delays must be in place.
    root->SetActive(false);
    auto zone = root->AddComponent<AutoCompleteZoomZone>();
    for (int i = 0; i < count; ++i) {
        auto element = GameObject::Create("Thing" + std::to_string(i))->AddComponent<ZoomObject>();
        element->OnClick() += [&played] {
            played.tapTimes.push_back(platform::Time::timeAsDouble());
        };
        zone->_elements.push_back(element);
        played.elements.push_back(element);
    }
    zone->_delays = std::move(delays);
    return zone;
}

TEST_F(PlayingZoomObjects, AnAutoCompleteZoneTapsEachElementAfterItsDelay) {
    Played played;
    auto zone = MakeAutoZone(2, {1.0f, 0.5f}, played);
    const double start = platform::Time::timeAsDouble();
    zone->gameObject()->SetActive(true);
    // Just short of the first delay of 1.0; the next step brings the total to 1.02 and so past it.
    runtime.StepSeconds(0.98);
    EXPECT_TRUE(played.tapTimes.empty());
    runtime.StepSeconds(0.04);
    ASSERT_EQ(played.tapTimes.size(), 1u);
    // Taps fall on frames, so the time can be slightly off the delay and the comparison needs some
    // tolerance.
    EXPECT_NEAR(played.tapTimes[0] - start, 1.0, 0.021);
    EXPECT_EQ(zone->Counter(), 1) << "now waiting for element 1";
    runtime.StepSeconds(0.5);
    ASSERT_EQ(played.tapTimes.size(), 2u);
    // The second delay runs from the first tap, not from the activation: the taps come at about
    // 1.0 and 1.5 seconds.
    EXPECT_NEAR(played.tapTimes[1] - played.tapTimes[0], 0.5, 0.021);
    // Two more seconds show that the zone does not start over after its last element.
    runtime.StepSeconds(2);
    EXPECT_EQ(played.tapTimes.size(), 2u);
}

TEST_F(PlayingZoomObjects, AnAutoCompleteZoneWithTooFewDelaysStopsAfterTheLastDelayAndLogs) {
    Played played;
    auto zone = MakeAutoZone(3, {0.2f}, played);
    zone->gameObject()->SetActive(true);
    runtime.StepSeconds(2);
    // The only delay serves element 0 at about 0.2 seconds. Elements 1 and 2 are left untapped,
    // rather than tapped at once.
    EXPECT_EQ(played.tapTimes.size(), 1u);
    EXPECT_TRUE(runtime.log().Contains(platform::LogType::Error, "3 elements but 1 delays"));
}

}  // namespace
