// Decoration mode: entering opens the decoration-state window and holds the castle's facade out,
// leaving lets it go, once per batch of changes; and a choice opened from an indicator returns
// to the decoration-state window.

#include <string>
#include <vector>

#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/QuestLog.h"
#include "world/buildings/DecorationModeSystem.h"
#include "world/buildings/ICastleView.h"
#include "DecorationsFixture.h"

namespace decorations_test {
namespace {

struct FakeCastle : platform::Behaviour, game::ICastleView {
    std::vector<std::string> calls;
    void OnCameraPositionChange(platform::Vector3) override { calls.push_back("camera"); }
    void DecorationOn() override { calls.push_back("on"); }
    void DecorationOff() override { calls.push_back("off"); }
};

std::string TopWindowId(game::WindowsController& controller) {
    Handle<game::BaseWindow> top;
    return controller.GetTopWindow(top) ? top->ID : "";
}

TEST_F(DecorationsFixture, DecorationModeHoldsTheFacadeAndOpensTheStateWindowOncePerBatch) {
    auto castle = platform::GameObject::Create("Castle")->AddComponent<FakeCastle>();
    R().world()->ReplaceCastle(Handle<game::ICastleView>(static_cast<game::ICastleView*>(castle.Get())));
    game::DecorationModeSystem mode(game::Contexts::sharedInstance());

    R().world()->StartDecorationMode();
    R().world()->ExitDecorationMode();
    R().world()->StartDecorationMode();
    mode.Execute();
    EXPECT_EQ(castle->calls, std::vector<std::string>{"on"}) << "one batch, one action";
    t.StepFrames(3);
    EXPECT_EQ(TopWindowId(*controller), "DecorationStateWindow");

    R().world()->ExitDecorationMode();
    mode.Execute();
    EXPECT_EQ(castle->calls, (std::vector<std::string>{"on", "off"}));
}

TEST_F(DecorationsFixture, AChoiceFromAnIndicatorReturnsToTheStateWindow) {
    auto decoration = MakeDecoration();
    SaverOf(*decoration).decorateSaveData.State = BuildingState::State1;  // not the first choice
    game::WorldEntity* entity = decoration->Entity();
    entity->ReplaceDecorationSignal(DecorationSignal::Start, DecorationSource::Indicator);
    Frame(3);
    EXPECT_EQ(TopWindowId(*controller), "DecorationWindow");
    EXPECT_EQ(WindowLog::Get().calls, std::vector<std::string>{"SetData Fountain 0 unpriced 1"}) << "a close button";

    entity->ReplaceDecorationSignal(DecorationSignal::Cancel, DecorationSource::None);
    Frame();
    EXPECT_TRUE(hud->IsLockedBy("DecorationStateWindow"));
    Frame(3);
    EXPECT_EQ(TopWindowId(*controller), "DecorationStateWindow");
}

}  // namespace
}  // namespace decorations_test

namespace decorations_test {
namespace {

// Once the sixth quest of chapter one has succeeded, a player who never recorded an opened
// decoration gets the unlocked slots of the finished decorations counted.
TEST_F(DecorationsFixture, TheStatisticCountsTheFinishedDecorationsSlotsAfterTheQuest) {
    auto built = MakeDecoration("Fountain");
    auto unbuilt = MakeDecoration("Bench");
    built->set_BuildingState(BuildingState::State1);
    SaverOf(*built).decorateSaveData.Slots = {true, true, false, true};
    SaverOf(*unbuilt).decorateSaveData.Slots = {true, true, true, true};
    auto& quests = platform::dialogue::DialogueManager::Instance().questLog();

    system->Initialize();
    EXPECT_EQ(ActionCount(game::ActionType::DecorationOpened), 0) << "before the quest";

    quests.SetQuestState("ch1/q6", platform::dialogue::QuestState::Success);
    system->Initialize();
    EXPECT_EQ(ActionCount(game::ActionType::DecorationOpened), 3) << "the unbuilt one is left out";
}

}  // namespace
}  // namespace decorations_test
