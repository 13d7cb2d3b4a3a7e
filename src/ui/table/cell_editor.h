// The in-place editor of one grid cell. It opens over the cell with the cell's whole text
// selected and takes at most kMaxCellBytes of CP932 (a cell that holds more opens with all of it).
// Of what is typed, pasted or dropped it keeps the characters CP932 can hold, up to that limit,
// and Refused says what it left out and why. Esc puts the original text back and Return keeps
// the typed one; both, and every other loss of the focus, end the edit through Finished.
#pragma once

#include <QLineEdit>
#include <string>

namespace trovane {

class CellEditor : public QLineEdit {
    Q_OBJECT
  public:
    // `owner` takes the focus back on Esc and Return.
    CellEditor(std::string initial, QWidget* owner, QWidget* parent);

    // The text as table bytes: the original bytes while the text is the one the edit began with
    // (CP932 does not come back byte for byte from Unicode for every code).
    std::string Bytes() const;

  signals:
    // The editor lost the focus to something other than a popup menu: the edit is over.
    void Finished();
    // Part or all of a change was not taken; the text says what and why.
    void Refused(const QString& text);

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    std::string m_initialBytes;
    QString m_initialText;
    QWidget* m_owner;
};

}  // namespace trovane
