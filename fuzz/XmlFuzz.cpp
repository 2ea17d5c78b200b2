// The XML element model's parser. Whatever it accepts prints in its one fixed form, and that
// form parses back to an element that prints the same.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/base/Exception.h"
#include "platform/xml/XElement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string printed;
    try {
        const platform::XElement root = platform::XElement::Parse(text);
        (void)root.Value();
        printed = root.ToString();
    } catch (const platform::XmlError&) {
        return 0;
    }
    std::string again;
    try {
        again = platform::XElement::Parse(printed).ToString();
    } catch (const platform::XmlError& e) {
        fuzz::Fail("the printed form does not parse (" + e.Message() + "):\n" + printed);
    }
    fuzz::Check(again == printed,
                "the printed form prints differently after a parse:\n" + printed + "\n" + again);
    return 0;
}
