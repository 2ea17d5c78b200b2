// The loopback server's kept file of logins and profiles, read as a server started on it reads
// it. A file that reads stays where it is; one that does not is moved aside whole, and the
// server starts empty beside it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "server/LoopbackServer.h"

namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ClearScratchFolder();
    const std::string path = fuzz::ScratchFolder() + "/profiles.json";
    fuzz::WriteFile(path, data, size);
    const std::string text(reinterpret_cast<const char*>(data), size);

    loopback::LoopbackServer server;
    const std::string problem = server.KeepIn(path);
    if (problem.empty()) {
        fuzz::Check(Read(path) == text, "a file that reads was changed by reading it");
        // Read again by the next start, it gives the same profiles.
        loopback::LoopbackServer again;
        fuzz::Check(again.KeepIn(path).empty(), "a file that read once does not read again");
        for (uint64_t user = 1; user <= 4; ++user) {
            const auto first = server.ProfileOf(user);
            const auto second = again.ProfileOf(user);
            fuzz::Check(first.has_value() == second.has_value(), "a profile comes and goes between two reads");
            if (first)
                fuzz::Check(first->userData == second->userData && first->coins == second->coins &&
                                first->level == second->level && first->fileIdentifier == second->fileIdentifier,
                            "a profile reads differently the second time");
        }
        return 0;
    }
    fuzz::Check(!std::filesystem::exists(path), "a file that does not read stays to be written over");
    fuzz::Check(Read(path + ".damaged") == text, "the file set aside is not the one that did not read");
    for (uint64_t user = 1; user <= 4; ++user)
        fuzz::Check(!server.ProfileOf(user), "a file that does not read left a profile behind");
    return 0;
}
