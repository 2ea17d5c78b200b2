#pragma once
// The time left until a shop block renews its goods, counting down once a second from the
// block's timer stream.

#include <string>

#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/time/DateTime.h"

namespace platform {
class IDisposable;
class TextLabel;
class TimeSpan;
}  // namespace platform

namespace game {

class AShopBlock;

class ShopBlockTimer : public platform::Behaviour {
public:
    ShopBlockTimer() = default;
    // A copy follows no block: subscriptions belong to the object that made them.
    ShopBlockTimer(const ShopBlockTimer& o) : Behaviour(o), timerCounter(o.timerCounter) {}

    platform::Handle<platform::TextLabel> timerCounter;

    // Hides the timer for a block whose refresh time is not to be shown; otherwise follows the
    // block's timer and shows the time left at once.
    virtual void Initialize(AShopBlock& block);
    // Follows the block's timer stream until this object is destroyed.
    virtual void Refresh(AShopBlock& block);
    // Shows the time from now (the server's time) until `updateDate`.
    void SetTimer(const platform::DateTime& updateDate);
    // Ends the timer subscription.
    void Stop();

    // "hh:mm:ss", with the whole days and a point before it when a day or more is left and "-"
    // when the time has passed; parts of a second are dropped.
    static std::string FormatTimeLeft(const platform::TimeSpan& left);

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    platform::Ref<platform::IDisposable> _timerSub;
};

}  // namespace game
