/*
 * Turns XML text into a tree of XElement values and prints such a tree back. Parse lets pugixml
 * read the text, picks the single root element and hands it to FromNode, which copies names,
 * attributes and text recursively, so the result does not depend on the pugixml document. ToString
 * goes the other way through Print, whose escaping keeps white space that the parser would
 * otherwise normalize or drop. An element holds its children by value and joins its text pieces
 * into one string, so where text stood between children is not kept.
 */
#include "platform/xml/XElement.h"

#include <pugixml.hpp>

#include "platform/base/Exception.h"

namespace platform {

namespace {

// Cuts at the last colon: "x:Kind" gives "Kind", "Kind" stays as it is, and "a:" gives an empty
// string, which FromNode rejects.
std::string LocalName(const char* qualified) {
    std::string_view n(qualified);
    const size_t colon = n.rfind(':');
    return std::string(colon == std::string_view::npos ? n : n.substr(colon + 1));
}

// Bytes from 0x80 up pass because they belong to non-ASCII UTF-8 characters; digits, '-' and '.'
// fail.
bool IsNameStart(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u == '_' || u >= 0x80 || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

// Far beyond any script; stops a hostile text from exhausting the stack.
constexpr int kMaxDepth = 256;

// Parse passes the root in at depth 1, so 256 nested levels are accepted and the 257th throws.
XElement FromNode(const pugi::xml_node& node, int depth) {
    if (depth > kMaxDepth) throw XmlError("The XML is nested more than " + std::to_string(kMaxDepth) + " elements deep.");
    // pugixml takes ':' for a name character, so the part after it can be empty ("<a:/>") or
    // start with what no name may ("<a:1/>"), and would not read back once printed.
    std::string name = LocalName(node.name());
    if (name.empty() || !IsNameStart(name[0]))
        throw XmlError("The element name '" + std::string(node.name()) + "' is not a valid qualified name.");
    XElement e(std::move(name));
    // Attributes keep their prefix, unlike element names; a repeated name keeps its first place
    // and takes the last value.
    for (const pugi::xml_attribute& a : node.attributes()) e.SetAttributeValue(a.name(), a.value());
    // Gathers the element's direct text runs: "a<b/>c" gives the text "ac", with b as a child.
    std::string text;
    for (const pugi::xml_node& child : node.children()) {
        switch (child.type()) {
            case pugi::node_element: e.Add(FromNode(child, depth + 1)); break;
            case pugi::node_pcdata:
            case pugi::node_cdata: text += child.value(); break;
            default: break;
        }
    }
    if (!text.empty()) {
        // SetValue drops children; keep both by setting the text first.
        std::vector<XElement> children = std::move(e.Elements());
        e.SetValue(std::move(text));
        for (XElement& c : children) e.Add(std::move(c));
    }
    return e;
}

// A parser turns raw line breaks and tabs in attribute values into spaces, and a raw carriage
// return into a line feed, so these go out as character references.
void Escape(std::string& out, std::string_view s, bool attribute) {
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += attribute ? "&quot;" : "\""; break;
            case '\n': out += attribute ? "&#xA;" : "\n"; break;
            case '\r': out += "&#xD;"; break;
            case '\t': out += attribute ? "&#x9;" : "\t"; break;
            default: out += c;
        }
    }
}

// A text of white space alone would read back as no text, dropped like indentation, so its
// first character goes out as a character reference, which the parser keeps.
void EscapeText(std::string& out, std::string_view s) {
    if (!s.empty() && s.find_first_not_of(" \t\n\r") == std::string_view::npos) {
        switch (s.front()) {
            case ' ': out += "&#x20;"; break;
            case '\t': out += "&#x9;"; break;
            case '\n': out += "&#xA;"; break;
            default: out += "&#xD;"; break;
        }
        s.remove_prefix(1);
    }
    Escape(out, s, false);
}

}  // namespace

XElement::XElement(std::string name) : name_(std::move(name)) {
    if (name_.empty()) throw ArgumentError("name", "The empty string '' is not a valid name.");
}

XElement XElement::Parse(std::string_view text) {
    pugi::xml_document doc;
    // Doctype nodes are parsed only to be refused; pugixml itself never expands a DTD's entities.
    const unsigned options = pugi::parse_default | pugi::parse_doctype;
    // UTF-8 is stated so that pugixml does not guess the encoding from the first bytes.
    const pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!r) throw XmlError(std::string(r.description()) + " at offset " + std::to_string(r.offset) + ".");
    pugi::xml_node root;
    for (const pugi::xml_node& n : doc.children()) {
        if (n.type() == pugi::node_doctype) throw XmlError("DTD is prohibited in this XML document.");
        if (n.type() != pugi::node_element) continue;
        if (root) throw XmlError("There are multiple root elements.");
        root = n;
    }
    if (!root) throw XmlError("Root element is missing.");
    return FromNode(root, 1);
}

// The pointer leads into attributes_, so adding or removing an attribute can invalidate it.
const std::string* XElement::Attribute(std::string_view name) const {
    for (const XAttribute& a : attributes_)
        if (a.name == name) return &a.value;
    return nullptr;
}

void XElement::SetAttributeValue(std::string_view name, std::string value) {
    if (name.empty()) throw ArgumentError("name", "The empty string '' is not a valid name.");
    for (XAttribute& a : attributes_)
        if (a.name == name) {
            a.value = std::move(value);
            return;
        }
    attributes_.push_back(XAttribute{std::string(name), std::move(value)});
}

void XElement::RemoveAttribute(std::string_view name) {
    std::erase_if(attributes_, [&](const XAttribute& a) { return a.name == name; });
}

const XElement* XElement::Element(std::string_view name) const {
    for (const XElement& c : children_)
        if (c.name_ == name) return &c;
    return nullptr;
}

// The returned reference holds only until children_ changes: the next Add may reallocate the
// vector and move the children.
XElement& XElement::Add(XElement child) {
    children_.push_back(std::move(child));
    return children_.back();
}

// Own text comes first whatever the source order: "x<b>y</b>z" gives "xzy".
std::string XElement::Value() const {
    std::string v = text_;
    for (const XElement& c : children_) v += c.Value();
    return v;
}

void XElement::SetValue(std::string text) {
    children_.clear();
    text_ = std::move(text);
}

void XElement::Print(std::string& out, int depth, bool indent) const {
    if (indent) out.append(static_cast<size_t>(depth) * 2, ' ');
    out += '<';
    out += name_;
    for (const XAttribute& a : attributes_) {
        out += ' ';
        out += a.name;
        out += "=\"";
        Escape(out, a.value, true);
        out += '"';
    }
    if (children_.empty() && text_.empty()) {
        out += " />";
        return;
    }
    out += '>';
    // Without text, each child gets its own line at depth + 1. Below an element with text, indent
    // stays false, so no descendant gets line breaks either.
    if (!text_.empty() || !indent) {
        // Mixed content stays on one line: indenting it would change its text.
        EscapeText(out, text_);
        for (const XElement& c : children_) c.Print(out, 0, false);
    } else {
        for (const XElement& c : children_) {
            out += '\n';
            c.Print(out, depth + 1, true);
        }
        out += '\n';
        out.append(static_cast<size_t>(depth) * 2, ' ');
    }
    out += "</";
    out += name_;
    out += '>';
}

std::string XElement::ToString() const {
    std::string out;
    Print(out, 0, true);
    return out;
}

}  // namespace platform
