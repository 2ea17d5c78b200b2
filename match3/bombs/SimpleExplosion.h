#pragma once
// An area blast: square rings around a centre without their four corners, hit one ring at a
// time, the centre first. It takes no gravity locks; its owner holds the slots when it must.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "match3/bombs/AbstractExplosion.h"

namespace game {

class SimpleExplosion : public AbstractExplosion {
public:
    // A radius below 1 is logged and hits the centre only.
    SimpleExplosion(ContentPool* content, int32_t radius, HitReason hitReason, float delayBetweenLines);

    // Emits the pool's particle-effect template of that name at the centre.
    void PlayEffect(const std::string& name);

    int32_t Radius() const { return _explosionRadius; }
    const std::map<int32_t, std::vector<platform::Vector2Int>>& Rings() const { return _orderedByRadiusCoords; }

protected:
    std::vector<platform::Vector2Int> Calculate() override;
    platform::Routine Hit() override;
    const char* TypeName() const override { return "SimpleExplosion"; }

private:
    int32_t _explosionRadius = 0;
    // The pause after each ring.
    float _delayBetweenLines = 0.0f;
    std::map<int32_t, std::vector<platform::Vector2Int>> _orderedByRadiusCoords;
};

}  // namespace game
