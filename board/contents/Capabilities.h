/*
 * Declares small abstract interfaces that a content class combines by multiple inheritance, and
 * the reasons for a hit. Code that knows only a content's base can cast to one of these types and
 * gets null when the ability is absent. Apart from IBomb, which extends IDestroyable, the
 * interfaces do not depend on each other.
 */
#pragma once
// What a slot content can do, told by the interfaces its class implements; the board tests for
// them by type.

#include <cstdint>
#include <string>
#include <vector>

#include "board/Fwd.h"
#include "board/data/ItemColor.h"
#include "platform/base/EnumInfo.h"
#include "platform/loop/Routine.h"

namespace game {

class LevelDesign;
class SlotContent;
class SlotSettings;

// Why a content is hit; every accepted hit stores it.
enum class HitReason : int32_t {
    Unknown = 0,
    Explosion = 1,
    NearExplosion = 2,
    BoosterUse = 3,
    Matching = 4,
    NearMatch = 5,
    Riddle = 6,
    NearRiddle = 7,
    CarpetUnroll = 8,
    AboveDestroy = 9,
    Reaction = 10,
    PetMove = 11,
    Collect = 12,
    NewContentArrival = 13,
    DeactivatedByparent = 14,
    Selling = 15,
    Storing = 16,
    Merge = 17,
    RunOut = 18,
};
// The macro gets its own list of the names, so a new reason has to be entered both in the enum and
// here.
PLATFORM_ENUM(HitReason, Unknown, Explosion, NearExplosion, BoosterUse, Matching, NearMatch, Riddle,
              NearRiddle, CarpetUnroll, AboveDestroy, Reaction, PetMove, Collect, NewContentArrival,
              DeactivatedByparent, Selling, Storing, Merge, RunOut)

class ILayered {
public:
    virtual ~ILayered() = default;
    virtual int32_t Layer() const = 0;
    virtual void set_Layer(int32_t value) = 0;
    virtual int32_t GetLayerCount() const = 0;
    virtual void OnChangeLayer(int32_t layer) = 0;
};

class IDestroyable {
public:
    virtual ~IDestroyable() = default;
    // The content's own destruction animation.
    virtual platform::Routine Destroying() = 0;
};

class IColored {
public:
    virtual ~IColored() = default;
    virtual ItemColor Color() const = 0;
    virtual void set_Color(ItemColor value) = 0;
    virtual bool WasPainted() const = 0;
    virtual void set_WasPainted(bool value) = 0;
};

class ITargetable {
public:
    virtual ~ITargetable() = default;
    // Returned by reference: an implementer has to hand out a string that outlives the call, such
    // as a member, not a temporary.
    virtual const std::string& TargetedBy() const = 0;
    virtual void set_TargetedBy(std::string value) = 0;
};

class IConfigurable {
public:
    virtual ~IConfigurable() = default;
    virtual void ApplyContentSettings(Slot* slot, SlotContent* info) = 0;
};

class ISkinned {
public:
    virtual ~ISkinned() = default;
    virtual int32_t GetSkinsCount() const = 0;
    virtual int32_t GetSkinIndex() const = 0;
    virtual void SetSkin(int32_t index) = 0;
};

class IDiscolorable {
public:
    virtual ~IDiscolorable() = default;
    virtual void Discolorize(bool isOn) = 0;
};

// The base is not virtual, so a class that lists both IBomb and IDestroyable would hold two
// IDestroyable parts and a cast to IDestroyable would be ambiguous. Inherit IBomb alone.
class IBomb : public IDestroyable {
public:
    virtual bool ActivatesByDoubleTap() const = 0;
    virtual bool ActivatesBySwap() const = 0;
    virtual int32_t Potential() const = 0;
    virtual void Explode(HitReason reason) = 0;
};

class IDefaultSlotContent {
public:
    virtual ~IDefaultSlotContent() = default;
    virtual bool CanBeSetInNewSlot(const LevelDesign& design, const SlotSettings& slotSettings) = 0;
};

// Has no operations: inheriting it is the whole statement. The virtual destructor makes the type
// polymorphic.
class IDefault {
public:
    virtual ~IDefault() = default;
};

// Also a pure marker, found only by a type test.
class IShuffled {
public:
    virtual ~IShuffled() = default;
};

class ISounded {
public:
    virtual ~ISounded() = default;
    virtual std::vector<std::string> GetSoundNames() = 0;
};

class IAnimated {
public:
    virtual ~IAnimated() = default;
    virtual std::vector<std::string> GetAnimationNames() = 0;
};

}  // namespace game
