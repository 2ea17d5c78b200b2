#pragma once
// Checks shared by the sweep tests of the generated context tables. Header-only: it uses
// GoogleTest's assertions, which only test binaries link.

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/Contexts.h"
#include "platform/base/Exception.h"

namespace testkit {

struct ContextTable {
    const char* context;
    int documentedCount;
    int totalComponents;
    const std::vector<std::string>& names;
    const std::vector<platform::ecs::ComponentType>& types;
    std::vector<std::pair<int, std::string>> spots;  // name at a documented index
};

// The documented count, unique names that are their class names without "Component", full
// names in ordinal order (which is what fixes the indices), and the spot checks.
inline void ExpectTableSweep(const ContextTable& c) {
    SCOPED_TRACE(c.context);
    EXPECT_EQ(c.totalComponents, c.documentedCount);
    ASSERT_EQ(c.names.size(), static_cast<size_t>(c.totalComponents));
    ASSERT_EQ(c.types.size(), c.names.size());
    std::set<std::string> seen;
    for (size_t i = 0; i < c.names.size(); ++i) {
        EXPECT_TRUE(seen.insert(c.names[i]).second) << "name " << c.names[i] << " twice";
        const std::string& cls = c.types[i].name;
        const std::string expected = cls.size() > 9 && cls.ends_with("Component") ? cls.substr(0, cls.size() - 9) : cls;
        EXPECT_EQ(c.names[i], expected) << "index " << i;
        EXPECT_TRUE(c.types[i].fullName.ends_with(cls)) << c.types[i].fullName;
        if (i > 0) {
            EXPECT_LT(c.types[i - 1].fullName, c.types[i].fullName) << "index " << i << " out of ordinal order";
        }
    }
    for (const auto& [index, name] : c.spots) EXPECT_EQ(c.names[static_cast<size_t>(index)], name);
}

struct UniqueMisuseCase {
    const char* what;
    std::function<void(game::Contexts&)> set;
    std::string expected;
};

// Setting each unique component a second time raises the misuse error with the expected text.
inline void ExpectSecondSetMisuse(const std::vector<UniqueMisuseCase>& cases) {
    for (const UniqueMisuseCase& c : cases) {
        SCOPED_TRACE(c.what);
        game::Contexts contexts;
        c.set(contexts);
        try {
            c.set(contexts);
            ADD_FAILURE() << "no misuse error";
        } catch (const platform::MisuseError& e) {
            EXPECT_EQ(e.Message(), c.expected);
        }
    }
}

}  // namespace testkit
