#pragma once
// Names one building of one location: the key the building records are kept under.

#include <cstddef>
#include <functional>
#include <string>

namespace game::Meta::World {

class BuildingSceneKey {
public:
    BuildingSceneKey(std::string sceneName, std::string buildingId)
        : _sceneName(std::move(sceneName)), _buildingId(std::move(buildingId)) {}

    const std::string& sceneName() const noexcept { return _sceneName; }
    const std::string& buildingId() const noexcept { return _buildingId; }

    // Both names equal, exact case.
    bool Equals(const BuildingSceneKey& other) const noexcept {
        return _sceneName == other._sceneName && _buildingId == other._buildingId;
    }
    friend bool operator==(const BuildingSceneKey& a, const BuildingSceneKey& b) noexcept { return a.Equals(b); }

    // The scene name's hash times 397, exclusive-or the building id's hash.
    size_t GetHashCode() const noexcept {
        const std::hash<std::string> hash;
        return (hash(_sceneName) * 397u) ^ hash(_buildingId);
    }

private:
    std::string _sceneName;
    std::string _buildingId;
};

}  // namespace game::Meta::World

template <>
struct std::hash<game::Meta::World::BuildingSceneKey> {
    size_t operator()(const game::Meta::World::BuildingSceneKey& key) const noexcept { return key.GetHashCode(); }
};
