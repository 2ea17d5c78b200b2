/*
 * Keeps the one configuration source in static state; Set takes shared ownership, while Current
 * lends a raw pointer that does not keep the source alive.
 */
#include "core/helpers/RemoteConfigSource.h"

#include <utility>

#include "platform/base/StaticState.h"

namespace game {

namespace {
struct RemoteConfigSlot {
    platform::Ref<IRemoteConfigSource> source;
};
}  // namespace

void RemoteConfigSource::Set(platform::Ref<IRemoteConfigSource> source) {
    platform::StaticState<RemoteConfigSlot>::Get().source = std::move(source);
}

const IRemoteConfigSource* RemoteConfigSource::Current() { return platform::StaticState<RemoteConfigSlot>::Get().source.get(); }

}  // namespace game
