/*
 * Gathers the sample templates of the board. It builds the basic ones itself (test chip, block,
 * cover, modifier, slot, selection, generator, stone, coin), calls the register functions of the
 * other sample groups, and joins their names into one ordered list. AddSampleTemplates ties this
 * together: it registers the builders, walks the list, fetches each template and puts it into a
 * content pool. The order of the list matters to the board, while registration only has to be
 * finished before templates are fetched. Some helpers for slots, borders, pictures and particles
 * have external linkage, so other sample builders can share them.
 */
#include "content/board/SampleBoardTemplates.h"

#include <string>
#include <utility>

#include "board/contents/ContentPool.h"
#include "board/contents/Presentation.h"
#include "board/contents/StoneChip.h"
#include "board/engine/AObject.h"
#include "board/session/CoinsAssistant.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotGenerator.h"
#include "board/slots/SlotView.h"
#include "board/slots/StoneChipSlotGenerator.h"
#include "content/board/SampleAirplane.h"
#include "content/board/SampleAccumulator.h"
#include "content/board/SampleBasket.h"
#include "content/board/SampleDough.h"
#include "content/board/SampleBombs.h"
#include "content/board/SampleCarpet.h"
#include "content/board/SampleBonus.h"
#include "content/board/SampleContents.h"
#include "content/board/SampleCrossBombs.h"
#include "content/board/SampleDifficulty.h"
#include "content/board/SampleGoalItems.h"
#include "content/board/SampleGoals.h"
#include "content/board/SampleMixes.h"
#include "content/board/SampleMovingFieldSlot.h"
#include "content/board/SampleObstacles.h"
#include "content/board/SampleOctopus.h"
#include "content/board/SampleTeleport.h"
#include "content/board/SampleSlingshot.h"
#include "content/board/SampleCharacters.h"
#include "content/board/SampleWalls.h"
#include "content/board/SampleMovingField.h"
#include "content/board/SampleConveyor.h"
#include "content/board/SampleCrypt.h"
#include "content/board/SampleJarOfJam.h"
#include "content/board/SampleJumpBlock.h"
#include "content/board/SampleMovingWays.h"
#include "content/board/SampleBoxBlock.h"
#include "content/board/SampleBoosters.h"
#include "content/board/SamplePassThrough.h"
#include "content/board/SamplePreBoosters.h"
#include "content/board/SampleGravitation.h"
#include "content/board/SamplePuzzle.h"
#include "content/board/SampleRiddle.h"
#include "board/contents/effects/ParticleEffect.h"
#include "platform/content/Content.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/Animation.h"
#include "platform/render/Particles.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"

namespace game::samples {

// The board asks for these by their own names.
static_assert(StoneName == StoneChipSlotGenerator::StoneChipName);
static_assert(CoinName == CoinsAssistant::CoinTemplateName);

namespace {

using platform::GameObject;
using platform::Handle;

// Adds the content component T together with its sound and animator, and links both to it. Clip
// names come from the root's name, so the root must be created under its final name before this
// call. Callers set ShortName and their special values on the returned content.
template <class T>
Handle<T> AddContent(const Handle<GameObject>& root) {
    Handle<T> content = root->AddComponent<T>();
    // Designer values: what the content sounds and plays by name.
    auto sound = root->AddComponent<ContentSound>();
    // For a root named "Box" the sounds are "Box_awake", "Box_press" and "Box_unpress". There is
    // no Destroying sound in this list; a builder that wants one adds it, as BuildStone does.
    sound->Clips = {{"Awake", std::string(root->name()) + "_awake"},
                    {"Press", std::string(root->name()) + "_press"},
                    {"Unpress", std::string(root->name()) + "_unpress"}};
    // Automatic play is off, so adding the component does not start a clip by itself.
    root->AddComponent<platform::Animation>()->playAutomatically = false;
    auto animator = root->AddComponent<ContentAnimator>();
    // Animation clips keep the capital of the state name, unlike the sounds: "Box_Awake" here,
    // "Box_awake" there. Each clip is stored under its short name, "Awake", which is the same for
    // all contents.
    const std::string prefix = root->name() + "_";
    for (auto [clipName, length] :
         {std::pair{"Awake", 0.3f}, {"Press", 0.2f}, {"Unpress", 0.2f}, {"Destroying", 0.25f}})
        animator->Clips.push_back({clipName, platform::AnimationClip::Make(prefix + clipName, length)});
    content->Sound = sound;
    content->Animator = animator;
    return content;
}

Handle<GameObject> BuildChip() {
    auto root = GameObject::Create(std::string(ChipName));
    auto chip = AddContent<SampleChip>(root);
    chip->ShortName = "chip";
    return root;
}

Handle<GameObject> BuildBlock() {
    auto root = GameObject::Create(std::string(BlockName));
    auto block = AddContent<SampleBlock>(root);
    block->ShortName = "box";
    // The block starts with all its layers: the current layer equals the layer count.
    block->layer = 2;
    block->layerCount = 2;
    block->canFall = false;
    return root;
}

Handle<GameObject> BuildCover() {
    auto root = GameObject::Create(std::string(CoverName));
    auto cover = AddContent<SampleCover>(root);
    cover->ShortName = "curtain";
    cover->IgnoredHitReasons = {HitReason::NearMatch};
    return root;
}

// The modifier is added without AddContent, so it gets no sound and no animator.
Handle<GameObject> BuildModifier() {
    auto root = GameObject::Create(std::string(ModifierName));
    root->AddComponent<SampleModifier>()->ShortName = "marker";
    return root;
}

// A picture node under the content's root.
Handle<platform::SpriteRenderer> Picture(const Handle<GameObject>& root, const char* sprite) {
    auto art = GameObject::Create("Art");
    art->transform()->SetParent(root->transform(), false);
    auto renderer = art->AddComponent<platform::SpriteRenderer>();
    // A null name leaves the renderer without a sprite, for callers that choose the picture later.
    if (sprite) renderer->sprite = platform::Sprite::Named(sprite);
    return renderer;
}

Handle<GameObject> BuildGenerator() {
    auto root = GameObject::Create(std::string(GeneratorName));
    root->AddComponent<SlotGenerator>()->ShortName = "generator";
    // The editor tags a generator's cell with this picture.
    Picture(root, "generator_icon");
    return root;
}

// Builds the layered stone. Its pictures are stored lowest layer first, and the template shows the
// top one, so a new stone looks whole.
Handle<GameObject> BuildStone() {
    auto root = GameObject::Create(std::string(StoneName));
    auto stone = AddContent<StoneChip>(root);
    stone->ShortName = "stone";
    // These go into the clip list that AddContent has just filled, so they must come after it; the
    // stone ends up with five sounds.
    stone->Sound->Clips.push_back({"LayerDown", "StoneChip_layer_down"});
    stone->Sound->Clips.push_back({"Destroying", "StoneChip_destroying"});
    stone->_renderer = Picture(root, nullptr);
    // Layers are numbered from 1 but stored from 0: with three layers, _layers[0] is "stone_1" and
    // _layers[2] is "stone_3".
    for (int layer = 1; layer <= StoneLayers; ++layer)
        stone->_layers.push_back(platform::Sprite::Named("stone_" + std::to_string(layer)));
    // back() needs at least one layer, so StoneLayers must not fall below 1.
    stone->_renderer->sprite = stone->_layers.back();
    // Only the common prefix is stored; the effects themselves are registered with the layer
    // number added to it.
    stone->_destroyEffectName = std::string(StoneCrushEffectPrefix);
    return root;
}

// Registration, the builder and the name list all take the name from here, so they cannot drift
// apart. Layer 2 gives "StoneCrushEffect2".
std::string StoneCrushEffectName(int layer) {
    return std::string(StoneCrushEffectPrefix) + std::to_string(layer);
}

Handle<GameObject> BuildStoneCrushEffect(int layer) {
    auto root = GameObject::Create(StoneCrushEffectName(layer));
    root->AddComponent<ParticleEffect>();
    return root;
}

Handle<GameObject> BuildCoin() {
    auto root = GameObject::Create(std::string(CoinName));
    auto coin = AddContent<ACoin>(root);
    coin->ShortName = "coin";
    // The coins service flies this picture to its counter.
    Picture(root, "coin_icon");
    return root;
}

// A hidden part of a template, under `parent`.
Handle<GameObject> Piece(const Handle<GameObject>& parent, const std::string& name) {
    auto piece = GameObject::Create(name);
    piece->transform()->SetParent(parent->transform(), false);
    // The piece is in the template from the start but stays invisible until something activates
    // it.
    piece->SetActive(false);
    return piece;
}

}  // namespace

// Builds a complete slot under the given name, so that a slot template with another name can have
// the same structure; BuildSlot uses it with SlotName. Slot and view sit on the same root and
// point at each other, and the view receives its borders, collider, renderers and cell pictures
// here.
Handle<GameObject> BuildPlainSlot(std::string_view templateName) {
    auto root = GameObject::Create(std::string(templateName));
    auto slot = root->AddComponent<Slot>();
    auto view = root->AddComponent<SlotView>();
    view->_self = slot;
    slot->View = view;
    auto borders = GameObject::Create("Borders");
    borders->transform()->SetParent(root->transform(), false);
    // Fills the view's border struct with hidden pieces that hang from the Borders node, which
    // itself stays active.
    AddBorderPieces(view->Borders, borders);
    view->_disableIcon = Piece(root, "DisableIcon");
    view->_collider = root->AddComponent<platform::BoxCollider2D>();
    auto renderer = [&](const char* name) {
        auto node = GameObject::Create(name);
        node->transform()->SetParent(root->transform(), false);
        return node->AddComponent<platform::SpriteRenderer>();
    };
    view->Middle = renderer("Middle");
    view->Overlay = renderer("Overlay");
    view->_gradeIndicator = renderer("GradeIndicator");
    // Only the renderer is switched off; its node stays active, so enabling the renderer is enough
    // to show the indicator.
    view->_gradeIndicator->set_enabled(false);
    view->_evenCell = platform::Sprite::Named("cell_even");
    view->_oddCell = platform::Sprite::Named("cell_odd");
    view->_inCollectionSprite = platform::Sprite::Named("cell_in_collection");
    view->_completedOrderSprite = platform::Sprite::Named("cell_completed_order");
    // The even cell is only the starting picture; the odd one and the two special ones are kept in
    // the view beside it.
    view->Overlay->sprite = view->_evenCell;
    return root;
}

namespace {

Handle<GameObject> BuildSlot() { return BuildPlainSlot(SlotName); }

Handle<GameObject> BuildSelection() {
    auto root = GameObject::Create(std::string(SelectionName));
    root->AddComponent<SlotSelection>();
    return root;
}

}  // namespace

// Like Picture above, but the caller names the node, and a null picture leaves the sprite unset.
Handle<platform::SpriteRenderer> Renderer(const Handle<GameObject>& parent, const std::string& name,
                                          const char* picture) {
    auto node = GameObject::Create(name);
    node->transform()->SetParent(parent->transform(), false);
    auto renderer = node->AddComponent<platform::SpriteRenderer>();
    if (picture) renderer->sprite = platform::Sprite::Named(picture);
    return renderer;
}

// Loads a numbered series that starts at 0: stem "leaf_" and count 3 give "leaf_0", "leaf_1" and
// "leaf_2". The stem must bring its own separator, and a count of 0 gives an empty list. The
// stone's pictures start at 1 and so cannot be loaded this way.
std::vector<platform::Ref<platform::Sprite>> Pictures(const std::string& stem, int count) {
    std::vector<platform::Ref<platform::Sprite>> all;
    for (int i = 0; i < count; ++i) all.push_back(platform::Sprite::Named(stem + std::to_string(i)));
    return all;
}

// Makes a short particle effect that plays once and waits on an inactive node. Because playOnAwake
// is off as well, activating the node does not start the particles; the user of the returned
// effect has to play it.
Handle<ParticleEffect> HiddenParticles(const Handle<GameObject>& parent, const std::string& name) {
    auto node = GameObject::Create(name);
    node->transform()->SetParent(parent->transform(), false);
    auto system = node->AddComponent<platform::ParticleSystem>();
    system->main.duration = 0.3f;
    system->main.startLifetime = 0.2f;
    system->main.loop = false;
    system->main.playOnAwake = false;
    auto effect = node->AddComponent<ParticleEffect>();
    node->SetActive(false);
    return effect;
}

// Creates the twenty border pieces of a slot: three for each of the four sides and eight corners,
// four of them inner ones with "_in" in their name. All start hidden. The struct holds handles to
// objects owned by the scene tree under parent.
void AddBorderPieces(SlotBorders& b, const Handle<GameObject>& parent, std::string_view picturePrefix) {
    const auto piece = [&](const std::string& name) {
        Handle<GameObject> made = Piece(parent, name);
        // An empty prefix makes bare nodes without a renderer. Otherwise the picture name is the
        // prefix directly followed by the piece name, so prefix "fence_" and piece "left_0" give
        // "fence_left_0".
        if (!picturePrefix.empty())
            made->AddComponent<platform::SpriteRenderer>()->sprite =
                platform::Sprite::Named(std::string(picturePrefix) + name);
        return made;
    };
    // Index i is both the array position and the number in the name, so leftSide[2] is always
    // "left_2".
    for (size_t i = 0; i < 3; ++i) {
        const std::string end = std::to_string(i);
        b.leftSide[i] = piece("left_" + end);
        b.rightSide[i] = piece("right_" + end);
        b.topSide[i] = piece("top_" + end);
        b.bottomSide[i] = piece("bottom_" + end);
    }
    b.leftTop_inObject = piece("leftTop_in");
    b.rightTop_inObject = piece("rightTop_in");
    b.rightBottom_inObject = piece("rightBottom_in");
    b.leftBottom_inObject = piece("leftBottom_in");
    b.leftTopObject = piece("leftTop");
    b.rightTopObject = piece("rightTop");
    b.rightBottomObject = piece("rightBottom");
    b.leftBottomObject = piece("leftBottom");
}

// Returns the names of the sample templates in the order in which the pool receives them. The
// result holds string views, not copies, so each string behind it must live as long as the program
// and never move; the groups return references to lists for this reason. A new group needs a line
// here as well as in RegisterSampleBoardTemplates, or its templates do not reach the pool.
const std::vector<std::string_view>& SampleTemplateNames() {
    // The crush effect names are put together at run time, so this static vector owns the strings
    // that the views below point into. It must be initialised before the list.
    static const std::vector<std::string> crushes = [] {
        std::vector<std::string> all;
        for (int layer = 1; layer <= StoneLayers; ++layer) all.push_back(StoneCrushEffectName(layer));
        return all;
    }();
    static const std::vector<std::string_view> names = [] {
        // The board takes the first template of a kind: the plain chip comes before the test
        // chip, and the obstacles after the board's own samples.
        std::vector<std::string_view> all(SimpleChipTemplateNames().begin(), SimpleChipTemplateNames().end());
        for (std::string_view name : {ChipName, BlockName, CoverName, ModifierName, SlotName, SelectionName,
                                      GeneratorName, StoneName})
            all.push_back(name);
        all.insert(all.end(), crushes.begin(), crushes.end());
        all.push_back(CoinName);
        for (const auto* group :
             {&LayeredBlockTemplateNames(), &CrateChainsGlassTemplateNames(), &CurtainTemplateNames(),
              &GoalTemplateNames(), &ShakeTemplateNames(), &BombTemplateNames(),
              &CrossBombTemplateNames(), &PuzzleTemplateNames(), &RiddleTemplateNames(),
              &AirplaneTemplateNames(), &MixTemplateNames(), &BonusTemplateNames(),
              &DifficultyTemplateNames(), &GoalItemTemplateNames(),
              &OctopusTemplateNames(), &WallsTemplateNames(), &TeleportTemplateNames(),
              &PassThroughTemplateNames(), &GravitationTemplateNames(), &BoosterTemplateNames(), &SlingshotTemplateNames(), &PreBoosterTemplateNames(), &CharacterTemplateNames(),
              &CarpetTemplateNames(), &CryptTemplateNames(), &BasketTemplateNames(), &JarOfJamTemplateNames(),
              &JumpBlockTemplateNames(), &BoxBlockTemplateNames(), &AccumulatorTemplateNames(), &DoughTemplateNames(),
              &MovingFieldTemplateNames(), &MovingWaysTemplateNames(), &ConveyorTemplateNames()})
            all.insert(all.end(), group->begin(), group->end());
        return all;
    }();
    return names;
}

// The groups are registered on every call and rely on their own check for repeats; the check
// further down covers only the templates built in this file.
void RegisterSampleBoardTemplates() {
    RegisterSimpleChipTemplates();
    RegisterLayeredBlockTemplates();
    RegisterCrateChainsGlassTemplates();
    RegisterCurtainTemplates();
    RegisterCarpetTemplates();
    RegisterGoalTemplates();
    RegisterShakeTemplates();
    RegisterBombTemplates();
    RegisterCrossBombTemplates();
    RegisterPuzzleTemplates();
    RegisterRiddleTemplates();
    RegisterAirplaneTemplates();
    RegisterMixTemplates();
    RegisterBonusTemplates();
    RegisterDifficultyTemplates();
    RegisterGoalItemTemplates();
    RegisterOctopusTemplates();
    RegisterWallsTemplates();
    RegisterCryptTemplates();
    RegisterTeleportTemplates();
    RegisterPassThroughTemplates();
    RegisterGravitationTemplates();
    RegisterBoosterTemplates();
    RegisterSlingshotTemplates();
    RegisterPreBoosterTemplates();
    RegisterCharacterTemplates();
    RegisterBasketTemplates();
    RegisterJarOfJamTemplates();
    RegisterJumpBlockTemplates();
    RegisterBoxBlockTemplates();
    RegisterAccumulatorTemplates();
    RegisterDoughTemplates();
    RegisterMovingFieldTemplates();
    RegisterMovingFieldSlotTemplates();
    RegisterMovingWaysTemplates();
    RegisterConveyorTemplates();
    // The test chip is the first name registered below, so its presence means this block has
    // already run.
    if (platform::Content::Contains(ChipName)) return;
    platform::Content::RegisterTemplate(std::string(ChipName), &BuildChip);
    platform::Content::RegisterTemplate(std::string(BlockName), &BuildBlock);
    platform::Content::RegisterTemplate(std::string(CoverName), &BuildCover);
    platform::Content::RegisterTemplate(std::string(ModifierName), &BuildModifier);
    platform::Content::RegisterTemplate(std::string(SlotName), &BuildSlot);
    platform::Content::RegisterTemplate(std::string(SelectionName), &BuildSelection);
    platform::Content::RegisterTemplate(std::string(GeneratorName), &BuildGenerator);
    platform::Content::RegisterTemplate(std::string(StoneName), &BuildStone);
    // One builder serves all the layers, so each registration wraps it with its own number. The
    // layer is captured by value because the stored function outlives the loop variable.
    for (int layer = 1; layer <= StoneLayers; ++layer)
        platform::Content::RegisterTemplate(StoneCrushEffectName(layer),
                                            [layer] { return BuildStoneCrushEffect(layer); });
    platform::Content::RegisterTemplate(std::string(CoinName), &BuildCoin);
}

// Registration has to come first, since the loop fetches templates by name. Items and the category
// are appended without a check for earlier ones, so call this once for a pool.
void AddSampleTemplates(ContentPool& pool) {
    RegisterSampleBoardTemplates();
    for (std::string_view name : SampleTemplateNames()) {
        Handle<GameObject> root = platform::Content::GetTemplate(name);
        // A name that yields no template is passed over, and the rest are still added.
        if (!root) continue;
        pool.Items.push_back({root->GetComponent<ALiveContent>(), "Samples"});
    }
    pool.Categories.push_back(TreeFolder{"Samples", ""});
    // Comes last because the pool's maps are rebuilt from the items added above.
    pool.RefreshContents();
}

}  // namespace game::samples
