#pragma once
// One goal target on the target panel: its number and check mark (in the top bar or on the
// field), the line of collected and total counts for the lose screen, the bounce of its picture
// on each landing and its completion particles.

#include <cstdint>
#include <optional>

#include "board/data/ItemColor.h"
#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Graphics.h"

namespace platform {
struct AudioClip;
class GameObject;
class Image;
class Sequence;
class Sprite;
class TextLabel;
class Transform;
}  // namespace platform

namespace game {

class ALevelGoal;
class ItemColorController;

class TargetWinElements : public platform::Behaviour {
public:
    platform::Handle<platform::TextLabel> counter;
    platform::Handle<platform::GameObject> checkMark;
    platform::Handle<platform::GameObject> completeGoalParticle;

    // Writes the number as text.
    virtual void ShowValue(int32_t value, int32_t maxValue);
    bool IsCompleted() const;
    void CompleteGoalParticlePlay();
    void ChangeCounterMode();
    platform::TextLabel* Counter() const { return counter.Get(); }
    void OnRemap(platform::ObjectRemap& remap) override;
};

class TargetWinElementsOnField : public TargetWinElements {};

class TargetLoseElement : public platform::Behaviour {
public:
    platform::Handle<platform::TextLabel> counter;
    platform::Handle<platform::GameObject> checkMark;

    platform::TextLabel* Counter() const { return counter.Get(); }
    platform::GameObject* CheckMark() const { return checkMark.Get(); }
    void OnRemap(platform::ObjectRemap& remap) override;
};

class TargetCounter : public platform::Behaviour {
public:
    platform::Handle<TargetWinElements> WinElementsDefault;
    platform::Handle<TargetWinElements> WinElementsOnField;
    platform::Handle<TargetLoseElement> targetLoseElement;
    // Where flying targets land.
    platform::Handle<platform::Transform> NodeTarget;
    // The picture of the target; it bounces.
    platform::Handle<platform::Image> ImageOfTarget;
    platform::Ref<platform::Sprite> CompleteMarkImage;
    platform::Ref<platform::Sprite> CrossMarkImage;
    platform::Ref<platform::AudioClip> collectSound;
    float _bounceScale = 1.15f;

    TargetCounter() = default;
    // A copy runs no bounce of its template and belongs to no goal yet.
    TargetCounter(const TargetCounter& o);

    TargetWinElements* WinElements() const;
    bool OnField() const { return onField; }
    void set_OnField(bool value) { onField = value; }
    ALevelGoal* Mode() const { return _mode.Get(); }
    void SetGoal(ALevelGoal* goal);

    void ShowValue(int32_t value, int32_t maxValue, std::optional<bool> isCompleted);
    void ShowDoubleValue(int32_t firstValue, int32_t secondValue, bool isCompleted);
    bool IsCompleted() const;
    // Completing the last incomplete target of the session puts the match-3 rule into its
    // target check.
    void set_IsCompleted(bool value);
    void CompleteGoalParticlePlay();
    // Once at a time: a landing during a running bounce does not start another.
    void PlayBounceEffect();
    bool IsBouncing() const;
    void SwapCheckMark(bool isCompleted);
    void ChangeCounterMode();

    void Start() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    bool onField = false;

private:
    platform::Handle<ALevelGoal> _mode;
    platform::Ref<platform::Sequence> _bounceEffectSequence;
};

// A counter of one colour of a colour goal; setting the colour paints every colour controller.
class TargetCounterColor : public TargetCounter {
public:
    std::vector<platform::Handle<ItemColorController>> _colorControllers;

    ItemColor Color() const { return _color; }
    void set_Color(ItemColor color);
    // The template's check: with no controller assigned, every one among its children.
    void OnAdditionalValidate();
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    ItemColor _color = ItemColor::Unknown;
};

}  // namespace game
