/*
 * Writes batch progress as whole lines, each flushed at once so that it shows while the work goes
 * on. Target names pass through TerminalText before they reach the stream.
 */
#include "app/console_progress.h"

#include "app/terminal_text.h"
#include "texts.h"

namespace trovane {

void ConsoleProgress::EntryDone(int row, int rowCount, const std::string& target) {
    // One write per line, so that lines from an unbuffered stream never interleave in pieces.
    if (row == 0) {
        m_lines << std::string(texts::kPreviewLooking).append(TerminalText(target)).append("\n")
                << std::flush;
        return;
    }
    std::string line = "[";
    line.append(std::to_string(row))
        .append("/")
        .append(std::to_string(rowCount))
        .append("] ")
        .append(TerminalText(target))
        .append("\n");
    m_lines << line << std::flush;
}

void ConsoleProgress::TemplateListed(std::size_t entries) {
    // Joined into one string first, for the same reason as the entry lines; a bare count needs no
    // TerminalText.
    m_lines << (std::string(texts::kWalkListedBefore)
                    .append(std::to_string(entries))
                    .append(texts::kWalkListedAfter)
                    .append("\n"))
            << std::flush;
}

}  // namespace trovane
