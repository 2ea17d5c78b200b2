#pragma once
// The location's named navigation points, a designer asset. Empty until character movement
// comes; the location's parameters already carry it.

namespace game {

class NavigationPoints {};

}  // namespace game
