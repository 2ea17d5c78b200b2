/*
 * Checks the text form of XElement in both directions: trees built by hand are printed and
 * compared with exact strings, and printed or foreign text is parsed and read back. Several tests
 * lean on the round trip, where parsing the output of ToString and printing again must give the
 * same text. The later tests cover the input side: blank text that must survive, malformed text
 * and DTDs that must raise XmlError, and the nesting depth Parse accepts.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/base/Exception.h"
#include "platform/xml/XElement.h"

using platform::XElement;
using platform::XmlError;

TEST(XElement, PrintsInOneFixedForm) {
    XElement actions("actions");
    XElement dialog("ActionDialog");
    dialog.SetAttributeValue("text_token", "gui/tutor_1");
    dialog.SetAttributeValue("focused", "1");
    dialog.SetAttributeValue("deltaY", "0.5");
    actions.Add(dialog);
    XElement highlight("ActionHighlightSlots");
    highlight.SetAttributeValue("slots", "(3, 4);(5, 6)");
    highlight.SetAttributeValue("autohide", "1");
    actions.Add(highlight);
    XElement delay("ActionDelay");
    delay.SetValue("1.5");
    actions.Add(delay);
    XElement group("Group");
    group.Add(XElement("Inner"));
    actions.Add(group);

    EXPECT_EQ(actions.ToString(),
              "<actions>\n"
              "  <ActionDialog text_token=\"gui/tutor_1\" focused=\"1\" deltaY=\"0.5\" />\n"
              "  <ActionHighlightSlots slots=\"(3, 4);(5, 6)\" autohide=\"1\" />\n"
              "  <ActionDelay>1.5</ActionDelay>\n"
              "  <Group>\n"
              "    <Inner />\n"
              "  </Group>\n"
              "</actions>");
    EXPECT_EQ(XElement("actions").ToString(), "<actions />");

    // The indentation printed between elements must not come back as text, or this second print
    // would treat actions as mixed content and put it on one line.
    const XElement back = XElement::Parse(actions.ToString());
    EXPECT_EQ(back.ToString(), actions.ToString());
}

TEST(XElement, AttributesKeepOrderAndEscape) {
    XElement e("A");
    e.SetAttributeValue("b", "1");
    e.SetAttributeValue("a", "2");
    e.SetAttributeValue("b", "3");  // replaced in place
    // A raw newline or tab in an attribute would be read back as a space under XML attribute
    // normalisation, hence &#xA; and &#x9;. The apostrophe needs no escape inside double quotes.
    e.SetAttributeValue("q", "x<\"&'>\ny\tz");
    EXPECT_EQ(e.ToString(), "<A b=\"3\" a=\"2\" q=\"x&lt;&quot;&amp;'&gt;&#xA;y&#x9;z\" />");
    const XElement back = XElement::Parse(e.ToString());
    ASSERT_EQ(back.Attributes().size(), 3u);
    EXPECT_EQ(back.Attributes()[0].name, "b");
    EXPECT_EQ(*back.Attribute("q"), "x<\"&'>\ny\tz");
    EXPECT_EQ(back.Attribute("missing"), nullptr);
    e.RemoveAttribute("a");
    EXPECT_EQ(e.Attributes().size(), 2u);

    XElement t("T");
    t.SetValue("a < b & c");
    EXPECT_EQ(t.ToString(), "<T>a &lt; b &amp; c</T>");
    EXPECT_EQ(XElement::Parse(t.ToString()).Value(), "a < b & c");
}

TEST(XElement, ParsesWhatTheEditorAndOtherToolsWrite) {
    const XElement root = XElement::Parse(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<!-- saved -->\r\n"
        "<root>\r\n\t<ns:ActionWaitNextMove skip=\"1\"/>\r\n\t<ActionDelay> 2 </ActionDelay><![CDATA[<raw>]]></root>");
    EXPECT_EQ(root.Name(), "root");
    ASSERT_EQ(root.Elements().size(), 2u);
    EXPECT_EQ(root.Elements()[0].Name(), "ActionWaitNextMove");  // the local name
    EXPECT_EQ(*root.Elements()[0].Attribute("skip"), "1");
    EXPECT_EQ(root.Element("ActionDelay")->Value(), " 2 ");
    // The element's own text comes first, then that of its children, although the CDATA section
    // stands last in the source. The line breaks and tabs between elements are dropped.
    EXPECT_EQ(root.Value(), "<raw> 2 ");
    // Mixed content prints on one line so its text stays as it was.
    EXPECT_EQ(root.ToString(), "<root>&lt;raw&gt;<ActionWaitNextMove skip=\"1\" /><ActionDelay> 2 </ActionDelay></root>");
}

TEST(XElement, TextOfWhiteSpaceAloneSurvivesPrinting) {
    struct Case {
        const char* xml;
        const char* value;
    };
    // Blank text counts when written as a character reference or CDATA, unlike plain indentation,
    // so the printed form must keep it recognisable for the second parse.
    const Case cases[] = {
        {"<r>&#x20;</r>", " "},
        {"<r><![CDATA[\t\n]]></r>", "\t\n"},
        {"<r>&#xA;<c /></r>", "\n"},
    };
    for (const Case& c : cases) {
        const XElement first = XElement::Parse(c.xml);
        EXPECT_EQ(first.Value(), c.value) << c.xml;
        const XElement back = XElement::Parse(first.ToString());
        EXPECT_EQ(back.Value(), c.value) << first.ToString();
        EXPECT_EQ(back.ToString(), first.ToString()) << c.xml;
    }
}

TEST(XElement, MalformedTextAndDtdsAreXmlErrors) {
    const char* bad[] = {
        "",
        "not xml",
        "<a>",
        "<a></b>",
        "<a x=1 />",
        "<a/><b/>",
        "<a:/>",
        "<r><x:y:/></r>",
        "<a:1/>",
        "<a:-b></a:-b>",
        "<!DOCTYPE a [<!ENTITY x \"boom\">]><a>&x;</a>",
        "<!DOCTYPE a SYSTEM \"file:///etc/passwd\"><a/>",
    };
    for (const char* text : bad) {
        // Catching XmlError alone means that another exception type escapes and fails the test.
        try {
            XElement::Parse(text);
            ADD_FAILURE() << text;
        } catch (const XmlError& e) {
            EXPECT_FALSE(e.Message().empty()) << text;
        }
    }
    // The loop above already fails if this text is accepted; this block fixes the wording of the
    // message.
    try {
        XElement::Parse("<!DOCTYPE a [<!ENTITY x \"boom\">]><a>&x;</a>");
    } catch (const XmlError& e) {
        EXPECT_EQ(e.Message(), "DTD is prohibited in this XML document.");
    }
    std::string nested;
    for (int i = 0; i < 200; ++i) nested = "<a>" + nested + "</a>";
    EXPECT_NO_THROW(XElement::Parse(nested));
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    EXPECT_THROW(XElement::Parse(deep), XmlError);  // unclosed
    // With its closing tags added the text is well formed, so depth alone makes it fail; 200
    // levels must still pass.
    for (int i = 0; i < 100000; ++i) deep += "</a>";
    EXPECT_THROW(XElement::Parse(deep), XmlError);  // too deep to build

    // An entity no DTD declares is left as written, never looked up.
    EXPECT_EQ(XElement::Parse("<a>&undeclared;</a>").Value(), "&undeclared;");
}
