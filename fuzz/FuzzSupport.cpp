#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace fuzz {

void Fail(std::string_view what) {
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

const std::string& ScratchFolder() {
    // Never destroyed, so the exit handler below can still read it.
    static const std::string* const folder = [] {
        const char* base = std::getenv("TMPDIR");
        std::string tmpl = std::string(base && *base ? base : "/tmp") + "/morv_fuzz_XXXXXX";
        if (!::mkdtemp(tmpl.data())) Fail("cannot make a scratch folder under $TMPDIR");
        // libFuzzer leaves through exit() when its time is up; a crash leaves the folder behind.
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchFolder(), ignored);
        });
        return new std::string(std::move(tmpl));
    }();
    return *folder;
}

void ClearScratchFolder() {
    namespace fs = std::filesystem;
    for (const fs::directory_entry& e : fs::directory_iterator(ScratchFolder())) fs::remove_all(e.path());
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out.flush()) Fail("cannot write the input file " + path);
}

}  // namespace fuzz
