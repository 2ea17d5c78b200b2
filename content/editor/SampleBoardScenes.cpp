#include "content/editor/SampleBoardScenes.h"

#include <cstdint>
#include <string>

#include "board/contents/AChip.h"
#include "board/contents/ContentPool.h"
#include "board/contents/EffectManager.h"
#include "board/contents/Presentation.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/session/BoosterAssistant.h"
#include "board/session/CoinsAssistant.h"
#include "board/session/ControlAssistant.h"
#include "board/session/FieldAssistant.h"
#include "board/session/Info.h"
#include "board/session/SessionAssistant.h"
#include "content/board/SampleBoardTemplates.h"
#include "content/board/SampleBoosterUI.h"
#include "content/board/SampleGoals.h"
#include "content/board/SampleMixes.h"
#include "content/board/SampleMovingField.h"
#include "content/board/SampleMovingWays.h"
#include "content/editor/SampleEditorTemplates.h"
#include "content/merge/SampleMergeTemplates.h"
#include "content/merge_ui/SampleBoardTutorial.h"
#include "content/merge_ui/SampleInfoPanel.h"
#include "content/merge_ui/SampleMergeTutorials.h"
#include "content/merge_ui/SampleSmallWindows.h"
#include "content/merge_ui/SampleToolsPanel.h"
#include "content/world/SampleTaskExtras.h"
#include "features/boosters/BoosterConfirmStandIn.h"
#include "features/boosters/MoveCounterUI.h"
#include "board/engine/GameCamera.h"
#include "board/session/LevelRule.h"
#include "match3/Match3SwapRule.h"
#include "board/contents/effects/CollectionEffect.h"
#include "match3/goals/TargetPanel.h"
#include "match3/rules/CombinationMatcher.h"
#include "merge/config/MergeOrderRecords.h"
#include "merge/contents/Storage.h"
#include "merge/discovery/DiscoveryManager.h"
#include "merge_ui/CoreAnalyticController.h"
#include "merge/mode/MergeController.h"
#include "merge/mode/ResourceCollector.h"
#include "merge_ui/orders/ConditionsTest.h"
#include "merge/orders/OrdersAssistant.h"
#include "merge/orders/OrdersIcons.h"
#include "platform/render/Texture.h"
#include "merge/rule/MergeDragRule.h"
#include "merge/save/LevelSaver.h"
#include "merge_ui/CoreLocalize.h"
#include "merge_ui/MergeToolsPanel.h"
#include "merge_ui/TutorialManager.h"
#include "merge_ui/info/InfoPanel.h"
#include "merge_ui/orders/OrdersPanel.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "world_loops/MergeLoop.h"
#include "world_loops/MetaEventsLoop.h"

namespace game::samples {

namespace {

// Plays nothing: it starts its level itself and waits for the player frame by frame.
class PlainRule : public game::LevelRule {
public:
    void StartLevel() override {
        _isPlaying = true;
        if (auto keeper = SessionAssistant()) keeper->StartLevel();
    }
    void BakeField() override {}
    void OnLevelPipelineStart() override {}
    void Control(bool, bool, const std::vector<platform::RaycastResult>&, platform::Vector2, bool,
                 int32_t) override {}
    bool IsThereAnyMoves() override { return true; }

protected:
    platform::Routine PreSessionModes(game::PlayingMode) override { co_yield game::PlayingMode::Wait; }
    platform::Routine PostSessionModes(game::PlayingMode) override { co_return; }
};

template <class Rule>
void AddRule(game::ContentPool& pool, std::string_view name) {
    auto rule = platform::GameObject::Create(std::string(name));
    rule->AddComponent<Rule>();
    pool.Items.push_back({rule->GetComponent<game::ALiveContent>(), "Rules"});
}

// The "Match3SwapRule" template: its sound player, the collapse player on its own object,
// squares on and 0.2 s swaps. Its recipes, first fit first: a line of five or more makes the
// riddle bomb, an L or T of five or more the simple bomb, a square the airplane, a line of four a
// line bomb along it. The lines of five come first: a straight five also fits the L-or-T recipe.
// Its mix table pairs the sample specials with the sample mixes.
void AddMatch3Rule(game::ContentPool& pool, std::string_view name) {
    auto root = platform::GameObject::Create(std::string(name));
    auto sound = root->AddComponent<game::ContentSound>();
    sound->Clips = {{"SwapBegin", "swap_begin"}, {"SwapSuccess", "swap_success"}, {"SwapFailed", "swap_failed"}};
    sound->Awake();
    auto matcher = root->AddComponent<game::CombinationMatcher>();
    auto rule = root->AddComponent<game::Match3SwapRule>();
    rule->Sound = sound;
    rule->_combinatioMatcher = matcher;
    rule->Squares = true;
    rule->SwapDuration = 0.2f;
    const auto recipe = [&pool](game::Combination::Type type, int32_t minCount, std::string_view special) {
        game::Combination combination;
        combination.CurrentType = type;
        combination.MinCount = minCount;
        combination.Bomb = platform::Handle<game::AChip>(pool.GetPrefab<game::AChip>(std::string(special)));
        return combination;
    };
    rule->Combinations = {recipe(game::Combination::Type::Horizontal, 5, "RiddleBomb"),
                          recipe(game::Combination::Type::Vertical, 5, "RiddleBomb"),
                          recipe(game::Combination::Type::Cross, 5, "SimpleBomb"),
                          recipe(game::Combination::Type::Square, 4, "Airplane"),
                          recipe(game::Combination::Type::Horizontal, 4, "HorizontalBomb"),
                          recipe(game::Combination::Type::Vertical, 4, "VerticalBomb")};
    rule->BombMixes = game::samples::SampleMixTable(pool);
    matcher->OnAdditionalValidate();
    pool.Items.push_back({rule->GetComponent<game::ALiveContent>(), "Rules"});
}

// The first scripted order: two grade-2 berries for coins.
orders::OrderData FirstOrder() {
    orders::OrderData order;
    order.Customer = 1;
    order.Items = {orders::ItemData("BerryElement", 2, 2)};
    order.Rewards = {orders::OrdersHelper::CoinsToItemData(SampleFirstOrderCoins)};
    return order;
}

// The player's order limit is the tables'; the panel's cards hold the player's orders, the timed
// events' targets and a one-time spawner's helper order together.
constexpr int32_t OrderCards = 6;

// The field is edited within the largest board there is.
constexpr platform::Vector2Int EditorFieldSize{12, 9};

// A board scene: the board, the camera the editor's canvas draws with, and the rules at the
// editor's field size.
SampleBoard BuildBoardScene() {
    SampleBoard board = SampleBoard::Build(SampleBoard::MergeDragRuleAs::Merge);
    auto camera = platform::GameObject::Create(std::string(BoardCameraName));
    auto engineCamera = camera->AddComponent<platform::Camera>();
    board.registry->GameCamera = camera->AddComponent<game::GameCamera>();
    board.registry->GameCamera->Camera = engineCamera;
    for (std::string_view rule : {Match3RuleName, MergeDragRuleName})
        if (auto* template_ = board.pool->GetPrefab<game::LevelRule>(std::string(rule)))
            template_->DefaultFieldSize = EditorFieldSize;
    game::samples::editor::AddSampleEditorTemplates(*board.pool);
    // Either kind of level can carry a scripted tutorial.
    game::samples::AddSampleTutorialTemplates(*board.pool);
    game::samples::editor::AddPaletteIcons(*board.pool);
    return board;
}

}  // namespace

SampleBoard SampleBoard::Build(MergeDragRuleAs mergeDragRule) {
    using platform::GameObject;
    SampleBoard board;
    auto hub = GameObject::Create("Hub")->AddComponent<game::Project>();
    // Designer value of the board scene: a fall speeds up to twice its start over nine slots.
    hub->AccelerationCurve = platform::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 2.0f);
    board.registry = GameObject::Create("Board")->AddComponent<game::RunTime>();
    game::RunTime& r = *board.registry;
    r.SessionAssistant = GameObject::Create("Session")->AddComponent<game::SessionAssistant>();
    r.FieldAssistant = GameObject::Create("Field")->AddComponent<game::FieldAssistant>();
    r.FieldAssistant->_fieldRoot = GameObject::Create("FieldRoot");
    r.EffectManager = GameObject::Create("Effects")->AddComponent<game::EffectManager>();
    r.ControlAssistant = GameObject::Create("Control")->AddComponent<game::ControlAssistant>();
    r.BoosterAssistant = GameObject::Create("Boosters")->AddComponent<game::BoosterAssistant>();
    r.CoinsAssistant = GameObject::Create("Coins")->AddComponent<game::CoinsAssistant>();
    // The board's screen: the goal counters are shown on its target panel.
    r.Info = GameObject::Create("Info")->AddComponent<game::Info>();
    r.Info->TargetPanel = game::samples::MakeTargetPanel(r.Info->transform());
    // The character booster's panel and the moves counter above the field: the bonus of a won
    // level flies its specials from the units digit.
    const game::samples::BoosterUI boosterUI = game::samples::MakeBoosterUI(*r.Info);
    boosterUI.MoveCounter->Counter2->transform()->set_position({4.0f, 10.0f, 0.0f});
    // The booster confirmation panel lives outside the board; its stand-in lets a confirmed
    // booster go ahead.
    GameObject::Create("BoosterConfirm")->AddComponent<game::BoosterConfirmStandIn>();
    board.pool = GameObject::Create("Pool")->AddComponent<game::ContentPool>();
    game::samples::AddSampleTemplates(*board.pool);
    // Coins earned by the specials fly with the goals' flight.
    r.CoinsAssistant->collectionEffect = board.pool->GetPrefab<game::CollectionEffect>(game::samples::GoalFlightName);
    AddRule<PlainRule>(*board.pool, PlainRuleName);
    AddMatch3Rule(*board.pool, Match3RuleName);
    game::samples::AddSampleMergeTemplates(*board.pool);
    board.pool->_convertMap.Set(std::string(MergeDragRuleName), std::string(mergeDragRule == MergeDragRuleAs::Merge
                                                                                 ? MergeRuleName
                                                                                 : PlainRuleName));
    // Levels painted in the editor name the moving field and the bee ways by the editor's names.
    board.pool->_convertMap.Set(std::string(game::samples::editor::MovingFieldExtensionName),
                                std::string(MovingFieldName));
    board.pool->_convertMap.Set(std::string(game::samples::editor::BeeExtensionName), std::string(MovingWaysName));
    r.Content = board.pool;
    return board;
}

SampleMergeScene::SampleMergeScene(PlayerSave save) {
    if (save == PlayerSave::Kept) saver = Object("LevelSaver")->AddComponent<game::LevelSaver>();
    // The board's text service: the lessons' bubbles say their texts through it.
    Object("CoreLocalize")->AddComponent<game::CoreLocalize>();
    // The orders panel, found by the assistant when it becomes active.
    // Made inactive so the card count is set before the panel makes its cards.
    platform::Handle<platform::GameObject> panelObject = Object("OrdersPanel");
    panelObject->SetActive(false);
    panel = panelObject->AddComponent<game::orders::OrdersPanel>();
    panel->_tabCount = OrderCards;
    panelObject->SetActive(true);
    orders::OrdersAssistant::PanelLocator() = [shown = panel]() -> game::orders::IOrdersPanel* { return shown.Get(); };
    Object("Discovery")->AddComponent<game::DiscoveryManager>();
    // Collected resource items pay their amount through the HUD's fly-in.
    Object("ResourceCollector")->AddComponent<game::ResourceCollector>();
    game::samples::ApplySampleInventoryCellPrices(*Object("Storage")->AddComponent<game::Storage>());
    auto ordersObject = Object("Orders");
    ordersObject->AddComponent<game::orders::ConditionsTest>();
    orders = ordersObject->AddComponent<orders::OrdersAssistant>();
    orders->_predefinedOrders = {FirstOrder()};
    // The cards' portraits: one customer, one minion, the heroine and the trader.
    game::orders::OrdersIcons& icons = orders->Icons();
    icons._customerIcons = {platform::Sprite::Named("order_customer_0")};
    icons._minionsIcons = {{platform::Sprite::Named("order_minion_0"), "Minion"}};
    icons._vexaIcon = platform::Sprite::Named("order_vexa");
    icons._traderIcon = platform::Sprite::Named("order_trader");
    tools = game::samples::BuildSampleToolsPanel();
    objects.push_back(tools->gameObject());
    infoPanel = game::samples::BuildSampleInfoPanel();
    objects.push_back(infoPanel->gameObject());
    tutorials = game::samples::BuildSampleMergeTutorials(tools.Get(), infoPanel.Get()).manager;
    objects.push_back(tutorials->gameObject());
    controller = Object("MergeController")->AddComponent<game::MergeController>();
    // The meta events' loop: through it the controller hears the meta lessons' steps, and a
    // lesson closed over the board completes the board's tutorial.
    Object("MetaEventsLoop")->AddComponent<game::MetaEventsLoop>();
    // The board's deeds as statistic actions: merges advance the day's chores.
    Object("CoreAnalyticController")->AddComponent<game::CoreAnalyticController>();
}

SampleMergeScene::~SampleMergeScene() = default;

platform::Handle<platform::GameObject> SampleMergeScene::Object(const char* name) {
    objects.push_back(platform::GameObject::Create(name));
    return objects.back();
}

void SampleMergeScene::AddLoop() { Object("MergeLoop")->AddComponent<game::MergeLoop>(); }

void SampleMergeScene::Unload() {
    for (const auto& object : objects)
        if (object) platform::Object::Destroy(object);
    objects.clear();
    tools = {};
    tutorials = {};
    orders::OrdersAssistant::PanelLocator() = nullptr;
}

void RegisterSampleBoardScenes() {
    platform::SceneManager::RegisterScene(std::string(Match3SceneName), [] { BuildBoardScene(); });
    platform::SceneManager::RegisterScene(std::string(MergeSceneName), [] {
        SampleBoard board = BuildBoardScene();
        // The merge mode's objects stay with the scene and go when it is unloaded.
        SampleMergeScene scene(SampleMergeScene::PlayerSave::None);
        board.registry->TutorialManager = scene.tutorials;
    });
}

}  // namespace game::samples
