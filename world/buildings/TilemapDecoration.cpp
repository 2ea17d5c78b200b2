/*
 * Shows the chosen variant of a decoration by painting one tile into a list of tile map cells, and
 * animates those cells through their transform matrices. EnableView is the shared painting step:
 * SetPreview calls it without recording anything, while SetView, SetViewWithAnimation, FinishWork
 * and ApplyData also store the variant in _currentState. SetViewWithAnimation ends by raising the
 * Finish decoration signal on the entity.
 */
#include "world/buildings/TilemapDecoration.h"

#include <algorithm>
#include <string>

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/WorldContext.h"
#include "core/generated/WorldEntity.h"
#include "platform/math/Matrix4x4.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/tilemap/Tilemap.h"
#include "platform/tween/Tween.h"
#include "ui/indicators/IndicatorView.h"
#include "world/buildings/BuildingHelper.h"
#include "world/buildings/DecorationIcon.h"
#include "world/buildings/DecorationIndicator.h"

namespace game {

namespace {

// Writes a pure scale matrix, so an offset or rotation the cell had is replaced too.
void SetCellScale(platform::Tilemap* map, platform::Vector3Int cell, platform::Vector3 scale) {
    map->SetTransformMatrix(cell, platform::Matrix4x4::Scale(scale));
}

}  // namespace

// Neither _indicator nor _data is copied here: the marker was set up for the original's entity,
// and _data can point at the original's own _restored record.
TilemapDecoration::TilemapDecoration(const TilemapDecoration& o)
    : ABuilding(o),
      Customizable(o),
      states(o.states),
      icon(o.icon),
      tilemap(o.tilemap),
      tiles(o.tiles),
      timeAnimation(o.timeAnimation),
      delayAnimation(o.delayAnimation),
      vibratoAnimation(o.vibratoAnimation),
      elasticyAnimation(o.elasticyAnimation),
      previewScaleAnimation(o.previewScaleAnimation),
      _indicatorPosition(o._indicatorPosition) {}

void TilemapDecoration::DoAwake() {
    ABuilding::DoAwake();
    // Finish later refuses to signal an entity without this component.
    if (entity) entity->AddCustomizable(platform::Handle<ICustomizable>(static_cast<ICustomizable*>(this)));
    if (icon) icon->SetID(ID());
}

platform::Bounds TilemapDecoration::GetBounds() const {
    const platform::Handle<platform::Collider2D> collider = gameObject()->GetComponent<platform::Collider2D>();
    if (collider) return collider->bounds();
    return platform::Bounds();
}

// The state number doubles as the index into states. It is stored before EnableView, which also
// refreshes the icon from the current state. The base's after-finish action is handed to the tile
// animation as its callback.
void TilemapDecoration::FinishWork(int32_t state) {
    ABuilding::FinishWork(state);
    _currentState = static_cast<game::BuildingState>(state);
    EnableView(state);
    BuildingHelper::AnimateTiles(tilemap.Get(), tiles, timeAnimation, delayAnimation,
                                 platform::Bind(static_cast<ABuilding*>(this), &ABuilding::AfterFinishAnimationAction));
}

void TilemapDecoration::ApplyData(const BuildingSaveData& data) {
    ABuilding::ApplyData(data);
    // A destroyed decoration keeps its cells unpainted and its record untouched.
    if (CurrentState() == game::BuildingState::Destroyed) return;
    // Data of another type leaves the record alone, but its State is still shown below.
    if (const auto* record = dynamic_cast<const DecorationSaveData*>(&data)) {
        // The saver's record stays the one answered from; a record handed in apart from it is
        // copied, never pointed at, since it may not outlive the call.
        if (!_data) {
            _restored = *record;
            _data = &_restored;
        } else if (_data != record) {
            *_data = *record;
        }
    }
    _currentState = data.State;
    EnableView(static_cast<int32_t>(data.State));
}

// Creates the marker on first use and again if its handle has become empty. When creation fails,
// view is set empty, the result is false and the next call tries again.
bool TilemapDecoration::GetIndicator(platform::Handle<IndicatorView>& view) {
    if (!_indicator) {
        const platform::Handle<platform::GameObject> object =
            Contexts::sharedInstance()->gameUI()->CreateIndicator(IndicatorType::Decoration, _indicatorPosition);
        if (object) {
            object->set_name("DecorationIndicator_" + ID());
            _indicator = object->GetComponent<IndicatorView>();
            // The marker starts the decoration of this object when tapped in decoration mode.
            if (auto marker = object->GetComponent<DecorationIndicator>()) marker->SetDecorationEntity(entity);
        }
    }
    view = _indicator;
    return static_cast<bool>(view);
}

// A number outside states paints nothing, yet the cells still punch with the tiles they have.
void TilemapDecoration::SetPreview(int32_t number) {
    EnableView(number);
    platform::Tilemap* map = tilemap.Get();
    if (!map) return;
    // The tweens hold a handle instead of the raw pointer, so one that outlives the map does
    // nothing.
    const platform::Handle<platform::Tilemap> handle(map);
    const platform::Vector3 punch(previewScaleAnimation.x, previewScaleAnimation.y, 0.0f);
    float delay = 0.0f;
    for (const platform::Vector3Int cell : tiles) {
        const std::string id = BuildingHelper::TileTweenId(map, cell);
        platform::Tweens::KillById(id);
        // A killed tween can leave the cell at a scale in between, so the new punch starts from
        // full size.
        SetCellScale(map, cell, platform::Vector3(1.0f, 1.0f, 1.0f));
        auto tween = platform::Tweens::Punch(
            [handle, cell] {
                return handle ? handle->GetTransformMatrix(cell).lossyScale() : platform::Vector3(1.0f, 1.0f, 1.0f);
            },
            [handle, cell](platform::Vector3 scale) {
                if (handle) SetCellScale(handle.Get(), cell, scale);
            },
            punch, timeAnimation, vibratoAnimation, elasticyAnimation);
        tween->SetDelay(delay).SetId(id).SetTarget(map);
        // Staggers the cells: with a delayAnimation of 0.05 the third one starts after 0.1 s.
        delay += delayAnimation;
    }
}

void TilemapDecoration::SetView(int32_t number) {
    _currentState = static_cast<game::BuildingState>(number);
    EnableView(number);
}

void TilemapDecoration::SetViewWithAnimation(int32_t number) {
    _currentState = static_cast<game::BuildingState>(number);
    EnableView(number);
    platform::Tilemap* map = tilemap.Get();
    float delay = 0.0f;
    if (map) {
        const platform::Handle<platform::Tilemap> handle(map);
        for (const platform::Vector3Int cell : tiles) {
            const std::string id = BuildingHelper::TileTweenId(map, cell);
            platform::Tweens::KillById(id);
            // Shrunk at once, so the newly painted tile stays hidden until its own delay has
            // passed.
            SetCellScale(map, cell, platform::Vector3(0.0f, 0.0f, 0.0f));
            auto tween = platform::Tweens::To<platform::Vector3>(
                [handle, cell] {
                    return handle ? handle->GetTransformMatrix(cell).lossyScale() : platform::Vector3(1.0f, 1.0f, 1.0f);
                },
                [handle, cell](platform::Vector3 scale) {
                    if (handle) SetCellScale(handle.Get(), cell, scale);
                },
                platform::Vector3(1.0f, 1.0f, 1.0f), timeAnimation);
            tween->SetDelay(delay).SetId(id).SetTarget(map);
            delay += delayAnimation;
        }
    } else {
        // Without a map the same total is used, so Finish comes after the same time.
        delay = static_cast<float>(tiles.size()) * delayAnimation;
    }
    const platform::Handle<TilemapDecoration> self(this);
    // With 4 cells, a delayAnimation of 0.05 and a timeAnimation of 0.15, the last cell is full
    // size at 0.3 s and Finish runs at 0.35 s. The handle drops the call if this object is gone by
    // then.
    platform::Tweens::DelayedCall(delay + timeAnimation, [self] {
        if (self) self->Finish();
    });
}

// A signal still on the entity is overwritten by Finish.
void TilemapDecoration::Finish() {
    if (!entity || !entity->hasCustomizable()) return;
    if (entity->hasDecorationSignal())
        entity->ReplaceDecorationSignal(DecorationSignal::Finish, DecorationSource::None);
    else
        entity->AddDecorationSignal(DecorationSignal::Finish, DecorationSource::None);
}

// Without a record the list is empty, and the unlocked count below is 0.
std::vector<bool> TilemapDecoration::GetCustomizableStates() { return _data ? _data->CustomizableStates() : std::vector<bool>{}; }

int32_t TilemapDecoration::GetUnlockedStates() { return _data ? _data->UnlockedStates(_currentState) : 0; }

// The pointer leads into states, so it must not be kept across a change of that vector.
const Meta::World::BaseCustomizableState* TilemapDecoration::GetState(int32_t number) {
    if (number < 0 || static_cast<size_t>(number) >= states.size()) return nullptr;
    return &states[static_cast<size_t>(number)];
}

platform::Sprite* TilemapDecoration::GetStateIcon(int32_t stateNumber) {
    const Meta::World::BaseCustomizableState* state = GetState(stateNumber);
    return state ? state->icon.get() : nullptr;
}

void TilemapDecoration::OnLongClick() {
    if (CanLongClick()) Contexts::sharedInstance()->world()->StartDecorationMode();
}

bool TilemapDecoration::CanLongClick() { return CurrentState() != game::BuildingState::Destroyed; }

void TilemapDecoration::UpdateIcon() {
    if (icon) icon->gameObject()->SetActive(CurrentState() != game::BuildingState::Destroyed);
}

// The icon is refreshed before the checks, so it follows the state even when there is nothing to
// paint.
void TilemapDecoration::EnableView(int32_t number) {
    UpdateIcon();
    const Meta::World::BaseCustomizableState* base = GetState(number);
    if (!base || !tilemap) return;
    // GetState has proved the index; the element is read again because the tile is not reached
    // through the base type.
    const auto& state = states[static_cast<size_t>(number)];
    tilemap->SetTiles(tiles, std::vector<platform::Ref<platform::TileBase>>(tiles.size(), state.tile));
}

// Keeps cells unique: a duplicate would restart its own tween and lengthen the stagger.
void TilemapDecoration::AddTile(platform::Vector3Int cell) {
    if (!ContainTile(cell)) tiles.push_back(cell);
}

bool TilemapDecoration::ContainTile(platform::Vector3Int cell) const {
    return std::find(tiles.begin(), tiles.end(), cell) != tiles.end();
}

void TilemapDecoration::RemoveTile(platform::Vector3Int cell) {
    tiles.erase(std::remove(tiles.begin(), tiles.end(), cell), tiles.end());
}

void TilemapDecoration::OnRemap(platform::ObjectRemap& remap) {
    ABuilding::OnRemap(remap);
    remap.Remap(icon);
    remap.Remap(tilemap);
    remap.Remap(_indicator);
}

}  // namespace game
