// The document of the desktop program: reading into the grid, storing from it, what a failure
// leaves, and the profile values that follow the documents.
#include "ui/document/table_document.h"

#include <QApplication>
#include <QSettings>
#include <QTest>

#include "core/document/default_table.h"
#include "core/document/document_file.h"
#include "core/files/file_error.h"
#include "core/files/file_io.h"
#include "support/sjis.h"
#include "support/temp_dir.h"
#include "ui/document/document_dialogs.h"
#include "ui/document/qt_path.h"
#include "ui/table/table_view.h"

namespace trovane {
namespace {

using testing::Sjis;
using testing::TempDir;
namespace stdfs = std::filesystem;

// Builds a table whose cells all differ, so that a lost, swapped or shifted cell breaks the
// comparison of whole tables. Row and column count from zero: in TableOf(5, 4, "a") the last cell
// is 表 in Shift_JIS followed by "a4,3".
GridTable TableOf(int nRows, int nCols, const std::string& tag) {
    std::vector<GridRow> rows(nRows, GridRow(nCols));
    for (int r = 0; r < nRows; ++r) {
        for (int c = 0; c < nCols; ++c) {
            rows[r][c] = Sjis("表") + tag + std::to_string(r).append(",").append(std::to_string(c));
        }
    }
    return GridTable::FromRows(nCols, std::move(rows));
}

// Sets the face name alone and leaves the rest of the font at its defaults, so a font read back
// from a file can be compared with a freshly built one.
TableFont FontNamed(const char* face) {
    TableFont font;
    font.SetFaceName(Sjis(face));
    return font;
}

}  // namespace

// The document is given the profile when it is constructed and the grid with each Open() or
// Save(). The tests therefore compare four places after each call: the grid's model, the
// document's own rows, its two paths and the profile. Failures arrive as FileError exceptions.
class TableDocumentTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        m_dir = std::make_unique<TempDir>();
        // This comes before the profile is built, because the path applies to QSettings objects
        // created later. It keeps the test's values out of the user's own settings.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           ToQString(m_dir->path() / "config"));
        m_profile = std::make_unique<DocumentProfile>();
        m_doc = std::make_unique<TableDocument>(*m_profile);
        m_grid = std::make_unique<TableView>();
    }
    void cleanup() {
        // The reverse of the order in init(): the document was constructed with the profile and so
        // is released before it, and the folder that holds the files goes last.
        m_grid.reset();
        m_doc.reset();
        m_profile.reset();
        m_dir.reset();
    }

    // A read fills the grid's table and font, the mirror and the parameter record, and the file
    // becomes the close prompt's path and the profile's last document.
    void OpenFillsGridMirrorAndProfile() {
        const stdfs::path file = *m_dir / "四列五行.tvx";
        CsvPathRecord para;
        para.SetText(Sjis("C:\\表.csv"));
        const GridTable table = TableOf(5, 4, "a");
        WriteDocumentFile(file, table, FontNamed("游ゴシック"), para);

        m_doc->Open(file, *m_grid);

        QVERIFY(m_grid->Model().Table() == table);
        QVERIFY(m_grid->Model().Font() == FontNamed("游ゴシック"));
        QCOMPARE(m_doc->Rows().size(), std::size_t{5});
        // Rows() gives plain rows, so they are put back into a table of the same four columns
        // before they are compared.
        QVERIFY(GridTable::FromRows(4, m_doc->Rows()) == table);
        QCOMPARE(m_doc->Para().Text(), para.Text());
        QCOMPARE(m_doc->SavePath(), file);
        QCOMPARE(m_doc->PathName(), file);
        QCOMPARE(m_profile->OpenFile(), file);
    }

    // The reader is all or nothing: whatever is wrong with the file, the table shown, the
    // mirror, the paths and the profile stay as they were, and the error names the file.
    void FailedOpenChangesNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        // A null byte array means that no file is written, while QByteArray("") is empty but not
        // null and produces a file of zero length. The test tells the two apart with isNull().
        QTest::newRow("missing") << "missing.tvx" << QByteArray();
        QTest::newRow("empty") << "empty.tvx" << QByteArray("");
        // The length is passed explicitly because the data contains zero bytes, at which a
        // constructor without a length would stop.
        QTest::newRow("cut in the cells")
            << "cut.tvx" << QByteArray("\x02\0\0\0\x02\0\0\0\x01a", 10);
        QTest::newRow("a folder") << "folder.tvx" << QByteArray();
    }
    void FailedOpenChangesNothing() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        const stdfs::path good = *m_dir / "good.tvx";
        WriteDocumentFile(good, TableOf(3, 2, "g"), FontNamed("游明朝"), CsvPathRecord());
        // A good document is opened first, so that there is a table, a font, paths and a profile
        // value that the failed read could damage.
        m_doc->Open(good, *m_grid);
        const stdfs::path bad = *m_dir / name.toStdString();
        if (name == "folder.tvx") {
            // The path exists here but is a folder, which separates this case from the missing
            // file.
            stdfs::create_directory(bad);
        } else if (!bytes.isNull()) {
            WriteFileAtomically(bad, bytes.toStdString());
        }

        // The exception is caught by hand, since its message must be examined too. The flag makes
        // the test fail when Open() returns normally.
        bool thrown = false;
        try {
            m_doc->Open(bad, *m_grid);
        } catch (const FileError& e) {
            thrown = true;
            QVERIFY2(std::string(e.what()).find(bad.string()) != std::string::npos, e.what());
        }
        QVERIFY(thrown);
        QVERIFY(m_grid->Model().Table() == TableOf(3, 2, "g"));
        QVERIFY(m_grid->Model().Font() == FontNamed("游明朝"));
        QVERIFY(GridTable::FromRows(2, m_doc->Rows()) == TableOf(3, 2, "g"));
        QCOMPARE(m_doc->SavePath(), good);
        QCOMPARE(m_doc->PathName(), good);
        QCOMPARE(m_profile->OpenFile(), good);
    }

    // A store writes the grid's table and font with the parameter record; the mirror keeps the
    // table it had.
    void SaveWritesGridAndRemembersFile() {
        // New() gives the document the default table, and the grid is then changed directly. The
        // two now differ, so the checks below can tell which of them Save() wrote.
        m_doc->New();
        m_grid->Model().Table() = TableOf(2, 3, "s");
        m_grid->Model().SetFont(FontNamed("游ゴシック"));
        m_doc->Para().SetText("last.csv");
        const stdfs::path file = *m_dir / "saved.tvx";

        m_doc->Save(file, *m_grid);

        // The file is read back from disk, so the check covers what was stored and not what is
        // still in memory.
        const DocumentContents written = ReadDocumentFile(file);
        QVERIFY(written.table == TableOf(2, 3, "s"));
        QVERIFY(written.font == FontNamed("游ゴシック"));
        QCOMPARE(written.para.Text(), std::string("last.csv"));
        QCOMPARE(m_doc->SavePath(), file);
        QCOMPARE(m_doc->PathName(), file);
        QCOMPARE(m_profile->OpenFile(), file);
        QVERIFY(m_doc->Rows() == DefaultTable());
    }

    void FailedSaveChangesNothing() {
        // A path is set beforehand so that an unwanted change shows. No document has been opened,
        // so the path name and the profile's file start out empty and must stay so.
        m_doc->SetSavePath(*m_dir / "before.tvx");
        WriteFileAtomically(*m_dir / "plain", "not a folder");
        const stdfs::path file = *m_dir / "plain" / "x.tvx";

        QVERIFY_THROWS_EXCEPTION(FileError, m_doc->Save(file, *m_grid));

        QCOMPARE(m_doc->SavePath(), *m_dir / "before.tvx");
        QVERIFY(m_doc->PathName().empty());
        QVERIFY(m_profile->OpenFile().empty());
    }

    // A new document's mirror is the default table whatever the one before held; the close
    // prompt's path is the application's to set.
    void NewDocumentTakesDefaultTable() {
        const stdfs::path file = *m_dir / "ten.tvx";
        WriteDocumentFile(file, TableOf(10, 9, "t"), TableFont(), CsvPathRecord());
        m_doc->Open(file, *m_grid);

        // The 10 by 9 table read before must leave no trace in the rows. PathName() is cleared,
        // while SavePath() keeps the old file until a caller sets another.
        m_doc->New();

        QVERIFY(m_doc->Rows() == DefaultTable());
        QVERIFY(m_doc->PathName().empty());
        QCOMPARE(m_doc->SavePath(), file);
    }

    void RecentFilesKeepFourMostRecentFirst() {
        for (const char* name : {"1.tvx", "2.tvx", "3.tvx", "4.tvx", "5.tvx"}) {
            m_profile->AddRecentFile(*m_dir / name);
        }
        const auto full = [this](const char* name) { return ToQString(*m_dir / name); };
        QCOMPARE(m_profile->RecentFiles(),
                 QStringList({full("5.tvx"), full("4.tvx"), full("3.tvx"), full("2.tvx")}));
        // A name that is already listed moves to the front and the count stays four: 5, 4, 3, 2
        // becomes 3, 5, 4, 2.
        m_profile->AddRecentFile(*m_dir / "3.tvx");
        QCOMPARE(m_profile->RecentFiles(),
                 QStringList({full("3.tvx"), full("5.tvx"), full("4.tvx"), full("2.tvx")}));
        // Position 1, counted from zero, is "5.tvx" at this point, and the remaining names close
        // up in their order.
        m_profile->RemoveRecentFile(1);
        QCOMPARE(m_profile->RecentFiles(),
                 QStringList({full("3.tvx"), full("4.tvx"), full("2.tvx")}));
        // Another profile object reads what this one wrote: the values are in the file.
        QCOMPARE(DocumentProfile().RecentFiles().size(), 3);
    }

    void DocumentExtensionAddedWhenNoneGiven_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("used");
        QTest::newRow("none") << "/d/表"
                              << "/d/表.tvx";
        QTest::newRow("tvx") << "/d/a.tvx"
                             << "/d/a.tvx";
        QTest::newRow("another") << "/d/a.csv"
                                 << "/d/a.csv";
        // A dot in a folder's name must not be taken for the start of an extension, so ".tvx" is
        // still added to "a".
        QTest::newRow("dotted folder") << "/d.e/a"
                                       << "/d.e/a.tvx";
    }
    // The conversion goes from QString to a path and back, so the row with the Japanese name also
    // checks that neither direction damages it.
    void DocumentExtensionAddedWhenNoneGiven() {
        QFETCH(QString, given);
        QFETCH(QString, used);
        QCOMPARE(ToQString(WithDocumentExtension(ToPath(given))), used);
    }

  private:
    // Members are destroyed in reverse order of declaration, which repeats the order of cleanup():
    // grid, document, profile, folder.
    std::unique_ptr<TempDir> m_dir;
    std::unique_ptr<DocumentProfile> m_profile;
    std::unique_ptr<TableDocument> m_doc;
    std::unique_ptr<TableView> m_grid;
};

}  // namespace trovane

QTEST_MAIN(trovane::TableDocumentTest)
#include "table_document_test.moc"
