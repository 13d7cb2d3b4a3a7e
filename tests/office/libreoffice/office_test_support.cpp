/*
 * Gives a test a LibreOffice engine of its own and moves files in and out of it. SetUp creates the
 * engine, and Make loads a flat fixture through the engine's UNO session and stores it in the
 * test's folder in a binary format. The read methods load such a file again through the same
 * session, so all three work only between SetUp and TearDown. StoreAt takes the other way out: it
 * closes a file opened by the engine and copies the stored result to where the test wants it.
 */
#include "office_test_support.h"

#include <com/sun/star/frame/XStorable.hpp>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "core/files/file_system.h"
#include "core/text/cp932_conversion.h"
#include "office/libreoffice/office_profile.h"
#include "office/libreoffice/soffice_lookup.h"
#include "office/libreoffice/uno_session.h"
#include "office/libreoffice/uno_strings.h"
#include "support/sjis.h"

namespace trovane::testing {

namespace stdfs = std::filesystem;
using namespace libreoffice;

libreoffice::LibreOfficeOptions TestOptions() {
    const SofficeLookup lookup = FindSoffice(nullptr, std::getenv("PATH"));
    // Thrown from SetUp, this makes a test fail on a machine without LibreOffice instead of
    // passing unrun.
    if (!lookup.found) {
        throw std::runtime_error("no soffice installed");
    }
    libreoffice::LibreOfficeOptions options;
    options.soffice = *lookup.found;
    options.fileLimit = std::chrono::seconds(60);
    return options;
}

std::string ReadBytes(const stdfs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty string, just as an empty file does.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::u16string Utf16(std::string_view utf8) {
    return cp932::ToUtf16(Sjis(utf8)).value();
}

Result<void> StoreAt(OfficeFile& file, const stdfs::path& target) {
    const Result<stdfs::path> stored = file.StoreAndClose();
    // When the store fails, target is left untouched.
    if (!stored) {
        return stored.error();
    }
    return fs::CopyFile(stored.value(), target);
}

void OfficeTest::SetUp() {
    engine = std::make_unique<LibreOfficeEngine>(TestOptions());
}

void OfficeTest::TearDown() {
    // Runs before the fixture's members are destroyed, so the engine goes while the test's folder
    // still exists.
    engine.reset();
}

stdfs::path OfficeTest::Make(const std::string& fixture, const std::string& name,
                             const char* filter, const char* password) {
    const stdfs::path source = stdfs::path(TROVANE_OFFICE_FIXTURES) / fixture;
    const stdfs::path target = dir / name;
    // Closed on return, after the copy has been written, so the fixture is no longer loaded when a
    // test opens the target.
    ReadOnlyFile loaded(engine->Session(), source);
    if (filter == nullptr) {
        // Whatever does not end in .fods is taken for a text document: "workbook.fods" gets "MS
        // Excel 97", "letter.fodt" gets "MS Word 97".
        filter = fixture.ends_with(".fods") ? "MS Excel 97" : "MS Word 97";
    }
    std::vector<std::pair<const char*, css::uno::Any>> arguments = {
        {"FilterName", css::uno::Any(rtl::OUString::createFromAscii(filter))}};
    if (password != nullptr) {
        arguments.emplace_back("Password", css::uno::Any(rtl::OUString::createFromAscii(password)));
    }
    // storeToURL writes a copy and leaves the loaded document tied to its source, which suits a
    // file loaded read-only.
    css::uno::Reference<css::frame::XStorable>(*loaded, css::uno::UNO_QUERY_THROW)
        ->storeToURL(Utf8ToOUString(FileUrl(target)), Properties(arguments));
    return target;
}

WorkbookContent OfficeTest::ReadWorkbook(const stdfs::path& path) {
    return testing::ReadWorkbook(engine->Session(), path);
}

DocumentContent OfficeTest::ReadDocument(const stdfs::path& path) {
    return testing::ReadDocument(engine->Session(), path);
}

}  // namespace trovane::testing
