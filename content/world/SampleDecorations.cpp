/*
 * Puts together the garden's decorations and the castle as scene objects, the two decoration
 * windows as templates, and the price table and texts that belong to them. BuildSampleDecorations
 * hangs the world objects under the location's root and returns the Statue. The windows are
 * registered as builders under a name, and their configuration entries carry that same name as
 * asset key. Decorations, castle and price popups are switched off while their fields are filled
 * in. The Statue draws on two templates, its own sparkle by key and the House's walls through the
 * content registry, so both are registered along with the scenes, before a location is built.
 */
#include "content/world/SampleDecorations.h"

#include <string>
#include <utility>

#include "content/ui/SampleParts.h"
#include "content/world/SampleHouse.h"
#include "content/world/SampleWorldParts.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/base/EnumInfo.h"
#include "platform/content/Content.h"
#include "platform/render/Animation.h"
#include "platform/render/Animator.h"
#include "platform/render/Director.h"
#include "platform/render/Light2D.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tilemap/Tilemap.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Widgets.h"
#include "ui/windows/WindowProperties.h"
#include "world/CustomizableState.h"
#include "world/buildings/BuildingEffector.h"
#include "world/buildings/BuildingSaver.h"
#include "world/buildings/CastleView.h"
#include "world/buildings/Decoration.h"
#include "world/buildings/DecorationEffect.h"
#include "world/buildings/DecorationIcon.h"
#include "world/buildings/DecorationLuaFunctions.h"
#include "world/buildings/DecorationPriceConfig.h"
#include "world/buildings/DecorationSaver.h"
#include "world/buildings/TilemapChanger.h"
#include "world/buildings/TilemapDecoration.h"
#include "world_ui/decorations/DecorationStateWindow.h"
#include "world_ui/decorations/DecorationView.h"
#include "world_ui/decorations/DecorationsWindow.h"
#include "world/reactions/BasePopup.h"

namespace game::samples {

namespace {

using parts::ButtonIn;
using parts::Child;
using parts::Label;
using parts::NamedMaterial;
using platform::GameObject;
using platform::Handle;
using platform::Vector3;

// The popup's two clips, as the popup base names them.
constexpr float PopupClipSeconds = 0.5f;

// Currencies are stored as numbers: Coin 1, Souls 26.
const char* const DecorPriceJson = R"({"Version": 2, "_decorsCost": [
  {"decorationID": "Statue", "decorations": [{"_price": 15, "_currency": 1}, {"_price": 2, "_currency": 26}]},
  {"decorationID": "GardenPath", "decorations": [{"_price": 10, "_currency": 1}, {"_price": 1, "_currency": 26}]}
]})";

// Sparkles around the plinth while the bronze is cast: a timeline of 1 s.
Handle<GameObject> BuildStatueEffect() {
    // The component holds both halves of the effect: the director on its own object and the asset,
    // whose second argument is its length in seconds.
    Handle<GameObject> root = GameObject::Create("StatueSparkle");
    Handle<DecorationEffect> effect = root->AddComponent<DecorationEffect>();
    effect->Director = root->AddComponent<platform::PlayableDirector>();
    effect->Effect = platform::PlayableAsset::Make("StatueSparkle", 1.0);
    return root;
}

// The order of `states` gives the looks their numbers: Stone 0, Bronze 1, Marble 2. The quest's
// buildingState and the price table count by these numbers, so a new look belongs at the end of
// the list.
Handle<Decoration> BuildStatue(GameObject& root) {
    // Off while it is put together, so the decoration wakes with its variants in place.
    Handle<GameObject> object = WorldPart(StatueId, root, false, {11.5f, 3.0f, 0.0f});
    Handle<Decoration> statue = object->AddComponent<Decoration>();
    statue->set_ID(StatueId);
    // The plinth is the one look left switched on here, so the Statue starts out bare.
    statue->defaultStates = {WorldPart("Plinth", *object)};
    // Each look's name also names its view object and, after "statue_", its picture: "Stone" gives
    // the sprite "statue_Stone". The views start switched off.
    for (const char* look : {"Stone", "Bronze", "Marble"}) {
        Meta::World::CustomizableState state;
        state.title = look;
        state.icon = platform::Sprite::Named(std::string("statue_") + look);
        state.views = {WorldPart(look, *object, false)};
        statue->states.push_back(std::move(state));
    }
    // Only Stone's view gets clips. It is reached through states[0], so this has to come after the
    // loop that fills the list.
    Handle<platform::Animation> clips = statue->states[0].views[0]->AddComponent<platform::Animation>();
    clips->AddClip(platform::AnimationClip::Make("statue_preview", 0.3f), "statue_preview");
    clips->AddClip(platform::AnimationClip::Make("statue_set", 0.6f), "statue_set");
    // Bronze, state 1, names its effect by template key rather than holding an object;
    // RegisterSampleDecorationTemplates registers the builder under the same constant.
    statue->states[1].effect.key = StatueEffectTemplate;
    statue->set_IndicatorPosition({0.0f, 1.2f, 0.0f});
    statue->icon = WorldPart("Icon", *object, false, {0.0f, 1.0f, 0.0f})->AddComponent<DecorationIcon>();

    Handle<BuildingEffector> effector = WorldPart("Effector", *object, true, {0.0f, -0.3f, 0.0f})->AddComponent<BuildingEffector>();
    // These are places in the location, not offsets from the effector: the Statue stands at (11.5,
    // 3.0), and the two spots lie 0.5 to its left and right and 0.5 below it.
    effector->mignonStartPositions = {{11.0f, 2.5f, 0.0f}, {12.0f, 2.5f, 0.0f}};
    effector->buildingEffectorData = {true, platform::Content::GetTemplate(HouseWallsTemplate), {0.0f, 0.3f, 0.0f}};
    // The list goes by state, and its single entry belongs to state 0, the step the quest
    // restores. The handle is made anew from the pointer because the list holds the base type.
    statue->stateEffectors = {Handle<ABuildingEffector>(effector.Get())};

    Handle<DecorationSaver> saver = object->AddComponent<DecorationSaver>();
    // The same ID names the object, the decoration and the saver's key. The quest and price JSON
    // spell it out as "Statue", so changing the constant alone would part them from the
    // decoration.
    saver->key = StatueId;
    saver->buildingObject = Handle<ABuilding>(statue.Get());
    object->SetActive(true);
    return statue;
}

// The garden's floor, with the path's ten cells along y = 0 and the terrace's cells above it.
void BuildGardenFloor(GameObject& root) {
    // The path and the terrace change one shared floor tilemap. Their cells stay apart by row: the
    // path has y = 0 with x from 0 to 9, the terrace y = 1 with x from 0 to 3.
    Handle<GameObject> grid = WorldPart("GardenGrid", root, true, {10.0f, 0.0f, 0.0f});
    grid->AddComponent<platform::Grid>();
    Handle<platform::Tilemap> floor = WorldPart("GardenFloor", *grid)->AddComponent<platform::Tilemap>();
    const platform::Ref<platform::TileBase> dirt = platform::TileBase::Make("dirt");

    Handle<GameObject> pathObject = WorldPart(GardenPathId, root, false);
    Handle<TilemapDecoration> path = pathObject->AddComponent<TilemapDecoration>();
    path->set_ID(GardenPathId);
    path->tilemap = floor;
    // Both calls must name the same cell: AddTile gives it to the decoration, and SetTile lays the
    // dirt that shows before a look is chosen.
    for (int32_t x = 0; x < 10; ++x) {
        path->AddTile({x, 0, 0});
        floor->SetTile({x, 0, 0}, dirt);
    }
    // The look's name serves as title and tile name alike. The order numbers the states: gravel 0,
    // flagstone 1, moss 2.
    for (const char* look : {"gravel", "flagstone", "moss"}) {
        Meta::World::TileMapCustomizableState state;
        state.title = look;
        state.tile = platform::TileBase::Make(look);
        path->states.push_back(std::move(state));
    }
    Handle<DecorationSaver> pathSaver = pathObject->AddComponent<DecorationSaver>();
    pathSaver->key = GardenPathId;
    pathSaver->buildingObject = Handle<ABuilding>(path.Get());
    pathObject->SetActive(true);

    // Tiled over in two parts; the cell they share takes the boards.
    Handle<GameObject> terraceObject = WorldPart(TerraceId, root, false);
    // The terrace offers no list of looks, only the tiles it lays. Its cells get no first tile
    // here, unlike the path's.
    Handle<TilemapChanger> terrace = terraceObject->AddComponent<TilemapChanger>();
    terrace->set_ID(TerraceId);
    terrace->tilemap = floor;
    // Cell (2, 1) stands in both groups. Taken in list order, slate goes on x = 0 to 2, then
    // boards on x = 2 and 3, so swapping the groups would change the shared cell.
    terrace->tilesData = {{{{0, 1, 0}, {1, 1, 0}, {2, 1, 0}}, platform::TileBase::Make("slate")},
                          {{{2, 1, 0}, {3, 1, 0}}, platform::TileBase::Make("boards")}};
    Handle<BuildingSaver> terraceSaver = terraceObject->AddComponent<BuildingSaver>();
    terraceSaver->key = TerraceId;
    terraceSaver->buildingObject = Handle<ABuilding>(terrace.Get());
    terraceObject->SetActive(true);
}

// The castle east of the garden: its facade runs from the top down to the south-east, and the
// hall lies behind it, up and to the right.
void BuildCastle(GameObject& root) {
    Handle<GameObject> object = WorldPart("Castle", root, false);
    Handle<CastleView> castle = object->AddComponent<CastleView>();
    // The tower is a child of the facade and moves with it: its offset (1.0, 1.5) puts it at
    // (17.0, 3.5). Only the facade itself is listed in castleParts.
    Handle<GameObject> facade = WorldPart("Facade", *object, true, {16.0f, 2.0f, 0.0f});
    facade->AddComponent<platform::SpriteRenderer>();
    WorldPart("Tower", *facade, true, {1.0f, 1.5f, 0.0f})->AddComponent<platform::SpriteRenderer>();
    castle->castleParts = {facade};
    // Each segment starts where the one before it ends, at (15.0, 2.5) and (16.5, 1.5), which
    // makes one unbroken line from (14.0, 4.0) to (17.5, 0.0). Moving a joint means changing it in
    // both segments.
    castle->contur = {{{14.0f, 4.0f, 0.0f}, {15.0f, 2.5f, 0.0f}},
                      {{15.0f, 2.5f, 0.0f}, {16.5f, 1.5f, 0.0f}},
                      {{16.5f, 1.5f, 0.0f}, {17.5f, 0.0f, 0.0f}}};
    castle->fadeDistance = 1.0f;
    // The lamps, like the hall below, are created switched off, to match a facade that starts out
    // in full view.
    for (const char* name : {"HallLamp", "TowerLamp"}) {
        Handle<GameObject> light = WorldPart(name, *object, false, {17.5f, 3.0f, 0.0f});
        light->AddComponent<platform::Light2D>();
        castle->hiddenLights.push_back(light);
    }
    castle->castleHiddenObjects = {WorldPart("Hall", *object, false, {17.5f, 2.5f, 0.0f})};
    castle->hideHiddenObjects = true;
    object->SetActive(true);
}

Handle<platform::Image> ImageIn(const Handle<GameObject>& parent, const std::string& name, const char* sprite) {
    Handle<platform::Image> image = Child(parent, name)->AddComponent<platform::Image>();
    image->sprite = platform::Sprite::Named(sprite);
    return image;
}

// The price popup over a view: hidden until the view's state is chosen while locked, and back
// under the view once hidden.
Handle<BasePopup> BuildPricePopup(DecorationView& view, const Handle<GameObject>& viewObject) {
    // Fills the price fields of the view as well as the popup's own, since the view holds the
    // currency icon, price and buy button itself. The caller stores the returned popup in the
    // view.
    Handle<GameObject> object = Child(viewObject, "Popup");
    object->AddComponent<platform::Image>()->sprite = platform::Sprite::Named("decor_popup");
    Handle<BasePopup> popup = object->AddComponent<BasePopup>();
    Handle<platform::Animation> anim = object->AddComponent<platform::Animation>();
    // The show and hide clips are to run when the popup asks for them, not whenever its object is
    // switched on.
    anim->playAutomatically = false;
    // The clip names are read from the popup, so its component has to be added first. Each clip is
    // filed under its own name, which is how the popup asks for it.
    for (const std::string& clip : {popup->animationTransitions().showAnim, popup->animationTransitions().hideAnim})
        anim->AddClip(platform::AnimationClip::Make(clip, PopupClipSeconds), clip);
    // Remembers the view as the popup's home, the parent it goes back to after being shown
    // elsewhere.
    popup->parentRoot = Handle<platform::Transform>(viewObject->transform());
    popup->anim = anim;
    popup->text = Label(object, "Text");
    view._resourceIcon = ImageIn(object, "Currency", "icon_coin");
    view.popupPrice = Label(object, "Price");
    view.popupBuyButton = ButtonIn(object, "Buy");
    view.popupBuyButton->gameObject()->AddComponent<platform::Image>()->sprite = platform::Sprite::Named("button_green");
    object->SetActive(false);
    return popup;
}

// Icon and lock hang under the framed button, while title and popup are children of the view
// beside it.
Handle<DecorationView> BuildDecorationView(const Handle<GameObject>& views, int32_t index) {
    Handle<GameObject> object = Child(views, "View" + std::to_string(index));
    Handle<DecorationView> view = object->AddComponent<DecorationView>();
    // The index matches the view's place in the window's `elements`, because the window builds the
    // views in a rising loop: index 2 gives "View2" at elements[2].
    view->viewIndex = index;
    // The framed button carries the sprite that marks the chosen state.
    Handle<GameObject> frame = Child(object, "Frame");
    // Both sprites are set before the frame gets its image, which starts from defaultSprite and so
    // shows the slot as not chosen.
    view->defaultSprite = platform::Sprite::Named("decor_slot");
    view->selectedSprite = platform::Sprite::Named("decor_slot_selected");
    frame->AddComponent<platform::Image>()->sprite = view->defaultSprite;
    view->button = frame->AddComponent<platform::Button>();
    view->imageComponent = Child(frame, "Icon")->AddComponent<platform::Image>();
    view->titleComponent = Label(object, "Title");
    view->lockImage = ImageIn(frame, "Lock", "decor_lock");
    view->enabledFontPreset = NamedMaterial("decor_price_on");
    view->disabledFontPreset = NamedMaterial("decor_price_off");
    view->popup = BuildPricePopup(*view, object);
    return view;
}

// Buttons and views go under "Content" instead of the window's root, so that hiding this one
// object hides them all while the window itself stays active.
Handle<GameObject> BuildDecorationsWindow() {
    Handle<DecorationsWindow> window = parts::TypedWindow<DecorationsWindow>(DecorationWindowName, true);
    Handle<GameObject> root(window->gameObject());
    // What the window hides while the object's look plays out.
    window->root = Child(root, "Content");
    // The close holder: hidden on an object's first decoration, which cannot be cancelled.
    window->closeButton = Child(window->root, "Close");
    window->closeButton->AddComponent<platform::Image>()->sprite = platform::Sprite::Named("button_close");
    // The holder and the button are one object seen two ways: closeButton is the game object to
    // hide, cancelButton the component on it that takes the tap.
    window->cancelButton = window->closeButton->AddComponent<platform::Button>();
    window->finishButton = ButtonIn(window->root, "Finish");
    window->finishButton->gameObject()->AddComponent<platform::Image>()->sprite = platform::Sprite::Named("button_green");
    Handle<GameObject> views = Child(window->root, "Views");
    views->AddComponent<platform::HorizontalLayoutGroup>();
    // Views are appended in state order, 0 to 4. The Statue and the path have three states each,
    // so five views leave two to spare.
    for (int32_t i = 0; i < DecorationViewCount; ++i) window->elements.push_back(BuildDecorationView(views, i));
    return root;
}

// Here closeButton is the button component itself, where the decorations window keeps a game
// object under that name.
Handle<GameObject> BuildDecorationStateWindow() {
    Handle<DecorationStateWindow> window = parts::TypedWindow<DecorationStateWindow>(DecorationStateWindowName, true);
    Handle<GameObject> root(window->gameObject());
    window->title = Label(root, "Title");
    window->closeButton = ButtonIn(root, "Close");
    window->closeButton->gameObject()->AddComponent<platform::Image>()->sprite = platform::Sprite::Named("button_close");
    return root;
}

}  // namespace

void RegisterSampleDecorationTemplates() {
    platform::Content::RegisterTemplate(StatueEffectTemplate, [] { return BuildStatueEffect(); });
}

// The path, terrace and castle are reached through the root; only the Statue is handed back.
platform::Handle<Decoration> BuildSampleDecorations(GameObject& root) {
    Handle<Decoration> statue = BuildStatue(root);
    BuildGardenFloor(root);
    BuildCastle(root);
    WorldPart("DecorationLuaFunctions", root)->AddComponent<DecorationLuaFunctions>();
    return statue;
}

// The JSON lists prices from state 1 on, as state 0 is not locked: the Statue's first entry makes
// Bronze cost 15 coins, the second makes Marble cost 2 souls. Its "Version" repeats
// DecorPriceVersion, so the two must change together.
platform::Ref<DecorationPriceConfig> BuildSampleDecorPrice() {
    auto table = platform::MakeRef<DecorationPriceConfig>();
    table->OverrideData(DecorPriceJson);
    return table;
}

void RegisterSampleDecorationWindows() {
    platform::Content::RegisterTemplate(DecorationWindowName, [] { return BuildDecorationsWindow(); });
    platform::Content::RegisterTemplate(DecorationStateWindowName, [] { return BuildDecorationStateWindow(); });
}

// Adds one entry for each window, at equal priority. Only the decorations window may show during a
// meta action; for the mode window the comparison gives false.
void AddSampleDecorationWindows(WindowsConfig& config) {
    for (const auto& [name, type] : {std::pair{DecorationWindowName, WindowType::DecorationWindow},
                                     std::pair{DecorationStateWindowName, WindowType::DecorationStateWindow}}) {
        WindowProperties p;
        p.name = name;
        p.type = type;
        // The key must equal the name the template was registered under, or the entry would point
        // at no window.
        p.assetReference.key = name;
        p.priority = 1;
        // A cut-scene's Decorate line opens the choice while the cut-scene holds the meta action.
        p.IsShowInMetaAction = type == WindowType::DecorationWindow;
        config.windows.push_back(p);
    }
}

// "Open for" holds no amount, because the popup shows the price in a label of its own.
void AddSampleDecorationTerms(InMemoryTermTable& terms) {
    terms.Set(DecorationModeToken, "Decoration mode");
    terms.Set(DecorationPriceToken, "Open for");
    terms.Set(DecorationSoulDisabledToken, "Opens at level");
}

}  // namespace game::samples
