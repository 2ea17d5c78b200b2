/*
 * Turns the record's two dates into decimal Unix-millisecond text and back. Both setters share one
 * formatter and both getters one strict parser, so a date keeps its milliseconds and loses
 * anything finer. The getters part ways on unreadable text: the local date becomes the Unix epoch,
 * the remote one becomes none.
 */
#include "services/sync/PlayerSyncMetaData.h"

#include <charconv>
#include <cstdint>
#include <utility>

#include "platform/base/Exception.h"

namespace game {

namespace {

std::string MillisecondsText(platform::DateTime date) { return std::to_string(date.ToUnixTimeMilliseconds()); }

std::optional<platform::DateTime> ParseMilliseconds(const std::string& text) {
    int64_t ms = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ms);
    // The number must fill the whole text: "1700x" stops at the x, empty text holds no number, and
    // one too big for 64 bits is an error, so each gives no date.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // A number past the calendar's ends names no date: the record is read as unreadable.
    try {
        return platform::DateTime::FromUnixTimeMilliseconds(ms);
    } catch (const platform::ArgumentOutOfRangeError&) {
        return std::nullopt;
    }
}

}  // namespace

// ---- the local sync record ----

PlayerSyncMetaData::PlayerSyncMetaData() { SetUpdateDate(platform::DateTime::UtcNow()); }

PlayerSyncMetaData::PlayerSyncMetaData(std::string playerDataIdentifier, platform::DateTime updateDate)
    : PlayerDataIdentifier(std::move(playerDataIdentifier)) {
    SetUpdateDate(updateDate);
}

void PlayerSyncMetaData::SetUpdateDate(platform::DateTime date) { UpdateTimeString = MillisecondsText(date); }

void PlayerSyncMetaData::SetRemoteUpdateDate(platform::DateTime date) { RemoteUpdateTimeString = MillisecondsText(date); }

platform::DateTime PlayerSyncMetaData::UpdateDate() const {
    return ParseMilliseconds(UpdateTimeString).value_or(platform::DateTime::UnixEpoch());
}

std::optional<platform::DateTime> PlayerSyncMetaData::RemoteUpdateDate() const {
    if (!RemoteUpdateTimeString) return std::nullopt;
    return ParseMilliseconds(*RemoteUpdateTimeString);
}

bool PlayerSyncMetaData::IsSyncData() const {
    const std::optional<platform::DateTime> remote = RemoteUpdateDate();
    // Compares parsed dates, not text, so "05" matches "5". Without a readable remote date the
    // answer is false.
    return remote && *remote == UpdateDate();
}

}  // namespace game
