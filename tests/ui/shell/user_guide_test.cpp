// The user guide: the dialog shows the guide built into the program, the guide is well-formed
// HTML whose links lead somewhere, and what it names (folders, files, labels, limits) is what the
// program really uses, so that a renamed button or a moved settings folder shows here.
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QXmlStreamReader>
#include <filesystem>

#include "core/settings/control_bindings.h"
#include "core/settings/control_state_file.h"
#include "core/settings/setting_folder.h"
#include "core/settings/window_placement.h"
#include "core/table/table_limits.h"
#include "core/text/look_alike.h"
#include "grid_texts.h"
#include "shell_texts.h"
#include "support/private_home.h"
#include "support/temp_dir.h"
#include "texts.h"
#include "ui/document/document_profile.h"
#include "ui/document/qt_path.h"
#include "ui/shell/user_guide_dialog.h"
#include "ui_texts.h"
#include "view_texts.h"

namespace trovane {
namespace {

namespace stdfs = std::filesystem;

// The guide's sections, in the order the guide has them.
const char* const kSections[] = {
    "表の見方",     "置換文字列",     "一括置換ファイル作成", "CSVのインポートとエクスポート",
    "表の編集操作", "設定の保存場所",
};

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QString Text(const stdfs::path& path) {
    return QString::fromStdString(path.generic_string());
}

QByteArray GuideBytes() {
    QFile file(QString::fromLatin1(UserGuideDialog::kGuideResource));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

// The guide as its reader sees it, without the markup.
QString GuideText() {
    QTextDocument document;
    document.setHtml(QString::fromUtf8(GuideBytes()));
    return document.toPlainText();
}

// True when the guide names a path whole, not as the start of a longer one.
bool NamesPath(const QString& guide, const QString& path) {
    const QRegularExpression whole(QRegularExpression::escape(path) + QStringLiteral("(?![\\w.])"));
    return guide.contains(whole);
}

// A menu item's word, as the guide quotes it: without its mnemonic and its shortcut.
QString MenuWord(const char* item) {
    QString word = Text(item);
    word.truncate(word.indexOf(QLatin1Char('(')));
    return word;
}

}  // namespace

class UserGuideTest : public QObject {
    Q_OBJECT
  private slots:
    // The dialog shows the built-in guide, with every section, and its button closes it.
    void DialogShowsTheGuide() {
        UserGuideDialog dialog;
        QCOMPARE(dialog.windowTitle(), Text(shell_texts::kUserGuideTitle));
        QCOMPARE(dialog.Browser()->source(), QUrl(QString::fromLatin1(UserGuideDialog::kGuideUrl)));
        const QString shown = dialog.Browser()->document()->toPlainText();
        QVERIFY(!shown.contains(Text(shell_texts::kUserGuideMissing)));
        QVERIFY(shown.startsWith(Text("Trovane ユーザーガイド")));
        for (const char* section : kSections) {
            QVERIFY2(shown.contains(Text(section)), section);
        }
        QVERIFY(dialog.Browser()->openExternalLinks());

        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QPushButton* close = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close);
        QCOMPARE(close->text(), Text(shell_texts::kUserGuideClose));
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // The resource is UTF-8, well-formed, has one heading a section with an anchor, and every
    // link within it leads to an anchor that is there; links out are web addresses.
    void GuideIsWellFormed() {
        const QByteArray bytes = GuideBytes();
        QVERIFY(!bytes.isEmpty());
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString html = utf8(bytes);
        QVERIFY(!utf8.hasError());
        QVERIFY(html.contains(QStringLiteral("charset=\"utf-8\"")));

        QXmlStreamReader reader(html);
        QSet<QString> ids;
        QStringList internal;
        QStringList headings;
        QString root;
        while (!reader.atEnd()) {
            if (reader.readNext() != QXmlStreamReader::StartElement) {
                continue;
            }
            if (root.isEmpty()) {
                root = reader.name().toString();
            }
            const QXmlStreamAttributes attributes = reader.attributes();
            if (const QString id = attributes.value(QStringLiteral("id")).toString();
                !id.isEmpty()) {
                QVERIFY2(!ids.contains(id), qPrintable(id));
                ids.insert(id);
            }
            if (reader.name() == QStringLiteral("a")) {
                const QString href = attributes.value(QStringLiteral("href")).toString();
                if (href.startsWith(QLatin1Char('#'))) {
                    internal << href.mid(1);
                } else {
                    QVERIFY2(href.startsWith(QStringLiteral("https://")), qPrintable(href));
                }
            }
            if (reader.name() == QStringLiteral("h2")) {
                QVERIFY(attributes.hasAttribute(QStringLiteral("id")));
                headings << reader.readElementText(QXmlStreamReader::IncludeChildElements);
            }
        }
        QVERIFY2(
            !reader.hasError(),
            qPrintable(
                QStringLiteral("line %1: %2").arg(reader.lineNumber()).arg(reader.errorString())));
        QCOMPARE(root, QStringLiteral("html"));
        QStringList expected;
        for (const char* section : kSections) {
            expected << Text(section);
        }
        QCOMPARE(headings, expected);
        QCOMPARE(internal.size(), headings.size());
        for (const QString& target : internal) {
            QVERIFY2(ids.contains(target), qPrintable(target));
        }
    }

    // The settings folder and files the guide names are where the program keeps them.
    void GuideNamesTheRealSettingPlaces() {
        const QString guide = GuideText();
        const QString html = QString::fromUtf8(GuideBytes());
        const testing::TempDir dir;

        SettingFolderPlaces beside;
        beside.executableFolder = dir / "bin";
        stdfs::create_directories(beside.executableFolder);
        const stdfs::path besideFolder =
            GetSettingFolder(beside).lexically_relative(beside.executableFolder);
        QVERIFY(html.contains(QStringLiteral("<code>%1</code>").arg(Text(besideFolder))));

        SettingFolderPlaces inConfig;
        inConfig.configFolder = dir / "config";
        const stdfs::path configFolder =
            GetSettingFolder(inConfig).lexically_relative(inConfig.configFolder);
        QVERIFY2(NamesPath(guide, QStringLiteral("~/.config/") + Text(configFolder)),
                 qPrintable(Text(configFolder)));

        // The variable the guide names is the one the program reads.
        const QByteArray before = qgetenv("TROVANE_SETTING_DIR");
        qputenv("TROVANE_SETTING_DIR", QByteArray((dir / "chosen").c_str()));
        const std::string chosen = CurrentSettingFolderPlaces().overrideFolder;
        qputenv("TROVANE_SETTING_DIR", before);
        QCOMPARE(QString::fromStdString(chosen), Text(dir / "chosen"));
        QVERIFY(guide.contains(QStringLiteral("TROVANE_SETTING_DIR")));

        QVERIFY(NamesPath(guide, Text(kPlacementFileName)));
        QVERIFY(NamesPath(guide, Text(ControlStateFilePath(dir.path(), kViewStateKey).filename())));

        // The document profile goes where Qt puts it under the private configuration folder.
        DocumentProfile().SetOpenFile(dir / "table.tvx");
        const stdfs::path config = ToPath(qEnvironmentVariable("XDG_CONFIG_HOME"));
        stdfs::path profile;
        for (const auto& entry : stdfs::recursive_directory_iterator(config)) {
            if (entry.path().extension() == ".ini") {
                profile = entry.path().lexically_relative(config);
            }
        }
        QVERIFY(!profile.empty());
        QVERIFY2(NamesPath(guide, QStringLiteral("~/.config/") + Text(profile)),
                 qPrintable(Text(profile)));
    }

    // The buttons, menus, messages and limits the guide quotes are the program's own.
    void GuideQuotesTheProgramsOwnWords() {
        const QString guide = GuideText();
        const QStringList words = {
            Text(view_texts::kTemplateFolderLabel),
            Text(view_texts::kOutputFolderLabel),
            Text(view_texts::kSelectButton),
            Text(view_texts::kBatchButton),
            Text(view_texts::kCsvImportButton),
            Text(view_texts::kCsvExportButton),
            Text(view_texts::kResultTitle),
            Text(view_texts::kResultOpenOutput),
            Text(view_texts::kResultProblems).section(QStringLiteral(" ("), 0, 0),
            Text(view_texts::kProgressCancel),
            Text(texts::kPlaceholderTitle),
            Text(texts::kOfficeNotFound),
            Text(texts::kOfficeCannotStoreFormat).trimmed().chopped(1),
            MenuWord(grid_texts::kItemRenameColumns),
            MenuWord(ui_texts::kMenuFile),
            MenuWord(ui_texts::kMenuEdit),
            MenuWord(ui_texts::kMenuView),
            MenuWord(ui_texts::kItemEditUndo),
            MenuWord(ui_texts::kItemEditRedo),
            MenuWord(ui_texts::kItemViewFont),
            Text(ui_texts::kItemRecentFiles),
            QStringLiteral("%1バイト").arg(kMaxCellBytes),
            QStringLiteral("%1組").arg(kLookAlikes.size()),
        };
        for (const QString& word : words) {
            QVERIFY2(guide.contains(word), qPrintable(word));
        }
    }
};

}  // namespace trovane

int main(int argc, char** argv) {
    // The profile the guide's test writes must not reach the user's own.
    const trovane::testing::PrivateHome home;
    QApplication application(argc, argv);
    trovane::UserGuideTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "user_guide_test.moc"
