#include "batch/office_handoff.h"

#include <exception>

#include "texts.h"

namespace trovane {

namespace {

bool EqualsIgnoringAsciiCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (ch >= 'A' && ch <= 'Z') {
            ch = static_cast<char>(ch - 'A' + 'a');
        }
        if (ch != lower[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<OfficeFileKind> OfficeKindOf(std::string_view target) {
    std::size_t dot = target.rfind('.');
    if (dot == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view extension = target.substr(dot + 1);
    if (EqualsIgnoringAsciiCase(extension, "doc")) {
        return OfficeFileKind::kDocument;
    }
    if (EqualsIgnoringAsciiCase(extension, "xls")) {
        return OfficeFileKind::kWorkbook;
    }
    return std::nullopt;
}

OfficeEngine& OfficeSession::Engine() {
    if (!m_engine) {
        if (m_factory == nullptr) {
            throw OfficeError(texts::kNoOfficeEngine);
        }
        m_engine = m_factory->Start();
    }
    return *m_engine;
}

OfficeHandOff ProcessOfficeCopy(const std::string& target, const std::vector<ReplacePair>& pairs,
                                OfficeSession& session) {
    OfficeHandOff result;
    try {
        std::optional<OfficeFileKind> kind = OfficeKindOf(target);
        if (!kind) {
            return result;
        }
        std::unique_ptr<OfficeFile> file = session.Engine().Open(*kind, target);
        for (const ReplacePair& pair : pairs) {
            if (ChangesText(pair)) {
                file->ReplaceText(pair.placeholder, pair.value);
            }
        }
        file->SaveAndClose();
        result.processed = kind;
    } catch (const std::exception& e) {
        result.goOn = false;
        result.cause = e.what();
    } catch (...) {
        result.goOn = false;
        result.cause = texts::kOfficeUnknownFailure;
    }
    return result;
}

}  // namespace trovane
