#pragma once
// The icons of the location's repeatable mini-games, a designer asset. Empty until the
// mini-games come; the location's parameters already carry it.

namespace game {

class MiniGameConfigs {};

}  // namespace game
