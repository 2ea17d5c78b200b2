/*
 * Builds the templates that the editor's scenes add to the board's samples, and fits them into a
 * content pool. Each builder is registered under a name with the content registry, and
 * AddSampleEditorTemplates then looks the templates up by those names, drops the board's entries
 * for the moving field and the bee ways, turns the board's names into aliases and refreshes the
 * pool. AddPaletteIcons walks the pool as it stands at the call, so it has to run after the last
 * template was added; BuildBoardScene calls it at the end for that reason.
 */
#include "content/editor/SampleEditorTemplates.h"

#include <algorithm>
#include <string>

#include "board/contents/ASlotContent.h"
#include "board/contents/ContentPool.h"
#include "content/board/SampleBoardTemplates.h"
#include "content/board/SampleGoals.h"
#include "content/board/SampleMovingField.h"
#include "content/board/SampleMovingWays.h"
#include "content/board/SampleObstacles.h"
#include "features/topology/MovingField.h"
#include "features/topology/MovingWays.h"
#include "features/topology/PassThrough.h"
#include "board/contents/effects/CollectionEffect.h"
#include "match3/goals/CollectionGoal.h"
#include "match3/goals/TargetCounter.h"
#include "platform/content/Content.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game::samples::editor {

namespace {

using platform::GameObject;
using platform::Handle;

Handle<platform::SpriteRenderer> Picture(const Handle<GameObject>& parent, const std::string& sprite) {
    auto node = GameObject::Create("Icon");
    node->transform()->SetParent(parent->transform(), false);
    auto renderer = node->AddComponent<platform::SpriteRenderer>();
    renderer->sprite = platform::Sprite::Named(sprite);
    return renderer;
}

// Skins count from 0, so the last of three looks is "skinned_chip_2".
std::string SkinPicture(int skin) { return "skinned_chip_" + std::to_string(skin); }

// A pass-through chip in three looks: the palette offers one entry per look.
Handle<GameObject> BuildSkinnedChip() {
    auto root = GameObject::Create(std::string(SkinnedChipName));
    auto chip = root->AddComponent<PassThroughChip>();
    chip->ShortName = "skinned";
    chip->NativeAnimator = AddChipAnimator(root, "PassThroughChip", {{"Awake", 0.2f}});
    // The chip's own icon shows the first look, so the chip has a picture while its skin objects
    // are all inactive.
    chip->_icon = Picture(root, SkinPicture(0));
    for (int skin = 0; skin < SkinnedChipSkins; ++skin) {
        auto node = GameObject::Create("Skin" + std::to_string(skin));
        node->transform()->SetParent(root->transform(), false);
        auto look = node->AddComponent<PassThroughSkin>();
        look->Icon = Picture(node, SkinPicture(skin));
        // Each look leaves the builder switched off, and its place in _skins equals its number,
        // since the loop appends them in order.
        node->SetActive(false);
        chip->_skins.push_back(look);
    }
    return root;
}

Handle<GameObject> BuildMovingFieldExtension() {
    auto root = GameObject::Create(std::string(MovingFieldExtensionName));
    root->AddComponent<MovingFieldExtension>();
    return root;
}

Handle<GameObject> BuildBeeExtension() {
    auto root = GameObject::Create(std::string(BeeExtensionName));
    root->AddComponent<BeeExtension>();
    return root;
}

// The stone is looked up while this builder runs. If the registry gives nothing for it, the goal
// is still returned with its effect and counter, but its target stays unset.
Handle<GameObject> BuildAllStonesGoal() {
    auto root = GameObject::Create(std::string(AllStonesGoalName));
    auto goal = root->AddComponent<StoneGoal>();
    goal->toDestroyAllTargets = true;
    if (Handle<GameObject> target = platform::Content::GetTemplate(game::samples::StoneName))
        goal->target = target->GetComponent<ASlotContent>();
    goal->collectionEffect = game::samples::GoalFlight();
    goal->counter = game::samples::GoalCounter();
    return root;
}

void RegisterTemplates() {
    // One name answers for the whole group, because the four are registered together. Building a
    // second scene therefore leaves the first registration in place.
    if (platform::Content::Contains(SkinnedChipName)) return;
    platform::Content::RegisterTemplate(std::string(AllStonesGoalName), &BuildAllStonesGoal);
    platform::Content::RegisterTemplate(std::string(SkinnedChipName), &BuildSkinnedChip);
    platform::Content::RegisterTemplate(std::string(MovingFieldExtensionName), &BuildMovingFieldExtension);
    platform::Content::RegisterTemplate(std::string(BeeExtensionName), &BuildBeeExtension);
}

}  // namespace

void AddSampleEditorTemplates(ContentPool& pool) {
    // Has to come first: the lookups further down find the new templates by name.
    RegisterTemplates();
    // One template per extension: the board's names become aliases of the editor's.
    const std::pair<std::string_view, std::string_view> renamed[] = {{MovingFieldName, MovingFieldExtensionName},
                                                                     {MovingWaysName, BeeExtensionName}};
    for (const auto& [boardName, editorName] : renamed) {
        // The board's own entry goes out, so the palette doesn't offer the same extension twice.
        // Empty entries are kept, as the null check comes before the name is read.
        std::erase_if(pool.Items, [name = boardName](const ContentPool::LiveItem& item) {
            return item.item && item.item->name() == name;
        });
        // SampleBoard::Build maps the editor's name to the board's, for example
        // "MovingFieldExtension" to MovingFieldName. That entry must go before the reverse one is
        // set, or the two names would point at each other.
        pool._convertMap.Remove(std::string(editorName));
        pool._convertMap.Set(std::string(boardName), std::string(editorName));
    }
    for (std::string_view name : {SkinnedChipName, MovingFieldExtensionName, BeeExtensionName, AllStonesGoalName})
        if (Handle<GameObject> root = platform::Content::GetTemplate(name))
            pool.Items.push_back({root->GetComponent<ALiveContent>(), "Editor"});
    // Comes last, once both the item list and the aliases have changed.
    pool.RefreshContents();
}

// The icon is hung on the pool's template itself, not on a copy. A template named "BeeExtension"
// with no sprite renderer below it gets "editor_icon_BeeExtension". A second call adds nothing to
// it, since the renderer made by the first is then found.
void AddPaletteIcons(ContentPool& pool) {
    for (const ContentPool::LiveItem& item : pool.Items)
        if (item.item && !item.item->GetComponentInChildren<platform::SpriteRenderer>(true))
            Picture(Handle<GameObject>(item.item->gameObject()), "editor_icon_" + item.item->name());
}

}  // namespace game::samples::editor
