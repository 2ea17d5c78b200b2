// A chess board inside the zoom window of an interactive object, as the location opens it: the
// win closes the zone and its object moves on, the board goes with the window, and the object's
// mini-game loop cools down.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Cooldown.h"
#include "core/generated/PlayerDataEntity.h"
#include "core/generated/SharedEntity.h"
#include "core/generated/WorldEntity.h"
#include "core/ui/IRewardWindowBuilder.h"
#include "platform/content/Content.h"
#include "platform/harness/TestRuntime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "testkit/RewardWindows.h"
#include "testkit/ZoomZones.h"
#include "ui/windows/WindowProperties.h"
#include "ui/windows/WindowsController.h"
#include "world/objects/ChessData.h"
#include "world/objects/InteractiveControlSystem.h"
#include "world/objects/InteractiveObject.h"
#include "world/objects/InteractiveSaver.h"
#include "world/objects/MGChess.h"
#include "world/objects/MGChessElement.h"
#include "world/objects/ZoomZone.h"

namespace chess_test {
namespace {

using platform::GameObject;
using platform::Handle;

// The same name serves as template key, zone ID, zoom window name and entry in the door's zone
// list, so a click on the door can find this zone. A mismatch in one of them would leave OpenBoard
// without a window.
constexpr const char* kZoneName = "ZoomChess";

// One level: the white rook at (0, 7) must reach (0, 5); a 12-hour cooldown.
platform::Ref<game::MGChessConfig>& SharedConfig() {
    // BuildZone takes no arguments, so the config reaches it through this static. BuildZone copies
    // whatever reference is held when it runs, so SetUp must fill it before the zone is opened.
    static platform::Ref<game::MGChessConfig> config;
    return config;
}

// Makes the whole zone by hand in place of a prefab: a root with the ZoomZone, an inactive holder
// for the two prefabs, and a square board that is the parent for both figures and cells.
Handle<GameObject> BuildZone() {
    auto root = GameObject::Create(kZoneName, platform::TransformKind::Rect);
    auto zone = root->AddComponent<game::ZoomZone>();
    zone->ID = kZoneName;

    auto templates = GameObject::Create("Templates", platform::TransformKind::Rect);
    templates->transform()->SetParent(root->transform(), false);
    // The prefabs sit under an inactive parent, so they are never active in the hierarchy
    // themselves. Figures made from them belong under the board instead, which is why the test can
    // demand that the rook is active there.
    templates->SetActive(false);
    auto figure = GameObject::Create("Figure", platform::TransformKind::Rect);
    figure->transform()->SetParent(templates->transform(), false);
    auto cell = GameObject::Create("Cell", platform::TransformKind::Rect);
    cell->transform()->SetParent(templates->transform(), false);

    auto boardObject = GameObject::Create("Board", platform::TransformKind::Rect);
    boardObject->transform()->SetParent(root->transform(), false);
    // The cast is valid only because the object was created with TransformKind::Rect.
    auto* board = static_cast<platform::RectTransform*>(boardObject->transform());
    board->sizeDelta = platform::Vector2(800, 800);

    auto chess = boardObject->AddComponent<game::MGChess>();
    chess->config = SharedConfig();
    chess->figurePrefab = figure->AddComponent<game::MGChessFigure>();
    chess->cellPrefab = cell->AddComponent<game::MGChessElement>();
    chess->figureParent = Handle<platform::RectTransform>(board);
    chess->cellParent = Handle<platform::RectTransform>(board);
    // The zone reaches its mini-games through this list: it passes the object's ID on to the board
    // and sets it up. The test checks both effects, as InteractiveID and as the one figure built.
    zone->elements.push_back(chess);
    return root;
}

class ChessZone : public ::testing::Test {
protected:
    ChessZone() : runtime(Config()) {}

    static platform::harness::HarnessConfig Config() {
        platform::harness::HarnessConfig config;
        // The template is registered as the runtime starts, before SetUp has made the config, so
        // the lambda builds the zone when called instead of holding one built in advance.
        config.onStart = [] { platform::Content::RegisterTemplate(kZoneName, [] { return BuildZone(); }); };
        return config;
    }

    void SetUp() override {
        SharedConfig() = platform::MakeRef<game::MGChessConfig>();
        game::ChessRule rule;
        game::FigureSet rook;
        rook.figure = game::Figure::Rook;
        rook.position = {0, 7};
        rook.positionFinal = {0, 5};
        rule.field = {rook};
        rule._cooldownHours = 12;
        // Indexes 0 and 1 hold the same rule, so the board and its winning move are the same
        // whichever of the two levels is played.
        SharedConfig()->levels = {rule, rule};
        SharedConfig()->youWinToken = "chess/YouWin";

        game::Contexts::set_IsAddressablesInitialized(true);
        contexts()->shared()->SetLoading(nullptr)->set_isActive(false);
        contexts()->playerData()->Init();
        // The contexts are one shared instance, so the key-value data is set to an empty
        // dictionary before a board can read or write its last played level.
        contexts()->playerData()->ReplaceKeyValueData(
            platform::MakeRef<platform::Dictionary<std::string, std::string>>());
        // Reward windows are recorded in builders instead of being played to their end, so a
        // reward stays pending until the test calls Complete on it.
        testkit::RecordRewardWindows(*contexts(), builders);
        game::WindowsConfig config;
        config.zooms.push_back(testkit::UnshadowedWindow(kZoneName));
        windows = game::WindowsController::Create(std::move(config));
        system = std::make_unique<game::InteractiveControlSystem>(contexts());

        object = testkit::MakeZoneDoor("Chess", {kZoneName}, 2).object;
    }
    void TearDown() override {
        // This flag and the shared config are static and would outlive the fixture, so both are
        // put back here for the next test.
        game::Contexts::set_IsAddressablesInitialized(false);
        SharedConfig() = nullptr;
    }

    static const platform::Ref<game::Contexts>& contexts() { return game::Contexts::sharedInstance(); }

    // Opens the zone the way a player does: the click leaves a request, the control system's
    // Execute handles it, and a few frames let the window appear. On failure it returns an empty
    // handle, so callers must check the result before using it.
    Handle<game::MGChess> OpenBoard() {
        object->OnClick();
        system->Execute();
        runtime.StepFrames(3);
        Handle<game::BaseWindow> window;
        if (!windows->GetWindowInstance(kZoneName, window) || !window->IsShown()) {
            // ADD_FAILURE is used because the ASSERT macros return without a value and so can't be
            // used in a function that returns a handle.
            ADD_FAILURE() << "the zone did not open\n" << runtime.log().Dump();
            return {};
        }
        return window->gameObject()->GetComponentInChildren<game::MGChess>();
    }
    static void Tap(game::MGChessElement& element) {
        platform::PointerEventData e;
        element.OnPointerClick(e);
    }
    bool ZoneShown() {
        Handle<game::BaseWindow> window;
        // The handle itself is tested before IsShown, since a closed window's object may already
        // be destroyed.
        return windows->GetWindowInstance(kZoneName, window) && window && window->IsShown();
    }

    // Declared first so that it is destroyed last: the window controller, system, object and
    // builders all go while the runtime still exists.
    platform::harness::TestRuntime runtime;
    Handle<game::WindowsController> windows;
    std::unique_ptr<game::InteractiveControlSystem> system;
    Handle<game::InteractiveObject> object;
    std::vector<platform::Ref<game::IRewardWindowBuilder>> builders;
};

TEST_F(ChessZone, AWinClosesTheZoneTheObjectMovesOnAndTheLoopCoolsDown) {
    // Set before the zone opens, because the cooldown and timer checked at the end belong to an
    // object in a mini-game loop.
    object->Entity()->set_isMiniGameLoop(true);
    Handle<game::MGChess> chess = OpenBoard();
    ASSERT_TRUE(chess);
    EXPECT_EQ(chess->InteractiveID(), "Hall/Chess") << "the zone hands down its object";
    ASSERT_EQ(chess->figures.size(), 1u) << "the zone's set-up built the board";
    Handle<game::MGChessFigure> rook = chess->figures[0];
    EXPECT_TRUE(rook->gameObject()->activeInHierarchy());

    // The rook is tapped first to select it. The destination is then sought only among cells whose
    // own object is active, so a pooled or hidden cell at (0, 5) doesn't count. The move from (0,
    // 7) is two squares along one line.
    Tap(*rook);
    Handle<game::MGChessElement> target;
    for (const auto& cell : chess->cells)
        if (cell->gameObject()->activeSelf() && cell->currentPosition == platform::Vector2Int(0, 5))
            target = cell;
    ASSERT_TRUE(target);
    Tap(*target);
    // Gives the win time to play out and ask for its reward. At this point the reward is still
    // pending, so the zone must be open and the object still in state 0.
    runtime.StepSeconds(1.25);
    ASSERT_EQ(builders.size(), 1u);
    EXPECT_TRUE(ZoneShown()) << "the zone waits for the reward";
    EXPECT_EQ(object->currentStateNumber, 0);

    builders[0]->Complete();
    // Completing the reward starts the closing, which needs frames to hide the window, advance the
    // object from state 0 to 1 and destroy the board. The rook's handle tests false once its
    // object is destroyed.
    runtime.StepFrames(30);
    EXPECT_FALSE(ZoneShown()) << "a solved zone closes";
    EXPECT_EQ(object->currentStateNumber, 1) << "the opening state completed";
    EXPECT_FALSE(rook) << "the board went with its zone";
    // The default of -1 tells a missing key apart from a stored level 0.
    EXPECT_EQ(contexts()->playerData()->GetIntValue(game::MGChess::LastPlayedLevelKey, -1), 1);
    EXPECT_TRUE(object->Entity()->isMiniGameCooldown());
    // The timer is kept under the same ID that the zone handed down to the board.
    EXPECT_TRUE(contexts()->playerData()->HasTimer("Hall/Chess"));
}

}  // namespace
}  // namespace chess_test
