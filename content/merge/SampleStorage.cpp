/*
 * Provides two separate builds: the storage element, a registered template that goes into the
 * pool, and the inventory, which BuildSampleStorage creates on the spot and returns without
 * touching the registry or a pool. The inventory is put together while switched off and turned on
 * as the last step.
 */
#include "content/merge/SampleStorage.h"

#include <string>

#include "board/contents/ContentPool.h"
#include "board/contents/Presentation.h"
#include "content/merge/SampleParts.h"
#include "merge/contents/MergeContentConfiguration.h"
#include "merge/contents/Storage.h"
#include "platform/content/Content.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"

namespace game::samples {
namespace {

using platform::GameObject;
using platform::Handle;

// Lays out by hand what AddLayers makes for a count of 1: a hidden child "1" holding "Layer_1"
// with the sprite "StorageSlotContent_1".
Handle<GameObject> BuildStorageElement() {
    auto root = GameObject::Create(std::string(StorageElementName));
    auto content = root->AddComponent<StorageSlotContent>();
    content->ShortName = std::string(StorageElementName);
    // Its "Spawn" trigger plays as the storage lesson places the button on the field.
    AddSpawnAnimator(root, *content);
    content->_configuration = root->AddComponent<MergeContentConfiguration>();
    auto layer = GameObject::Create("1");
    layer->transform()->SetParent(root->transform(), false);
    layer->SetActive(false);
    auto art = GameObject::Create("Layer_1");
    art->transform()->SetParent(layer->transform(), false);
    auto renderer = art->AddComponent<platform::SpriteRenderer>();
    renderer->sprite = platform::Sprite::Named(std::string(StorageElementName) + "_1");
    content->_layers.push_back(layer);
    content->_icons.push_back(renderer);
    return root;
}

}  // namespace

void RegisterSampleStorage() {
    if (platform::Content::Contains(StorageElementName)) return;
    platform::Content::RegisterTemplate(std::string(StorageElementName), &BuildStorageElement);
}

void AddSampleStorage(ContentPool& pool) {
    RegisterSampleStorage();
    // A missing template leaves the pool unchanged.
    if (Handle<GameObject> root = platform::Content::GetTemplate(StorageElementName))
        pool.Items.push_back({root->GetComponent<ALiveContent>(), "Merge"});
}

Handle<Storage> BuildSampleStorage(int cellCount, int tapCells, float x0, float y0) {
    // Wired on its first activation, once its cells are in place.
    auto root = GameObject::Create("Storage");
    root->SetActive(false);
    auto storage = root->AddComponent<Storage>();
    for (int price : SampleCellPrices) storage->_prices.push_back(price);
    for (int i = 0; i < cellCount; ++i) {
        auto cellObject = GameObject::Create("Cell" + std::to_string(i));
        cellObject->transform()->SetParent(root->transform(), false);
        // Set after parenting, as a world position: with x0 = 2 and y0 = 1, "Cell3" stands at (5,
        // 1).
        cellObject->transform()->set_position({x0 + static_cast<float>(i), y0, 0});
        auto cell = cellObject->AddComponent<StorageCell>();
        // With 7 cells and a tapCells of 5, cells 0 to 4 allow taps; a tapCells of 7 or more
        // allows them on all cells, and 0 on none.
        cell->_allowTap = i < tapCells;
        auto icon = GameObject::Create("Icon");
        icon->transform()->SetParent(cellObject->transform(), false);
        icon->SetActive(false);
        cell->_icon = icon->AddComponent<platform::Image>();
        // With a cellCount of 0 the loop doesn't run and this canvas stays unset.
        if (i == 0) storage->_firstCellCanvas = cellObject->AddComponent<platform::Canvas>();
        storage->_cells.push_back(cell);
    }
    auto button = GameObject::Create("InventoryButton");
    button->transform()->SetParent(root->transform(), false);
    storage->_button = button->AddComponent<platform::Button>();
    // Goes last, as the storage wires itself on this activation: a cell or button added later
    // would miss it.
    root->SetActive(true);
    return storage;
}

}  // namespace game::samples
