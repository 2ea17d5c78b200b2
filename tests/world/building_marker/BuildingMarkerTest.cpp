// The marker over a building through its step, with the real building and construction
// effector: the work quest's icon is an indicator of its own that goes when the quest starts
// the step, the building's own marker shows the step, its ring follows the step's timer, the timer's end shows its finish button, a press sends Finish once whichever road
// comes first and never before the timer's end, the marker goes with the step, and a restore in
// work starts the ring again. Also the decoration marker a decorable object makes once.

#include <string>
#include <vector>

#include "core/contexts/GameUIContext.h"
#include "core/data/Cooldown.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "testkit/WindowScene.h"
#include "tests/support/IndicatorCanvas.h"
#include "tests/world/building_work/BuildingWorkFixture.h"
#include "ui/config/MetaLinks.h"
#include "ui/elements/GlobalUI.h"
#include "world/buildings/Building.h"
#include "world/buildings/BuildingEffector.h"
#include "world/buildings/BuildingHelper.h"
#include "world/buildings/BuildingSaveData.h"
#include "world/buildings/Decoration.h"
#include "world/reactions/CharacterFlyEffect.h"
#include "world/buildings/BuildingIndicator.h"
#include "world/buildings/DecorationIndicator.h"
#include "world/buildings/BuildingIndicator.h"
#include "world/buildings/DecorationIndicator.h"

namespace building_work_test {
namespace {

using game::BuildingIndicator;

class BuildingMarker : public RealBuildingFixture {
protected:
    void SetUp() override {
        RealBuildingFixture::SetUp();
        InstallMarkerUI();
    }

    // The global UI with a Building marker template as a designer lays it out (kept, as the
    // content registry keeps templates, under an inactive holder), and the canvas markers stand on.
    void InstallMarkerUI() {
        auto holder = platform::GameObject::Create("Templates");
        holder->SetActive(false);
        auto marker = platform::GameObject::Create("BuildingMarker", platform::TransformKind::Rect);
        marker->transform()->SetParent(holder->transform(), false);
        marker->AddComponent<platform::Button>();
        Handle<BuildingIndicator> indicator = marker->AddComponent<BuildingIndicator>();
        indicator->windowType = game::WindowType::TaskWindow;
        indicator->finishBuildingButton = Child<platform::Button>(marker, "Finish");
        indicator->openBuildingInfoButton = Child<platform::Button>(marker, "Info");
        indicator->timerProgressImage = Child<platform::Image>(marker, "Ring");
        indicator->watchIconTransform = Child<platform::Image>(marker, "Watch")->transform();
        auto decorationMarker = platform::GameObject::Create("DecorationMarker", platform::TransformKind::Rect);
        decorationMarker->transform()->SetParent(holder->transform(), false);
        decorationMarker->AddComponent<platform::Button>();
        decorationMarker->AddComponent<game::DecorationIndicator>();
        testkit::WakeGlobalUI([&](game::GlobalUI& ui) {
            ui.IndicatorsData_._settings = {{game::IndicatorType::Building, marker},
                                            {game::IndicatorType::Decoration, decorationMarker}};
        });
        auto canvasObject = testsupport::InstallInteractiveCanvas(R());
        canvas = canvasObject->transform();
    }
    template <class C>
    static Handle<C> Child(const Handle<platform::GameObject>& parent, const std::string& name) {
        auto object = platform::GameObject::Create(name, platform::TransformKind::Rect);
        object->transform()->SetParent(parent->transform(), false);
        return object->AddComponent<C>();
    }

    // The House with one construction effector for every state, its marker over its transform.
    Handle<game::Building> PlaceRealHouse() {
        Handle<game::Building> building = RealHouse();
        building->_anchor = game::BuildingIndicatorAnchor::Transform;
        return WakeHouse(building);
    }

    // Every building marker standing on the canvas.
    std::vector<Handle<BuildingIndicator>> Markers() const {
        std::vector<Handle<BuildingIndicator>> found;
        for (int i = 0; i < canvas->childCount(); ++i)
            if (auto m = canvas->GetChild(i)->gameObject()->GetComponent<BuildingIndicator>()) found.push_back(m);
        return found;
    }
    game::MetaDataEntity* Quest(const std::string& name) {
        game::MetaDataEntity* quest = nullptr;
        game::QuestHelper::GetQuestEntity(name, quest);
        return quest;
    }
    static bool Active(const platform::Component* c) { return c && c->gameObject()->activeSelf(); }
    // A Finish on the House now; the quest side removes each signal in the frame after it came.
    bool FinishOnHouse() const { return house->hasBuildingSignal() && house->buildingSignal()->value == BuildingSignal::Finish; }
    void FrameCountingFinish(int& finishes) {
        Frame();
        if (FinishOnHouse()) ++finishes;
    }

    platform::Transform* canvas = nullptr;
};

TEST_F(BuildingMarker, TheStepShowsOneMarkerWhoseRingFollowsTheTimerAndWhosePressFinishesTheStepOnce) {
    AddFlyingMinions();
    Handle<game::Building> building = PlaceRealHouse();
    StartSystems();
    ActivateQuest("q/house");
    ASSERT_TRUE(RunUntil([&] { return Quest("q/house") && Quest("q/house")->hasQuestIcon(); }, 200));
    ASSERT_EQ(Markers().size(), 1u);
    Handle<BuildingIndicator> questIcon = Markers()[0];
    EXPECT_EQ(Quest("q/house")->questIcon()->value.Get(), questIcon->gameObject());
    EXPECT_FALSE(building->OwnsIndicator(questIcon->gameObject())) << "the quest's icon is its own indicator";
    EXPECT_EQ(Quest("q/house")->questIcon()->initialPosition, game::QuestHelper::GetQuestPosition("q/house"));
    Handle<BuildingIndicator> early = building->GetBuildingIndicator();
    ASSERT_TRUE(early);
    early->CompleteBuilding();  // the finish button of a step not yet started
    Frame();
    EXPECT_FALSE(house->hasBuildingSignal()) << "a step is not finished before its work";
    EXPECT_FALSE(hud->IsLockedBy("CompleteWork", true, true, true, true));
    EXPECT_EQ(Log().GetQuestState("q/house"), DState::Active);

    GrantQuest("q/house");
    Frame();
    GrantSaveLock();
    ASSERT_TRUE(RunUntil([&] { return building->InWork(); }, 900));
    for (int i = 0; i < 100 && questIcon && !questIcon->IsFinished(); ++i) Frame();
    EXPECT_TRUE(!questIcon || questIcon->IsFinished()) << "the quest's start takes its icon away";
    Handle<BuildingIndicator> marker = building->GetBuildingIndicator();
    ASSERT_TRUE(marker) << "the building shows its step with its own marker";
    EXPECT_NEAR(marker->BuildingTime().TotalSeconds(), game::BuildingHelper::BuildingTimeout, 0.05);
    EXPECT_FALSE(Active(marker->finishBuildingButton.Get()));
    EXPECT_TRUE(Active(marker->openBuildingInfoButton.Get()));

    marker->CompleteBuilding();  // nor while its timer runs
    EXPECT_FALSE(hud->IsLockedBy("CompleteWork", true, true, true, true));
    Seconds(1.5);
    const float halfway = marker->timerProgressImage->fillAmount();
    EXPECT_GT(halfway, 0.1f) << "the ring follows the timer";
    EXPECT_LT(halfway, 0.9f);
    EXPECT_FALSE(Active(marker->finishBuildingButton.Get()));

    ASSERT_TRUE(RunUntil([&] { return !Triggers(game::MetaDataMatcher::FinishBuildingTimerTrigger()).empty(); }, 200));
    ASSERT_TRUE(marker);
    EXPECT_TRUE(Active(marker->finishBuildingButton.Get())) << "the timer's end offers the finish button";
    EXPECT_FALSE(Active(marker->openBuildingInfoButton.Get()));
    EXPECT_NE(Log().GetQuestState("q/house"), DState::Success);

    int finishes = 0;
    marker->finishBuildingButton->Press();
    marker->finishBuildingButton->Press();  // during the completion: no second road
    if (FinishOnHouse()) ++finishes;
    // The building's own ending (its 1.5 s finishing wait) comes well within these frames.
    for (int i = 0; i < 250; ++i) FrameCountingFinish(finishes);
    EXPECT_EQ(finishes, 1) << "the press and the building's own completion finish the step once";
    EXPECT_EQ(Log().GetQuestState("q/house"), DState::Success);
    EXPECT_EQ(building->Status(), game::BuildingStatus::NotStarted);
    EXPECT_EQ(building->CurrentState(), BuildingState::State2);
    EXPECT_FALSE(HudLocked());
    EXPECT_FALSE(hud->IsLockedBy("CompleteWork", true, true, true, true));
    EXPECT_FALSE(marker) << "the marker goes with the step";
    EXPECT_TRUE(Markers().empty());
}

TEST_F(BuildingMarker, WithoutAPressTheBuildingFinishesTheStepByItselfOnceAndTakesItsMarkerAway) {
    AddFlyingMinions();
    Handle<game::Building> building = PlaceRealHouse();
    ASSERT_TRUE(StartHouseWork(building));
    Handle<BuildingIndicator> marker = building->GetBuildingIndicator();
    ASSERT_TRUE(marker);
    int finishes = 0;
    for (int i = 0; i < 600 && Log().GetQuestState("q/house") != DState::Success; ++i) FrameCountingFinish(finishes);
    ASSERT_EQ(Log().GetQuestState("q/house"), DState::Success);
    for (int i = 0; i < 100; ++i) FrameCountingFinish(finishes);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(building->Status(), game::BuildingStatus::NotStarted);
    EXPECT_FALSE(HudLocked());
    EXPECT_FALSE(marker);
    EXPECT_TRUE(Markers().empty());
}

TEST_F(BuildingMarker, ARestoreInWorkStartsTheRingAgainOnTheSavedTimer) {
    AddFlyingMinions();
    Handle<game::Building> building = PlaceRealHouse();
    ASSERT_TRUE(StartHouseWork(building));
    game::BuildingSaveData record;
    building->GetData(record.Status, record.State, record.BuildState, record.TimerId);

    quests.reset();
    platform::Object::Destroy(building->gameObject());
    building->DeleteIndicator();
    runtime.Step();
    ASSERT_TRUE(Markers().empty());
    platform::Ref<game::Cooldown> cooldown;
    ASSERT_TRUE(game::BuildingHelper::TryGetBuildingTimer(record.TimerId, cooldown));
    const int listeners = cooldown->OnTimerUpdate.Count();
    Handle<game::Building> restored = PlaceRealHouse();
    restored->ApplyData(std::any(&record));
    ASSERT_EQ(Markers().size(), 1u) << "a building restored in work shows its marker";
    Handle<BuildingIndicator> marker = Markers()[0];
    EXPECT_EQ(marker->BuildingEntity(), restored->Entity());
    EXPECT_GT(marker->BuildingTime().TotalSeconds(), 0.0) << "the ring takes the saved timer";
    EXPECT_EQ(cooldown->OnTimerUpdate.Count(), listeners + 1) << "the ring follows the saved timer";
    EXPECT_FALSE(Active(marker->finishBuildingButton.Get()));

    // The step goes on from the record: its end offers the finish button on the same marker.
    StartSystems();
    ASSERT_TRUE(RunUntil([&] { return !Triggers(game::MetaDataMatcher::FinishBuildingTimerTrigger()).empty(); }, 300));
    ASSERT_TRUE(marker);
    EXPECT_TRUE(Active(marker->finishBuildingButton.Get()));
}

// Both quests ask for the House's next state and both succeed on its Finish: each shows an
// indicator of its own, the start takes the starting quest's away, and no success takes the
// building's marker from under the running step.
TEST_F(BuildingMarker, TwoQuestsOnOneBuildingShowIconsOfTheirOwnAndNeitherSuccessTakesTheStepsMarker) {
    AddFlyingMinions();
    Handle<game::Building> building = PlaceRealHouse();
    StartSystems();
    ActivateQuest("q/house");
    ActivateQuest("q/porch");
    ASSERT_TRUE(RunUntil([&] { return Quest("q/house") && Quest("q/house")->hasQuestIcon() && Quest("q/porch") &&
                                      Quest("q/porch")->hasQuestIcon(); }, 200));
    platform::GameObject* houseIcon = Quest("q/house")->questIcon()->value.Get();
    platform::GameObject* porchIcon = Quest("q/porch")->questIcon()->value.Get();
    ASSERT_NE(houseIcon, porchIcon) << "each quest shows its own indicator";
    EXPECT_EQ(Markers().size(), 2u);
    EXPECT_FALSE(building->OwnsIndicator(houseIcon));
    EXPECT_FALSE(building->OwnsIndicator(porchIcon));

    StartQuest("q/house");
    ASSERT_TRUE(RunUntil([&] { return building->InWork(); }, 900));
    Handle<BuildingIndicator> marker = building->GetBuildingIndicator();
    ASSERT_TRUE(marker);
    EXPECT_FALSE(Quest("q/house")->hasQuestIcon() && Quest("q/house")->questIcon()->value.Get() == marker->gameObject());

    // A success while the step runs (the other quest's, then the step's own) leaves the
    // building's marker to the building.
    for (const char* quest : {"q/porch", "q/house"}) {
        SCOPED_TRACE(quest);
        Log().SetQuestState(quest, DState::Success);
        game::DialogueSystemWrapper::QuestStateChange(quest);
        for (int i = 0; i < 5; ++i) Frame();
        ASSERT_TRUE(building->InWork());
        ASSERT_TRUE(marker) << "the running step keeps its marker";
        EXPECT_FALSE(marker->IsFinished()) << "nor is its marker on its way out";
        EXPECT_EQ(building->GetBuildingIndicator().Get(), marker.Get());
    }

    ASSERT_TRUE(RunUntil([&] { return !building->InWork(); }, 900));
    for (int i = 0; i < 100; ++i) Frame();
    EXPECT_FALSE(marker) << "the building takes its marker away when the step ends";
    EXPECT_TRUE(Markers().empty()) << "the quests' icons went with their start and success";
}

// A start or restore whose timer is over or gone must not leave the earlier timer driving the ring.
TEST_F(BuildingMarker, AStartWithoutARunningTimerDropsTheEarlierTimersRing) {
    AddFlyingMinions();
    Handle<game::Building> building = PlaceRealHouse();
    ASSERT_TRUE(StartHouseWork(building));
    Handle<BuildingIndicator> marker = building->GetBuildingIndicator();
    ASSERT_TRUE(marker);
    platform::Ref<game::Cooldown> cooldown;
    ASSERT_TRUE(game::BuildingHelper::TryGetBuildingTimer(building->TimerID(), cooldown));
    const int listeners = cooldown->OnTimerUpdate.Count();
    ASSERT_GT(marker->BuildingTime().TotalSeconds(), 0.0);

    cooldown->set_DateTime(cooldown->DateTime() - cooldown->LostTime() - platform::TimeSpan::FromSeconds(1));
    ASSERT_TRUE(cooldown->IsComplete());
    marker->StartBuilding();
    EXPECT_EQ(cooldown->OnTimerUpdate.Count(), listeners - 1) << "the ended timer no longer drives the ring";
    EXPECT_EQ(marker->BuildingTime().TotalSeconds(), 0.0);
    // The ring's last fill tween is stopped, so any later move would come from the old timer.
    platform::Tweens::Kill(marker->timerProgressImage.Get());
    const float fill = marker->timerProgressImage->fillAmount();
    cooldown->TimerUpdated();
    Seconds(0.5);
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->timerProgressImage->fillAmount(), fill);
}

// The decoration mode's marker of a decorable object: made once, bound to its object.
TEST_F(BuildingMarker, ADecorationMakesItsMarkerOnceAndBindsItToItsObject) {
    auto object = platform::GameObject::Create("Fountain");
    object->SetActive(false);
    auto decoration = object->AddComponent<game::Decoration>();
    decoration->set_ID("Pond");
    object->SetActive(true);
    Handle<game::IndicatorView> first;
    Handle<game::IndicatorView> second;
    ASSERT_TRUE(decoration->GetIndicator(first));
    ASSERT_TRUE(decoration->GetIndicator(second));
    EXPECT_EQ(first.Get(), second.Get());
    EXPECT_EQ(canvas->childCount(), 1);
    auto marker = first->GetComponent<game::DecorationIndicator>();
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->DecorationEntity(), decoration->Entity());
    EXPECT_NE(marker->DecorationEntity(), nullptr);
}

}  // namespace
}  // namespace building_work_test
