// The generated event systems of the activities, metaData and character contexts: delivery on the
// next run of the event feature, the listener lists, the filters and the copied buffers.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Contexts.h"
#include "core/generated/ActivitiesEventSystems.h"
#include "core/generated/CharacterEventSystems.h"
#include "core/generated/MetaDataEventSystems.h"
#include "testkit/AllocationCounter.h"

using namespace game;

namespace {

// Checks how component changes travel to listeners: the event feature gathers changes while it is
// active, and Execute reads the current value and calls the listeners kept in a component on an
// entity. The listeners here record what they hear, so the tests compare recorded values or text
// after an Execute. The feature has to be built before the change it should deliver, and nothing
// is delivered outside Execute. Further cases cover duplicate, removed and destroyed listeners,
// deactivation and allocation.
struct DailyListener : IDailyTaskEventListener {
    void OnDailyTaskEvent(ActivitiesEntity*, const DailyAction& type) override { heard.push_back(type); }
    std::vector<DailyAction> heard;
};

struct SpawnerListener : IOneTimeSpawnerEventListener {
    void OnOneTimeSpawnerEvent(ActivitiesEntity*, const OneTimeSpawnerAction& type) override { heard.push_back(type); }
    std::vector<OneTimeSpawnerAction> heard;
};

// Writes to a log shared between listeners, so one list shows the order across listeners and
// across both event kinds. The name leads each line, as in "first step s1".
struct StepListener : IAnyTutorialStepListener, IAnyTutorialStepFinishTriggerListener {
    explicit StepListener(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    void OnAnyTutorialStep(MetaDataEntity*, const std::string& id) override { log->push_back(name + " step " + id); }
    void OnAnyTutorialStepFinishTrigger(MetaDataEntity*, const std::string& step) override {
        log->push_back(name + " finished " + step);
    }
    std::string name;
    std::vector<std::string>* log;
};

struct ReactionListener : IReactionStateListener {
    void OnReactionState(CharacterEntity*, const ReactionState& value) override {
        heard.push_back(value);
        // Changes the listener list from inside its own delivery. The value is recorded first, so
        // the call that leads to the removal is counted too.
        if (removeSelfOn) removeSelfOn->RemoveReactionStateListener(this);
    }
    std::vector<ReactionState> heard;
    CharacterEntity* removeSelfOn = nullptr;
};

TEST(EventSystemsTest, ASelfEventIsHeardOnTheNextRunOfTheFeatureAndNotBefore) {
    Contexts contexts;
    ActivitiesEventSystems feature(&contexts);
    ActivitiesContext& activities = *contexts.activities();
    DailyListener daily;
    SpawnerListener spawner;
    activities.ReplaceDailyTaskEvent(DailyAction::None);
    // The unique entity appears with the first Replace, so the listener can be added only after
    // it.
    activities.dailyTaskEventEntity()->AddDailyTaskEventListener(&daily);
    activities.ReplaceOneTimeSpawnerEvent(OneTimeSpawnerAction::None);
    activities.oneTimeSpawnerEventEntity()->AddOneTimeSpawnerEventListener(&spawner);

    // Second change since the feature was built. Both belong to one entity, so a single delivery
    // follows, carrying TaskCompleted and not None.
    activities.ReplaceDailyTaskEvent(DailyAction::TaskCompleted);
    activities.ReplaceOneTimeSpawnerEvent(OneTimeSpawnerAction::Started);
    EXPECT_TRUE(daily.heard.empty()) << "not at the moment of the change";
    feature.Execute();
    // The set before the listener came in was gathered too; its value is read at delivery.
    EXPECT_EQ(daily.heard, std::vector<DailyAction>{DailyAction::TaskCompleted});
    EXPECT_EQ(spawner.heard, std::vector<OneTimeSpawnerAction>{OneTimeSpawnerAction::Started});
    feature.Execute();
    EXPECT_EQ(daily.heard.size(), 1u) << "delivered once";
}

TEST(EventSystemsTest, ListenerListsCountAdditionsAndDropTheComponentWhenAsked) {
    Contexts contexts;
    ActivitiesEventSystems feature(&contexts);
    ActivitiesContext& activities = *contexts.activities();
    ActivitiesEntity* entity = activities.SetDailyTaskEvent(DailyAction::None);
    DailyListener a;
    entity->AddDailyTaskEventListener(&a);
    EXPECT_EQ(entity->dailyTaskEventListener()->value.size(), 1u) << "added with a one-element list";
    // The list keeps duplicates, so the next delivery is heard twice.
    entity->AddDailyTaskEventListener(&a);
    activities.ReplaceDailyTaskEvent(DailyAction::TasksStarted);
    feature.Execute();
    EXPECT_EQ(a.heard.size(), 2u) << "a listener added twice is called twice";

    // Removes one of the two entries only, hence 2 + 1 = 3 after the next event.
    entity->RemoveDailyTaskEventListener(&a);
    activities.ReplaceDailyTaskEvent(DailyAction::RewardRecieved);
    feature.Execute();
    EXPECT_EQ(a.heard.size(), 3u);

    // Passing false keeps the component with an empty list; by default removing the last listener
    // removes the component, and a further removal then throws.
    entity->RemoveDailyTaskEventListener(&a, false);
    EXPECT_TRUE(entity->hasDailyTaskEventListener());
    EXPECT_TRUE(entity->dailyTaskEventListener()->value.empty());
    entity->AddDailyTaskEventListener(&a);
    entity->RemoveDailyTaskEventListener(&a);
    EXPECT_FALSE(entity->hasDailyTaskEventListener());
    EXPECT_THROW(entity->RemoveDailyTaskEventListener(&a), platform::MisuseError);
}

TEST(EventSystemsTest, AListenerDestroyedWithoutRemovingItselfIsNeverCalledAgain) {
    Contexts contexts;
    ActivitiesEventSystems activityEvents(&contexts);
    MetaDataEventSystems metaEvents(&contexts);
    ActivitiesContext& activities = *contexts.activities();
    ActivitiesEntity* entity = activities.SetDailyTaskEvent(DailyAction::None);
    DailyListener kept;
    auto gone = std::make_unique<DailyListener>();
    entity->AddDailyTaskEventListener(gone.get());
    // The living listener stands after the one that is destroyed, which shows that a dead entry is
    // passed over and does not end the delivery.
    entity->AddDailyTaskEventListener(&kept);
    std::vector<std::string> log;
    auto step = std::make_unique<StepListener>("gone", &log);
    MetaDataEntity* holder = contexts.metaData()->CreateEntity();
    holder->AddAnyTutorialStepListener(step.get());

    activities.ReplaceDailyTaskEvent(DailyAction::TaskCompleted);
    contexts.metaData()->CreateEntity()->AddTutorialStep("s1");
    gone.reset();  // destroyed between the event and its delivery
    step.reset();
    activityEvents.Execute();
    metaEvents.Execute();
    EXPECT_EQ(kept.heard, std::vector<DailyAction>{DailyAction::TaskCompleted});
    EXPECT_TRUE(log.empty());

    // The next change of the list drops the dead entry, so a listener later made at the same
    // address is not taken for it.
    entity->AddDailyTaskEventListener(&kept);
    // The list held the dead entry and kept once. Adding kept again makes two entries, not three,
    // since the dead one was dropped.
    EXPECT_EQ(entity->dailyTaskEventListener()->value.size(), 2u);
}

TEST(EventSystemsTest, AnAnyEventReachesEveryListenerEntityInGroupOrderAndNoneWithoutListeners) {
    Contexts contexts;
    MetaDataEventSystems feature(&contexts);
    MetaDataContext& meta = *contexts.metaData();
    std::vector<std::string> log;
    meta.CreateEntity()->AddTutorialStep("lonely");
    // Uses up the gathered event while nobody listens. Listeners added later do not hear of it, so
    // no line for lonely appears in the final log.
    feature.Execute();
    EXPECT_TRUE(log.empty());

    StepListener first("first", &log), second("second", &log);
    MetaDataEntity* a = meta.CreateEntity();
    MetaDataEntity* b = meta.CreateEntity();
    a->AddAnyTutorialStepListener(&first);
    a->AddAnyTutorialStepFinishTriggerListener(&first);
    b->AddAnyTutorialStepListener(&second);
    meta.CreateEntity()->AddTutorialStep("s1");
    // Only the first entity has a finish listener, so this trigger yields one line while the step
    // above yields two.
    meta.CreateEntity()->AddTutorialStepFinishTrigger("s0");
    feature.Execute();
    EXPECT_EQ(log, (std::vector<std::string>{"first step s1", "second step s1", "first finished s0"}));
}

TEST(EventSystemsTest, ReplacingWithTheSameValueStillDeliversAndAListenerMayRemoveItselfMidDelivery) {
    Contexts contexts;
    CharacterEventSystems feature(&contexts);
    CharacterEntity* hero = contexts.character()->CreateEntity();
    ReactionListener quitter, stayer;
    // The quitter is first in the list. Its removal moves the stayer up one place, so a loop over
    // the live list would pass over the stayer; the delivery works on a copy.
    quitter.removeSelfOn = hero;
    hero->AddReactionStateListener(&quitter);
    hero->AddReactionStateListener(&stayer);
    hero->ReplaceReactionState(ReactionState::Play);
    feature.Execute();
    EXPECT_EQ(quitter.heard.size(), 1u);
    EXPECT_EQ(stayer.heard.size(), 1u) << "the delivery under way goes on";

    // Replace does not compare values, so storing an equal state is an event like any other
    // change.
    hero->ReplaceReactionState(ReactionState::Play);
    feature.Execute();
    EXPECT_EQ(quitter.heard.size(), 1u) << "removed for later events";
    EXPECT_EQ(stayer.heard, (std::vector<ReactionState>{ReactionState::Play, ReactionState::Play}));

    // Without a listener component the filter drops the entity.
    CharacterEntity* mute = contexts.character()->CreateEntity();
    mute->ReplaceReactionState(ReactionState::Idle);
    feature.Execute();
    EXPECT_EQ(stayer.heard.size(), 2u);
}

TEST(EventSystemsTest, EventsWhileTheFeatureIsDeactivatedAreNeverDelivered) {
    Contexts contexts;
    ActivitiesEventSystems feature(&contexts);
    DailyListener daily;
    ActivitiesEntity* entity = contexts.activities()->SetDailyTaskEvent(DailyAction::None);
    entity->AddDailyTaskEventListener(&daily);
    // Delivers the initial Set, and the record is then emptied, so whatever is heard later can
    // only come from the change made while deactivated.
    feature.Execute();
    daily.heard.clear();
    feature.DeactivateReactiveSystems();
    contexts.activities()->ReplaceDailyTaskEvent(DailyAction::TasksStarted);
    feature.ActivateReactiveSystems();
    feature.Execute();
    EXPECT_TRUE(daily.heard.empty());
}

TEST(EventSystemsTest, DeliveringEventsOnceWarmAllocatesNothing) {
    Contexts contexts;
    ActivitiesEventSystems activitiesEvents(&contexts);
    MetaDataEventSystems metaEvents(&contexts);
    DailyListener daily;
    // Room for the recordings is taken up front, so that growth of the test's own vectors is not
    // counted as an allocation of the delivery.
    daily.heard.reserve(64);
    ActivitiesEntity* entity = contexts.activities()->SetDailyTaskEvent(DailyAction::None);
    entity->AddDailyTaskEventListener(&daily);
    std::vector<std::string> log;
    log.reserve(64);
    StepListener step("s", &log);
    MetaDataEntity* holder = contexts.metaData()->CreateEntity();
    holder->AddAnyTutorialStepListener(&step);
    MetaDataEntity* request = contexts.metaData()->CreateEntity();
    // One character keeps the logged line, "s step a", at 8 characters, short enough for the
    // small-string storage of the common standard libraries.
    const std::string id = "a";
    auto round = [&] {
        contexts.activities()->ReplaceDailyTaskEvent(DailyAction::TaskCompleted);
        request->ReplaceTutorialStep(id);
        activitiesEvents.Execute();
        metaEvents.Execute();
        log.clear();
    };
    // Two rounds fill the component pools: the first adds, the second replaces.
    round();
    round();
    testkit::AllocationCounter count;
    for (int i = 0; i < 20; ++i) round();
    EXPECT_EQ(count.Allocations(), 0);
    // Two warm-up rounds and 20 counted ones give 22, well under the 64 reserved.
    EXPECT_EQ(daily.heard.size(), 22u);
}

}  // namespace
