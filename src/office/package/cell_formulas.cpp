#include "office/package/cell_formulas.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "office/package/xml_lexer.h"
#include "office/package/xml_namespaces.h"

namespace trovane {

namespace {

bool InSheet(const XmlName& name, std::string_view local) {
    return (name.uri == xml_ns::kSheet || name.uri == xml_ns::kSheetStrict) && name.local == local;
}

std::string_view AttributeValue(const XmlToken& tag, std::string_view local) {
    for (const XmlAttribute& attribute : tag.attributes) {
        if (attribute.name == local) {
            return attribute.value;
        }
    }
    return {};
}

// A cell's place, from its reference (B12, $B$12); nothing for what is no reference.
struct CellPlace {
    long column = 0;
    long row = 0;
};

std::optional<CellPlace> PlaceOf(std::string_view reference) {
    CellPlace place;
    std::size_t at = 0;
    const auto skipDollar = [&] {
        if (at < reference.size() && reference[at] == '$') {
            ++at;
        }
    };
    skipDollar();
    const std::size_t lettersBegin = at;
    for (; at < reference.size() && reference[at] >= 'A' && reference[at] <= 'Z'; ++at) {
        place.column = place.column * 26 + (reference[at] - 'A' + 1);
        if (place.column > 1'000'000) {
            return std::nullopt;
        }
    }
    if (at == lettersBegin) {
        return std::nullopt;
    }
    skipDollar();
    const std::size_t digitsBegin = at;
    for (; at < reference.size() && reference[at] >= '0' && reference[at] <= '9'; ++at) {
        place.row = place.row * 10 + (reference[at] - '0');
        if (place.row > 100'000'000) {
            return std::nullopt;
        }
    }
    if (at == digitsBegin || at != reference.size()) {
        return std::nullopt;
    }
    return place;
}

struct CellRange {
    CellPlace first;
    CellPlace last;

    bool Holds(const CellPlace& place) const {
        return place.column >= first.column && place.column <= last.column &&
               place.row >= first.row && place.row <= last.row;
    }
};

std::optional<CellRange> RangeOf(std::string_view reference) {
    const std::size_t colon = reference.find(':');
    const std::optional<CellPlace> first = PlaceOf(reference.substr(0, colon));
    const std::optional<CellPlace> last =
        colon == std::string_view::npos ? first : PlaceOf(reference.substr(colon + 1));
    if (!first || !last) {
        return std::nullopt;
    }
    return CellRange{*first, *last};
}

// What is known of the cell being read.
struct Cell {
    std::size_t depth = 0;  // of its element: the formula and the value are its children
    std::optional<CellPlace> place;
    std::size_t valueBegin = 0;  // its <v> element, when it has one
    std::size_t valueEnd = 0;
    std::string_view formulaType;  // t of its <f>
    std::string_view sharedIndex;  // si of its <f>
    std::string_view arrayRange;   // ref of its <f>
    std::optional<XmlToken> formulaText;
    bool formulaMixed = false;  // the formula's text is broken by other markup: left alone
    bool inFormula = false;
    bool inValue = false;
};

}  // namespace

Result<XmlSplice> RewriteCellFormulas(std::string_view sheet, const TextRewriter& rewrite) {
    XmlLexer lexer(sheet);
    XmlNamespaces namespaces;
    std::vector<XmlEdit> edits;
    int count = 0;
    std::optional<Cell> cell;
    // What the changed formulas spread to: shared formulas by index, array formulas by range.
    std::vector<std::string> changedShared;
    std::vector<CellRange> changedArrays;
    std::size_t depth = 0;  // elements open

    const auto finishCell = [&]() -> Result<void> {
        bool stale = false;
        if (cell->formulaText && !cell->formulaMixed) {
            const XmlToken& text = *cell->formulaText;
            Result<std::optional<XmlEdit>> edit = RewriteValue(
                text.content, text.contentBegin, XmlTextKind::kCharacterData, rewrite, count);
            if (!edit) {
                return edit.error();
            }
            if (edit.value()) {
                edits.push_back(std::move(*edit.value()));
                stale = true;
                if (cell->formulaType == "shared" && !cell->sharedIndex.empty()) {
                    changedShared.emplace_back(cell->sharedIndex);
                } else if (cell->formulaType == "array") {
                    if (const std::optional<CellRange> range = RangeOf(cell->arrayRange)) {
                        changedArrays.push_back(*range);
                    }
                }
            }
        } else if (cell->formulaType == "shared" && !cell->sharedIndex.empty()) {
            stale = std::find(changedShared.begin(), changedShared.end(), cell->sharedIndex) !=
                    changedShared.end();
        }
        if (!stale && cell->place) {
            for (const CellRange& range : changedArrays) {
                stale = stale || range.Holds(*cell->place);
            }
        }
        if (stale && cell->valueEnd > cell->valueBegin) {
            edits.push_back({cell->valueBegin, cell->valueEnd, {}});
        }
        cell.reset();
        return {};
    };

    while (true) {
        Result<const XmlToken*> next = lexer.Next();
        if (!next) {
            return next.error();
        }
        const XmlToken* token = next.value();
        if (token == nullptr) {
            break;
        }
        switch (token->kind) {
            case XmlTokenKind::kStartTag: {
                namespaces.Open(*token);
                const XmlName name = namespaces.Element(token->name);
                ++depth;
                // Only the cell's own children are its formula and its value: an f inside a v
                // would lie in what is removed with the value.
                const bool child = cell && depth == cell->depth + 1;
                if (InSheet(name, "c") && !token->selfClosing) {
                    cell.emplace();
                    cell->depth = depth;
                    cell->place = PlaceOf(AttributeValue(*token, "r"));
                } else if (cell && cell->inFormula) {
                    cell->formulaMixed = true;
                } else if (child && InSheet(name, "f")) {
                    cell->formulaType = AttributeValue(*token, "t");
                    cell->sharedIndex = AttributeValue(*token, "si");
                    cell->arrayRange = AttributeValue(*token, "ref");
                    cell->inFormula = !token->selfClosing;
                } else if (child && InSheet(name, "v")) {
                    cell->valueBegin = token->begin;
                    cell->valueEnd = token->end;
                    cell->inValue = !token->selfClosing;
                }
                if (token->selfClosing) {
                    namespaces.Close();
                    --depth;
                }
                break;
            }
            case XmlTokenKind::kEndTag: {
                const XmlName name = namespaces.Element(token->name);
                const bool child = cell && depth == cell->depth + 1;
                if (cell && depth == cell->depth && InSheet(name, "c")) {
                    if (Result<void> finished = finishCell(); !finished) {
                        return finished.error();
                    }
                } else if (child && cell->inFormula && InSheet(name, "f")) {
                    cell->inFormula = false;
                } else if (child && cell->inValue && InSheet(name, "v")) {
                    cell->valueEnd = token->end;
                    cell->inValue = false;
                }
                namespaces.Close();
                --depth;
                break;
            }
            case XmlTokenKind::kText:
                if (cell && cell->inFormula) {
                    cell->formulaMixed = cell->formulaMixed || cell->formulaText.has_value();
                    cell->formulaText = *token;
                }
                break;
            case XmlTokenKind::kCData:
            case XmlTokenKind::kComment:
            case XmlTokenKind::kProcessingInstruction:
                if (cell && cell->inFormula) {
                    cell->formulaMixed = true;
                }
                break;
        }
    }
    return XmlSplice{edits.empty() ? std::string(sheet) : ApplyXmlEdits(sheet, std::move(edits)),
                     count};
}

}  // namespace trovane
