/*
 * Works out what a batch run would do without writing any output: the target of each template
 * entry for each row, and warnings about names, cells, placeholders and overwritten files.
 * PreviewBatch checks the folders and hands over to a Preview object, whose Make walks the
 * template, gathers the placeholders of all rows, searches the office files once and then goes
 * through the rows. The steps share the placeholder list and its counters, so their order matters.
 * Warnings about the same subject are merged by WarningList, which gathers their rows.
 */
#include "core/batch/batch_preview.h"

#include <linux/limits.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <set>
#include <system_error>
#include <unordered_map>

#include "core/batch/name_replacement.h"
#include "core/batch/office_scan.h"
#include "core/batch/replace_pair.h"
#include "core/batch/target_path.h"
#include "core/batch/template_walk.h"
#include "core/office/office_format.h"
#include "core/text/cp932_conversion.h"
#include "core/text/look_alike.h"
#include "core/text/utf16_to_utf8.h"
#include "core/text/utf8_to_utf16.h"
#include "texts.h"

namespace trovane {

bool BatchPreview::Has(PreviewWarningKind kind) const {
    return std::any_of(warnings.begin(), warnings.end(),
                       [kind](const PreviewWarning& warning) { return warning.kind == kind; });
}

// Looks at three kinds only: a preview whose warnings are all about, say, empty cells or refused
// names gives false.
bool BatchPreview::HasRunWarnings() const {
    return Has(PreviewWarningKind::kOverwrites) || Has(PreviewWarningKind::kRowsCollide) ||
           Has(PreviewWarningKind::kNeverFound);
}

namespace {

constexpr std::size_t kWalkProgressEvery = 1000;

// Row 0 holds the column headings and the table's last row is left out, so the data rows are 1 to
// RowCount() - 2. A table of 5 rows has data rows 1 to 3; one of 2 rows or fewer has none.
int DataRowCount(const GridTable& table) {
    return std::max(0, table.RowCount() - 2);
}

// "a/b.doc" gives "b.doc"; a path that ends with a slash gives an empty name.
std::string_view OwnName(std::string_view relative) {
    const std::size_t slash = relative.rfind('/');
    return slash == std::string_view::npos ? relative : relative.substr(slash + 1);
}

// The relative path as a path below the output folder: without the separators it may begin with.
std::string_view Below(std::string_view relative) {
    const std::size_t start = relative.find_first_not_of('/');
    return start == std::string_view::npos ? std::string_view() : relative.substr(start);
}

// A placeholder cell as compared across rows: look-alikes folded, full-width ASCII as ASCII, and
// ASCII letters in lower case.
std::u16string Normalised(std::u16string text) {
    text = FoldLookAlikes(text);
    for (char16_t& c : text) {
        // This comes before the lower-casing so that full-width letters get both steps: U+FF21
        // becomes 'A' here and 'a' below.
        if (c >= 0xFF01 && c <= 0xFF5E) {
            c = static_cast<char16_t>(c - 0xFF01 + 0x21);
        }
        if (c >= u'A' && c <= u'Z') {
            c = static_cast<char16_t>(c - u'A' + u'a');
        }
    }
    return text;
}

std::string Utf8Of(std::u16string_view text) {
    Result<std::string> utf8 = Utf16ToUtf8(text);
    return utf8 ? std::move(utf8).value() : std::string();
}

// Text that cannot be converted is passed on as its original bytes, so that the warning still has
// a subject.
std::string Utf8OfCell(const std::string& cp932) {
    Result<std::string> utf8 = cp932::ToUtf8(cp932);
    return utf8 ? utf8.value() : cp932;
}

// A warning about one subject, whose rows are gathered as the rows come.
class WarningList {
  public:
    void Add(PreviewWarning warning, int row) {
        // Two warnings are the same when kind, refusal, empty, column and subject agree. The
        // detail is not part of the key, so the first one's stays. The line feeds keep
        // neighbouring numbers apart, and the subject comes last because it may hold line feeds
        // itself.
        const std::string key = std::to_string(static_cast<int>(warning.kind)) + '\n' +
                                std::to_string(static_cast<int>(warning.refusal)) + '\n' +
                                std::to_string(static_cast<int>(warning.empty)) + '\n' +
                                std::to_string(warning.column) + '\n' + warning.subject;
        // The size before the push is the index that a new warning will get.
        auto [found, added] = m_index.try_emplace(key, m_warnings.size());
        if (added) {
            m_warnings.push_back(std::move(warning));
        }
        std::vector<int>& rows = m_warnings[found->second].rows;
        // Row 0 adds no row: such a warning has none or brings its own list. Rows are added in
        // rising order, so comparing with the last one is enough to drop repeats.
        if (row > 0 && (rows.empty() || rows.back() != row)) {
            rows.push_back(row);
        }
    }
    std::vector<PreviewWarning> Take() { return std::move(m_warnings); }

  private:
    std::vector<PreviewWarning> m_warnings;
    std::unordered_map<std::string, std::size_t> m_index;
};

// Makes one preview: Make moves the result out, so call it once per object. The table, the
// template folder's text and the progress object are held by reference and must outlive it.
class Preview {
  public:
    Preview(const GridTable& table, const std::string& templateFolder,
            const std::string& outputFolder, OfficeEngines engines, BatchProgress& progress)
        : m_table(table),
          m_templateFolder(templateFolder),
          m_paths(templateFolder, outputFolder),
          m_suite(engines.suite),
          m_suiteGiven(engines.suite != nullptr),
          m_package(engines.package),
          m_packageGiven(engines.package != nullptr),
          m_progress(progress) {}

    // CollectPlaceholders must precede ScanTemplateFiles, which searches for its list, and the
    // scan must precede Row, which reads the counts found in each file. Collisions and NeverFound
    // need all rows done. A cancelled preview returns early with cancelled set and no warnings, as
    // these are handed over only at the end.
    BatchPreview Make(const std::filesystem::path& outputReal, bool outputExists) {
        m_result.rowCount = DataRowCount(m_table);
        m_result.outputExists = outputExists;
        m_outputReal = outputReal;
        if (!Walk(outputExists)) {
            return std::move(m_result);
        }
        CollectPlaceholders();
        CheckCells();
        if (!ScanTemplateFiles()) {
            return std::move(m_result);
        }
        for (int row = 1; row <= m_result.rowCount; ++row) {
            if (m_progress.CancelRequested()) {
                m_result.cancelled = true;
                return std::move(m_result);
            }
            Row(row);
        }
        Collisions();
        NeverFound();
        UnknownPlaceholders();
        m_result.warnings = m_warnings.Take();
        // Warnings are grouped in the order of the enum's values; within a kind they keep the
        // order in which they were found.
        std::stable_sort(m_result.warnings.begin(), m_result.warnings.end(),
                         [](const PreviewWarning& a, const PreviewWarning& b) {
                             return static_cast<int>(a.kind) < static_cast<int>(b.kind);
                         });
        return std::move(m_result);
    }

  private:
    bool Walk(bool outputExists) {
        CollectTemplateEntries(m_templateFolder, m_entries, m_result.problems,
                               outputExists ? &m_outputReal : nullptr, [this](std::size_t listed) {
                                   if (listed % kWalkProgressEvery == 0) {
                                       m_progress.TemplateListed(listed);
                                   }
                                   return !m_progress.CancelRequested();
                               });
        // Asked again after the walk, so that a list cut short by a cancel is not taken for the
        // whole template.
        if (m_progress.CancelRequested()) {
            m_result.cancelled = true;
            return false;
        }
        m_result.entriesPerRow = m_entries.size();
        m_progress.TemplateWalked(m_entries.size());
        return true;
    }

    // Every placeholder that some row searches for, in the order the rows first give them, with
    // its UTF-16 form for the engines.
    void CollectPlaceholders() {
        for (int row = 1; row <= m_result.rowCount; ++row) {
            for (const ReplacePair& pair : CollectReplacePairs(m_table, row)) {
                if (!ChangesText(pair)) {
                    continue;
                }
                Result<std::u16string> utf16 = cp932::ToUtf16(pair.placeholder);
                Result<std::string> utf8 = cp932::ToUtf8(pair.placeholder);
                if (!utf16 || !utf8) {
                    continue;  // the run refuses the row; the preview says so there
                }
                // Placeholders are told apart by their UTF-8 text. One that several rows use keeps
                // the index from its first row.
                auto [found, added] = m_placeholderIndex.try_emplace(utf8.value(), m_utf8.size());
                if (added) {
                    m_utf8.push_back(utf8.value());
                    m_utf16.push_back(std::move(utf16).value());
                    m_rowsOf.emplace_back();
                    m_inNames.push_back(0);
                    m_inFiles.push_back(0);
                }
                std::vector<int>& rows = m_rowsOf[found->second];
                // A row that gives the same placeholder in two pairs is listed once.
                if (rows.empty() || rows.back() != row) {
                    rows.push_back(row);
                }
            }
        }
        m_marks = MarksOf(m_utf16);
    }

    // Empty cells of the rows, and placeholder columns whose cells differ only in form.
    void CheckCells() {
        // Columns go in pairs, the value in the even one and its placeholder in the odd one after
        // it. An unpaired last column is ignored: 5 columns give 4.
        const int pairColumns = m_table.ColCount() / 2 * 2;
        for (int row = 1; row <= m_result.rowCount; ++row) {
            // A row without text gets this one warning and skips the column checks.
            if (!m_table.RowHasText(row)) {
                PreviewWarning warning;
                warning.kind = PreviewWarningKind::kEmptyCell;
                warning.empty = EmptyCell::kRow;
                m_warnings.Add(std::move(warning), row);
                continue;
            }
            for (int col = 0; col + 1 < pairColumns; col += 2) {
                const bool valueEmpty = m_table.Cell(row, col).empty();
                const bool placeholderEmpty = m_table.Cell(row, col + 1).empty();
                // Both cells filled or both empty is in order; only half a pair is worth a
                // warning. The warning names the column of the empty half.
                if (valueEmpty == placeholderEmpty) {
                    continue;
                }
                PreviewWarning warning;
                warning.kind = PreviewWarningKind::kEmptyCell;
                warning.empty = valueEmpty ? EmptyCell::kValue : EmptyCell::kPlaceholder;
                warning.column = valueEmpty ? col : col + 1;
                warning.subject = Utf8OfCell(m_table.Cell(0, warning.column));
                m_warnings.Add(std::move(warning), row);
            }
        }
        for (int col = 1; col < pairColumns; col += 2) {
            // For each normalised form, the forms written and their rows.
            std::map<std::u16string, std::map<std::u16string, std::vector<int>>> forms;
            for (int row = 1; row <= m_result.rowCount; ++row) {
                Result<std::u16string> text = cp932::ToUtf16(m_table.Cell(row, col));
                if (text && !text.value().empty()) {
                    // With "[Name]" in rows 1 and 3 and "[NAME]" in row 2, one normalised form
                    // holds two written ones, with the rows {1, 3} and {2}. A form written in just
                    // one way is passed over below.
                    forms[Normalised(text.value())][text.value()].push_back(row);
                }
            }
            for (const auto& [normal, written] : forms) {
                if (written.size() < 2) {
                    continue;
                }
                PreviewWarning warning;
                warning.kind = PreviewWarningKind::kPlaceholderVaries;
                warning.column = col;
                std::vector<int> rows;
                for (const auto& [form, formRows] : written) {
                    if (!warning.subject.empty()) {
                        warning.subject += '\n';
                    }
                    warning.subject += Utf8Of(form);
                    rows.insert(rows.end(), formRows.begin(), formRows.end());
                }
                // The rows were appended form by form, as in 1, 3, 2, and are put in rising order
                // here. Since the warning brings them along, it is added with row 0.
                std::sort(rows.begin(), rows.end());
                warning.rows = rows;
                m_warnings.Add(std::move(warning), 0);
            }
        }
    }

    // Null means that the file is of no office format or that its engine was not given.
    // ScanTemplateFiles asks only about office files, so there null leads to a warning that the
    // file was not searched.
    OfficeSession* SessionFor(const std::string& name) {
        const std::optional<OfficeFormat> format = OfficeFormatOf(name);
        if (!format) {
            return nullptr;
        }
        if (NeedsSuite(*format)) {
            return m_suiteGiven ? &m_suite : nullptr;
        }
        return m_packageGiven ? &m_package : nullptr;
    }

    // Each template file of an engine's, once for all rows.
    bool ScanTemplateFiles() {
        for (const TemplateEntry& entry : m_entries) {
            if (entry.isFolder || !OfficeFormatOf(entry.path)) {
                continue;
            }
            if (m_progress.CancelRequested()) {
                m_result.cancelled = true;
                return false;
            }
            const std::string relative = std::string(Below(m_paths.Relative(entry.path)));
            OfficeSession* session = SessionFor(entry.path);
            OfficeScan scan;
            if (session == nullptr) {
                scan.cause = texts::kPreviewNoEngine;
            } else {
                scan = ScanOfficeFile(entry.path, m_utf16, m_marks, *session);
            }
            if (!scan.searched) {
                PreviewWarning warning;
                warning.kind = PreviewWarningKind::kNotSearched;
                warning.subject = relative;
                warning.detail = scan.cause;
                m_warnings.Add(std::move(warning), 0);
            } else {
                std::vector<FoundCount> counts;
                // found[i] belongs to the placeholder with index i. The double bound keeps the
                // loop within both lists should the scan return fewer counts.
                for (std::size_t i = 0; i < scan.found.size() && i < m_utf8.size(); ++i) {
                    // Added once for each template file, however many rows there are.
                    m_inFiles[i] += scan.found[i];
                    if (scan.found[i] > 0) {
                        counts.push_back({m_utf8[i], scan.found[i]});
                    }
                }
                // Files that were searched get an entry even when nothing was found; files that
                // could not be searched get none.
                m_foundIn.emplace(entry.path, std::move(counts));
                for (const std::u16string& marked : scan.marked) {
                    NoteMarked(marked, relative);
                }
            }
            // Row 0, because no data row is being worked on yet.
            m_progress.EntryDone(0, m_result.rowCount, relative);
        }
        return true;
    }

    void Row(int row) {
        const std::vector<ReplacePair> pairs = CollectReplacePairs(m_table, row);
        const Result<std::vector<ReplacePair>> names = NamePairs(pairs);
        if (!names) {
            return;
        }
        const std::vector<ReplacePair>& namePairs = names.value();
        std::vector<int> counts(namePairs.size());
        for (const TemplateEntry& entry : m_entries) {
            const std::string templateRelative = m_paths.Relative(entry.path);
            const std::string relative = ReplaceInName(templateRelative, namePairs);
            std::fill(counts.begin(), counts.end(), 0);
            // The target needs the whole path replaced, but the counts come from the entry's own
            // name alone. Otherwise a placeholder in a folder's name would be counted again for
            // each entry below that folder.
            const std::string ownName =
                ReplaceInName(std::string(OwnName(templateRelative)), namePairs, &counts);
            for (std::size_t i = 0; i < namePairs.size(); ++i) {
                // The pairs of NamePairs and the keys of this index are both UTF-8, so they can be
                // compared directly.
                const auto found = m_placeholderIndex.find(namePairs[i].placeholder);
                if (found != m_placeholderIndex.end()) {
                    m_inNames[found->second] += counts[i];
                }
            }

            PreviewTarget target;
            target.row = row;
            target.source = std::string(Below(templateRelative));
            target.target = std::string(Below(relative));
            // The kind comes from the template's path, not from the name after replacement.
            target.kind = KindOfTarget(entry.path, entry.isFolder);
            if (const auto found = m_foundIn.find(entry.path); found != m_foundIn.end()) {
                for (const FoundCount& count : found->second) {
                    // The file was searched for the placeholders of all rows, so the counts are
                    // narrowed to those that this row replaces. If the file holds [A] twice and
                    // [B] once and the row has only [A], just the count of [A] is kept.
                    const bool inRow = std::any_of(
                        namePairs.begin(), namePairs.end(), [&](const ReplacePair& pair) {
                            return pair.placeholder == count.placeholder && ChangesText(pair);
                        });
                    if (inRow) {
                        target.inFile.push_back(count);
                    }
                }
            }
            CheckName(target, relative, ownName, OwnName(templateRelative), entry.isFolder);
            m_result.targets.push_back(std::move(target));
        }
    }

    // The target is the subject, so rows refused for the same target and reason end up in one
    // warning.
    void Refuse(const PreviewTarget& target, NameRefusal refusal) {
        PreviewWarning warning;
        warning.kind = PreviewWarningKind::kNameRefused;
        warning.subject = target.target;
        warning.refusal = refusal;
        m_warnings.Add(std::move(warning), target.row);
    }

    void CheckName(PreviewTarget& target, const std::string& relative, const std::string& ownName,
                   std::string_view templateOwnName, bool isFolder) {
        // Told first: a name replaced away would also leave the output folder's own name.
        if (ownName.empty() && !templateOwnName.empty()) {
            Refuse(target, NameRefusal::kEmpty);
            return;
        }
        if (!TargetPath::StaysInside(relative, isFolder)) {
            Refuse(target, NameRefusal::kOutsideOutput);
            return;
        }
        // Unlike the other refusals, this one does not return: the length and overwrite checks
        // still apply to the path as replaced.
        if (ownName.find('/') != std::string::npos) {
            Refuse(target, NameRefusal::kSeparatorInValue);
        }
        const std::string_view below = Below(relative);
        // PATH_MAX counts the terminating zero, hence >=. The 1 is the slash between the folder
        // and the path below it. With a limit of 4096 and a folder of 20 bytes, 4074 bytes below
        // it still fit and 4075 do not.
        bool tooLong = (m_outputReal.native().size() + 1 + below.size()) >= PATH_MAX;
        // Each component is measured in bytes: 86 characters of three bytes are 258, more than the
        // 255 of NAME_MAX. After the last component start is size() + 1, which ends the loop.
        for (std::size_t start = 0; start <= below.size() && !tooLong;) {
            const std::size_t slash = below.find('/', start);
            const std::size_t end = slash == std::string_view::npos ? below.size() : slash;
            tooLong = end - start > NAME_MAX;
            start = end + 1;
        }
        if (tooLong) {
            Refuse(target, NameRefusal::kTooLong);
            return;
        }
        // A folder that is already there is not overwritten, and an output folder that does not
        // exist yet has nothing to overwrite.
        if (isFolder || !m_result.outputExists) {
            return;
        }
        struct stat info;
        const std::filesystem::path there = m_outputReal / std::string(below);
        // lstat does not follow links, so even a broken link at the target counts as existing.
        if (::lstat(there.c_str(), &info) == 0) {
            target.exists = true;
            PreviewWarning warning;
            warning.kind = PreviewWarningKind::kOverwrites;
            warning.subject = target.target;
            m_warnings.Add(std::move(warning), target.row);
        }
    }

    // Files that two rows or more write: the last one's stays.
    void Collisions() {
        std::unordered_map<std::string, std::vector<int>> rowsOf;
        std::vector<std::string> order;
        for (const PreviewTarget& target : m_result.targets) {
            // Rows may share folders; only files can replace one another.
            if (target.kind == TargetKind::kFolder) {
                continue;
            }
            // The map has no useful order, so order keeps the targets as they were first met and
            // the warnings come out the same each time.
            auto [found, added] = rowsOf.try_emplace(target.target);
            if (added) {
                order.push_back(target.target);
            }
            // The targets were added row by row, so the last row is the only one that can repeat.
            // Two files of one row with the same target give a single row and thus no warning
            // here.
            if (found->second.empty() || found->second.back() != target.row) {
                found->second.push_back(target.row);
            }
        }
        for (const std::string& target : order) {
            const std::vector<int>& rows = rowsOf[target];
            if (rows.size() < 2) {
                continue;
            }
            PreviewWarning warning;
            warning.kind = PreviewWarningKind::kRowsCollide;
            warning.subject = target;
            warning.rows = rows;
            m_warnings.Add(std::move(warning), 0);
        }
    }

    void NeverFound() {
        for (std::size_t i = 0; i < m_utf8.size(); ++i) {
            // A single hit in an entry's own name or in a searched file is enough. The name counts
            // grow with each row, so this is meaningful only after the last one.
            if (m_inNames[i] + m_inFiles[i] > 0) {
                continue;
            }
            PreviewWarning warning;
            warning.kind = PreviewWarningKind::kNeverFound;
            warning.subject = m_utf8[i];
            warning.rows = m_rowsOf[i];
            m_warnings.Add(std::move(warning), 0);
        }
    }

    // A marked text in a name or a file that no placeholder is: where it was found.
    void NoteMarked(const std::u16string& marked, const std::string& where) {
        // Marked texts are kept apart exactly as written, and a place is listed once for each of
        // them.
        auto [found, added] = m_markedIndex.try_emplace(marked, m_marked.size());
        if (added) {
            m_marked.push_back({marked, {}});
        }
        std::vector<std::string>& places = m_marked[found->second].second;
        if (std::find(places.begin(), places.end(), where) == places.end()) {
            places.push_back(where);
        }
    }

    void UnknownPlaceholders() {
        // Both sides are folded before the comparison, so a marked text that differs from a
        // placeholder only by look-alike characters is not reported as unknown.
        std::vector<std::u16string> folded;
        for (const std::u16string& placeholder : m_utf16) {
            folded.push_back(FoldLookAlikes(placeholder));
        }
        for (const TemplateEntry& entry : m_entries) {
            const std::string relative = std::string(Below(m_paths.Relative(entry.path)));
            // The template's own names are searched, before any replacement. A name that cannot be
            // converted to UTF-16 is skipped.
            const Result<std::u16string> name = Utf8ToUtf16(OwnName(relative));
            if (!name) {
                continue;
            }
            for (const std::u16string& marked : MarkedTexts(name.value(), m_marks)) {
                if (std::find(folded.begin(), folded.end(), FoldLookAlikes(marked)) ==
                    folded.end()) {
                    NoteMarked(marked, relative);
                }
            }
        }
        // Texts noted by the file scan come first, then those met only in names. The places of one
        // text become the lines of its detail.
        for (const auto& [marked, places] : m_marked) {
            PreviewWarning warning;
            warning.kind = PreviewWarningKind::kUnknownPlaceholder;
            warning.subject = Utf8Of(marked);
            for (const std::string& place : places) {
                if (!warning.detail.empty()) {
                    warning.detail += '\n';
                }
                warning.detail += place;
            }
            m_warnings.Add(std::move(warning), 0);
        }
    }

    const GridTable& m_table;
    const std::string& m_templateFolder;
    TargetPath m_paths;
    OfficeSession m_suite;
    // Kept beside the session so that SessionFor can tell a missing engine without asking the
    // session to start one.
    bool m_suiteGiven;
    OfficeSession m_package;
    bool m_packageGiven;
    BatchProgress& m_progress;
    std::filesystem::path m_outputReal;
    std::vector<TemplateEntry> m_entries;

    // The placeholders searched for, by index.
    std::unordered_map<std::string, std::size_t> m_placeholderIndex;
    // This vector and the next four run in parallel: one index stands for the same placeholder in
    // all of them. CollectPlaceholders extends them together and nothing is removed later.
    std::vector<std::string> m_utf8;
    std::vector<std::u16string> m_utf16;
    std::vector<std::vector<int>> m_rowsOf;
    std::vector<std::int64_t> m_inNames;
    std::vector<std::int64_t> m_inFiles;
    PlaceholderMarks m_marks;

    std::map<std::string, std::vector<FoundCount>> m_foundIn;  // by template file
    // Gives the position of a marked text in m_marked, which keeps the order of discovery.
    std::map<std::u16string, std::size_t> m_markedIndex;
    std::vector<std::pair<std::u16string, std::vector<std::string>>> m_marked;

    WarningList m_warnings;
    BatchPreview m_result;
};

}  // namespace

BatchPreview PreviewBatch(const GridTable& table, const std::string& templateFolder,
                          const std::string& outputFolder, OfficeEngines engines,
                          BatchProgress& progress) {
    // Filled in only when a check fails, so it is read only in that case.
    BatchFolderRefusal refusal{};
    const Result<CheckedBatchFolders> folders =
        CheckBatchFolders(templateFolder, outputFolder, &refusal);
    std::filesystem::path outputReal;
    bool outputExists = true;
    if (folders) {
        outputReal = folders.value().outputReal;
    } else if (refusal == BatchFolderRefusal::kOutputMissing) {
        // The run would make it: nothing in it can be overwritten.
        std::error_code error;
        // Resolves the part of the path that exists and appends the rest. The name checks measure
        // lengths against this path, so if resolving fails an absolute one takes its place.
        outputReal = std::filesystem::weakly_canonical(outputFolder, error);
        if (error) {
            outputReal = std::filesystem::absolute(outputFolder, error);
        }
        outputExists = false;
    } else {
        // With any other refusal nothing is walked or searched: the result holds the number of
        // rows and the reason.
        BatchPreview refused;
        refused.rowCount = DataRowCount(table);
        refused.failure = BatchFailure{folders.error().Text(), {}};
        return refused;
    }
    return Preview(table, templateFolder, outputFolder, engines, progress)
        .Make(outputReal, outputExists);
}

}  // namespace trovane
