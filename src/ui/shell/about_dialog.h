// The about box: the application title, the file version and the legal notice, from the version
// information the build makes. It comes back where the user last moved it.
#pragma once

#include <QDialog>
#include <filesystem>

class QLabel;

namespace trovane {

class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr char kWindowKey[] = "CAboutDlg";

    explicit AboutDialog(std::filesystem::path settingFolder, QWidget* parent = nullptr);

    QString VersionText() const;
    QString CopyrightText() const;

    void done(int result) override;

  private:
    std::filesystem::path m_settingFolder;
    QLabel* m_stVersion = nullptr;
    QLabel* m_stCopyright = nullptr;
};

}  // namespace trovane
