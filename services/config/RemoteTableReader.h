#pragma once
// Reading a remote table's JSON text. What cannot be read is logged and leaves the caller's
// current table in place; include from sources only (it pulls in the JSON machinery).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"

namespace game {

// The table read from `json`, or none (logged under `name`) when the text is empty or cannot be
// read. Values of the wrong kind keep their defaults, each logged.
template <class T>
std::optional<T> ReadRemoteTable(std::string_view json, std::string_view name) {
    const std::string table(name);
    try {
        std::vector<std::string> wrongKinds;
        std::optional<T> read = platform::JsonUtility::FromJson<T>(json, wrongKinds);
        for (const std::string& wrong : wrongKinds)
            platform::Debug::LogError(table + ": a value of the wrong kind is kept at its default: " + wrong);
        if (!read) platform::Debug::LogError(table + " is empty; the current one is kept.");
        return read;
    } catch (const platform::Exception& e) {
        platform::Debug::LogError(table + " cannot be read; the current one is kept: " + e.what());
        return std::nullopt;
    }
}

}  // namespace game
