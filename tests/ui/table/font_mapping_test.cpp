/*
 * Checks how a stored Windows font record is shown as a QFont and how a choice in the font dialog
 * is written back. ToQFont makes the font to show; FontAfterDialog takes the record, the font as
 * the dialog opened and the font chosen, and changes only what differs between those two. Results
 * are compared byte by byte, so fields that Qt cannot express have to survive. Point sizes are
 * worked out from the primary screen, so a QGuiApplication must be running.
 */
#include "ui/table/font_mapping.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <climits>
#include <cstring>

#include "support/sjis.h"
#include "ui/table/table_ui_tests.h"

// Lets the data tables hold a TableFont in a QVariant; the macro has to stand outside the
// namespaces.
Q_DECLARE_METATYPE(trovane::TableFont)

namespace trovane::testing {

namespace {

// Applies the change to a copy of the default record and stores it with SetLogFont. The parameter
// is a plain function pointer, so only lambdas without captures fit.
TableFont Record(void (*change)(LogFont&)) {
    TableFont font;
    LogFont lf = font.GetLogFont();
    change(lf);
    font.SetLogFont(lf);
    return font;
}

// Compares the raw memory, so bytes behind the NUL of the face name count as well; a comparison of
// FaceName() would not see them.
bool SameBytes(const TableFont& a, const TableFont& b) {
    return std::memcmp(&a.GetLogFont(), &b.GetLogFont(), sizeof(LogFont)) == 0;
}

// A record with a value in every field that Qt has no word for, and flags that are not 0 or 1.
TableFont UnusualRecord() {
    return Record([](LogFont& lf) {
        // In a Windows record a negative height means the character height and a positive one the
        // cell height. A pixel size of 15 loses that sign, so it has to come from the record.
        lf.lfHeight = -15;
        lf.lfWidth = 7;
        lf.lfEscapement = 900;
        lf.lfOrientation = 450;
        lf.lfWeight = 0;
        lf.lfItalic = 0xFF;
        lf.lfCharSet = 0;
        lf.lfOutPrecision = 3;
        lf.lfClipPrecision = 2;
        lf.lfQuality = 5;
        lf.lfPitchAndFamily = 0x31;
        // Bytes after the name's NUL, as a Windows program may leave them.
        lf.lfFaceName[30] = 'x';
    });
}

}  // namespace

// No dialog is opened here: the font "chosen" in it is built by hand from the font shown.
class FontMappingTest : public QObject {
    Q_OBJECT
  private slots:
    void shownAttributes_data();
    void shownAttributes();
    void unchangedDialogKeepsEveryByte_data();
    void unchangedDialogKeepsEveryByte();
    void changedAttributesWritten_data();
    void changedAttributesWritten();
    void faceNameTheRecordCannotHold_data();
    void faceNameTheRecordCannotHold();
};

void FontMappingTest::shownAttributes_data() {
    QTest::addColumn<TableFont>("record");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<bool>("strikeOut");

    QTest::newRow("default") << TableFont() << QString::fromUtf8("ＭＳ Ｐゴシック") << 12 << 400
                             << false << false << false;
    // The sign drops out on the way to Qt: -20 is shown as 20 pixels.
    QTest::newRow("character height, bold, every effect") << Record([](LogFont& lf) {
        lf.lfHeight = -20;
        lf.lfWeight = 700;
        lf.lfItalic = 1;
        lf.lfUnderline = 1;
        lf.lfStrikeOut = 1;
    }) << QString::fromUtf8("ＭＳ Ｐゴシック") << 20 << 700
                                                          << true << true << true;
    // Zero leaves height and weight to the system. They are shown as 12 pixels and 400, the same
    // as the default record.
    QTest::newRow("height and weight left to the system") << Record([](LogFont& lf) {
        lf.lfHeight = 0;
        lf.lfWeight = 0;
    }) << QString::fromUtf8("ＭＳ Ｐゴシック") << 12 << 400
                                                          << false << false << false;
    // INT_MIN has no positive counterpart in int, so simply negating it would overflow. The
    // expected size is the upper bound.
    QTest::newRow("damaged height")
        << Record([](LogFont& lf) { lf.lfHeight = INT_MIN; })
        << QString::fromUtf8("ＭＳ Ｐゴシック") << kMaxPixelSize << 400 << false << false << false;
    QTest::newRow("flag bytes other than 1")
        << Record([](LogFont& lf) { lf.lfItalic = 0xFF; }) << QString::fromUtf8("ＭＳ Ｐゴシック")
        << 12 << 400 << true << false << false;
}

void FontMappingTest::shownAttributes() {
    QFETCH(TableFont, record);
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(int, weight);
    QFETCH(bool, italic);
    QFETCH(bool, underline);
    QFETCH(bool, strikeOut);
    const QFont font = ToQFont(record);
    QCOMPARE(font.family(), family);
    QCOMPARE(font.pixelSize(), pixelSize);
    // PixelSizeOf has to agree with the font that ToQFont makes, so both are held to the same
    // number.
    QCOMPARE(PixelSizeOf(record), pixelSize);
    QCOMPARE(font.weight(), weight);
    QCOMPARE(font.italic(), italic);
    QCOMPARE(font.underline(), underline);
    QCOMPARE(font.strikeOut(), strikeOut);
}

void FontMappingTest::unchangedDialogKeepsEveryByte_data() {
    QTest::addColumn<TableFont>("record");
    QTest::newRow("default") << TableFont();
    QTest::newRow("unusual fields") << UnusualRecord();
    // The byte 0x81 opens a two-byte character in CP932, but 0x20 cannot complete one, so the name
    // does not decode. The four bytes copied include the literal's NUL.
    QTest::newRow("face name that is not CP932")
        << Record([](LogFont& lf) { std::memcpy(lf.lfFaceName.data(), "\x81\x20X", 4); });
}

void FontMappingTest::unchangedDialogKeepsEveryByte() {
    QFETCH(TableFont, record);
    const QFont shown = ToQFont(record);
    // The same font is passed as opened and as chosen, so nothing differs and the record must come
    // back untouched.
    QVERIFY(SameBytes(FontAfterDialog(record, shown, shown).value(), record));
    // The font dialog shows a face it does not know under a name of its own, and sizes in points.
    QFont asDialog = shown;
    asDialog.setFamilies({QStringLiteral("Sans Serif")});
    // A point is 1/72 inch: on a screen of 96 dots per inch 12 pixels become 9 points. Both
    // arguments get the changed font, which shows that the choice is compared with the font at
    // opening and not with the record.
    asDialog.setPointSizeF(shown.pixelSize() * 72.0 /
                           QGuiApplication::primaryScreen()->logicalDotsPerInchY());
    QVERIFY(SameBytes(FontAfterDialog(record, asDialog, asDialog).value(), record));
}

void FontMappingTest::changedAttributesWritten_data() {
    QTest::addColumn<TableFont>("record");
    QTest::addColumn<QFont>("chosen");
    QTest::addColumn<TableFont>("expected");

    const TableFont unusual = UnusualRecord();
    QFont bigger = ToQFont(unusual);
    bigger.setPixelSize(20);
    // The record has -15 and the font chosen 20 pixels: the size comes from the dialog and the
    // sign from the record, which gives -20.
    QTest::newRow("height keeps its sign") << unusual << bigger << Record([](LogFont& lf) {
        lf = UnusualRecord().GetLogFont();
        lf.lfHeight = -20;
    });

    QFont points = ToQFont(TableFont());
    // At 96 dots per inch this is 15 points, which has to be turned back into 20 pixels exactly.
    points.setPointSizeF(20 * 72.0 / QGuiApplication::primaryScreen()->logicalDotsPerInchY());
    QTest::newRow("points from the dialog")
        << TableFont() << points << Record([](LogFont& lf) { lf.lfHeight = 20; });

    QFont bold = ToQFont(unusual);
    bold.setWeight(QFont::Bold);
    bold.setItalic(false);
    bold.setUnderline(true);
    // Weight goes from 0 to 700, italic from 0xFF to 0 and underline to 1, while the height, which
    // the dialog did not change, stays at -15.
    QTest::newRow("weight and effects") << unusual << bold << Record([](LogFont& lf) {
        lf = UnusualRecord().GetLogFont();
        lf.lfWeight = 700;
        lf.lfItalic = 0;
        lf.lfUnderline = 1;
    });

    QFont otherFace = ToQFont(unusual);
    otherFace.setFamilies({QStringLiteral("DejaVu Serif")});
    // The expected record is made with SetFaceName, so FontAfterDialog must treat the stray byte
    // behind the old name just as that method does.
    TableFont renamed = unusual;
    renamed.SetFaceName("DejaVu Serif");
    QTest::newRow("face name") << unusual << otherFace << renamed;

    QFont japaneseFace = ToQFont(TableFont());
    japaneseFace.setFamilies({QString::fromUtf8("ＭＳ 明朝")});
    TableFont mincho;
    mincho.SetFaceName(Sjis("ＭＳ 明朝"));
    QTest::newRow("face name in CP932") << TableFont() << japaneseFace << mincho;
}

void FontMappingTest::changedAttributesWritten() {
    QFETCH(TableFont, record);
    QFETCH(QFont, chosen);
    QFETCH(TableFont, expected);
    const TableFont result = FontAfterDialog(record, ToQFont(record), chosen).value();
    // The single fields are compared first because QCOMPARE prints both values; SameBytes covers
    // the whole record but reports only that something differs.
    QCOMPARE(result.FaceName(), expected.FaceName());
    QCOMPARE(result.GetLogFont().lfHeight, expected.GetLogFont().lfHeight);
    QCOMPARE(result.GetLogFont().lfWeight, expected.GetLogFont().lfWeight);
    QVERIFY(SameBytes(result, expected));
}

void FontMappingTest::faceNameTheRecordCannotHold_data() {
    QTest::addColumn<QString>("family");
    QTest::newRow("not CP932") << QString::fromUtf8("나눔고딕");
    // The name is 32 bytes long, and the field keeps one of its 32 bytes for the NUL.
    QTest::newRow("longer than 31 bytes") << QStringLiteral("A Font Family Name Of 32 Bytes..");
}

// A name that does not fit must be reported as a failure, not cut short or stored with characters
// missing.
void FontMappingTest::faceNameTheRecordCannotHold() {
    QFETCH(QString, family);
    QFont chosen = ToQFont(TableFont());
    chosen.setFamilies({family});
    QVERIFY(!FontAfterDialog(TableFont(), ToQFont(TableFont()), chosen).ok());
}

// The caller owns the test object and sees it only as a QObject.
std::unique_ptr<QObject> NewFontMappingTest() {
    return std::make_unique<FontMappingTest>();
}

}  // namespace trovane::testing

#include "font_mapping_test.moc"
