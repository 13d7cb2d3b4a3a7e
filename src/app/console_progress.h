// A batch run's progress on the console: a line for every written entry (and now and then while
// the template tree is walked), and Ctrl+C to stop.
#pragma once

#include <ostream>
#include <string>

#include "app/interrupt_watch.h"
#include "core/batch/batch_progress.h"

namespace trovane {

class ConsoleProgress : public BatchProgress {
  public:
    ConsoleProgress(std::ostream& lines, const InterruptWatch& interrupt)
        : m_lines(lines), m_interrupt(interrupt) {}

    // "[2/3] 1234-2/手順書.txt": the data row of the row count, and the target below the output
    // folder; for a preview's row 0, the template file it looks into.
    void EntryDone(int row, int rowCount, const std::string& target) override;

    // "templateフォルダを調べています: 1000件", while a large template tree is walked.
    void TemplateListed(std::size_t entries) override;

    bool CancelRequested() override { return m_interrupt.Interrupted(); }

  private:
    std::ostream& m_lines;
    const InterruptWatch& m_interrupt;
};

}  // namespace trovane
