/*
 * Keeps the current anti-gravitation extension in shared static state and answers the fall queries
 * from it; with none set, cells fall to Bottom and diagonal falling is unrestricted.
 */
#include "features/AntiGravitation.h"

#include "platform/base/StaticState.h"

namespace game {
namespace {

struct LiveAntiGravitation {
    AntiGravitation* instance = nullptr;
};

LiveAntiGravitation& State() {
    return platform::StaticState<LiveAntiGravitation>::Get();
}

}  // namespace

AntiGravitation* AntiGravitation::Current() {
    return State().instance;
}
void AntiGravitation::set_Current(AntiGravitation* extension) {
    State().instance = extension;
}

Side AntiGravitation::GetDirection(platform::Vector2Int coordinate) {
    AntiGravitation* current = Current();
    // A cell missing from Directions gets Bottom as well.
    return current ? current->Directions.GetValueOrDefault(coordinate, Side::Bottom) : Side::Bottom;
}

bool AntiGravitation::IsDiagonalFallingRestricted() {
    AntiGravitation* current = Current();
    return current && current->DiagonalRestrict;
}

}  // namespace game
