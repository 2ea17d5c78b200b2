/*
 * Compares, hashes and prints resource amounts, and builds the slash-joined texts for analytics.
 * Equality and hash read the same three fields, so equal resources hash alike. Nothing here keeps
 * state between calls.
 */
#include "core/data/Resource.h"

#include <bit>
#include <functional>

#include "platform/text/Char.h"
#include "platform/text/Number.h"
#include "platform/text/Strings.h"
#include "platform/text/Utf16.h"

namespace game {

namespace {

// 32-bit wrapping arithmetic of the hash.
int32_t Wrap(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

int32_t HashOf(double value) {
    // Equals takes 0 and -0 as equal, so their different bit patterns must not reach the hash.
    if (value == 0) value = 0;  // -0 hashes as 0
    const auto bits = std::bit_cast<uint64_t>(value);
    // Small whole doubles such as 1 and 2 differ only in their upper 32 bits; without the fold
    // both would hash to 0.
    return Wrap(static_cast<int64_t>(bits ^ (bits >> 32)));
}

int32_t HashOf(const std::string& text) { return Wrap(static_cast<int64_t>(std::hash<std::string>{}(text))); }

}  // namespace

bool Resource::Equals(const Resource& other) const {
    return type == other.type && value == other.value && id == other.id;
}

int32_t Resource::GetHashCode() const {
    int32_t h = static_cast<int32_t>(type);
    // The product is formed in 64 bits because signed 32-bit overflow is undefined.
    h = Wrap(static_cast<int64_t>(h) * 397) ^ HashOf(value);
    h = Wrap(static_cast<int64_t>(h) * 397) ^ (id.empty() ? 0 : HashOf(id));
    return h;
}

std::string Resource::ToString() const {
    std::string text = platform::EnumInfo<ResourceType>::ToString(type);
    if (!id.empty()) text += "_" + id;
    return text + "_" + platform::ToString(value);
}

std::string Resource::GetResourceCountText(const Resource& resource) { return "x" + platform::ToString(resource.value); }

void ResourceList::Append(const ResourceList& other) {
    elements.insert(elements.end(), other.elements.begin(), other.elements.end());
}

std::string ResourceList::ToAnalyticString() const {
    std::string text;
    for (size_t i = 0; i < elements.size(); ++i) {
        if (i) text += '/';
        text += elements[i].ToString();
    }
    return text;
}

std::string ResourceInfoChange::ToString() const {
    // For example, ShopItem with the place "Main Window" ends as "shopitem/mainwindow".
    const std::string text =
        platform::Strings::ToLowerInvariant(platform::EnumInfo<ResourceInfoCategory>::ToString(Category) + "/" +
                                            PlaceIdentifier);
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const size_t start = pos;
        // DecodeAt moves pos past the character, so start to pos spans its bytes and a multi-byte
        // space is dropped whole.
        const char32_t c = platform::utf16::DecodeAt(text, pos);
        if (!platform::Char::IsWhiteSpace(c)) out.append(text, start, pos - start);
    }
    return out;
}

}  // namespace game
