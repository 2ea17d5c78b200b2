#pragma once
// A fresh folder of the running test's own under the temporary directory, named by a stem, the
// test and the process: tests side by side (ctest -j, or two build trees on one machine) never
// share one. Removing it is the caller's, in TearDown.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace test_support {

inline std::filesystem::path FreshTestFolder(std::string_view stem) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name(stem);
    if (test) name += std::string("_") + test->test_suite_name() + "_" + test->name();
    name += "_" + std::to_string(::getpid());
    for (char& c : name)
        if (c == '/') c = '_';  // parameterised names hold slashes
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace test_support
