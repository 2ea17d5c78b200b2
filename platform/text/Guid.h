#pragma once
// C#'s Guid: 16 bytes in .NET's byte order, text "d1d2d3d4-...": lower-case hex with hyphens.
// NewGuid draws from the layer's guid source, which a test can script and which resets with
// the runtime, so runs repeat.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

struct Guid {
    std::array<uint8_t, 16> bytes{};

    static Guid Empty() { return Guid{}; }
    // A version-4 guid from the guid source.
    static Guid NewGuid();
    // Replaces the source of NewGuid's 16 random bytes; an empty function restores the default
    // (a fixed-seed generator).
    static void SetSource(std::function<void(std::array<uint8_t, 16>&)> source);

    // "D" (default): 36 characters with hyphens; "N": 32 digits; "B" and "P": "D" in braces or
    // parentheses. Other formats throw FormatError.
    std::string ToString(std::string_view format = {}) const;
    // Reads the "D", "N", "B" and "P" forms, any case.
    static Guid Parse(std::string_view s);
    static bool TryParse(std::string_view s, Guid& result);

    friend bool operator==(const Guid& a, const Guid& b) = default;
};

}  // namespace platform
