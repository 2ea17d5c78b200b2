#pragma once
// What each character does on the field once its charge is full. Five of them fly the booster
// object to a target slot and play a special there; Kotya sends butterflies and Vanya airplanes.

#include <functional>
#include <vector>

#include "features/boosters/CumulitiveBoosterReaction.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
}

namespace game {

class AChipMix;
class ContentPool;
class FieldAssistant;
class ASlotContent;
class CumulitiveBooster;
class SessionInfo;
class Slot;

class CharacterBoosterReaction : public CumulitiveBoosterReaction {
public:
    using CumulitiveBoosterReaction::CumulitiveBoosterReaction;

    // The smart target of the booster object, with priorities first; none without a booster.
    Slot* GetTargetSlot();
    // Places a copy of the reference in the slot and sets it off. A pass-through chip there
    // survives; every special but the simple bomb goes off as virtual, so that it neither
    // charges the booster again nor counts for goals.
    void CorrectlyPlaceBooster(Slot* slot, ASlotContent* bombReference);

protected:
    using Arrival = std::function<void(Slot*)>;

    SessionInfo* Session();
    platform::Handle<ContentPool> Pool();
    FieldAssistant* Field();
    CumulitiveBooster* Booster();
    // Marks the target, frees the object from the character and flies it there; the arrival
    // runs on landing. Without a target nothing happens.
    platform::Routine FlyToTarget(Arrival arrival);
    // The first template of kind T copied from the pool, at the booster object; none, logged,
    // without one.
    template <class T>
    T* EmitAtBooster();
    // As Dinek: places the reference, clears the mark and gives the reference back.
    void PlaceAndRelease(Slot* slot, ASlotContent* reference);
    // Emits the mix configured for the pair, at the slot; none, logged, without one.
    AChipMix* EmitMix(const char* first, const char* second, Slot* slot);
    // Frame by frame while the object exists and is active.
    static platform::Routine WaitWhileActive(platform::Handle<platform::GameObject> object);
};

// Suitable only for the level's own character.
template <class TBooster>
class CharacterReactionOf : public CharacterBoosterReaction {
public:
    using CharacterBoosterReaction::CharacterBoosterReaction;
    bool IsSuitable() override;
};

class DinekBooster;
class FedunyaBooster;
class FrosyaBooster;
class KotyaBooster;
class ManunyaBooster;
class PankratBooster;
class VanyaBooster;

class DinekBoosterReaction : public CharacterReactionOf<DinekBooster> {
public:
    using CharacterReactionOf::CharacterReactionOf;
    platform::Routine Action() override;
};

class FedunyaReaction : public CharacterReactionOf<FedunyaBooster> {
public:
    using CharacterReactionOf::CharacterReactionOf;
    platform::Routine Action() override;

private:
    platform::Handle<platform::GameObject> _mix;
};

class FrosyaReaction : public CharacterReactionOf<FrosyaBooster> {
public:
    using CharacterReactionOf::CharacterReactionOf;
    platform::Routine Action() override;

private:
    platform::Handle<platform::GameObject> _mix;
};

class KotyaBoosterReaction : public CharacterReactionOf<KotyaBooster> {
public:
    static constexpr float FlySpeed = 10.0f;
    static constexpr float DelayBetweenLines = 0.05f;
    static constexpr float WaitTimeAfterAllCreated = 0.5f;

    using CharacterReactionOf::CharacterReactionOf;
    platform::Routine Action() override;

private:
    // The butterflies in flight; shared with their tweens, which may outlive a run.
    platform::Ref<std::vector<platform::Handle<platform::GameObject>>> _animated =
        platform::MakeRef<std::vector<platform::Handle<platform::GameObject>>>();
};

class ManunyaBoosterReaction : public CharacterReactionOf<ManunyaBooster> {
public:
    using CharacterReactionOf::CharacterReactionOf;
    platform::Routine Action() override;
};

class PankratReaction : public CharacterReactionOf<PankratBooster> {
public:
    using CharacterReactionOf::CharacterReactionOf;
    platform::Routine Action() override;

private:
    platform::Handle<platform::GameObject> _reference;
};

class VanyaBoosterReaction : public CharacterReactionOf<VanyaBooster> {
public:
    using CharacterReactionOf::CharacterReactionOf;
    platform::Routine Action() override;
};

// Adds the seven reactions to the reactions' registry, in a fixed order; once.
bool RegisterCharacterReactions();

}  // namespace game
