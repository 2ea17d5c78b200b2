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

// As above, the text read over `start`: keys the text lacks keep start's values.
template <class T>
std::optional<T> ReadRemoteTable(std::string_view json, std::string_view name, T start) {
    const std::string table(name);
    if (json.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        platform::Debug::LogError(table + " is empty; the current one is kept.");
        return std::nullopt;
    }
    try {
        for (const std::string& wrong : platform::JsonUtility::WrongKinds<T>(json))
            platform::Debug::LogError(table + ": a value of the wrong kind is kept at its default: " + wrong);
        platform::JsonUtility::FromJsonOverwrite(json, start);
        return start;
    } catch (const platform::Exception& e) {
        platform::Debug::LogError(table + " cannot be read; the current one is kept: " + e.what());
        return std::nullopt;
    }
}

}  // namespace game
