// The check an XML part passes before it is edited.
#include "office/package/xml_check.h"

#include <gtest/gtest.h>

#include <string>

#include "package_texts.h"

namespace trovane {
namespace {

TEST(XmlCheckTest, AcceptsWellFormedUtf8Parts) {
    // The second text starts with a UTF-8 byte order mark and has no declaration, so UTF-8 must be
    // assumed; its bare ampersand is legal only because it sits in CDATA.
    for (const char* xml : {
             "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<r>工&amp;</r>",
             "\xEF\xBB\xBF<r a='&#x7A0B;'><![CDATA[&]]><!-- c --></r>",
             "<?xml version=\"1.0\" encoding=\"utf-8\"?><r/>",
             "<r/>",
         }) {
        EXPECT_TRUE(CheckXmlPart(xml).ok()) << xml;
    }
    // Deeper than libxml2's default limit of 256, as nested tables can be.
    std::string deep;
    for (int i = 0; i < 400; ++i) {
        deep += "<a>";
    }
    // As many closings as openings, with nothing else in the text, so depth alone could make the
    // check fail.
    for (int i = 0; i < 400; ++i) {
        deep += "</a>";
    }
    EXPECT_TRUE(CheckXmlPart(deep).ok());
}

TEST(XmlCheckTest, RefusesWhatCannotBeEditedByBytes) {
    struct Case {
        std::string xml;
        const char* cause;
    };
    // The two strings with NUL bytes are given their lengths, 10 and 8, because a conversion from
    // a plain literal would stop at the first NUL: the second would shrink to a complete r element
    // and pass. Shift-JIS bytes without a declaration are read as UTF-8 and so count as malformed,
    // while a declared Shift_JIS or a UTF-16 mark counts as not UTF-8.
    const Case cases[] = {
        {"<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
         "<r>&e;</r>",
         package_texts::kXmlDoctype},
        {"<!DOCTYPE r [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;\">]><r>&b;</r>",
         package_texts::kXmlDoctype},
        {"<!-- c --><!DOCTYPE r><r/>", package_texts::kXmlDoctype},
        {"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><r/>", package_texts::kXmlNotUtf8},
        {std::string("\xFF\xFE<\0r\0/\0>\0", 10), package_texts::kXmlNotUtf8},
        {"<r>&nbsp;</r>", package_texts::kXmlNotWellFormed},
        {"<r><a></r>", package_texts::kXmlNotWellFormed},
        {"<r>\x82\xA0</r>", package_texts::kXmlNotWellFormed},  // Shift-JIS bytes
        {"<r a=\"1\" a=\"2\"/>", package_texts::kXmlNotWellFormed},
        {std::string("<r/>\0<a>", 8), package_texts::kXmlNotWellFormed},  // libxml2 stops at NUL
        {"", package_texts::kXmlNotWellFormed},
    };
    for (const Case& c : cases) {
        const Result<void> checked = CheckXmlPart(c.xml);
        ASSERT_FALSE(checked.ok()) << c.xml;
        EXPECT_EQ(checked.error().cause(), c.cause) << c.xml;
    }
    // libxml2's own words, with the line, say what is wrong.
    const Result<void> broken = CheckXmlPart("<r>\n<a></r>");
    ASSERT_FALSE(broken.ok());
    EXPECT_NE(broken.error().reason().find("(line 2)"), std::string::npos)
        << broken.error().reason();
}

}  // namespace
}  // namespace trovane
