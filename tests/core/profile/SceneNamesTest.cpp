// Scene names: which are locations and which are boards, and the location of each chapter.

#include <string>

#include <gtest/gtest.h>

#include "core/data/GlobalChapters.h"
#include "core/ui/UIServices.h"

namespace {

// Names are compared with their case: "beach" is a location but "Beach" is not, and "Mansion" is
// one but "mansion" is not. A name may also be neither, as "menu" and the empty name are.
TEST(SceneNamesTest, LocationsAndBoardsAreToldApart) {
    struct Case {
        const char* name;
        bool meta, core;
    };
    const Case cases[] = {
        {"Mansion", true, false}, {"beach", true, false},       {"Cellar", true, false},
        {"Merge", false, true},   {"Match3", false, true},      {"LevelEditor", false, true},
        {"start", false, false},  {"menu", false, false},       {"DisposeScene", false, false},
        {"Beach", false, false},  {"mansion", false, false},    {"", false, false},
        {"AutoTest", true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::SceneNames::IsMetaScene(c.name), c.meta) << c.name;
        EXPECT_EQ(game::SceneNames::IsCoreScene(c.name), c.core) << c.name;
    }
}

// The chapter and its scene can differ in case alone, as "Beach" and "beach" do, and two chapters
// may share one scene, as Garden and Castle do.
TEST(SceneNamesTest, ChaptersMapToTheirLocationScenes) {
    struct Case {
        const char* chapter;
        bool found;
        const char* scene;
    };
    const Case cases[] = {
        {"Beach", true, "beach"},   {"Cellar", true, "Cellar"}, {"Garden", true, "Mansion"},
        {"Castle", true, "Mansion"}, {"beach", false, ""},       {"Attic", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        // Starts with a wrong value to show that a failed lookup empties the output instead of
        // leaving it alone.
        std::string scene = "stale";
        EXPECT_EQ(game::GlobalChapters::TryGetChapterSceneName(c.chapter, scene), c.found) << c.chapter;
        EXPECT_EQ(scene, c.scene) << c.chapter;
    }
}

}  // namespace
