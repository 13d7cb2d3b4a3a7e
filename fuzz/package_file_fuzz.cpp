// The package engine as a batch run drives it, over a file of any bytes: Open, ReplaceText for
// one or two pairs, StoreAndClose. Errors are values; what holds whatever the file: nothing
// crashes or leaks; a file in which nothing was replaced is stored as it was, byte for byte
// (the caller would have placed its own copy); a stored package opens again with the same
// entries, each part the engine edits reads back, and a part that changed is well-formed XML
// (but VML, read leniently); a stored text file is still text in an encoding the engine reads.
//
// The input: a byte choosing the extension (its low three bits), a second pair (0x08) and how
// the file is made (0x10, 0x20); then each pair as the placeholder's length (1 to 32) and UTF-8
// bytes, the value's length (0 to 63) and bytes, where bytes that are not UTF-8 stand for lone
// surrogates; and then the file. The file is the bytes as they are, or (0x10) a zip package
// assembled from them: entries separated by NUL bytes, each a byte choosing its name and its
// contents, stored or (0x20) deflated, so that the parts' XML is there to mutate.
#include <stdlib.h>
#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/office/office_format.h"
#include "core/office/placeholder_marks.h"
#include "fuzz_check.h"
#include "office/package/package_engine.h"
#include "office/package/package_parts.h"
#include "office/package/text_file_replacement.h"
#include "office/package/xml_check.h"
#include "office/package/zip_package.h"

using namespace trovane;

namespace {

constexpr std::string_view kExtensions[] = {".docx", ".xlsx", ".pptx", ".odt",
                                            ".ods",  ".odp",  ".txt",  ".csv"};

// The entries an assembled package may hold: every kind of part the engine edits, the entries
// that tell a package, and a signature.
constexpr std::string_view kEntryNames[] = {
    "[Content_Types].xml",
    "word/document.xml",
    "word/header1.xml",
    "word/footnotes.xml",
    "word/charts/chart1.xml",
    "docProps/core.xml",
    "docProps/app.xml",
    "docProps/custom.xml",
    "xl/workbook.xml",
    "xl/worksheets/sheet1.xml",
    "xl/worksheets/sheet2.xml",
    "xl/sharedStrings.xml",
    "xl/drawings/drawing1.xml",
    "xl/drawings/vmlDrawing1.vml",
    "xl/charts/chart1.xml",
    "xl/comments1.xml",
    "xl/threadedComments/threadedComment1.xml",
    "ppt/slides/slide1.xml",
    "ppt/notesSlides/notesSlide1.xml",
    "mimetype",
    "content.xml",
    "styles.xml",
    "meta.xml",
    "_xmlsignatures/sig1.xml",
};

// A private folder for the run's files, removed at the end.
class Folder {
  public:
    Folder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "trovane-package-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        m_path = pattern;
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::filesystem::path& path() const { return m_path; }

  private:
    std::filesystem::path m_path;
};

const std::filesystem::path& Root() {
    static const Folder folder;
    return folder.path();
}

struct Pair {
    std::u16string placeholder;
    std::u16string value;
};

// UTF-16 of the bytes; a byte that starts no well-formed UTF-8 character is a lone surrogate.
std::u16string Utf16Of(std::string_view bytes) {
    std::u16string units;
    for (std::size_t pos = 0; pos < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[pos]);
        std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (!fuzz::IsValidUtf8(bytes.substr(pos, length)) || pos + length > bytes.size()) {
            units += static_cast<char16_t>(0xDC00 | lead);
            ++pos;
            continue;
        }
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i) {
            code = (code << 6) | (static_cast<unsigned char>(bytes[pos + i]) & 0x3F);
        }
        if (code >= 0x10000) {
            units += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            units += static_cast<char16_t>(code);
        }
        pos += length;
    }
    return units;
}

// One pair from the input at at; nothing when the input ends first.
std::optional<Pair> ReadPair(std::string_view input, std::size_t& at) {
    if (at >= input.size()) {
        return std::nullopt;
    }
    const std::size_t placeholderSize = 1 + static_cast<unsigned char>(input[at++]) % 32;
    if (at + placeholderSize >= input.size()) {
        return std::nullopt;
    }
    Pair pair;
    pair.placeholder = Utf16Of(input.substr(at, placeholderSize));
    at += placeholderSize;
    const std::size_t valueLength = static_cast<unsigned char>(input[at++]) % 64;
    const std::size_t valueSize = std::min(valueLength, input.size() - at);
    pair.value = Utf16Of(input.substr(at, valueSize));
    at += valueSize;
    return pair;
}

std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    FUZZ_CHECK(in.good());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    FUZZ_CHECK(out.good());
}

// A zip of the entries that the bytes describe; a name given twice keeps its last contents.
void PutAssembled(const std::filesystem::path& path, std::string_view bytes, bool deflated) {
    std::vector<std::string_view> entries;
    for (std::size_t from = 0; from <= bytes.size();) {
        const std::size_t nul = std::min(bytes.find('\0', from), bytes.size());
        if (nul > from) {
            entries.push_back(bytes.substr(from, nul - from));
        }
        from = nul + 1;
    }
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    FUZZ_CHECK(archive != nullptr);
    for (const std::string_view entry : entries) {
        const std::string_view name =
            kEntryNames[static_cast<unsigned char>(entry[0]) % std::size(kEntryNames)];
        const std::string_view contents = entry.substr(1);
        zip_source_t* source = zip_source_buffer(archive, contents.data(), contents.size(), 0);
        FUZZ_CHECK(source != nullptr);
        const zip_int64_t index =
            zip_file_add(archive, std::string(name).c_str(), source, ZIP_FL_OVERWRITE);
        FUZZ_CHECK(index >= 0);
        const bool store = !deflated || name == "mimetype";
        FUZZ_CHECK(zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                            store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 1) == 0);
        FUZZ_CHECK(
            zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), 1'700'000'000, 0) == 0);
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);  // an archive of no entries is not written
    }
    if (!std::filesystem::exists(path)) {
        Put(path, "");
    }
}

// The stored package holds the source's entries, and every part the engine edits reads back:
// as it was, or well-formed (VML excepted).
void CheckStoredPackage(const std::filesystem::path& source, const std::filesystem::path& stored,
                        OfficeFormat format) {
    Result<ZipPackage> before = ZipPackage::Open(source);
    FUZZ_CHECK(before.ok());
    Result<ZipPackage> after = ZipPackage::Open(stored);
    FUZZ_CHECK(after.ok());
    FUZZ_CHECK(after.value().EntryNames() == before.value().EntryNames());
    for (const PackagePart& part : EditableParts(format, before.value().EntryNames())) {
        const Result<std::string> was = before.value().Read(part.name);
        FUZZ_CHECK(was.ok());
        const Result<std::string> is = after.value().Read(part.name);
        FUZZ_CHECK(is.ok());
        if (is.value() != was.value() && part.kind != PartKind::kVmlDrawing) {
            FUZZ_CHECK(CheckXmlPart(is.value()));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::AsText(data, size);
    if (input.empty()) {
        return 0;
    }
    const std::string_view extension = kExtensions[data[0] & 0x07];
    const bool twoPairs = (data[0] & 0x08) != 0;
    const bool assembled = (data[0] & 0x10) != 0;
    const bool deflated = (data[0] & 0x20) != 0;
    std::size_t at = 1;
    std::vector<Pair> pairs;
    for (int i = 0; i < (twoPairs ? 2 : 1); ++i) {
        std::optional<Pair> pair = ReadPair(input, at);
        if (!pair) {
            return 0;
        }
        pairs.push_back(std::move(*pair));
    }
    const std::string_view bytes = input.substr(at);

    const std::filesystem::path source = Root() / ("source" + std::string(extension));
    if (assembled) {
        PutAssembled(source, bytes, deflated);
    } else {
        Put(source, bytes);
    }
    const std::string sourceBytes = Bytes(source);
    const std::filesystem::path target = Root() / "output" / ("target" + std::string(extension));
    const std::optional<OfficeFormat> format = OfficeFormatOf(target.string());
    FUZZ_CHECK(format.has_value());

    const std::filesystem::path work = Root() / "work";
    std::filesystem::create_directory(work);
    PackageEngine engine(work);
    Result<std::unique_ptr<OfficeFile>> opened = engine.Open(KindOf(*format), source, target);
    if (!opened) {
        return 0;
    }
    OfficeFile& file = *opened.value();
    if (pairs.empty()) {
        return 0;
    }
    // What a preview asks of the file first; it must leave the file as it was (the checks below
    // find any change), and count what the replacement then replaces where nothing is refused.
    const Result<std::vector<std::u16string>> marked =
        file.MarkedTexts(MarksOf({pairs.front().placeholder}));
    if (marked) {
        for (const std::u16string& text : marked.value()) {
            FUZZ_CHECK(!text.empty());
        }
    }
    const Result<std::int64_t> counted = file.Count(pairs.front().placeholder);
    int replaced = 0;
    for (const Pair& pair : pairs) {
        const Result<ReplaceOutcome> outcome = file.ReplaceText(pair.placeholder, pair.value);
        if (!outcome) {
            return 0;  // the file cannot be finished, and is not stored
        }
        FUZZ_CHECK(outcome.value().replaced >= 0);
        if (&pair == &pairs.front() && counted && outcome.value().problems.empty() &&
            pair.value != pair.placeholder) {
            FUZZ_CHECK(counted.value() == outcome.value().replaced);
        }
        replaced += outcome.value().replaced;
    }
    const Result<std::filesystem::path> stored = file.StoreAndClose();
    if (!stored) {
        return 0;
    }
    const std::string storedBytes = Bytes(stored.value());
    if (replaced == 0) {
        FUZZ_CHECK(storedBytes == sourceBytes);
    }
    if (IsZipPackage(*format)) {
        CheckStoredPackage(source, stored.value(), *format);
        return 0;
    }
    FUZZ_CHECK(TextFileText::Read(storedBytes).ok());
    // Found and written literally, a value equal to its placeholder changes no byte; only CP932
    // matches by character, where either of two duplicate codes may have stood for one.
    const Result<TextEncoding> encoding = DetectTextEncoding(sourceBytes);
    bool same = true;
    for (const Pair& pair : pairs) {
        same = same && pair.value == pair.placeholder;
    }
    if (same && encoding && encoding.value() != TextEncoding::kCp932) {
        FUZZ_CHECK(storedBytes == sourceBytes);
    }
    return 0;
}
