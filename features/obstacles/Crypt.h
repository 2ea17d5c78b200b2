#pragma once
// Crypts: a coloured cover over a rectangle of slots with a counter. Every plain chip of its
// colour about to be destroyed anywhere flies to the counter and lowers it; at 0 the crypt's
// dynamite blows up and its tiles burst ring by ring from the centre. The level extension keeps
// the crypts by colour (one per colour) and hands out free colours in the level editor.

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "board/contents/Capabilities.h"
#include "board/contents/SlotContents.h"
#include "board/data/ItemColor.h"
#include "board/contents/effects/ParticleEffect.h"
#include "platform/loop/Routine.h"
#include "platform/math/VectorInt.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
class TextLabel;
class Transform;
}  // namespace platform

namespace game {

class CollectionEffect;
class ItemColorController;
class StrikeEffect;

// The count entry the level editor types into; in play it stays disabled. Ending the edit hands
// the typed text to the listener.
struct CryptCounterEntry {
    bool interactable = false;
    std::function<void(const std::string&)> onEndEdit;
};

class CryptCover : public ACover, public IColored, public IDestroyable, public IConfigurable {
public:
    static constexpr std::string_view ColorParam = "color";
    static constexpr std::string_view CountParam = "count";

    CryptCover() = default;
    // A copy gets the template's designer values, not its tiles or count.
    CryptCover(const CryptCover& o);

    ItemColor Color() const override { return _color; }
    void set_Color(ItemColor value) override { _color = value; }
    bool WasPainted() const override { return _wasPainted; }
    void set_WasPainted(bool value) override { _wasPainted = value; }
    bool CanReceiveDamage(game::HitReason reason) override {
        (void)reason;
        return false;
    }

    // "color" and "count" of the level data; lays a tile on every covered slot.
    void ApplyContentSettings(game::Slot* slot, SlotContent* info) override;
    void Initialize() override;
    platform::Routine Destroying() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnKill() override;
    void OnRemap(platform::ObjectRemap& remap) override;

    // Lets the editor type the count: the next end of edit sets it and calls back with it. While
    // the entry already takes input, calls back at once.
    void SetCounterByInput(std::function<void(int32_t)> callBack);
    // The editor's end of edit with the typed text.
    void EndCounterEdit(const std::string& text);
    // Unregisters the crypt and destroys it.
    void Open();

    // Readings.
    int32_t Count() const { return _count; }
    platform::Vector2Int Center() const { return _center; }
    float Scale() const { return _scale; }
    const std::vector<platform::Vector2Int>& Positions() const { return _positions; }
    struct Tile {
        platform::Vector2Int coord;
        platform::Handle<platform::GameObject> tile;
    };
    // The tile of each covered slot, in the order of the covered coordinates.
    const std::vector<Tile>& Tiles() const { return _tiles; }
    const CryptCounterEntry& CounterEditor() const { return _counterEditor; }
    // The flights still on their way to the counter.
    int32_t InAir() const { return static_cast<int32_t>(_inAir.size()); }

    // Designer values.
    platform::Handle<platform::TextLabel> _counter;
    platform::Handle<platform::Transform> _counterObj;
    platform::Handle<ItemColorController> _ribbons;
    platform::Handle<platform::Transform> _dynamite;
    platform::Handle<platform::GameObject> _tile;
    platform::Handle<platform::Transform> _uiCanvas;
    platform::Handle<ParticleEffect> _tileDestroyEffect;
    platform::Handle<ParticleEffect> _explosionEffect;
    platform::Handle<CollectionEffect> _collectionEffect;

private:
    void ReadColor(SlotContent* info);
    void ReadCount(SlotContent* info);
    void ResetTiles(game::Slot* slot);
    void GetCenterAndScale(game::Slot* slot);
    void ShowCount();
    void ContentPrepareToDestroyHandler(ASlotContent* content);
    void FlightArrived(StrikeEffect* effect, platform::Handle<ALiveContent> chip);
    void Arrive();
    void LetGo(const platform::Handle<ALiveContent>& chip);
    void AnimateCounter();
    void BurstTile(const platform::Handle<platform::GameObject>& tile);
    std::string Where() const;

    ItemColor _color = ItemColor::Unknown;
    bool _wasPainted = false;
    CryptCounterEntry _counterEditor;
    std::vector<Tile> _tiles;
    std::vector<platform::Vector2Int> _positions;
    platform::Vector2Int _center;
    float _scale = 1.0f;
    int32_t _count = 0;
    bool _isAnimatingCounter = false;
    struct Flight {
        platform::Handle<StrikeEffect> flight;
        platform::Handle<ALiveContent> chip;
    };
    std::vector<Flight> _inAir;
};

class CryptExtension : public ALevelExtension {
public:
    // Registers the crypt under its colour while a field is being prepared, and lets the editor
    // write its count into the level data. A second crypt of a taken colour is refused (logged):
    // the first keeps its place.
    static void AddCrypt(CryptCover* crypt);
    static void RemoveCrypt(ItemColor color);
    // Removes the crypt's entry only when the colour is registered to this very crypt.
    static void RemoveCrypt(CryptCover* crypt);
    // A crypt destroyed without being removed no longer counts.
    static bool HasColor(ItemColor color);
    static std::vector<CryptCover*> GetCrypts();
    static CryptExtension* Instance();
    // The colours the editor hands out, in order.
    static const std::vector<ItemColor>& FreeColorOrder();

    bool HasDetails() const override { return true; }
    bool IsCompatibleWith(ASlotContent* content) override;
    // Gives the new crypt of the level data the first free colour; without one, removes it.
    void OnContentAdded(SlotExtension* content) override;
    void Awake() override;
    void OnDestroy() override;
    void OnKill() override;
};

class CryptDestroyEffect : public ParticleEffect {};
class CryptExplosion : public ParticleEffect {};

}  // namespace game
