// An office engine for tests: it records every call, replaces placeholders in the file's bytes as
// if it were text, and fails where a test tells it to.
#pragma once

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "office/office_engine.h"

namespace trovane::testing {

struct OfficeLog {
    std::vector<std::string> calls;
    int starts = 0;
    int shutdowns = 0;
    // A call that fails: "open <file name>", "replace <placeholder>", "save <file name>", "start".
    std::string failOn;
    // A placeholder whose replacement the suite refuses, while the file goes on.
    std::string refuse;
};

class RecordingOfficeFile : public OfficeFile {
  public:
    RecordingOfficeFile(OfficeLog& log, std::filesystem::path path)
        : m_log(log), m_path(std::move(path)) {
        std::ifstream in(m_path, std::ios::binary);
        m_text.assign(std::istreambuf_iterator<char>(in), {});
    }
    ~RecordingOfficeFile() override { m_log.calls.push_back("close " + Name()); }

    std::vector<OfficeProblem> ReplaceText(const std::string& placeholder,
                                           const std::string& value) override {
        Call("replace " + placeholder + " " + value, "replace " + placeholder);
        if (m_log.refuse == placeholder) {
            return {{"text " + placeholder, "refused"}};
        }
        cp932::ReplaceAll(m_text, placeholder, value);
        return {};
    }
    void SaveAndClose() override {
        Call("save " + Name(), "save " + Name());
        std::ofstream(m_path, std::ios::binary) << m_text;
    }

  private:
    std::string Name() const { return m_path.filename().string(); }
    void Call(const std::string& call, const std::string& failure) {
        m_log.calls.push_back(call);
        if (m_log.failOn == failure) {
            throw OfficeError("failed: " + call);
        }
    }

    OfficeLog& m_log;
    std::filesystem::path m_path;
    std::string m_text;
};

class RecordingOfficeEngine : public OfficeEngine {
  public:
    explicit RecordingOfficeEngine(OfficeLog& log) : m_log(log) {}
    ~RecordingOfficeEngine() override { ++m_log.shutdowns; }

    std::unique_ptr<OfficeFile> Open(OfficeFileKind kind,
                                     const std::filesystem::path& path) override {
        std::string name = path.filename().string();
        m_log.calls.push_back(
            (kind == OfficeFileKind::kWorkbook ? "open workbook " : "open document ") + name);
        if (m_log.failOn == "open " + name) {
            throw OfficeError("cannot open " + name);
        }
        return std::make_unique<RecordingOfficeFile>(m_log, path);
    }

  private:
    OfficeLog& m_log;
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
