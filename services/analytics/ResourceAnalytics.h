#pragma once
// The records of balance changes as core's resource helpers send them. The dispatcher puts one in
// place when it is created, unless one is already there.

#include "core/data/ResourceServices.h"

namespace game {

class ResourceAnalytics final : public IResourceAnalytics {
public:
    void SoftCurrency(int32_t delta, const ResourceInfoChange& info) override;
    void HardCurrency(int32_t delta, const ResourceInfoChange& info) override;
    void SoulsCurrency(int32_t delta, const ResourceInfoChange& info) override;
    // Only gains are reported.
    void GetEnergy(int32_t delta, const ResourceInfoChange& info) override;
    void GetBoost(const std::string& type, int32_t count, const ResourceInfoChange& info) override;

    // Installs one in ResourceServices when it holds none.
    static void Install();
};

}  // namespace game
