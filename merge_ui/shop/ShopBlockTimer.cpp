#include "merge_ui/shop/ShopBlockTimer.h"

#include "core/Contexts.h"
#include "core/data/ShopBlock.h"
#include "core/network/ServerTimeComponent.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Streams.h"
#include "platform/scene/GameObject.h"
#include "platform/time/TimeSpan.h"
#include "platform/ui/Graphics.h"

namespace game {

namespace {

// The network context's server time, as the block reckons its refresh; the device's UTC time
// before the server has answered.
platform::DateTime ServerNow() {
    if (Contexts* contexts = Contexts::sharedInstance().get())
        if (NetworkContext* network = contexts->network(); network && network->hasServerTime())
            return network->serverTime()->Value();
    return platform::DateTime::UtcNow();
}

}  // namespace

void ShopBlockTimer::Initialize(AShopBlock& block) {
    if (block.Data().UpdateData.IsHidden) {
        gameObject()->SetActive(false);
        return;
    }
    Refresh(block);
    platform::DateTime updateDate;
    if (block.Data().UpdateData.TryGetUpdateDate(updateDate)) SetTimer(updateDate);
}

void ShopBlockTimer::Refresh(AShopBlock& block) {
    Stop();
    platform::Handle<ShopBlockTimer> self(this);
    _timerSub = platform::AddTo(block.OnTimerUpdate().Subscribe([self](const platform::DateTime& updateDate) {
                                    if (self) self->SetTimer(updateDate);
                                }),
                                this);
}

void ShopBlockTimer::SetTimer(const platform::DateTime& updateDate) {
    if (!timerCounter) return;
    timerCounter->SetText(FormatTimeLeft(updateDate - ServerNow()));
}

void ShopBlockTimer::Stop() {
    if (_timerSub) std::exchange(_timerSub, nullptr)->Dispose();
}

std::string ShopBlockTimer::FormatTimeLeft(const platform::TimeSpan& left) {
    // The constant form with the fraction cut off, so a counter ticking on whole seconds reads
    // the same second for the whole second.
    const int64_t ticks = left.Ticks() - left.Ticks() % platform::TimeSpan::TicksPerSecond;
    return platform::TimeSpan(ticks).ToString("c");
}

void ShopBlockTimer::OnRemap(platform::ObjectRemap& remap) {
    Behaviour::OnRemap(remap);
    remap.Remap(timerCounter);
}

}  // namespace game
