/*
 * Keeps the server time moving while the application has focus. The first set_Value starts a
 * one-second interval and the focus subscription; OnFocusChanged then stops the interval, or
 * fetches again and restarts it. Dispose undoes all of it, after which another set_Value can start
 * over.
 */
#include "core/network/ServerTimeComponent.h"

#include "core/Contexts.h"
#include "core/network/NetworkTypes.h"
#include "platform/base/Event.h"
#include "platform/device/Application.h"
#include "platform/rx/Streams.h"

namespace game::Network {

namespace {

// Asks the server client again; `done` runs once the answer is in, unless the fetch was dropped.
platform::Task<void> Refetch(platform::Ref<INetworkClient> client, std::weak_ptr<bool> kept,
                             std::function<void()> done) {
    co_await client->InitServerTime();
    // The token expires when refetch_ is replaced or cleared, and also when the component is
    // destroyed, so `done`, which captures the component, does not run on a dead one.
    if (!kept.expired()) done();
}

}  // namespace

ServerTimeComponent::~ServerTimeComponent() { Dispose(); }

void ServerTimeComponent::set_Value(platform::DateTime value) {
    value_ = value;
    if (started_) return;
    started_ = true;
    StartInterval();
    platform::Application::focusChanged() += platform::Bind(this, &ServerTimeComponent::OnFocusChanged);
    focusSubscribed_ = true;
}

void ServerTimeComponent::StartInterval() {
    // Two live intervals would advance the time by two seconds each second.
    if (interval_) interval_->Dispose();
    interval_ = platform::Observables::Interval(1.0f).Subscribe([this](const int64_t&) { value_ = value_.AddSeconds(1.0); });
}

void ServerTimeComponent::OnFocusChanged(bool hasFocus) {
    if (!hasFocus) {
        if (interval_) interval_->Dispose();
        interval_ = nullptr;
        return;
    }
    NetworkContext* network = Contexts::sharedInstance()->network();
    platform::Ref<INetworkClient> client = network->hasNetworkClient() ? network->networkClient()->value : nullptr;
    // Cleared before the client test, so an older fetch cannot restart the clock even when there
    // is no client now.
    refetch_ = nullptr;
    if (!client) return;
    refetch_ = platform::MakeRef<bool>(true);
    Refetch(client, refetch_, [this] { StartInterval(); }).Forget();
}

void ServerTimeComponent::Dispose() {
    if (interval_) interval_->Dispose();
    interval_ = nullptr;
    if (focusSubscribed_) platform::Application::focusChanged() -= platform::Bind(this, &ServerTimeComponent::OnFocusChanged);
    focusSubscribed_ = false;
    refetch_ = nullptr;
    started_ = false;
}

}  // namespace game::Network
