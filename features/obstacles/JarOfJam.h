#pragma once
// Jars of jam: a coloured 2-by-2 block that no hit changes and that fills with the plain chips
// of its colour destroyed anywhere on the field, and the level extension that keeps the open
// jars by colour and hands each such chip to one of them. Jars of one colour are served by
// order: the lowest order still open takes turns, one chip each per turn, picked from the
// seeded stream so that a run repeats from its seed.

#include <cstdint>
#include <map>
#include <vector>

#include "board/contents/Capabilities.h"
#include "board/contents/SlotContents.h"
#include "board/data/ItemColor.h"
#include "match3/bombs/ColorTakers.h"
#include "platform/base/StaticState.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Handle.h"

namespace platform {
class TextLabel;
}  // namespace platform

namespace game {

class CollectionEffect;
class ItemColorController;
class JarOfJamExtension;
class StrikeEffect;

class JarOfJam : public ColorJar, public IColored, public IConfigurable, public IDestroyable {
public:
    static constexpr std::string_view ColorKey = "color";
    static constexpr std::string_view OrderKey = "order";
    static constexpr std::string_view CountKey = "count";

    // Designer values.
    platform::Handle<platform::TextLabel> _counter;
    platform::Handle<ItemColorController> _colorController;
    platform::Handle<CollectionEffect> _collectionEffect;

    JarOfJam() = default;
    // A copy gets the template's values, not its count, its flights or its extension.
    JarOfJam(const JarOfJam& o);

    ItemColor Color() const override { return _color; }
    void set_Color(ItemColor value) override { _color = value; }
    bool WasPainted() const override { return _wasPainted; }
    void set_WasPainted(bool value) override { _wasPainted = value; }
    bool HasReceivedItem() const { return _hasReceivedItem; }
    void set_HasReceivedItem(bool value) { _hasReceivedItem = value; }
    int32_t Order() const { return _order; }
    void set_Order(int32_t value) { _order = value; }
    // Chips still to collect; below 0 once a jar that was already full is chosen again.
    int32_t Count() const { return count; }
    JarOfJamExtension* Extension() const { return _extension; }
    void SetExtension(JarOfJamExtension* extension) { _extension = extension; }

    platform::Vector2Int RectangularSize() const override { return {2, 2}; }
    bool CanReceiveDamage(game::HitReason reason) override {
        (void)reason;
        return false;
    }
    bool CanItContainChip() const override { return false; }

    // "color", "order" (missing reads 0) and "count"; a count below 1 is logged with the slot,
    // as such a jar takes nothing and never breaks.
    void ApplyContentSettings(game::Slot* slot, SlotContent* info) override;
    // Takes one chip: nothing under a cover; the count falls, the jar leaves the map when it is
    // full, and a copy of the chip flies to the label while the next move waits for it.
    void CollectItem(ASlotContent* item, ItemColor color);
    platform::Routine Destroying() override;

    void OnKill() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    struct Flight {
        platform::Handle<StrikeEffect> effect;
        platform::Handle<ALiveContent> item;
    };

    void ItemArrivedHandler(StrikeEffect* effect);
    // The arrival of the item's flight, also run at once when no flight could be made.
    void Arrive(const platform::Handle<ALiveContent>& item);
    void ShowCount();
    static void Hold(ASlotContent* owner, const platform::Handle<ALiveContent>& item);
    static void Release(ASlotContent* owner, const platform::Handle<ALiveContent>& item);

    ItemColor _color = ItemColor::Unknown;
    bool _wasPainted = false;
    bool _hasReceivedItem = false;
    int32_t _order = 0;
    int32_t count = 0;
    JarOfJamExtension* _extension = nullptr;
    std::vector<Flight> _inAir;
};

class JarOfJamExtension : public ALevelExtension {
public:
    using JarsMap = std::map<ItemColor, std::vector<platform::Handle<JarOfJam>>>;
    // The open jars by colour, each list in serving order; empty when there are none.
    static JarsMap& Jars() { return platform::StaticState<Register>::Get().jars; }

    bool HasDetails() const override { return true; }
    bool IsCompatibleWith(ASlotContent* content) override;
    // Empties the map and adds every jar of the field once, in slot order.
    void UpdateContents() override;
    void TryAddJar(JarOfJam* jar);
    // Takes a full jar out of every list; the map is dropped once no list holds a jar.
    static void TryRemoveFromList(JarOfJam* item);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Register {
        JarsMap jars;
    };

    void ContentPrepareToDestroyHandler(ASlotContent* content);
    bool _listening = false;
};

}  // namespace game
