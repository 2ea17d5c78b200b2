#pragma once
// Object layers (0..31, for culling and physics masks) and sorting layers (draw order), both
// tables by name. Tests and the game's set-up name them; unnamed object layers read as "".

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct LayerMask {
    int32_t value = 0;

    // -1 when no layer has the name.
    static int32_t NameToLayer(std::string_view name);
    static std::string LayerToName(int32_t layer);
    // Bits of the named layers; unknown names add nothing.
    static int32_t GetMask(std::initializer_list<std::string_view> names);
    static int32_t GetMask(const std::vector<std::string>& names);
    // Set-up: names a layer (0..31).
    static void SetLayerName(int32_t layer, std::string name);

    friend bool operator==(LayerMask a, LayerMask b) { return a.value == b.value; }
};

// Sorting layers in draw order; "Default" (id 0) is always there.
namespace SortingLayer {
struct Layer {
    int32_t id;
    std::string name;
};
// Replaces the table: names in draw order; "Default" is kept (added first when missing).
void SetLayers(const std::vector<std::string>& namesInOrder);
const std::vector<Layer>& layers();
// 0 for unknown names, as the engine's default layer.
int32_t NameToID(std::string_view name);
std::string IDToName(int32_t id);
// The layer's position in draw order; 0 when unknown.
int32_t GetLayerValueFromID(int32_t id);
int32_t GetLayerValueFromName(std::string_view name);
}  // namespace SortingLayer

}  // namespace platform
