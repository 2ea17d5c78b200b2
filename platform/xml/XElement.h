#pragma once
// A small XML element model: local name, attributes in order, child elements and text.
// Parsing refuses document type declarations (so no entity of a DTD is ever expanded) and
// throws XmlError with the parser's message. Printing has one fixed form: two-space indent,
// "\n" line ends, double quotes, "<Kind a=\"1\" />" for an empty element, no declaration.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct XAttribute {
    std::string name;
    std::string value;
};

class XElement {
public:
    explicit XElement(std::string name);

    // The root element of the text; its name is not checked.
    static XElement Parse(std::string_view text);

    const std::string& Name() const noexcept { return name_; }

    const std::vector<XAttribute>& Attributes() const noexcept { return attributes_; }
    // The attribute's value, or nullptr when the element has none of that name.
    const std::string* Attribute(std::string_view name) const;
    // Replaces the value in place, or appends a new attribute.
    void SetAttributeValue(std::string_view name, std::string value);
    void RemoveAttribute(std::string_view name);

    const std::vector<XElement>& Elements() const noexcept { return children_; }
    std::vector<XElement>& Elements() noexcept { return children_; }
    // The first child of that name, or nullptr.
    const XElement* Element(std::string_view name) const;
    XElement& Add(XElement child);

    // The element's own text followed by its descendants' text.
    std::string Value() const;
    // Replaces the text and removes the children, as setting XElement.Value does.
    void SetValue(std::string text);

    std::string ToString() const;

private:
    void Print(std::string& out, int depth, bool indent) const;

    std::string name_;
    std::vector<XAttribute> attributes_;
    std::vector<XElement> children_;
    std::string text_;
};

}  // namespace platform
