// What the in-place editor lets into a table cell: of each change (a key, an input method's
// commit, a paste, a drop) only the characters CP932 can hold, and only as many bytes as a cell
// takes, with a word on whatever was left out.
#pragma once

#include <QString>
#include <cstddef>

namespace trovane {

struct CellInput {
    // False when nothing of the change can be taken: the editor keeps its text, selection and
    // caret as they were.
    bool accepted = true;
    QString text;
    int cursor = 0;  // after what was kept of the inserted text
    // What was left out and why; empty when the whole change was taken.
    QString refusal;
};

// The change from `before` (the editor's text, all of it a cell can hold) to `after`, with the
// caret at `cursor`. [from, to) is what was selected in `before` (from == to: the caret), which
// the change replaced when `after` keeps the text around it; otherwise what the change inserted
// is told from what `before` and `after` share at their start and end. Typing stops at maxBytes
// of CP932, but a text longer than that from the start may stay as long as it does not grow.
CellInput FilterCellInput(const QString& before, qsizetype from, qsizetype to, const QString& after,
                          int cursor, std::size_t maxBytes);

}  // namespace trovane
