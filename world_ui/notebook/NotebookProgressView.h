#pragma once
// The history page's four figures: story quests, contacts and secrets as fills that grow over a
// couple of seconds with their percentage written once each fill ends, and the chests found.

#include <cstdint>
#include <string>

#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Image;
class Sequence;
class TextLabel;
}  // namespace platform

namespace game {

struct ProgressWrapper {
    int32_t currentValue = 0;
    int32_t maxValue = 0;
};

class NotebookProgressView : public platform::Behaviour {
public:
    NotebookProgressView() = default;
    // A copy keeps the designer's fields, not the running animation.
    NotebookProgressView(const NotebookProgressView& o);

    platform::Handle<platform::TextLabel> plotText;
    platform::Handle<platform::Image> plotFiller;
    platform::Handle<platform::TextLabel> contactsText;
    platform::Handle<platform::Image> contactsFiller;
    platform::Handle<platform::TextLabel> secretsText;
    platform::Handle<platform::Image> secretsFiller;
    platform::Handle<platform::TextLabel> chestsCount;
    float animationTime = 2.0f;

    void Init(ProgressWrapper plot, ProgressWrapper contacts, ProgressWrapper secrets, int32_t chests);
    void Clear();
    // current / max in single precision (max 0 counts as 1), to 2 decimals with halves to even.
    static float CalculateFillValue(float current, float max);
    // The fraction as the page writes it: 0.33 reads "33%".
    static std::string PercentText(float fraction);

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnDestroy() override;

private:
    void KillTween();
    platform::Ref<platform::Sequence> tween;
};

}  // namespace game
