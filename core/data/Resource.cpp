#include "core/data/Resource.h"

#include "platform/text/Char.h"
#include "platform/text/Strings.h"
#include "platform/text/Utf16.h"

namespace game {

std::string ResourceInfoChange::ToString() const {
    const std::string text =
        platform::Strings::ToLowerInvariant(platform::EnumInfo<ResourceInfoCategory>::ToString(Category) + "/" +
                                            PlaceIdentifier);
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const size_t start = pos;
        const char32_t c = platform::utf16::DecodeAt(text, pos);
        if (!platform::Char::IsWhiteSpace(c)) out.append(text, start, pos - start);
    }
    return out;
}

}  // namespace game
