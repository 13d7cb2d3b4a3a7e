// The document's undo and redo: the state before every change, with the change's name, many
// steps deep. A state shares the table's rows with the table, so a step costs a row pointer per
// row; the oldest steps go once the history holds too many of them or too many rows in all.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/table/grid_snapshot.h"

namespace trovane {

// The table and font at one point, and where the current cell was.
struct EditState {
    GridSnapshot snapshot;
    int currentRow = 0;
    int currentColumn = 0;
};

class EditHistory {
  public:
    static constexpr std::size_t kMaxSteps = 200;
    static constexpr std::size_t kMaxRows = 20'000'000;

    // A change named name took the document away from before; what was undone cannot be redone
    // any more.
    void Record(std::string name, EditState before);
    // Forgets every step (a new or opened document).
    void Clear();

    bool CanUndo() const { return !m_done.empty(); }
    bool CanRedo() const { return !m_undone.empty(); }
    // The name of the step that Undo / Redo would take back or do again; empty without one.
    const std::string& UndoName() const;
    const std::string& RedoName() const;

    // The state to go back to; now is the state it leaves, for Redo. Nothing without a step.
    std::optional<EditState> Undo(EditState now);
    std::optional<EditState> Redo(EditState now);

  private:
    struct Step {
        std::string name;
        EditState state;
    };
    void Trim();

    std::vector<Step> m_done;    // the oldest first
    std::vector<Step> m_undone;  // the next to redo last
};

}  // namespace trovane
