/*
 * Keeps the names of object layers and sorting layers in one shared table and translates between
 * names, numbers, masks and draw positions. An object layer's number is its index in a fixed
 * array, while a sorting layer has an id that is separate from its place in the draw order. Set-up
 * code changes the tables, and lookups read them afresh on each call.
 */
#include "platform/render/Layers.h"

#include <algorithm>
#include <array>

#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"

namespace platform {
namespace {

struct LayerTables {
    std::array<std::string, 32> objectLayers{"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
    std::vector<SortingLayer::Layer> sorting{{0, "Default"}};
    int32_t nextId = 1;
};
LayerTables& Tables() { return StaticState<LayerTables>::Get(); }

}  // namespace

int32_t LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold "", so without this an empty name would match the first of them.
    if (name.empty()) return -1;
    const auto& l = Tables().objectLayers;
    for (int32_t i = 0; i < 32; ++i)
        if (l[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int32_t layer) {
    if (layer < 0 || layer > 31) return "";
    return Tables().objectLayers[static_cast<size_t>(layer)];
}

int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int32_t mask = 0;
    for (std::string_view n : names) {
        const int32_t l = NameToLayer(n);
        // "Default" and "UI" are layers 0 and 5, giving 1 | 32 = 33. The shift is unsigned so that
        // layer 31 can reach the top bit.
        if (l >= 0) mask |= static_cast<int32_t>(1u << l);
    }
    return mask;
}

int32_t LayerMask::GetMask(const std::vector<std::string>& names) {
    int32_t mask = 0;
    for (const std::string& n : names) {
        const int32_t l = NameToLayer(n);
        if (l >= 0) mask |= static_cast<int32_t>(1u << l);
    }
    return mask;
}

void LayerMask::SetLayerName(int32_t layer, std::string name) {
    if (layer < 0 || layer > 31) throw ArgumentOutOfRangeError("layer", "Object layers are 0 to 31.");
    Tables().objectLayers[static_cast<size_t>(layer)] = std::move(name);
}

namespace SortingLayer {

void SetLayers(const std::vector<std::string>& names) {
    LayerTables& t = Tables();
    std::vector<Layer> next;
    for (const std::string& n : names) {
        auto old = std::find_if(t.sorting.begin(), t.sorting.end(), [&](const Layer& l) { return l.name == n; });
        // Ids come from the old table, so a layer that keeps its name keeps its id when moved. A
        // dropped name gets a fresh id if it returns, since nextId never goes back.
        next.push_back({old != t.sorting.end() ? old->id : (n == "Default" ? 0 : t.nextId++), n});
    }
    if (std::none_of(next.begin(), next.end(), [](const Layer& l) { return l.id == 0; }))
        next.insert(next.begin(), Layer{0, "Default"});
    t.sorting = std::move(next);
}

const std::vector<Layer>& layers() { return Tables().sorting; }

int32_t NameToID(std::string_view name) {
    for (const Layer& l : Tables().sorting)
        if (l.name == name) return l.id;
    return 0;
}

std::string IDToName(int32_t id) {
    for (const Layer& l : Tables().sorting)
        if (l.id == id) return l.name;
    return "<unknown layer>";
}

// Position and id differ: after setting {"A", "Default"} on a fresh table, A has id 1 at position
// 0 and Default has id 0 at position 1.
int32_t GetLayerValueFromID(int32_t id) {
    const auto& s = Tables().sorting;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i].id == id) return static_cast<int32_t>(i);
    return 0;
}

// An unknown name resolves to id 0 and so to Default's position, which need not be 0.
int32_t GetLayerValueFromName(std::string_view name) { return GetLayerValueFromID(NameToID(name)); }

}  // namespace SortingLayer
}  // namespace platform
