// Decorations: the record and its saver, the unlocked count, restoring a variant, and the choice
// run by signals with the fake decoration window: the first choice from Start to the building's
// finish, a cancelled first choice, several signals in one frame, and an effect that fails.

#include <string>
#include <vector>

#include "core/generated/WorldMatcher.h"
#include "platform/render/Animation.h"
#include "platform/render/Director.h"
#include "world/buildings/DecorationEffect.h"
#include "world/buildings/DecorationIcon.h"
#include "world/buildings/EmptyBuildingEffector.h"
#include "platform/log/Log.h"
#include "world/buildings/DecorationSaveData.h"
#include "world/buildings/DecorationsControlSystem.h"
#include "DecorationsFixture.h"

namespace decorations_test {
namespace {

using Fixture = DecorationsFixture;

TEST_F(Fixture, ANewDecorationReadsItsSaversNewRecordAndTheRecordRoundTrips) {
    auto decoration = MakeDecoration();
    game::DecorationSaver& saver = SaverOf(*decoration);
    ASSERT_EQ(decoration->Data(), &saver.decorateSaveData) << "one record object from creation on";
    EXPECT_EQ(decoration->GetCustomizableStates(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(decoration->GetUnlockedStates(), 0);
    EXPECT_EQ(saver.RecordData(),
              R"({"Status":0,"State":-1,"TimerId":"","BuildState":-1,"Slots":[true,false,false,false],"Updated":false})");

    saver.ApplyData(R"({"Status":0,"State":1,"TimerId":"","BuildState":1,"Slots":[true,true,false,true],"Updated":true})");
    EXPECT_EQ(decoration->Data(), &saver.decorateSaveData);
    EXPECT_EQ(decoration->GetCustomizableStates(), (std::vector<bool>{true, true, false, true}));
    EXPECT_EQ(Shown(*decoration), (std::vector<bool>{false, false, true, false}));

    // What others write into the saver's record is what the decoration answers.
    saver.decorateSaveData.Slots[2] = true;
    EXPECT_EQ(decoration->GetUnlockedStates(), 4);

    t.log().Clear();
    saver.ApplyData(R"({"Slots":"no"})");
    EXPECT_TRUE(t.log().Contains(platform::LogType::Error, "DecorationSaver"));
    EXPECT_EQ(decoration->GetUnlockedStates(), 4) << "a bad text keeps the record";
}

// Saved slot lists of another length must neither overrun the four slots nor lose the record.
TEST_F(Fixture, SlotListsOfAnotherLengthStayWithinFourSlots) {
    auto decoration = MakeDecoration();
    game::DecorationSaver& saver = SaverOf(*decoration);
    for (const char* text : {R"({"State":0,"Slots":[false,true]})", R"({"State":0,"Slots":[true,true,true,true,true,true]})"}) {
        SCOPED_TRACE(text);
        saver.ApplyData(text);
        EXPECT_EQ(decoration->GetCustomizableStates().size(), 4u);
        EXPECT_LE(decoration->GetUnlockedStates(), 4);
        EXPECT_EQ(decoration->Data(), &saver.decorateSaveData);
    }
}

TEST_F(Fixture, WithoutAnyRecordTheAnswersAreEmpty) {
    auto object = platform::GameObject::Create("Bare");
    auto decoration = object->AddComponent<game::Decoration>();
    EXPECT_TRUE(decoration->GetCustomizableStates().empty());
    EXPECT_EQ(decoration->GetUnlockedStates(), 0);
}

TEST_F(Fixture, UnlockedStatesFollowTheRecord) {
    struct Case {
        const char* name;
        BuildingState recordState;
        BuildingState current;
        bool updated;
        std::array<bool, 4> slots;
        int expected;
    };
    const Case cases[] = {
        {"new record", BuildingState::Destroyed, BuildingState::Destroyed, false, {true, false, false, false}, 0},
        {"old record at 0", BuildingState::State1, BuildingState::State1, false, {true, false, false, false}, 1},
        {"old record at 2", BuildingState::State3, BuildingState::State3, false, {true, false, false, false}, 2},
        {"slot model", BuildingState::State1, BuildingState::State1, true, {true, true, false, true}, 3},
        {"slot model destroyed", BuildingState::Destroyed, BuildingState::State1, true, {true, true, true, true}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto decoration = MakeDecoration(std::string("D") + c.name);
        game::DecorationSaveData& record = SaverOf(*decoration).decorateSaveData;
        record.State = c.recordState;
        record.Updated = c.updated;
        record.Slots = c.slots;
        if (c.current != BuildingState::Destroyed) decoration->SetView(static_cast<int32_t>(c.current));
        EXPECT_EQ(decoration->GetUnlockedStates(), c.expected);
    }
}

TEST_F(Fixture, ARestoredVariantWithoutViewsOrChildLogsAndKeepsTheLook) {
    auto decoration = MakeDecoration("Fountain", 1);
    decoration->states[0].views.clear();  // children: Default, Variant0 — index 5 has none
    t.log().Clear();
    SaverOf(*decoration).ApplyData(R"({"State":5})");
    EXPECT_TRUE(t.log().Contains(platform::LogType::Error, "Decoratae object Fountain doesn't contain a state - 5"));
    EXPECT_TRUE(decoration->defaultStates[0]->activeSelf());

    // Without views the child at the index is shown.
    SaverOf(*decoration).ApplyData(R"({"State":1})");
    EXPECT_FALSE(decoration->defaultStates[0]->activeSelf());
    EXPECT_TRUE(decoration->transform()->GetChild(1)->gameObject()->activeSelf());
}

// The first choice, as the end of a building step opens it: Start with a complete callback.
TEST_F(Fixture, TheFirstChoiceRunsFromStartToTheBuildingsFinish) {
    auto decoration = MakeDecoration();
    game::WorldEntity* entity = decoration->Entity();
    int completed = 0;
    entity->ReplaceDecorationCompleteCallback([&completed] { ++completed; });
    entity->ReplaceDecorationSignal(DecorationSignal::Start, DecorationSource::None);
    Frame(3);

    EXPECT_TRUE(DecorationWindowOpen());
    EXPECT_EQ(WindowLog::Get().calls, (std::vector<std::string>{"SetData Fountain 0 unpriced 0", "SetInitialState"}))
        << "a saved -1 opens on variant 0 without a close button";
    EXPECT_EQ(Shown(*decoration), (std::vector<bool>{false, true, false, false}));

    entity->ReplaceDecorationState(2);
    Frame();
    EXPECT_EQ(Shown(*decoration), (std::vector<bool>{false, false, false, true}));
    EXPECT_FALSE(entity->hasDecorationState());
    entity->ReplaceDecorationState(2);
    decoration->SetView(1);  // an equal value must not preview again
    Frame();
    EXPECT_EQ(Shown(*decoration), (std::vector<bool>{false, false, true, false}));
    EXPECT_FALSE(entity->hasDecorationState()) << "removed all the same";

    entity->ReplaceDecorationSignal(DecorationSignal::Set, DecorationSource::None);
    Frame();
    EXPECT_EQ(SaverOf(*decoration).decorateSaveData.State, BuildingState::State3);
    EXPECT_EQ(ActionCount(game::ActionType::DecorationOpened), 1);
    ASSERT_FALSE(WindowLog::Get().calls.empty());
    EXPECT_EQ(WindowLog::Get().calls.back(), "HideUI");
    {
        Handle<game::BaseWindow> top;
        EXPECT_TRUE(DecorationWindowOpen()) << "the window stays until Finish" << (controller->GetTopWindow(top) ? top->ID : "none");
    }
    // No set clip: Finish follows at once.
    ASSERT_TRUE(entity->hasDecorationSignal());
    EXPECT_EQ(entity->decorationSignal()->value, DecorationSignal::Finish);
    EXPECT_EQ(decoration->CurrentState(), BuildingState::State3);

    Frame(3);
    EXPECT_EQ(ActionCount(game::ActionType::ChangeDecoration), 1);
    EXPECT_FALSE(DecorationWindowOpen());
    EXPECT_EQ(completed, 1) << "the window's hidden event completes the building step";
    EXPECT_FALSE(system->IsActive());
}

TEST_F(Fixture, CancellingTheFirstChoiceRecordsItOnceAndShowsVariantZero) {
    auto decoration = MakeDecoration();
    game::WorldEntity* entity = decoration->Entity();
    entity->ReplaceDecorationSignal(DecorationSignal::Start, DecorationSource::None);
    Frame(3);
    entity->ReplaceDecorationState(1);
    Frame();
    entity->ReplaceDecorationSignal(DecorationSignal::Cancel, DecorationSource::None);
    Frame(3);
    EXPECT_EQ(ActionCount(game::ActionType::DecorationOpened), 1);
    EXPECT_EQ(Shown(*decoration), (std::vector<bool>{false, true, false, false}));
    EXPECT_FALSE(DecorationWindowOpen());

}

// Two decorations' signals in one frame: neither is lost, one choice is open at a time, and a
// Start waiting for the open choice does not hold back the signals behind it.
TEST_F(Fixture, SignalsOfOneFrameAreKeptAndHandledOneAFrame) {
    auto first = MakeDecoration("Fountain");
    auto second = MakeDecoration("Bench");
    auto third = MakeDecoration("Lamp");
    first->Entity()->ReplaceDecorationSignal(DecorationSignal::Start, DecorationSource::None);
    second->Entity()->ReplaceDecorationSignal(DecorationSignal::Start, DecorationSource::None);
    third->Entity()->ReplaceDecorationState(2);
    Frame();
    EXPECT_TRUE(system->IsActive());
    EXPECT_TRUE(second->Entity()->hasDecorationSignal()) << "waits, not dropped";
    Frame();
    EXPECT_EQ(Shown(*third), (std::vector<bool>{false, false, false, true})) << "handled past the waiting Start";
    EXPECT_FALSE(third->Entity()->hasDecorationState());
    Frame(2);
    EXPECT_TRUE(second->Entity()->hasDecorationSignal()) << "still waiting while the first choice is open";

    first->Entity()->ReplaceDecorationSignal(DecorationSignal::Cancel, DecorationSource::None);
    Frame(4);
    EXPECT_FALSE(second->Entity()->hasDecorationSignal());
    EXPECT_TRUE(system->IsActive());
    ASSERT_GE(WindowLog::Get().calls.size(), 2u);
    EXPECT_EQ(WindowLog::Get().calls[WindowLog::Get().calls.size() - 2], "SetData Bench 0 unpriced 0");
}

TEST_F(Fixture, AStartForAnUnknownIdIsRemovedWithoutEffect) {
    game::WorldEntity* stray = R().world()->CreateEntity();
    stray->AddID("Nowhere");
    stray->ReplaceDecorationSignal(DecorationSignal::Start, DecorationSource::None);
    Frame(2);
    EXPECT_FALSE(stray->hasDecorationSignal());
    EXPECT_FALSE(system->IsActive());
    EXPECT_EQ(system->Pending(), 0u);
}

// An effect that cannot be loaded would leave the first choice without Finish and without a
// close button; the set clip plays instead and Finish follows.
TEST_F(Fixture, AVariantEffectThatFailsToLoadFallsBackToTheSetLook) {
    auto decoration = MakeDecoration();
    decoration->states[1].effect.key = "NoSuchEffect";
    t.log().Clear();
    decoration->SetViewWithAnimation(1);
    t.StepFrames(3);
    EXPECT_TRUE(t.log().Contains(platform::LogType::Error, "NoSuchEffect"));
    ASSERT_TRUE(decoration->Entity()->hasDecorationSignal());
    EXPECT_EQ(decoration->Entity()->decorationSignal()->value, DecorationSignal::Finish);
    EXPECT_EQ(Shown(*decoration), (std::vector<bool>{true, false, true, false}));
}

// A variant with a set clip finishes after the clip's length; one with an effect finishes when
// the effect's timeline ends, and the effect's object is gone then.
TEST_F(Fixture, TheSetLookEndsWithItsClipOrWithTheEffectsTimeline) {
    auto decoration = MakeDecoration();
    auto animation = decoration->states[1].views[0]->AddComponent<platform::Animation>();
    animation->AddClip(platform::AnimationClip::Make("fountain_preview", 0.2f), "fountain_preview");
    animation->AddClip(platform::AnimationClip::Make("fountain_set", 0.5f), "fountain_set");
    platform::Content::RegisterTemplate("Effects/Sparkle", [] {
        auto root = platform::GameObject::Create("Sparkle");
        auto director = root->AddComponent<platform::PlayableDirector>();
        auto effect = root->AddComponent<game::DecorationEffect>();
        effect->Director = director;
        effect->Effect = platform::PlayableAsset::Make("Sparkle", 1.0);
        return root;
    });
    decoration->states[2].effect.key = "Effects/Sparkle";
    game::WorldEntity* entity = decoration->Entity();

    struct Case {
        int variant;
        double before;  // seconds after which no Finish has come yet
        double after;   // and by which it has
    };
    for (const Case c : {Case{1, 0.4, 0.2}, Case{2, 0.9, 0.2}}) {
        SCOPED_TRACE(c.variant);
        if (entity->hasDecorationSignal()) entity->RemoveDecorationSignal();
        decoration->SetViewWithAnimation(c.variant);
        t.StepSeconds(c.before);
        EXPECT_FALSE(entity->hasDecorationSignal());
        if (c.variant == 2) {
            EXPECT_EQ(decoration->transform()->childCount(), 5) << "the effect under the decoration";
        }
        t.StepSeconds(c.after);
        ASSERT_TRUE(entity->hasDecorationSignal());
        EXPECT_EQ(entity->decorationSignal()->value, DecorationSignal::Finish);
        EXPECT_TRUE(decoration->states[static_cast<size_t>(c.variant)].views[0]->activeSelf());
    }
    t.StepFrames(2);
    EXPECT_EQ(decoration->transform()->childCount(), 4) << "the effect's object is destroyed";
}

// The whole first decoration: the building step's end shows the chosen variant and opens the
// choice with the building's finish as its end; the player previews and sets; the set look
// plays, Finish closes the window and its hidden event finishes the building step.
TEST_F(Fixture, TheCompleteFirstDecorationEndsTheBuildingStep) {
    auto decoration = MakeDecoration();
    decoration->stateEffectors.push_back(
        Handle<game::ABuildingEffector>(decoration->gameObject()->AddComponent<game::EmptyBuildingEffector>().Get()));
    game::WorldEntity* entity = decoration->Entity();
    decoration->set_BuildingState(BuildingState::State1);
    decoration->FinishWork(0);
    EXPECT_EQ(Shown(*decoration), (std::vector<bool>{false, true, false, false})) << "the building state's variant";
    t.StepSeconds(5);
    ASSERT_TRUE(entity->hasDecorationSignal());
    EXPECT_EQ(entity->decorationSignal()->value, DecorationSignal::Start);
    ASSERT_TRUE(entity->hasDecorationCompleteCallback());
    Frame(3);
    EXPECT_TRUE(DecorationWindowOpen());
    ASSERT_GE(WindowLog::Get().calls.size(), 2u);
    EXPECT_EQ(WindowLog::Get().calls[1], "SetInitialState");

    entity->ReplaceDecorationState(1);
    Frame();
    entity->ReplaceDecorationSignal(DecorationSignal::Set, DecorationSource::None);
    Frame(4);
    EXPECT_EQ(ActionCount(game::ActionType::ChangeDecoration), 1);
    EXPECT_FALSE(DecorationWindowOpen());
    EXPECT_EQ(SaverOf(*decoration).decorateSaveData.State, BuildingState::State2);
    ASSERT_TRUE(entity->hasBuildingSignal()) << "the window's hidden event runs FinishBuilding";
    EXPECT_EQ(entity->buildingSignal()->value, game::BuildingSignal::Finish);
    EXPECT_FALSE(entity->hasDecorationCompleteCallback());
}

// The icon shows only on a finished decoration, a tap on it opens the choice from the indicator,
// and a long click on a finished decoration enters decoration mode.
TEST_F(Fixture, TheIconAndTheLongClickReachTheChoiceAndDecorationMode) {
    auto object = platform::GameObject::Create("Fountain");
    object->SetActive(false);
    auto iconObject = platform::GameObject::Create("Icon");
    iconObject->transform()->SetParent(object->transform());
    auto icon = iconObject->AddComponent<game::DecorationIcon>();
    auto decoration = object->AddComponent<game::Decoration>();
    decoration->set_ID("Fountain");
    decoration->icon = icon;
    object->SetActive(true);
    EXPECT_EQ(icon->decorationID, "Fountain");
    EXPECT_FALSE(decoration->CanLongClick());
    decoration->OnLongClick();
    EXPECT_FALSE(R().world()->isDecorationMode()) << "not before it is built";

    decoration->SetView(0);
    EXPECT_TRUE(iconObject->activeSelf());
    icon->OnClick();
    ASSERT_TRUE(decoration->Entity()->hasDecorationSignal());
    EXPECT_EQ(decoration->Entity()->decorationSignal()->source, DecorationSource::Indicator);
    EXPECT_TRUE(decoration->CanLongClick());
    decoration->OnLongClick();
    EXPECT_TRUE(R().world()->isDecorationMode());
}

// A later choice: Set keeps the variant at once, closes the window and saves world and resources
// by force, except while an important action runs.
TEST_F(Fixture, ALaterSetKeepsTheVariantClosesAndSavesUnlessAnImportantActionRuns) {
    for (const bool important : {false, true}) {
        SCOPED_TRACE(important);
        auto decoration = MakeDecoration(important ? "Bench" : "Fountain");
        SaverOf(*decoration).decorateSaveData.State = BuildingState::State1;
        if (important) R().metaData()->AddImportantAction("Test");
        game::WorldEntity* entity = decoration->Entity();
        entity->ReplaceDecorationSignal(DecorationSignal::Start, DecorationSource::None);
        Frame(3);
        entity->ReplaceDecorationState(2);
        Frame();
        R().playerData()->DestroyAllEntities();
        entity->ReplaceDecorationSignal(DecorationSignal::Set, DecorationSource::None);
        Frame();
        EXPECT_EQ(SaverOf(*decoration).decorateSaveData.State, BuildingState::State3);
        EXPECT_EQ(Shown(*decoration), (std::vector<bool>{false, false, false, true}));
        EXPECT_EQ(ActionCount(game::ActionType::DecorationOpened), 0) << "not the first choice";
        int forced = 0;
        for (game::PlayerDataEntity* e : R().playerData()->GetGroup(game::PlayerDataMatcher::SaveData())->GetEntities())
            if (e->saveData()->value == (game::DataTypes::World | game::DataTypes::Resources)) ++forced;
        EXPECT_EQ(forced, important ? 0 : 1);
        Frame(3);
        EXPECT_EQ(ActionCount(game::ActionType::ChangeDecoration), 1);
        EXPECT_FALSE(DecorationWindowOpen());
        if (important) R().metaData()->RemoveImportantAction("Test");
    }
}

}  // namespace
}  // namespace decorations_test
