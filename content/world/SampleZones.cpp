/*
 * Builds three close-up puzzles as window templates, and the hall objects that open two of them.
 * Each zone builder makes a root with a ZoomZone and pushes the objects to be completed into its
 * elements. The zone's name links the steps: it is the template key, the entry in the
 * configuration's zooms and the parameter of the state that opens the window, so these must stay
 * equal. The chess board and the mini-game list share one configuration object, made on first use.
 */
#include "content/world/SampleZones.h"

#include <string>

#include "platform/content/Content.h"
#include "platform/render/Director.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphics.h"
#include "ui/windows/WindowProperties.h"
#include "core/data/Resource.h"
#include "world/objects/ChessData.h"
#include "world/objects/InteractiveObject.h"
#include "world/objects/InteractiveSaver.h"
#include "world/objects/MGChess.h"
#include "world/objects/MGChessElement.h"
#include "world/objects/MGClickListener.h"
#include "world/objects/MiniGameConfigs.h"
#include "world/objects/MGScratch.h"
#include "world/objects/MGSwapParts.h"
#include "world/objects/TransformCondition.h"
#include "world/objects/ZoomAnimatedObject.h"
#include "world/objects/ZoomZone.h"

namespace game::samples {

namespace {

using platform::GameObject;
using platform::Handle;
using platform::RectTransform;
using platform::Vector2;

// A thing that is done once tapped.
class TapToComplete final : public ZoomObject {
public:
    // Declaring the copy constructor, even as defaulted, suppresses the implicit default
    // constructor, so this line is needed to create the object without a source to copy.
    TapToComplete() = default;
    TapToComplete(const TapToComplete& o) = default;
    // The base handler runs first and the object then reports itself done, so one tap is enough.
    // Skip reports the same result without a click event.
    void OnPointerClick(platform::PointerEventData& e) override {
        ZoomObject::OnPointerClick(e);
        OnAction(true);
    }
    void Skip() override { OnAction(true); }
};

// The object is created with a Rect transform, which is what makes the static_cast below valid;
// with another kind it would be undefined behaviour.
Handle<GameObject> RectChild(const std::string& name, platform::Transform* parent, Vector2 at, Vector2 size) {
    Handle<GameObject> child = GameObject::Create(name, platform::TransformKind::Rect);
    child->transform()->SetParent(parent, false);
    auto* rect = static_cast<RectTransform*>(child->transform());
    rect->anchoredPosition = at;
    rect->sizeDelta = size;
    return child;
}

// The zone gets five elements: the key, one condition for each of the three crates, and the
// lantern. The swap component is not among them: it handles the crates, and the conditions hold
// where each one has to stand.
Handle<GameObject> BuildStoreroomZone() {
    Handle<GameObject> root = GameObject::Create(StoreroomZoneName, platform::TransformKind::Rect);
    Handle<ZoomZone> zone = root->AddComponent<ZoomZone>();
    zone->ID = StoreroomZoneName;
    zone->conversation = StoreroomSolvedConversation;

    Handle<GameObject> key = RectChild("Key", root->transform(), {-250.0f, 150.0f}, {60.0f, 60.0f});
    key->AddComponent<platform::Image>();
    zone->elements.push_back(key->AddComponent<TapToComplete>());

    Handle<GameObject> crates = RectChild("Crates", root->transform(), {0.0f, 0.0f}, {300.0f, 100.0f});
    Handle<MGSwapParts> swap = crates->AddComponent<MGSwapParts>();
    swap->moveTime = 0.4f;
    // The crates start at x = 0, 100 and 200. A has to reach 100 and B 0, so these two trade
    // places, while C starts on its target of 200. The targets must be a rearrangement of the
    // start positions, or swapping could not meet them.
    const float targets[] = {100.0f, 0.0f, 200.0f};
    for (int i = 0; i < 3; ++i) {
        Handle<GameObject> crate = RectChild(std::string("Crate") + static_cast<char>('A' + i), crates->transform(),
                                             {100.0f * static_cast<float>(i), 0.0f}, {80.0f, 80.0f});
        crate->AddComponent<platform::Image>();
        swap->elements.push_back(crate->AddComponent<MGClickListener>());
        Handle<TransformCondition> condition = crate->AddComponent<TransformCondition>();
        condition->targetPosition = {targets[i], 0.0f};
        zone->elements.push_back(condition);
    }

    Handle<GameObject> lantern = RectChild("Lantern", root->transform(), {250.0f, 150.0f}, {60.0f, 90.0f});
    lantern->AddComponent<platform::Image>();
    Handle<ZoomAnimatedObject> lit = lantern->AddComponent<ZoomAnimatedObject>();
    lit->_director = lantern->AddComponent<platform::PlayableDirector>();
    lit->_actionPlayable = platform::PlayableAsset::Make("LanternLights", 0.5);
    zone->elements.push_back(lit);
    return root;
}

// The lid covers the whole picture; its eight markers run 40 pixels apart along the middle.
Handle<GameObject> BuildChestZone() {
    Handle<GameObject> root = GameObject::Create(ChestZoneName, platform::TransformKind::Rect);
    Handle<ZoomZone> zone = root->AddComponent<ZoomZone>();
    zone->ID = ChestZoneName;
    Handle<GameObject> picture = RectChild("Picture", root->transform(), {0.0f, 0.0f}, {400.0f, 300.0f});
    Handle<MGScratch> scratch = picture->AddComponent<MGScratch>();
    scratch->shadow = RectChild("Lid", picture->transform(), {0.0f, 0.0f}, {400.0f, 300.0f})->AddComponent<platform::Image>();
    scratch->brush.texture = platform::Texture2D::Create(64, 64);
    scratch->brush.referenceResolution = {720.0f, 1280.0f};
    // The x of -140 + 40 * i runs from -140 for i = 0 to 140 for i = 7, symmetrical about the
    // middle. The markers have zero size, so each gives a position and no area.
    for (int i = 0; i < 8; ++i) {
        Handle<GameObject> marker = RectChild("Point" + std::to_string(i), picture->transform(),
                                              {-140.0f + 40.0f * static_cast<float>(i), 0.0f}, {0.0f, 0.0f});
        scratch->points.push_back(Handle<RectTransform>(static_cast<RectTransform*>(marker->transform())));
    }
    zone->elements.push_back(scratch);
    return root;
}

game::ChessRule ChessLevel(const char* title, game::FigureSet mover, int32_t coins) {
    game::ChessRule rule;
    rule.titleToken = title;
    FigureSet king;
    king.figure = Figure::King;
    king.color = ChessColor::Black;
    king.position = {4, 0};
    rule.field = {mover, king};
    rule._cooldownHours = ChessCooldownHours;
    rule.reward.elements = {Resource(ResourceType::Coin, coins)};
    return rule;
}

// The static is built by the first call and later calls return the same object, so the board and
// the mini-game list see one set of levels. A change made through one is seen by the other.
const platform::Ref<MGChessConfig>& SampleChessConfig() {
    static const platform::Ref<MGChessConfig> config = [] {
        auto made = platform::MakeRef<MGChessConfig>();
        made->ID = ChessTableId;
        FigureSet rook;
        rook.figure = Figure::Rook;
        rook.position = {0, 7};
        // From (0, 0) the rook attacks along the row to the king at (4, 0), with no figure between
        // them.
        rook.positionFinal = {0, 0};
        FigureSet queen;
        queen.figure = Figure::Queen;
        queen.position = {3, 7};
        // Both lines are diagonal: (3, 7) to (7, 3) changes the coordinates by +4 and -4, and from
        // (7, 3) the king at (4, 0) is three squares away on the other diagonal.
        queen.positionFinal = {7, 3};
        made->levels = {ChessLevel("chess/Level1", rook, 10), ChessLevel("chess/Level2", queen, 20)};
        made->youWinToken = "chess/YouWin";
        made->youLoseToken = "chess/YouLose";
        return made;
    }();
    return config;
}

// An 800 by 800 board; the figure and highlight templates wait, switched off, in the zone.
Handle<GameObject> BuildChessZone() {
    Handle<GameObject> root = GameObject::Create(ChessZoneName, platform::TransformKind::Rect);
    Handle<ZoomZone> zone = root->AddComponent<ZoomZone>();
    zone->ID = ChessZoneName;
    Handle<GameObject> templates = RectChild("Templates", root->transform(), {0.0f, 0.0f}, {0.0f, 0.0f});
    // Switching off the parent covers both templates beneath it, so neither is switched off by
    // itself.
    templates->SetActive(false);
    Handle<GameObject> figure = RectChild("Figure", templates->transform(), {0.0f, 0.0f}, {100.0f, 100.0f});
    figure->AddComponent<platform::Image>();
    Handle<MGChessFigure> figureTemplate = figure->AddComponent<MGChessFigure>();
    figureTemplate->outline = RectChild("Outline", figure->transform(), {0.0f, 0.0f}, {100.0f, 100.0f})
                                  ->AddComponent<platform::Image>();
    Handle<GameObject> cell = RectChild("Square", templates->transform(), {0.0f, 0.0f}, {100.0f, 100.0f});
    cell->AddComponent<platform::Image>();

    // 800 pixels across 8 squares gives 100 per square, the size used for the figure and square
    // templates above; change them together.
    Handle<GameObject> board = RectChild("Board", root->transform(), {0.0f, 0.0f}, {800.0f, 800.0f});
    Handle<MGChess> chess = board->AddComponent<MGChess>();
    chess->config = SampleChessConfig();
    chess->figurePrefab = figureTemplate;
    chess->cellPrefab = cell->AddComponent<MGChessElement>();
    chess->figureParent = Handle<RectTransform>(static_cast<RectTransform*>(board->transform()));
    chess->cellParent = chess->figureParent;
    zone->elements.push_back(chess);
    return root;
}

}  // namespace

void RegisterSampleZoneTemplates() {
    platform::Content::RegisterTemplate(StoreroomZoneName, [] { return BuildStoreroomZone(); });
    platform::Content::RegisterTemplate(ChestZoneName, [] { return BuildChestZone(); });
    platform::Content::RegisterTemplate(ChessZoneName, [] { return BuildChessZone(); });
}

// The entries go to the zooms list, not the one for ordinary windows, and are appended without a
// check for duplicates, so one call per configuration is enough.
void AddSampleZoneWindows(WindowsConfig& config) {
    for (const char* name : {StoreroomZoneName, ChestZoneName, ChessZoneName}) {
        WindowProperties zone;
        zone.name = name;
        zone.assetReference.key = name;
        zone.IsHasShadow = false;
        config.zooms.push_back(zone);
    }
}

void BuildSampleChest(GameObject& root) {
    Handle<GameObject> chest = GameObject::Create(ChestName);
    chest->transform()->SetParent(root.transform(), false);
    chest->transform()->set_localPosition({4.0f, 1.2f, 0.0f});
    // Kept inactive until the states and the save key are in place, so the components become
    // active fully set up. The chess table is built in the same way.
    chest->SetActive(false);
    Handle<InteractiveObject> object = chest->AddComponent<InteractiveObject>();
    InteractiveState open;
    open.action = InteractiveActions::InteractiveActionOpenWindow;
    open.iterate = true;
    open.parameters = {ChestZoneName};
    object->data.states = {open, InteractiveState{}};
    chest->AddComponent<InteractiveSaver>()->key = ChestId;
    chest->SetActive(true);
}

void BuildSampleChessTable(GameObject& root) {
    Handle<GameObject> table = GameObject::Create(ChessTableName);
    table->transform()->SetParent(root.transform(), false);
    table->transform()->set_localPosition({6.0f, 1.6f, 0.0f});
    table->SetActive(false);
    Handle<InteractiveObject> object = table->AddComponent<InteractiveObject>();
    InteractiveState loop;
    loop.action = InteractiveActions::InteractiveMiniGameLoop;
    loop.iterate = true;
    loop.autoCall = true;
    // This state does not set iterate, unlike the loop state before it, so the table stays on it
    // and can be used again.
    InteractiveState play;
    play.action = InteractiveActions::InteractiveActionOpenWindow;
    play.parameters = {ChessZoneName};
    object->data.states = {loop, play};
    // The save key is the same constant as the chess configuration's ID, so both refer to one
    // table; change them together.
    table->AddComponent<InteractiveSaver>()->key = ChessTableId;
    table->SetActive(true);
}

platform::Ref<MiniGameConfigs> SampleMiniGameConfigs() {
    auto configs = platform::MakeRef<MiniGameConfigs>();
    configs->_configs.push_back(SampleChessConfig());
    return configs;
}

}  // namespace game::samples
