#pragma once
// The server's UTC time, advanced locally by one second a second between fetches. The first
// store starts the clock and follows the application's focus: losing it stops the clock,
// regaining it fetches the server time again and restarts the clock when that completes. A fetch
// overtaken by a later focus gain still stores its time but leaves the clock to the later one.

#include "platform/ecs/Component.h"
#include "platform/rx/Disposable.h"
#include "platform/time/DateTime.h"

namespace game::Network {

class ServerTimeComponent final : public platform::ecs::IComponent {
public:
    ServerTimeComponent() = default;
    ServerTimeComponent(const ServerTimeComponent&) = delete;
    ServerTimeComponent& operator=(const ServerTimeComponent&) = delete;
    ~ServerTimeComponent() override;

    const platform::DateTime& Value() const noexcept { return value_; }
    void set_Value(platform::DateTime value);

    // Ends the clock, the focus subscription and the pending re-fetch.
    void Dispose();

private:
    void StartInterval();
    void OnFocusChanged(bool hasFocus);

    platform::DateTime value_;
    bool started_ = false;
    platform::Ref<platform::IDisposable> interval_;
    bool focusSubscribed_ = false;
    // The re-fetch of the last focus gain: replaced by the next gain and dropped by Dispose or
    // destruction, so only the latest fetch restarts the clock.
    platform::Ref<bool> refetch_;
};

}  // namespace game::Network
