/*
 * Runs the layered covers that lie over merge items and wear away as merges happen. Between
 * Initialize and OnKill a cover listens to Project::ContentMerged; the handler checks where the
 * merge took place and passes accepted ones on to Hit. Changes of layer or slot also refresh the
 * merge item underneath, whose look can depend on its cover.
 */
#include "merge/contents/Covers.h"

#include <cstdlib>

#include "board/data/LevelParameter.h"
#include "board/data/SlotSettings.h"
#include "board/engine/Project.h"
#include "board/engine/Utils.h"
#include "board/slots/Slot.h"
#include "merge/contents/AMergeContent.h"
#include "platform/base/Event.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"

namespace game {

// `_subscribed` is left out on purpose: the copy has no subscription of its own, and a copied true
// would make its Initialize skip subscribing.
ALayeredCover::ALayeredCover(const ALayeredCover& o)
    : ACover(o), _layers(o._layers), _icons(o._icons), _defaultAlpha(o._defaultAlpha), _layer(o._layer) {}

// A copied cover starts with its source's handles, so every stored handle has to go through the
// remap; a new handle field needs the same.
void ALayeredCover::OnRemap(platform::ObjectRemap& remap) {
    ACover::OnRemap(remap);
    for (auto& layer : _layers) remap.Remap(layer);
    for (auto& icon : _icons) remap.Remap(icon);
}

void ALayeredCover::Awake() {
    ACover::Awake();
    if (!_icons.empty() && _icons.front()) _defaultAlpha = _icons.front()->color.a;
}

// An index outside the list hides every layer object, which is what layer 0 leads to through index
// -1.
void ALayeredCover::ShowLayer(int32_t layerIndex) {
    for (size_t i = 0; i < _layers.size(); ++i)
        if (_layers[i]) _layers[i]->SetActive(static_cast<int32_t>(i) == layerIndex);
}

void ALayeredCover::OnChangeLayer(int32_t layer) {
    ShowLayer(layer - 1);
    UpdateCoveredVisual(Slot());
    Project::ContentLayerChanged().Invoke(this);
}

// Without a layer parameter the cover gets one layer. Text that is not a number and values below 1
// are logged and also end up as 1.
void ALayeredCover::ApplyContentSettings(game::Slot* slot, SlotContent* info) {
    (void)slot;
    int32_t layer = 1;
    if (info && info->HasParameter(LayerKey)) {
        platform::Ref<LevelParameter> parameter = info->Item(LayerKey);
        try {
            layer = parameter->Int();
        } catch (const platform::Exception& e) {
            platform::Debug::LogError(
                Utils::FormatText("Cover {0}: its layer \"{1}\" is not a number ({2}); it gets 1 layer.", name(),
                                  parameter->Text, e.Message()),
                gameObject());
        }
    }
    if (layer < 1) {
        platform::Debug::LogError(
            Utils::FormatText("Cover {0}: its layer {1} is below 1; it gets 1 layer.", name(), layer), gameObject());
        layer = 1;
    }
    // The layer is stored before the notification, so that the item's refresh and the event's
    // listeners read the new value from Layer().
    set_Layer(layer);
    OnChangeLayer(Layer());
}

void ALayeredCover::UpdateCoveredVisual(game::Slot* slot) {
    if (!slot) return;
    if (auto* content = dynamic_cast<AMergeContent*>(slot->Block())) content->UpdateVisual();
}

void ALayeredCover::UpdateTransparency(float alpha) {
    for (const auto& icon : _icons)
        if (icon) icon->color.a = alpha;
}

void ALayeredCover::SetSortingLayer(const std::string& layerName) {
    for (const auto& icon : _icons)
        if (icon) icon->set_sortingLayerName(layerName);
}

// Replaces the whole colour, alpha included: dimmed icons get alpha 0.25, and undimmed ones become
// plain white at full alpha whatever UpdateTransparency set before.
void ALayeredCover::Discolorize(bool isOn) {
    for (const auto& icon : _icons)
        if (icon) icon->color = platform::Color(1, 1, 1, isOn ? 0.25f : 1.0f);
    if (!DimsItsItem()) return;
    if (game::Slot* slot = Slot())
        if (auto* content = dynamic_cast<AMergeContent*>(slot->Block())) content->Discolorize(isOn);
}

platform::Routine ALayeredCover::Destroying() {
    co_yield WaitFixedFrame();
}

void ALayeredCover::Initialize() {
    ACover::Initialize();
    // A cover set up again without a kill keeps one subscription.
    if (!_subscribed) {
        Project::ContentMerged() += platform::Bind(this, &ALayeredCover::ContentMergedHandler);
        _subscribed = true;
    }
    // The cover is fully opaque while in use; OnKill puts back the authored alpha that Awake
    // stored.
    UpdateTransparency(1.0f);
    UpdateCoveredVisual(Slot());
}

void ALayeredCover::OnSlotChanged(game::Slot* slot) {
    // Read before the base call, which may change what Slot() returns. The slot left behind needs
    // a refresh as well, since its item is no longer under this cover.
    game::Slot* old = Slot();
    ACover::OnSlotChanged(slot);
    if (old != slot) UpdateCoveredVisual(old);
    UpdateCoveredVisual(slot);
}

void ALayeredCover::OnKill() {
    UpdateTransparency(_defaultAlpha);
    if (_subscribed) {
        Project::ContentMerged() -= platform::Bind(this, &ALayeredCover::ContentMergedHandler);
        _subscribed = false;
    }
    ACover::OnKill();
}

void ALayeredCover::ContentMergedHandler(ASlotContent* result) {
    game::Slot* own = Slot();
    game::Slot* at = result ? result->Slot() : nullptr;
    if (!own || !at) return;
    // A merge in the cover's own slot always counts; CountsMergesAround is asked only about other
    // slots.
    if (at != own) {
        if (!CountsMergesAround()) return;
        const platform::Vector2Int a = own->Coord(), b = at->Coord();
        // Diagonal neighbours do not count.
        if (a.x != b.x && a.y != b.y) return;
        bool isNeighbour = false;
        if (own->FallPath)
            for (const auto& entry : own->FallPath->NearSlot)
                if (entry.Value.Get() == at) isNeighbour = true;
        if (!isNeighbour) return;
    }
    Hit(HitReason::NearMatch, false, false);
}

}  // namespace game
