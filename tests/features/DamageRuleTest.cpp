// The first-hit damage shared by locks, crates and chains.
#include <gtest/gtest.h>

#include <cstdint>

#include "features/obstacles/DamageRule.h"

namespace {

struct DamageCase {
    int32_t damage;
    int32_t hitsApplied;
    int32_t damageAfter;
};

class DamageRuleTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamageRuleTest, FirstHitIsAppliedAsTheTemplateAsksThenOnce) {
    const DamageCase c = GetParam();
    int32_t damage = c.damage;
    int32_t applied = 0;
    const int32_t score = game::ApplyDamageRule(damage, [&] {
        ++applied;
        return 10;
    });
    EXPECT_EQ(applied, c.hitsApplied);
    EXPECT_EQ(score, 10 * c.hitsApplied);
    EXPECT_EQ(damage, c.damageAfter);
    // The next hit counts as the damage left says: once when spent, never when negative.
    applied = 0;
    game::ApplyDamageRule(damage, [&] {
        ++applied;
        return 0;
    });
    EXPECT_EQ(applied, c.damage < 0 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Damage, DamageRuleTest,
                         ::testing::Values(DamageCase{0, 1, 0}, DamageCase{3, 3, 0}, DamageCase{1, 1, 0},
                                           DamageCase{-1, 0, -1}));

}  // namespace
