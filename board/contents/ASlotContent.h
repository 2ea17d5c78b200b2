#pragma once
// The base of everything that sits in a board slot: its life state, the hit rules, the link to
// its slot, press feedback, and the destroy sequence with the hub events that announce it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "board/contents/ALiveContent.h"
#include "board/contents/Capabilities.h"
#include "board/data/ItemColor.h"
#include "board/data/SlotSettings.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"
#include "platform/math/VectorInt.h"
#include "platform/math/Vectors.h"

namespace game {

class AEffect;
class ContentAnimator;
class ContentSound;
class FieldGravity;
class NativeContentAnimator;
class ParticleEffect;

class ASlotContent : public ALiveContent, public ISounded, public IAnimated {
public:
    enum class ContentState : int32_t { Unchecked = 0, Falling = 1, Static = 2, Destroying = 3 };
    PLATFORM_NESTED_ENUM(ContentState, Unchecked, Falling, Static, Destroying)

    static constexpr std::string_view LayerKey = "layer";
    static constexpr std::string_view SkinKey = "skin";

    // Set by the field builder when it creates the content in place.
    bool HasFieldUnderOnAwake = false;
    // False while a generated chip still falls into its first slot; such a content refuses hits.
    bool IsSpawnComplete = true;
    platform::Handle<NativeContentAnimator> NativeAnimator;
    platform::Handle<game::ContentAnimator> Animator;
    platform::Handle<ContentSound> Sound;
    std::string ShortName;
    // Played when the content dies, one template per colour index.
    std::vector<platform::Handle<AEffect>> DeathEffect;
    // The match counter at birth; -1: never too young to be hit.
    int32_t BirthDate = -1;
    std::vector<game::HitReason> IgnoredHitReasons;
    std::string SlotChangeReason;
    // Slots that wait for this content to finish dying before they refill.
    std::vector<platform::Handle<game::Slot>> SlotsToFillOnDestroy;
    bool CanBeMatched = true;

    ASlotContent();
    ASlotContent(const ASlotContent& o);

    // Life state.
    ContentState State() const { return _state; }
    bool IsDestroying() const { return _state == ContentState::Destroying; }
    game::HitReason HitReason() const { return _hitReason; }
    bool IsCommonHitReason() const;

    // Capabilities.
    ILayered* Layered() { return dynamic_cast<ILayered*>(this); }
    IDestroyable* Destroyable() { return dynamic_cast<IDestroyable*>(this); }
    IColored* Colored() { return _colored.Of(this); }
    const IColored* Colored() const { return _colored.Of(this); }
    IBomb* Bomb() { return _bomb.Of(this); }
    const IBomb* Bomb() const { return _bomb.Of(this); }
    bool HasOwnColor() const;

    // Slot link and size.
    game::Slot* Slot() const;
    void set_Slot(game::Slot* slot) { OnSlotChanged(slot); }
    const std::optional<platform::Vector2Int>& LastSlotPosition() const { return _lastSlotPosition; }
    bool IsActiveContent() const;
    game::Slot* LastSlot();
    std::string IdOnTheField() const;
    bool IsUnitSize() const { return _isUnitSize; }
    virtual platform::Vector2Int RectangularSize() const { return _rectangularSize; }
    platform::Vector3 LocalPosition() const;
    void set_LocalPosition(platform::Vector3 value);
    platform::Vector3 Position() const;
    void set_Position(platform::Vector3 value);

    virtual bool IsDetailOfExtension() const { return false; }
    virtual bool ReadyForMatching() const { return CanBeMatched; }
    virtual bool IsVirtual() const { return _isVirtual; }
    virtual void set_IsVirtual(bool value) { _isVirtual = value; }
    void MarkAsVirtual() { set_IsVirtual(true); }

    std::vector<std::string> GetAnimationNames() override;
    std::vector<std::string> GetSoundNames() override;

    void OnAdditionalValidate() override;
    void Initialize() override;
    virtual void PlayAwakeAnimation();
    // Puts the content in a slot and attaches it there.
    virtual void Setup(game::Slot* slot, platform::Vector2Int rectSize);
    virtual std::vector<platform::Vector2Int> GetCoords() const;
    // Nearness is judged by the covered cells even for a one-cell content, not by its last slot.
    virtual bool IsNearByCells() const { return false; }
    virtual void OnPress();
    virtual void OnUnpress();
    virtual bool CanReceiveDamage(game::HitReason reason);
    virtual void ResetState() { set_State(ContentState::Unchecked); }
    // Applies one hit; the score it earns (0 in the base).
    virtual int32_t Hit(game::HitReason reason, bool ignoreLayers, bool ignoreSpawn);
    virtual void Hide();
    virtual void Show();
    // Whether a goal collects this content instead of it simply dying.
    virtual bool IsCollectable();
    // The level-data form; none while Destroying.
    virtual platform::Ref<SlotContent> Parse() = 0;
    virtual void OnEndDestroying();

    // Enters Destroying without a routine: another component animates and kills the content.
    void StartDestroyingExternally(game::HitReason hitReason);
    // Announces the destruction without destroying.
    void FabricateDestroying(game::HitReason hitReason);
    void DestroyImmediately(game::HitReason reason);
    void PlayInnerParticles(ParticleEffect* effect);
    static void Repaint(ASlotContent* coloredObject, ItemColor color);
    // The picture of the content in a colour; its own colour controller decides when it has one.
    platform::Ref<platform::Sprite> GetIcon(int32_t colorIndex) override;
    void OnKill() override;
    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    // The level-data record of this content under its kind's type; none while Destroying.
    platform::Ref<SlotContent> ParseAs(SlotContent::Type type);
    virtual void OnSlotChanged(game::Slot* slot);
    void UpdateRectangularSize(platform::Vector2Int newSize);
    bool IsAnyPartUnderCover();
    virtual bool TryDowngradeToAnotherElement() { return false; }
    // With the destroy sequence, or at once when the scene object is inactive.
    void Destroy();
    virtual void OnDestroyStart() {}
    virtual platform::Routine PrepareDestroyEffect();
    // The "Destroying" sound, then the animator's "Destroying" state waited to its end (a frame
    // without an animator): the destroy routine most contents share.
    platform::Routine PlayDestroying();
    virtual void OnCreateDestroyingEffect() {}
    void DetachAfter(float delay);
    void set_HitReason(game::HitReason reason) { _hitReason = reason; }
    void set_State(ContentState value);
    void set_IsDestroying(bool value);

    // The session's falling controller, none outside a match-3 session.
    FieldGravity* SessionFalling();

private:
    friend class game::Slot;

    // An interface of the content, looked up once per dynamic type: matching and move finding
    // ask on every cell they pass, and a cross-cast costs string compares. Keyed by the type so
    // that a call made while a base part is being built or torn down still gets that part's
    // answer; a copy looks its own up.
    template <class I>
    struct InterfaceLookup {
        const std::type_info* type = nullptr;
        I* found = nullptr;
        InterfaceLookup() = default;
        InterfaceLookup(const InterfaceLookup&) {}
        InterfaceLookup& operator=(const InterfaceLookup&) { return *this; }
        I* Of(const ASlotContent* self) {
            auto* content = const_cast<ASlotContent*>(self);
            const std::type_info* now = &typeid(*content);
            if (now != type) {
                found = dynamic_cast<I*>(content);
                type = now;
            }
            return found;
        }
    };

    // Moves the content to another cell for a trial exchange that is undone before anything
    // reads positions: no transform, no coordinate subscription, only the cell link.
    void RelinkForTrial(game::Slot* slot);
    void OnSlotCoordChanged();
    void DestroyDeactivatedByParent() { DestroyImmediately(game::HitReason::DeactivatedByparent); }
    platform::Routine DestroyRoutine();
    platform::Routine StartStep();
    platform::Routine FakeEffect();
    platform::Routine FakeDestroying();
    void EndOfDestroying();
    platform::Routine DetachRoutine(float delay);
    void RaisePrepareToDestroy();

    ContentState _state = ContentState::Unchecked;
    game::HitReason _hitReason = game::HitReason::Unknown;
    platform::Handle<game::Slot> _slot;
    std::optional<platform::Vector2Int> _lastSlotPosition;
    bool _isUnitSize = false;
    platform::Vector2Int _rectangularSize{1, 1};
    bool _isVirtual = false;
    mutable InterfaceLookup<IColored> _colored;
    mutable InterfaceLookup<IBomb> _bomb;
};

}  // namespace game
