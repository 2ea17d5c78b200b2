#pragma once
// The seven characters a level may name as its cumulative booster. Each one's effect lives in
// its reaction (features/boosters/CharacterBoosterReactions.h).

#include <cstdint>

#include "features/CumulitiveBooster.h"

namespace game {

class DinekBooster : public CumulitiveBooster {};
class FedunyaBooster : public CumulitiveBooster {};
class FrosyaBooster : public CumulitiveBooster {};

class KotyaBooster : public CumulitiveBooster {
public:
    // The most chips the butterflies go to.
    int32_t DestroyCount = 10;
};

class ManunyaBooster : public CumulitiveBooster {};

class PankratBooster : public CumulitiveBooster {
public:
    void CreateBooster() override { CumulitiveBooster::CreateBooster(); }
};

class VanyaBooster : public CumulitiveBooster {
public:
    int32_t AirplanesCount = 3;
};

}  // namespace game
