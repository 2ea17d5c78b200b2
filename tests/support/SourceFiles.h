#pragma once
// Files of the source tree that tests compare against (fixtures, golden listings), found under
// the folder ctest names in MORV_SOURCE_DIR, or the working folder when run by hand from the root.

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace test_support {

inline std::string SourcePath(const std::string& relative) {
    const char* root = std::getenv("MORV_SOURCE_DIR");
    return std::string(root ? root : ".") + "/" + relative;
}

// The file's whole text; empty when it cannot be read, so a comparison shows what is missing.
inline std::string ReadSourceText(const std::string& relative) {
    std::ifstream in(SourcePath(relative), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace test_support
