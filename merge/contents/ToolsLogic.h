#pragma once
// A spawner's side of the amplifier and the charger: drops still to come out higher and drops
// still free of energy, both counted in the spawner's run-time data and saved with it.

#include <cstdint>

namespace game {

class AMergeContent;
class ASpawner;

class ToolsLogic {
public:
    explicit ToolsLogic(ASpawner* self) : _self(self) {}

    bool IsAmplified() const;
    bool HasFreeDrops() const;
    void Amplify(int32_t dropsCount);
    // `layerIndex` is the drawn grade - 1; an amplified drop comes out 1 or 2 grades higher,
    // never above the template's top grade.
    int32_t AmplifyDrop(int32_t layerIndex, AMergeContent* prefab);
    void AddFreeDrops(int32_t dropsCount);
    // Spends one free drop; false when none is left.
    bool TryFreeDrop();

private:
    void Recolor();

    ASpawner* _self;
};

}  // namespace game
