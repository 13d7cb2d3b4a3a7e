// The user guide: a short Japanese guide to the table, the placeholders, the batch run, CSV, the
// editing keys and the settings, built into the program and shown in a browser of its own.
#pragma once

#include <QDialog>

class QTextBrowser;

namespace trovane {

class UserGuideDialog : public QDialog {
    Q_OBJECT
  public:
    // The guide in the program's resources (added to ui_shell in its CMakeLists.txt).
    static constexpr char kGuideResource[] = ":/trovane/guide/guide.html";
    static constexpr char kGuideUrl[] = "qrc:/trovane/guide/guide.html";

    explicit UserGuideDialog(QWidget* parent = nullptr);

    QTextBrowser* Browser() const { return m_browser; }

  private:
    QTextBrowser* m_browser = nullptr;
};

}  // namespace trovane
