// The office suite as the batch run sees it: it opens one workbook or document at a time, replaces
// placeholders throughout it, and stores it in place in its own format. An engine for a real suite
// lives behind this interface; the batch run never knows which one it has.
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/error/error.h"

namespace trovane {

enum class OfficeFileKind { kWorkbook, kDocument };

// A failure of the office suite inside an engine, or at its start. A file that cannot be finished
// reaches the batch run as an Error in a Result; the start of a suite that cannot start throws
// OfficeStartError.
class OfficeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
    explicit OfficeError(const Error& error) : std::runtime_error(error.Text()) {}
};

// The suite cannot be found or does not start: no file was opened.
class OfficeStartError : public OfficeError {
  public:
    using OfficeError::OfficeError;
};

// The suite went away while it worked on a file: it crashed, or it was killed because the file
// took longer than its limit. Its engine serves no more files (IsLost); a new one can be started.
class OfficeLostError : public OfficeError {
  public:
    using OfficeError::OfficeError;
};

// One replacement that the suite refused inside a file, such as a sheet name it does not accept.
// The file's other replacements are made, and the file can still be stored. Both texts are for the
// user, in the platform's encoding.
struct OfficeProblem {
    std::string text;    // what was not replaced, and where
    std::string reason;  // why
};

// One workbook or document, open in the suite. Destroying it closes it; the suite never writes
// anywhere but in its own folders, so that the caller alone decides where a stored file goes and
// how it gets there.
class OfficeFile {
  public:
    virtual ~OfficeFile() = default;

    // Replaces every occurrence of placeholder by value throughout the file. Both are UTF-16, as
    // a batch run converts a row's pairs once from CP932 for all its files. What the suite
    // refused is returned and the work went on; an error means that the file cannot be finished
    // (it must not be stored), and the engine's IsLost() then tells whether the suite went too.
    virtual Result<std::vector<OfficeProblem>> ReplaceText(std::u16string_view placeholder,
                                                           std::u16string_view value) = 0;

    // Stores the file in the format it was read in, in a folder of the engine's own, and closes
    // it. Gives the stored file, which stays there until this object is destroyed.
    virtual Result<std::filesystem::path> StoreAndClose() = 0;
};

// A running office suite. Destroying it shuts the suite down; that never throws.
class OfficeEngine {
  public:
    virtual ~OfficeEngine() = default;

    // Opens the file at source, which is only read. target is where the caller will put the
    // stored file: the suite sees the file under the target's name (a field that shows the file's
    // name shows that one), and never touches the target itself. An error: the file cannot be
    // used, or the suite has gone (IsLost).
    virtual Result<std::unique_ptr<OfficeFile>> Open(OfficeFileKind kind,
                                                     const std::filesystem::path& source,
                                                     const std::filesystem::path& target) = 0;

    // True once the suite has gone (see OfficeLostError): it opens no more files.
    virtual bool IsLost() const { return false; }
};

// Starts the suite. A batch run calls it only when it meets its first workbook or document.
class OfficeEngineFactory {
  public:
    virtual ~OfficeEngineFactory() = default;

    // Throws OfficeStartError when the suite cannot be found or started.
    virtual std::unique_ptr<OfficeEngine> Start() = 0;
};

}  // namespace trovane
