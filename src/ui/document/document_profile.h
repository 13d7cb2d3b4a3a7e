// The user's profile values that follow the documents: the last document read or written, which
// start-up opens again, and the recent-file list of the File menu. Kept with QSettings in an INI
// file at user scope, organization "tvxm", application "Trovane".
#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <filesystem>

namespace trovane {

class TableDocument;

class DocumentProfile {
  public:
    static constexpr int kMaxRecentFiles = 4;

    DocumentProfile();

    // Section "Trovane", value "openfile"; empty when it was never written.
    std::filesystem::path OpenFile() const;
    void SetOpenFile(const std::filesystem::path& path);
    // From now on, every file the document is opened from or saved as becomes "openfile". The
    // profile must outlive the document's naming.
    void Follow(TableDocument& document);

    // The most recent first, at most kMaxRecentFiles.
    QStringList RecentFiles() const;
    // Puts path at the top of the list; a path already in it moves up.
    void AddRecentFile(const std::filesystem::path& path);
    void RemoveRecentFile(int index);

  private:
    void WriteRecentFiles(const QStringList& files);

    mutable QSettings m_settings;
};

}  // namespace trovane
