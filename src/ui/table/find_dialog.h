// The grid's find dialog: a text, and buttons for the next and the previous cell that holds it.
// It stays open beside the grid while the user goes from match to match, and says so when nothing
// matches.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace trovane {

class FindDialog : public QDialog {
    Q_OBJECT
  public:
    explicit FindDialog(QWidget* parent);

    QString Text() const;
    // Shows the dialog again with its text selected, ready to be typed over.
    void Open();
    // Under the buttons: nothing after a match, else that the text was not found.
    void ShowResult(bool found);

  signals:
    // The user asked for the next (forward) or the previous cell that holds the text.
    void FindRequested(const QString& text, bool forward);

  private:
    void Request(bool forward);

    QLineEdit* m_text = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_previous = nullptr;
    QLabel* m_result = nullptr;
};

}  // namespace trovane
