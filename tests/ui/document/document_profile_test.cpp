// The profile values that follow the documents: the last one read or written, the recent files,
// and the extension a document's name takes.
#include "ui/document/document_profile.h"

#include <QApplication>
#include <QSettings>
#include <QTest>

#include "core/document/default_table.h"
#include "core/document/document_file.h"
#include "core/document/table_document.h"
#include "core/error/error.h"
#include "core/files/file_io.h"
#include "support/results.h"
#include "support/sjis.h"
#include "support/tables.h"
#include "support/temp_dir.h"
#include "ui/document/document_dialogs.h"
#include "ui/document/qt_path.h"

namespace trovane {
namespace {

using testing::Must;

using testing::FontNamed;
using testing::Sjis;
using testing::TaggedTable;
using testing::TempDir;
namespace stdfs = std::filesystem;

}  // namespace

// Each test runs on its own temporary folder, settings location, profile and document, built by
// init() and torn down by cleanup(). The profile is tied to the document once through Follow(), so
// the tests act on the document and read the effect back from the profile.
class DocumentProfileTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        m_dir = std::make_unique<TempDir>();
        // A QSettings path holds for the settings objects created after the call, so it is set
        // before the profile exists. The values then land in the temporary folder instead of the
        // user's own configuration.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           ToQString(m_dir->path() / "config"));
        m_profile = std::make_unique<DocumentProfile>();
        m_doc = std::make_unique<TableDocument>();
        m_profile->Follow(*m_doc);
    }
    void cleanup() {
        // The document goes before the profile that follows it, and the folder goes last because
        // the settings and test files lie in it.
        m_doc.reset();
        m_profile.reset();
        m_dir.reset();
    }

    // Every file the document is opened from or saved as becomes the profile's last document;
    // a failed read or write leaves it as it was.
    void TheLastDocumentFollowsTheDocument() {
        const stdfs::path file = *m_dir / "四列五行.tvx";
        Must(WriteDocumentFile(file, TaggedTable(5, 4, "a"), FontNamed("游ゴシック"),
                               CsvPathRecord()));
        Must(m_doc->Open(file));
        QCOMPARE(m_profile->OpenFile(), file);

        // Open() reports failure through its result, so the test reads ok() and expects no
        // exception.
        QVERIFY(!m_doc->Open(*m_dir / "missing.tvx").ok());
        QCOMPARE(m_profile->OpenFile(), file);

        const stdfs::path saved = *m_dir / "saved.tvx";
        Must(m_doc->Save(saved));
        QCOMPARE(m_profile->OpenFile(), saved);

        // A regular file stands where the path needs a folder, so the save fails whatever rights
        // the user running the test has.
        Must(WriteFileAtomically(*m_dir / "plain", "not a folder"));
        QVERIFY(!m_doc->Save(*m_dir / "plain" / "x.tvx").ok());
        QCOMPARE(m_profile->OpenFile(), saved);
    }

    void RecentFilesKeepFourMostRecentFirst() {
        for (const char* name : {"1.tvx", "2.tvx", "3.tvx", "4.tvx", "5.tvx"}) {
            m_profile->AddRecentFile(*m_dir / name);
        }
        const auto full = [this](const char* name) { return ToQString(*m_dir / name); };
        QCOMPARE(m_profile->RecentFiles(),
                 QStringList({full("5.tvx"), full("4.tvx"), full("3.tvx"), full("2.tvx")}));
        // Adding a name already listed moves it to the front without a duplicate: 5, 4, 3, 2
        // becomes 3, 5, 4, 2.
        m_profile->AddRecentFile(*m_dir / "3.tvx");
        QCOMPARE(m_profile->RecentFiles(),
                 QStringList({full("3.tvx"), full("5.tvx"), full("4.tvx"), full("2.tvx")}));
        // The index counts from zero in the displayed order, so 1 removes "5.tvx" from 3, 5, 4, 2.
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
        // The dot belongs to the folder, so the name "a" still counts as having no extension.
        QTest::newRow("dotted folder") << "/d.e/a"
                                       << "/d.e/a.tvx";
    }
    void DocumentExtensionAddedWhenNoneGiven() {
        QFETCH(QString, given);
        QFETCH(QString, used);
        QCOMPARE(ToQString(WithDocumentExtension(ToPath(given))), used);
    }

  private:
    std::unique_ptr<TempDir> m_dir;
    std::unique_ptr<DocumentProfile> m_profile;
    std::unique_ptr<TableDocument> m_doc;
};

}  // namespace trovane

QTEST_MAIN(trovane::DocumentProfileTest)
#include "document_profile_test.moc"
