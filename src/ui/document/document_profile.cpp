/*
 * Keeps the last document path and the recent-file list in one QSettings object. Changes to the
 * list read it whole, edit it in memory and write it back whole, so order and length are settled
 * in a single place. Each write ends with a sync, which puts the values on disk without waiting
 * for the object's end.
 */
#include "ui/document/document_profile.h"

#include "core/document/table_document.h"

#include "ui/document/qt_path.h"

namespace trovane {

namespace {

// QSettings takes the part before the slash as the INI section and the rest as the value name.
constexpr char kOpenFileKey[] = "Trovane/openfile";
// The section and value names of the recent-file list, as the Windows program keeps them.
constexpr char kRecentSection[] = "Recent File List";
constexpr char kRecentValue[] = "File%1";

}  // namespace

DocumentProfile::DocumentProfile()
    : m_settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("tvxm"),
                 QStringLiteral("Trovane")) {}

std::filesystem::path DocumentProfile::OpenFile() const {
    return ToPath(m_settings.value(QString::fromLatin1(kOpenFileKey)).toString());
}

void DocumentProfile::SetOpenFile(const std::filesystem::path& path) {
    m_settings.setValue(QString::fromLatin1(kOpenFileKey), ToQString(path));
    m_settings.sync();
}

void DocumentProfile::Follow(TableDocument& document) {
    document.SetNaming([this](const std::filesystem::path& path) { SetOpenFile(path); });
}

QStringList DocumentProfile::RecentFiles() const {
    QStringList files;
    // Opening a group changes the settings object, so even this const read needs m_settings
    // mutable. Every beginGroup needs its endGroup, or later keys would land inside this section.
    m_settings.beginGroup(QString::fromLatin1(kRecentSection));
    for (int i = 1; i <= kMaxRecentFiles; ++i) {
        const QString file = m_settings.value(QString::fromLatin1(kRecentValue).arg(i)).toString();
        // Gaps close up: with just File1 and File3 stored, File3 is at index 1. RemoveRecentFile
        // counts in this closed-up list.
        if (!file.isEmpty()) {
            files.append(file);
        }
    }
    m_settings.endGroup();
    return files;
}

void DocumentProfile::AddRecentFile(const std::filesystem::path& path) {
    const QString file = ToQString(path);
    QStringList files = RecentFiles();
    // Removing before prepending prevents duplicates. Paths are compared as exact text, case
    // included.
    files.removeAll(file);
    files.prepend(file);
    WriteRecentFiles(files);
}

void DocumentProfile::RemoveRecentFile(int index) {
    QStringList files = RecentFiles();
    if (index >= 0 && index < files.size()) {
        files.removeAt(index);
        WriteRecentFiles(files);
    }
}

void DocumentProfile::WriteRecentFiles(const QStringList& files) {
    m_settings.beginGroup(QString::fromLatin1(kRecentSection));
    // Clears the group first, so that a list that became shorter leaves no old entry at its end.
    m_settings.remove(QString());
    // The limit is applied here: with four files kept, adding a fifth drops the oldest.
    for (int i = 0; i < files.size() && i < kMaxRecentFiles; ++i) {
        m_settings.setValue(QString::fromLatin1(kRecentValue).arg(i + 1), files[i]);
    }
    m_settings.endGroup();
    m_settings.sync();
}

}  // namespace trovane
