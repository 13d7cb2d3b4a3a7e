// An Office Open XML or OpenDocument package open in the package engine: its editable parts read
// and checked once, every pair replaced in them in memory, and only the parts that changed
// written back; every other entry is carried over as it was.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/office/office_engine.h"
#include "core/office/office_format.h"
#include "office/package/package_parts.h"
#include "office/package/stored_files.h"
#include "office/package/zip_package.h"

namespace trovane {

class PackageOfficeFile : public OfficeFile {
  public:
    // Reads the package's editable parts and checks each one; an Error (the package cannot be
    // edited) leaves nothing open. stored: where StoreAndClose writes the package; given back
    // when the object goes.
    static Result<std::unique_ptr<PackageOfficeFile>> Open(const std::filesystem::path& source,
                                                           OfficeFormat format, StoredFile stored);
    ~PackageOfficeFile() override;

    Result<ReplaceOutcome> ReplaceText(std::u16string_view placeholder,
                                       std::u16string_view value) override;
    Result<std::filesystem::path> StoreAndClose() override;
    // Replaced, in every part, by a text as long that differs, so that every place a run would
    // replace is counted (a sheet name too), and then put back.
    Result<std::int64_t> Count(std::u16string_view text) override;
    // In every editable part, read as part_text.h reads it.
    Result<std::vector<std::u16string>> MarkedTexts(const PlaceholderMarks& marks) override;

  private:
    struct Part {
        std::string name;
        PartKind kind;
        std::string xml;  // as it stands after the replacements so far
        bool changed = false;
    };

    PackageOfficeFile(ZipPackage zip, OfficeFormat format, std::vector<Part> parts,
                      StoredFile stored);

    // One pair in every part, in the package's order; the workbook's sheet names last, since a
    // renamed sheet is followed into the other parts.
    Result<int> ReplaceInParts(const std::string& placeholder, const std::string& value,
                               std::vector<OfficeProblem>& problems);
    Result<int> ReplaceInPart(Part& part, const std::string& placeholder, const std::string& value);
    // Renames the sheets whose names hold the placeholder, where the suite would take the new
    // name, and follows each into every formula and reference of the package.
    Result<int> RenameSheets(const std::string& placeholder, const std::string& value,
                             std::vector<OfficeProblem>& problems);
    Result<void> FollowRename(const std::string& before, const std::string& after);
    // A formula's string literal changed: the suite is to recalculate on open, so that no stale
    // cached value shows.
    Result<void> AskForRecalculation();
    // The part's new bytes; the first change of a part checks what it held.
    Result<void> Set(Part& part, std::string xml);

    ZipPackage m_zip;
    OfficeFormat m_format;
    std::vector<Part> m_parts;
    StoredFile m_stored;
    bool m_signed = false;
    bool m_signatureReported = false;
    bool m_recalculationAsked = false;
};

}  // namespace trovane
