// An office engine for tests: it records every call, replaces placeholders in the file's bytes as
// if it were text, counting them, and fails where a test tells it to.
#pragma once

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/office/office_engine.h"
#include "core/text/cp932.h"
#include "core/text/cp932_conversion.h"
#include "support/temp_dir.h"

namespace trovane::testing {

struct OfficeLog {
    std::vector<std::string> calls;
    int starts = 0;
    int shutdowns = 0;
    // A call that fails: "open <file name>", "replace <placeholder>", "save <file name>", "start".
    std::string failOn;
    // Whether that failure loses the suite, as a crash would: the engine then opens nothing more.
    bool failureLoses = false;
    // A placeholder whose replacement the suite refuses, while the file goes on.
    std::string refuse;
};

// The failure that a test asked for: with failureLoses, the suite is gone afterwards.
inline Error Failure(const OfficeLog& log, bool& lost, const std::string& what) {
    lost = lost || log.failureLoses;
    return Error(what);
}

class RecordingOfficeFile : public OfficeFile {
  public:
    RecordingOfficeFile(OfficeLog& log, bool& lost, const std::filesystem::path& source,
                        std::filesystem::path target)
        : m_log(log), m_lost(lost), m_path(std::move(target)) {
        std::ifstream in(source, std::ios::binary);
        m_text.assign(std::istreambuf_iterator<char>(in), {});
    }
    ~RecordingOfficeFile() override { m_log.calls.push_back("close " + Name()); }

    // Counts the occurrences it replaced, as a real engine does; a refused placeholder replaces
    // nothing.
    Result<ReplaceOutcome> ReplaceText(std::u16string_view placeholder16,
                                       std::u16string_view value16) override {
        // Back to the table's bytes, which the log and the file's text are in.
        const std::string placeholder = cp932::FromUtf16(placeholder16).value();
        const std::string value = cp932::FromUtf16(value16).value();
        if (!Call("replace " + placeholder + " " + value, "replace " + placeholder)) {
            return Failure(m_log, m_lost, "failed: replace " + placeholder + " " + value);
        }
        if (m_log.refuse == placeholder) {
            return ReplaceOutcome{0, {{"text " + placeholder, "refused"}}};
        }
        return ReplaceOutcome{cp932::ReplaceAll(m_text, placeholder, value), {}};
    }
    Result<std::int64_t> Count(std::u16string_view text16) override {
        const std::string text = cp932::FromUtf16(text16).value();
        m_log.calls.push_back("count " + text);
        if (m_log.refuse == text) {
            return 0;
        }
        std::string copy = m_text;
        return cp932::ReplaceAll(copy, text, text);
    }
    // The file's text read as CP932, as the table's bytes are.
    Result<std::vector<std::u16string>> MarkedTexts(const PlaceholderMarks& marks) override {
        m_log.calls.push_back("marked " + Name());
        Result<std::u16string> text = cp932::ToUtf16(m_text);
        if (!text) {
            return text.error();
        }
        return trovane::MarkedTexts(text.value(), marks);
    }
    Result<std::filesystem::path> StoreAndClose() override {
        if (!Call("save " + Name(), "save " + Name())) {
            return Failure(m_log, m_lost, "failed: save " + Name());
        }
        const std::filesystem::path stored = m_folder.path() / m_path.filename();
        std::ofstream out(stored, std::ios::binary);
        if (!(out << m_text)) {
            return Error("cannot store " + Name());
        }
        return stored;
    }

  private:
    std::string Name() const { return m_path.filename().string(); }
    // Logs the call; false when it is the one that fails.
    bool Call(const std::string& call, const std::string& failure) {
        m_log.calls.push_back(call);
        return m_log.failOn != failure;
    }

    OfficeLog& m_log;
    bool& m_lost;
    std::filesystem::path m_path;
    std::string m_text;
    TempDir m_folder;  // the engine's own, where the stored file stays until the file is closed
};

class RecordingOfficeEngine : public OfficeEngine {
  public:
    explicit RecordingOfficeEngine(OfficeLog& log) : m_log(log) {}
    ~RecordingOfficeEngine() override { ++m_log.shutdowns; }

    Result<std::unique_ptr<OfficeFile>> Open(OfficeFileKind kind,
                                             const std::filesystem::path& source,
                                             const std::filesystem::path& target) override {
        std::string name = target.filename().string();
        m_log.calls.push_back(
            (kind == OfficeFileKind::kWorkbook ? "open workbook " : "open document ") + name);
        if (m_log.failOn == "open " + name) {
            return Failure(m_log, m_lost, "cannot open " + name);
        }
        return std::unique_ptr<OfficeFile>(
            std::make_unique<RecordingOfficeFile>(m_log, m_lost, source, target));
    }
    bool IsLost() const override { return m_lost; }

  private:
    OfficeLog& m_log;
    bool m_lost = false;
};

class RecordingOfficeFactory : public OfficeEngineFactory {
  public:
    std::unique_ptr<OfficeEngine> Start() override {
        ++log.starts;
        if (log.failOn == "start") {
            throw OfficeStartError("the suite does not start");
        }
        return std::make_unique<RecordingOfficeEngine>(log);
    }

    OfficeLog log;
};

}  // namespace trovane::testing
