#pragma once
// What the fuzz targets share: a loud check and a scratch folder for readers that take a path.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// Prints the broken promise and aborts, so that libFuzzer keeps the input as a crash.
[[noreturn]] void Fail(std::string_view what);
inline void Check(bool ok, std::string_view what) {
    if (!ok) Fail(what);
}

// An empty folder of this process under $TMPDIR (or /tmp), made on first use. Clear() empties
// it again, so one input never sees another's files.
const std::string& ScratchFolder();
void ClearScratchFolder();

// Writes the bytes as the file, replacing it.
void WriteFile(const std::string& path, const uint8_t* data, size_t size);

}  // namespace fuzz
