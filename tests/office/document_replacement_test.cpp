#include <gtest/gtest.h>

#include "office_test_support.h"
#include "support/sjis.h"

namespace trovane::testing {
namespace {

class DocumentReplacementTest : public OfficeTest {
  protected:
    DocumentContent Replaced(const char* filter, const char* placeholder, const char* value) {
        const std::filesystem::path path = Make("document.fodt", "letter.doc", filter);
        std::unique_ptr<OfficeFile> file = engine->Open(OfficeFileKind::kDocument, path, path);
        const std::vector<OfficeProblem> problems =
            file->ReplaceText(Sjis(placeholder), Sjis(value));
        EXPECT_TRUE(problems.empty()) << problems.front().text << ": " << problems.front().reason;
        file->SaveAndClose();
        return ReadDocument(path);
    }

    static std::vector<std::string> Texts(const std::map<std::string, std::string>& frames) {
        std::vector<std::string> texts;
        for (const auto& [name, text] : frames) {
            texts.push_back(text);
        }
        return texts;
    }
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
}

TEST_F(DocumentReplacementTest, EachTextIsReplacedOnceAlsoWhenTheValueHoldsThePlaceholder) {
    const DocumentContent document = Replaced("MS Word 97", "$#$#番号$#$#", "[$#$#番号$#$#]");

    EXPECT_EQ(document.header, "ヘッダー [$#$#番号$#$#]");
    EXPECT_EQ(document.firstHeader, "表紙ヘッダー [$#$#番号$#$#]");
    // A text frame is also on the draw page; its text is still replaced only once.
    EXPECT_EQ(Texts(document.frames), std::vector<std::string>{"枠 [$#$#番号$#$#]"});
    ASSERT_EQ(document.shapes.size(), 1u);
    EXPECT_EQ(document.shapes[0].text, "図形 <b>太字</b> [$#$#番号$#$#]");
}

// LibreOffice keeps the names of drawing shapes in a .doc that holds Rich Text (not their bold
// text, though), and stores such a .doc as Rich Text again.
TEST_F(DocumentReplacementTest, ARichTextDocumentKeepsItsFormatAndItsShapeNamesAreReplaced) {
    const DocumentContent document = Replaced("Rich Text Format", "$#$#番号$#$#", "A-1");

    EXPECT_EQ(document.filter, "Rich Text Format");
    EXPECT_EQ(document.shapes, (std::vector<ShapeContent>{{"図_A-1", "図形 太字 A-1"}}));
    EXPECT_EQ(document.header, "ヘッダー A-1");
}

}  // namespace
}  // namespace trovane::testing
