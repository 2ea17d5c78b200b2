#pragma once
// Resource analytics that keep nothing; a test's recorder overrides the changes it reads.

#include <cstdint>
#include <string>

#include "core/data/ResourceServices.h"

namespace testkit {

class IgnoredResourceAnalytics : public game::IResourceAnalytics {
public:
    void SoftCurrency(int32_t, const game::ResourceInfoChange&) override {}
    void HardCurrency(int32_t, const game::ResourceInfoChange&) override {}
    void SoulsCurrency(int32_t, const game::ResourceInfoChange&) override {}
    void GetEnergy(int32_t, const game::ResourceInfoChange&) override {}
    void GetBoost(const std::string&, int32_t, const game::ResourceInfoChange&) override {}
};

}  // namespace testkit
