#pragma once
// A level extension (walls, moving fields and similar) with its own parameters and per-slot
// settings, and the moving ways stored in one of its parameters.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/data/ParameterList.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Ref.h"
#include "platform/json/Record.h"
#include "platform/math/VectorInt.h"

namespace game {

// The settings of one slot within an extension.
class SlotExtension {
public:
    platform::Vector2Int coord;
    ParameterList parameters;

    SlotExtension() = default;
    explicit SlotExtension(platform::Vector2Int coordinate) : coord(coordinate) {}

    platform::Ref<LevelParameter> Item(std::string_view key) { return Parameters::FindOrCreate(parameters, key); }
    bool HasParameter(std::string_view index) const { return Parameters::Has(parameters, index); }
    // Removes every parameter of that name.
    void Remove(std::string_view parameterName) { Parameters::RemoveAll(parameters, parameterName); }

    SlotExtension Clone() const;
    bool Equals(const SlotExtension& other) const {
        return coord == other.coord && Parameters::Equal(parameters, other.parameters);
    }
    friend bool operator==(const SlotExtension& a, const SlotExtension& b) { return a.Equals(b); }
    int32_t GetHashCode() const { return coord.x ^ (coord.y << 2); }

    PLAT_RECORD(SlotExtension, F(coord), F(parameters))
};

class MovingWay {
public:
    int32_t Index = -1;
    std::vector<platform::Vector2Int> Positions;
    int32_t MoveDistance = 1;
    int32_t MovesToSkip = 0;

    MovingWay() = default;
    explicit MovingWay(int32_t index) : Index(index) {}

    PLAT_RECORD(MovingWay, F(Index), F(Positions), F(MoveDistance), F(MovesToSkip))
};

class MovingWayCollections {
public:
    std::vector<MovingWay> Ways;

    PLAT_RECORD(MovingWayCollections, F(Ways))
};

class LevelExtensionInfo {
public:
    // The level parameter holding the extension's moving ways as JSON.
    static constexpr std::string_view MovingWayParameter = "BeeWay";

    std::vector<platform::Ref<LevelParameter>> levelParameters;
    std::string PrefabName;
    std::vector<platform::Ref<SlotExtension>> _slotParameters;

    LevelExtensionInfo() = default;
    explicit LevelExtensionInfo(std::string prefabName) : PrefabName(std::move(prefabName)) {}

    bool HasAnySettings() const { return !_slotParameters.empty(); }
    int32_t ConfiguredSlotsCount() const { return static_cast<int32_t>(_slotParameters.size()); }

    // The first level parameter of that name; when none, a new one when asked, else none.
    platform::Ref<LevelParameter> Item(std::string_view name, bool createIfNeeded);
    void RemoveParametr(std::string_view name) { Parameters::RemoveFirst(levelParameters, name); }

    // By coordinate through the index; a first read drops later duplicates of a coordinate.
    platform::Ref<SlotExtension> Item(platform::Vector2Int coord, bool createIfNeeded);
    // None removes the coordinate's entry; a value for another coordinate changes nothing.
    void SetItem(platform::Vector2Int coord, bool createIfNeeded, const platform::Ref<SlotExtension>& value);

    auto begin() const { return _slotParameters.begin(); }
    auto end() const { return _slotParameters.end(); }

    // By a scan of the list; the index is not used.
    platform::Ref<SlotExtension> GetSlot(platform::Vector2Int coord) const;
    // The index's entries; none before the index exists.
    std::optional<std::vector<platform::Ref<SlotExtension>>> GetAllSlots() const;
    void ClearSlots();

    // The ways stored in "BeeWay", or none when it is missing, empty or not readable (logged).
    std::optional<MovingWayCollections> GetWayCollections();
    void SaveWaysCollection(const MovingWayCollections& collections);

    // The copy builds its own index on first use.
    LevelExtensionInfo Clone() const;
    // Drops the index; the next lookup by coordinate rebuilds it.
    void Refresh() { _slotDictionary.reset(); }
    bool Equals(const LevelExtensionInfo& other) const;
    friend bool operator==(const LevelExtensionInfo& a, const LevelExtensionInfo& b) { return a.Equals(b); }
    int32_t GetHashCode() const;

    PLAT_RECORD(LevelExtensionInfo, F(levelParameters), F(PrefabName), F(_slotParameters, "slotParameters"))

private:
    void UpdateIndex();

    // Derived from _slotParameters, never stored.
    std::optional<platform::Dictionary<platform::Vector2Int, platform::Ref<SlotExtension>>> _slotDictionary;
};

}  // namespace game
