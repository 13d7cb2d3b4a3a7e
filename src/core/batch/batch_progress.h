// What a batch run tells its caller while it works, and how the caller stops it.
#pragma once

#include <cstddef>
#include <string>

#include "core/batch/target_record.h"

namespace trovane {

class BatchProgress {
  public:
    virtual ~BatchProgress() = default;

    // The walk of the template tree, before the first row, has listed that many entries so far.
    virtual void TemplateListed(std::size_t /*entries*/) {}

    // The walk has ended before the first row: every row writes that many entries (folders and
    // files), so that a caller can tell how far a row has come.
    virtual void TemplateWalked(std::size_t /*entriesPerRow*/) {}

    // Data row `row` (1 = the first data row) of `rowCount` begins.
    virtual void RowStarted(int /*row*/, int /*rowCount*/) {}

    // An entry of that row was written: its target, relative to the output folder.
    virtual void EntryDone(int /*row*/, int /*rowCount*/, const std::string& /*target*/) {}

    // The same entry as the run's report has it: what was replaced, what went wrong, how long it
    // took. Told after EntryDone, and for an entry that failed the run too.
    virtual void TargetDone(const TargetRecord& /*record*/) {}
    // Asked before every entry, also while the template tree is walked; true stops the run there,
    // and what was written stays.
    virtual bool CancelRequested() { return false; }
};

}  // namespace trovane
