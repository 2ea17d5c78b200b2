#pragma once
// A fresh folder of the running test's own under the temporary directory, named by a stem, the
// test and the process: tests side by side (ctest -j, or two build trees on one machine) never
// share one. A caller may remove it in TearDown; whatever is left goes when the test program
// ends, so runs do not pile folders up in the temporary directory.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace test_support {

namespace detail {
// The folders handed out so far; removed when the program's statics are destroyed.
struct MadeFolders {
    std::vector<std::filesystem::path> folders;
    ~MadeFolders() {
        std::error_code ignored;
        for (const auto& folder : folders) std::filesystem::remove_all(folder, ignored);
    }
};
inline MadeFolders& Made() {
    static MadeFolders made;
    return made;
}
}  // namespace detail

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
    detail::Made().folders.push_back(folder);
    return folder;
}

}  // namespace test_support
