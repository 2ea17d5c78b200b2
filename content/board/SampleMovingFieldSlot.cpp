/*
 * Builds the slot template of moving-field levels on top of the ordinary slot, together with the
 * gear its view refers to, and puts that slot into a pool or takes it out. UseMovingFieldSlot
 * drives the whole path: it registers the templates, edits the pool's item list and then has the
 * pool refresh itself. The parts that belong to movement start hidden or disabled, so a freshly
 * built slot looks like an ordinary one.
 */
#include "content/board/SampleMovingFieldSlot.h"

#include <algorithm>

#include "board/contents/ContentPool.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotView.h"
#include "content/board/SampleObstacles.h"
#include "features/topology/MovingFieldPartView.h"
#include "match3/ShadowMask.h"
#include "platform/content/Content.h"
#include "platform/render/Particles.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"

namespace game::samples {
namespace {

using platform::GameObject;
using platform::Handle;

Handle<GameObject> Child(const Handle<GameObject>& parent, const char* name) {
    auto node = GameObject::Create(name);
    node->transform()->SetParent(parent->transform(), false);
    return node;
}

// A renderer of the moving part, hidden until the view shows it.
Handle<platform::SpriteRenderer> HiddenRenderer(const Handle<GameObject>& parent, const char* name,
                                                const char* picture = nullptr) {
    auto renderer = Renderer(parent, name, picture);
    renderer->set_enabled(false);
    return renderer;
}

Handle<GameObject> BuildSlotGear() {
    auto root = GameObject::Create(std::string(SlotGearName));
    auto gear = root->AddComponent<SlotGear>();
    // Picture and sparks hang under one inner node, so the component can handle them together
    // without touching the template's own object.
    gear->_root = Child(root, "Root");
    gear->_gear = Renderer(gear->_root, "Gear", "slot_gear");
    auto sparks = Child(gear->_root, "Sparks")->AddComponent<platform::ParticleSystem>();
    sparks->main.duration = 0.3f;
    sparks->main.startLifetime = 0.2f;
    // With looping and play-on-awake off, the sparks wait to be played and then give one short
    // burst.
    sparks->main.loop = false;
    sparks->main.playOnAwake = false;
    gear->_sparks = sparks;
    return root;
}

Handle<GameObject> BuildMovingFieldSlot() {
    auto root = BuildPlainSlot(MovingFieldSlotName);
    auto view = root->GetComponent<SlotView>();
    auto part = root->AddComponent<MovingFieldPartView>();
    // Off until a platform carries the slot.
    part->set_enabled(false);
    // Keeps the ordinary middle picture beside the two stone pictures. This relies on
    // BuildPlainSlot having given the slot a SlotView with its Middle set.
    part->_defaultSprite = view->Middle->sprite;
    part->_lightStone = platform::Sprite::Named("moving_field_stone_light");
    part->_darkStone = platform::Sprite::Named("moving_field_stone_dark");
    part->_junction4 = platform::Sprite::Named("moving_field_junction_4");
    part->_junction2 = platform::Sprite::Named("moving_field_junction_2");
    auto junctions = Child(root, "Junctions");
    // The junction renderers get no picture here, unlike the shadows below; the two junction
    // sprites are stored on the view separately.
    part->_junctionTop = HiddenRenderer(junctions, "JunctionTop");
    part->_junctionBottom = HiddenRenderer(junctions, "JunctionBottom");
    part->_junctionRight = HiddenRenderer(junctions, "JunctionRight");
    auto shadows = Child(root, "Shadows");
    // The order is the index order of _shadow: 0 is right, 1 top, 2 left, 3 bottom. The loop runs
    // to the size of _shadow, so that array must not outgrow these four names.
    const char* sides[] = {"ShadowRight", "ShadowTop", "ShadowLeft", "ShadowBottom"};
    for (size_t i = 0; i < part->_shadow.size(); ++i)
        part->_shadow[i] = HiddenRenderer(shadows, sides[i], "moving_field_shadow");
    auto maskNode = Child(root, "ShadowMaskPart");
    maskNode->AddComponent<platform::SpriteRenderer>()->sprite = platform::Sprite::Named("moving_field_mask");
    auto maskPart = maskNode->AddComponent<ShadowMaskPart>();
    // Called by hand once the node has its renderer and sprite; the part is then switched off like
    // the view itself.
    maskPart->OnValidate();
    maskPart->set_enabled(false);
    part->_shadowMaskPart = maskPart;
    // A second border set beside the slot's own. The prefix picks its pictures: the piece "left_0"
    // shows "moving_border_left_0".
    AddBorderPieces(part->_movingBorders, Child(root, "MovingBorders"), "moving_border_");
    // Looked up by name, which gives an empty handle if the gear is not registered. That is why
    // the gear is registered before the slot.
    part->_gearPrefab = TemplateComponent<SlotGear>(SlotGearName);
    return root;
}

}  // namespace

void RegisterMovingFieldSlotTemplates() {
    if (platform::Content::Contains(MovingFieldSlotName)) return;
    // The gear is copied by the view, not emitted by the pool, so it is in no list.
    platform::Content::RegisterTemplate(std::string(SlotGearName), &BuildSlotGear);
    platform::Content::RegisterTemplate(std::string(MovingFieldSlotName), &BuildMovingFieldSlot);
}

const std::vector<std::string>& MovingFieldSlotTemplateNames() {
    static const std::vector<std::string> names = {std::string(MovingFieldSlotName)};
    return names;
}

void UseMovingFieldSlot(ContentPool& pool, bool use) {
    // Makes sure GetTemplate below has something to find; after the first time this returns at
    // once.
    RegisterMovingFieldSlotTemplates();
    const auto isMovingFieldSlot = [](const ContentPool::LiveItem& entry) {
        // The handle is tested first because the list may hold empty entries, which have no name
        // to compare.
        return entry.item && entry.item->name() == MovingFieldSlotName;
    };
    // Runs for both values of `use`, so repeated calls cannot stack copies. With [MovingFieldSlot,
    // A] and `use` true, the list shrinks to [A] and then becomes [MovingFieldSlot, A] again.
    std::erase_if(pool.Items, isMovingFieldSlot);
    if (use)
        if (Handle<GameObject> root = platform::Content::GetTemplate(MovingFieldSlotName))
            pool.Items.insert(pool.Items.begin(), {root->GetComponent<ALiveContent>(), "Samples"});
    // Has to come last, after both the removal and the insertion, or the pool's maps would still
    // describe the old list.
    pool.RefreshContents();
}

}  // namespace game::samples
