#include <gtest/gtest.h>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>

#include <functional>

#include "office_test_support.h"
#include "support/results.h"
#include "support/sjis.h"
#include "texts.h"

namespace trovane::testing {
namespace {

using testing::Must;

using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;
using Edit = std::function<void(const Reference<css::lang::XComponent>&)>;

Reference<css::beans::XPropertySet> Settings(const Reference<css::lang::XComponent>& document) {
    return Reference<css::beans::XPropertySet>(
        Reference<css::lang::XMultiServiceFactory>(document, UNO_QUERY_THROW)
            ->createInstance("com.sun.star.text.DocumentSettings"),
        UNO_QUERY_THROW);
}

class DocumentReplacementTest : public OfficeTest {
  protected:
    DocumentContent Replaced(const char* filter, const char* placeholder, const char* value) {
        std::vector<OfficeProblem> problems;
        DocumentContent document =
            Replaced("document.fodt", filter, placeholder, value, nullptr, &problems);
        EXPECT_TRUE(problems.empty()) << problems.front().text << ": " << problems.front().reason;
        return document;
    }

    // Makes the fixture document, lets edit change it as a user would have, replaces the pair,
    // stores it, and reads it back.
    DocumentContent Replaced(const std::string& fixture, const char* filter,
                             const char* placeholder, const char* value, const Edit& edit,
                             std::vector<OfficeProblem>* problems) {
        const std::filesystem::path path = Make(fixture, "letter.doc", filter);
        if (edit) {
            Rewrite(engine->Session(), path, edit);
        }
        std::unique_ptr<OfficeFile> file =
            Must(engine->Open(OfficeFileKind::kDocument, path, path));
        ReplaceOutcome outcome = Must(file->ReplaceText(Utf16(placeholder), Utf16(value)));
        replaced = outcome.replaced;
        *problems = std::move(outcome.problems);
        Must(StoreAt(*file, path));
        return ReadDocument(path);
    }

    static std::vector<std::string> Texts(const std::map<std::string, std::string>& frames) {
        std::vector<std::string> texts;
        for (const auto& [name, text] : frames) {
            texts.push_back(text);
        }
        return texts;
    }

    int replaced = -1;  // what the engine counted for the last pair
};

TEST_F(DocumentReplacementTest, ReplacesBodyEveryHeaderAndFooterFramesAndShapes) {
    const DocumentContent document = Replaced("MS Word 97", "$#$#番号$#$#", "A-1");

    EXPECT_EQ(document.filter, "MS Word 97");
    // The placeholder is split over runs; the text around it keeps its bold and italic. Only the
    // exact case matches.
    EXPECT_EQ(document.body,
              "<b>太字</b>A-1<i>斜体</i>\n"
              "番号 A-1 再 A-1\n"
              "$#$#ABC$#$# $#$#abc$#$#\n\n\n"
              "二ページ目");
    EXPECT_EQ(document.header, "ヘッダー A-1");
    EXPECT_EQ(document.firstHeader, "表紙ヘッダー A-1");
    EXPECT_EQ(document.footer, "フッター A-1");
    EXPECT_EQ(Texts(document.frames), std::vector<std::string>{"枠 A-1"});
    ASSERT_EQ(document.shapes.size(), 1u);
    EXPECT_EQ(document.shapes[0].text, "図形 <b>太字</b> A-1");
    // Three in the body, the three headers and footers, the frame's text (once, though the frame
    // is on the draw page too) and the shape's: a Word 97 .doc keeps neither one's name.
    EXPECT_EQ(replaced, 8);
}

TEST_F(DocumentReplacementTest, EachTextIsReplacedOnceAlsoWhenTheValueHoldsThePlaceholder) {
    const DocumentContent document = Replaced("MS Word 97", "$#$#番号$#$#", "[$#$#番号$#$#]");

    EXPECT_EQ(document.header, "ヘッダー [$#$#番号$#$#]");
    EXPECT_EQ(document.firstHeader, "表紙ヘッダー [$#$#番号$#$#]");
    // A text frame is also on the draw page; its text is still replaced only once.
    EXPECT_EQ(Texts(document.frames), std::vector<std::string>{"枠 [$#$#番号$#$#]"});
    ASSERT_EQ(document.shapes.size(), 1u);
    EXPECT_EQ(document.shapes[0].text, "図形 <b>太字</b> [$#$#番号$#$#]");
    EXPECT_EQ(replaced, 8);
}

// LibreOffice keeps the names of drawing shapes in a .doc that holds Rich Text (not their bold
// text, though), and stores such a .doc as Rich Text again.
TEST_F(DocumentReplacementTest, ARichTextDocumentKeepsItsFormatAndItsShapeNamesAreReplaced) {
    const DocumentContent document = Replaced("Rich Text Format", "$#$#番号$#$#", "A-1");

    EXPECT_EQ(document.filter, "Rich Text Format");
    EXPECT_EQ(document.shapes, (std::vector<ShapeContent>{{"図_A-1", "図形 太字 A-1"}}));
    EXPECT_EQ(document.header, "ヘッダー A-1");
    // The shape's name counts too; this Rich Text has no first-page header of its own.
    EXPECT_EQ(replaced, 8);
}

// LibreOffice's search passes over a header that is on no page yet, such as the one of the pages
// after the first, which has its own.
TEST_F(DocumentReplacementTest, ReplacesInAHeaderThatIsOnNoPageYet) {
    struct Case {
        const char* what;
        const char* value;
        const char* header;
    };
    const Case cases[] = {
        {"a value", "A-1", "<b>ヘッダー</b> A-1"},
        {"a value that holds the placeholder", "[$#$#番号$#$#]", "<b>ヘッダー</b> [$#$#番号$#$#]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<OfficeProblem> problems;
        const DocumentContent document =
            Replaced("one_page.fodt", "MS Word 97", "$#$#番号$#$#", c.value, nullptr, &problems);

        EXPECT_TRUE(problems.empty()) << problems.front().text << ": " << problems.front().reason;
        EXPECT_EQ(document.header, c.header);
        EXPECT_EQ(document.firstHeader, std::string("表紙 ") + c.value);
        EXPECT_EQ(document.body, std::string("本文 ") + c.value);
        // The header of the second pass counts once, as the others do.
        EXPECT_EQ(replaced, 3);
    }
}

// A .doc protected for forms comes into LibreOffice as a protected section around its body and
// tables, which a replace-all passed over without a word.
TEST_F(DocumentReplacementTest, ADocumentProtectedForFormsIsReplacedUnlessAPasswordGuardsIt) {
    struct Case {
        const char* what;
        sal_Int32 passwordHash;  // as a .doc holds it; 0 for none
        const char* body;
    };
    const Case cases[] = {
        {"without a password", 0,
         "<b>太字</b>A-1<i>斜体</i>\n番号 A-1 再 A-1\n$#$#ABC$#$# $#$#abc$#$#\n\n\n二ページ目"},
        {"with a password", 0x12345678,
         "<b>太字</b>$#$#番号$#$#<i>斜体</i>\n番号 $#$#番号$#$# 再 $#$#番号$#$#\n"
         "$#$#ABC$#$# $#$#abc$#$#\n\n\n二ページ目"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<OfficeProblem> problems;
        const DocumentContent document = Replaced(
            "document.fodt", "MS Word 97", "$#$#番号$#$#", "A-1",
            [&](const Reference<css::lang::XComponent>& loaded) {
                Settings(loaded)->setPropertyValue("ProtectForm", Any(true));
                if (c.passwordHash != 0) {
                    css::beans::PropertyValue hash;
                    hash.Name = "FormPasswordHash";
                    hash.Value <<= c.passwordHash;
                    Reference<css::beans::XPropertySet>(loaded, UNO_QUERY_THROW)
                        ->setPropertyValue(
                            "InteropGrabBag",
                            Any(css::uno::Sequence<css::beans::PropertyValue>(&hash, 1)));
                }
            },
            &problems);

        EXPECT_EQ(document.body, c.body);
        EXPECT_EQ(document.header, "ヘッダー A-1");
        EXPECT_EQ(document.footer, "フッター A-1");
        EXPECT_TRUE(document.formsProtected);
        EXPECT_EQ(document.protectedSections.size(), 1u);
        if (c.passwordHash == 0) {
            EXPECT_TRUE(problems.empty())
                << problems.front().text << ": " << problems.front().reason;
        } else {
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_EQ(problems[0].text,
                      "保護された範囲「" + document.protectedSections.at(0) + "」");
            EXPECT_EQ(problems[0].reason, texts::kOfficeSectionPassword);
        }
    }
}

// With change recording on, every replacement became a deletion and an insertion by "Unknown
// Author".
TEST_F(DocumentReplacementTest, ReplacementsAreNotRecordedAndTheDocumentRecordsAsBefore) {
    std::vector<OfficeProblem> problems;
    const DocumentContent document = Replaced(
        "document.fodt", "MS Word 97", "$#$#番号$#$#", "A-1",
        [](const Reference<css::lang::XComponent>& loaded) {
            Reference<css::beans::XPropertySet>(loaded, UNO_QUERY_THROW)
                ->setPropertyValue("RecordChanges", Any(true));
        },
        &problems);

    EXPECT_TRUE(problems.empty()) << problems.front().text << ": " << problems.front().reason;
    EXPECT_EQ(document.header, "ヘッダー A-1");
    EXPECT_EQ(document.changes, (ChangesContent{true, 0}));
}

// A document typed on Linux or made on a Mac holds 〜 (U+301C) where the placeholder read from
// CP932 holds ～ (U+FF5E): it still matches, in the body as anywhere else, keeping the formats
// around it, and the value goes in as it is, $, & and \ too.
TEST_F(DocumentReplacementTest, APlaceholderFromCp932MatchesTheLookAlikeThatWasTyped) {
    const char* value = "$0&\\n\\\\$1";
    std::vector<OfficeProblem> problems;
    const DocumentContent document =
        Replaced("look_alike.fodt", "MS Word 97", "$#$#期間～$#$#", value, nullptr, &problems);

    EXPECT_TRUE(problems.empty()) << problems.front().text << ": " << problems.front().reason;
    const std::string v = value;
    // The value takes the format of the placeholder's first character, as elsewhere.
    EXPECT_EQ(document.body, "<b>太字</b>" + v + "<i>斜体</i>\n前 <b>" + v +
                                 "</b> 後\n$#$#期間~$#$# $#$#期間ー$#$#\n");
    EXPECT_EQ(document.header, "ヘッダー " + v);
    EXPECT_EQ(document.footer, "フッター " + v);
    EXPECT_EQ(Texts(document.frames), std::vector<std::string>{"枠 " + v});
    EXPECT_EQ(document.properties.title, "題 " + v);
    EXPECT_EQ(replaced, 6);
}

// The document's properties, and so the fields that show them, chart titles: passed over. A field
// whose text is fixed and an object of another program cannot be replaced, but a placeholder in
// them is reported.
TEST_F(DocumentReplacementTest,
       ReplacesInPropertiesTheirFieldsAndChartTitlesAndReportsOtherObjects) {
    std::vector<OfficeProblem> problems;
    const DocumentContent document =
        Replaced("places.fodt", "MS Word 97", "$#$#番号$#$#", "A-1", nullptr, &problems);

    EXPECT_EQ(
        document.body.substr(0, document.body.find('\n')),
        "固:{固定 $#$#番号$#$#} 題:{題 A-1} 件:{件 A-1} 鍵:{鍵 A-1, 二} 註:{註 A-1} 客:{客 A-1}");
    EXPECT_EQ(document.properties,
              (PropertiesContent{
                  "題 A-1", "件 A-1", "作 A-1", "鍵 A-1, 二", "註 A-1", {{"顧客", "客 A-1"}}}));
    EXPECT_EQ(document.chartTitles, (std::vector<std::string>{"主題 A-1", "横軸 A-1", "縦軸 A-1"}));
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].text, texts::kOfficeField);
    EXPECT_EQ(problems[0].reason, std::string(texts::kOfficeInField) + "固定 $#$#番号$#$#");
    EXPECT_TRUE(problems[1].text.starts_with(texts::kOfficeEmbeddedObject)) << problems[1].text;
    EXPECT_EQ(problems[1].reason, texts::kOfficeInEmbeddedObject);
    // Six properties (not again for the fields that show them) and three chart titles; neither
    // the fixed field nor the other program's object.
    EXPECT_EQ(replaced, 9);
}

}  // namespace
}  // namespace trovane::testing
