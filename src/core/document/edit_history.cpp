/*
 * Keeps undo and redo as two stacks of states. Record pushes the state before a change; Undo and
 * Redo pop a step from one stack and push the caller's present state onto the other under the same
 * name, so a step can go back and forth.
 */
#include "core/document/edit_history.h"

namespace trovane {

namespace {

// The name getters return references, so the empty name has to outlive the call.
const std::string kNoName;

}  // namespace

void EditHistory::Record(std::string name, EditState before) {
    m_done.push_back({std::move(name), std::move(before)});
    m_undone.clear();
    Trim();
}

void EditHistory::Clear() {
    m_done.clear();
    m_undone.clear();
}

const std::string& EditHistory::UndoName() const {
    return m_done.empty() ? kNoName : m_done.back().name;
}

const std::string& EditHistory::RedoName() const {
    return m_undone.empty() ? kNoName : m_undone.back().name;
}

std::optional<EditState> EditHistory::Undo(EditState now) {
    if (m_done.empty()) {
        return std::nullopt;
    }
    Step step = std::move(m_done.back());
    m_done.pop_back();
    m_undone.push_back({step.name, std::move(now)});
    return std::move(step.state);
}

std::optional<EditState> EditHistory::Redo(EditState now) {
    if (m_undone.empty()) {
        return std::nullopt;
    }
    Step step = std::move(m_undone.back());
    m_undone.pop_back();
    m_done.push_back({step.name, std::move(now)});
    return std::move(step.state);
}

void EditHistory::Trim() {
    std::size_t rows = 0;
    for (const Step& step : m_done) {
        rows += static_cast<std::size_t>(step.state.snapshot.table.RowCount());
    }
    std::size_t drop = 0;
    // Counts what to drop from the oldest end, then erases once. The newest step stays even if it
    // alone exceeds kMaxRows; with 201 small steps, one goes.
    while (drop + 1 < m_done.size() && (m_done.size() - drop > kMaxSteps || rows > kMaxRows)) {
        rows -= static_cast<std::size_t>(m_done[drop].state.snapshot.table.RowCount());
        ++drop;
    }
    m_done.erase(m_done.begin(), m_done.begin() + static_cast<std::ptrdiff_t>(drop));
}

}  // namespace trovane
