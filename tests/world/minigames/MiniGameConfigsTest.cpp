/*
 * Checks the lookup of a config by ID, both its returned flag and its out value, against a list
 * with a null entry, a differently cased ID and a duplicate.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "world/objects/MiniGameConfig.h"
#include "world/objects/MiniGameConfigs.h"

namespace {

platform::Ref<game::MiniGameConfig> Config(std::string id) {
    auto config = std::make_shared<game::MiniGameConfig>();
    config->ID = std::move(id);
    return config;
}

TEST(MiniGameConfigs, FindsTheFirstConfigWithExactlyTheId) {
    game::MiniGameConfigs configs;
    auto first = Config("Chess");
    configs._configs = {nullptr, Config("chess"), first, Config("Chess")};

    struct Case {
        const char* id;
        platform::Ref<game::MiniGameConfig> expected;
    };
    const Case cases[] = {{"Chess", first}, {"CHESS", nullptr}, {"Chess ", nullptr}, {"", nullptr}};
    for (const Case& c : cases) {
        // Starts non-null, so a miss has to reset it to null; leaving it alone would fail the
        // comparison.
        platform::Ref<game::MiniGameConfig> found = Config("stale");
        EXPECT_EQ(configs.GetConfig(c.id, found), c.expected != nullptr) << c.id;
        EXPECT_EQ(found, c.expected) << c.id;
    }
}

}  // namespace
