#include "office/libreoffice/replacer/text_in_place.h"

#include <com/sun/star/beans/PropertyState.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/beans/XPropertySetInfo.hpp>
#include <com/sun/star/beans/XPropertyState.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/uno/RuntimeException.hpp>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/look_alike.h"
#include "office/libreoffice/replacer/literal_text.h"
#include "office/libreoffice/uno_strings.h"
#include "texts.h"

namespace trovane::libreoffice {

namespace {

using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

// The text as the cursor counts it: a paragraph break is one step, and so is a field, whatever it
// shows. A field stands as U+FFFC, which no placeholder from CP932 can contain. fields: what each
// field shows.
std::u16string CursorText(const Reference<css::text::XText>& text,
                          std::vector<std::u16string>& fields) {
    std::u16string flat;
    const Reference<css::container::XEnumeration> paragraphs =
        Reference<css::container::XEnumerationAccess>(text, UNO_QUERY_THROW)->createEnumeration();
    bool first = true;
    while (paragraphs->hasMoreElements()) {
        if (!first) {
            flat.push_back(u'\n');
        }
        first = false;
        const Reference<css::container::XEnumeration> portions =
            Reference<css::container::XEnumerationAccess>(paragraphs->nextElement(),
                                                          UNO_QUERY_THROW)
                ->createEnumeration();
        while (portions->hasMoreElements()) {
            const Reference<css::text::XTextRange> portion(portions->nextElement(),
                                                           UNO_QUERY_THROW);
            rtl::OUString type = "Text";
            if (Reference<css::beans::XPropertySet> properties(portion, UNO_QUERY);
                properties.is()) {
                properties->getPropertyValue("TextPortionType") >>= type;
            }
            if (type == "Text") {
                flat.append(ToU16(portion->getString()));
            } else {
                flat.push_back(u'\uFFFC');
                fields.push_back(ToU16(portion->getString()));
            }
        }
    }
    return flat;
}

void GoRight(const Reference<css::text::XTextCursor>& cursor, std::size_t steps, bool expand) {
    while (steps > 0) {
        const auto step = static_cast<sal_Int16>(std::min<std::size_t>(steps, 0x7FFF));
        cursor->goRight(step, expand);
        steps -= static_cast<std::size_t>(step);
    }
}

void GoLeft(const Reference<css::text::XTextCursor>& cursor, std::size_t steps, bool expand) {
    while (steps > 0) {
        const auto step = static_cast<sal_Int16>(std::min<std::size_t>(steps, 0x7FFF));
        cursor->goLeft(step, expand);
        steps -= static_cast<std::size_t>(step);
    }
}

// What makes a character look as it does, the first ones for each script (Western, Asian and
// complex). Not every character property: LibreOffice 7.4 ends soffice when asked for the state
// of its theme colour properties (CharColorTheme, CharColorLumMod, CharColorLumOff) over
// characters of different colours.
constexpr std::string_view kScriptFormat =
    "CharFontName CharFontStyleName CharFontFamily CharFontCharSet CharFontPitch CharHeight "
    "CharWeight CharPosture CharLocale";
constexpr std::string_view kFormat =
    "CharColor CharTransparence CharBackColor CharBackTransparent CharHighlight CharUnderline "
    "CharUnderlineColor CharUnderlineHasColor CharOverline CharOverlineColor CharOverlineHasColor "
    "CharStrikeout CharCrossedOut CharWordMode CharContoured CharShadowed CharRelief CharEmphasis "
    "CharCaseMap CharEscapement CharEscapementHeight CharKerning CharAutoKerning CharScaleWidth "
    "CharRotation CharHidden CharStyleName CharStyleNames";

// The names in a list separated by spaces, each with every suffix.
void AddNames(std::string_view list, std::initializer_list<std::string_view> suffixes,
              std::vector<std::string>& names) {
    for (std::size_t from = 0; from < list.size();) {
        const std::size_t end = std::min(list.find(' ', from), list.size());
        for (std::string_view suffix : suffixes) {
            names.push_back(std::string(list.substr(from, end - from)).append(suffix));
        }
        from = end + 1;
    }
}

// Those of them that the text's cursors have: a cell's text, a shape's and a header's differ.
Sequence<rtl::OUString> CharacterProperties(const Reference<css::text::XTextCursor>& cursor) {
    std::vector<std::string> format;
    AddNames(kScriptFormat, {"", "Asian", "Complex"}, format);
    AddNames(kFormat, {""}, format);
    const Reference<css::beans::XPropertySetInfo> info =
        Reference<css::beans::XPropertySet>(cursor, UNO_QUERY_THROW)->getPropertySetInfo();
    std::vector<rtl::OUString> names;
    for (const std::string& name : format) {
        const rtl::OUString property = rtl::OUString::createFromAscii(name.c_str());
        if (info->hasPropertyByName(property)) {
            names.push_back(property);
        }
    }
    Sequence<rtl::OUString> sequence(static_cast<sal_Int32>(names.size()));
    std::copy(names.begin(), names.end(), sequence.getArray());
    return sequence;
}

// True when the two characters that the cursor spans have the same format.
bool SameFormat(const Reference<css::text::XTextCursor>& cursor,
                const Sequence<rtl::OUString>& characterProperties) {
    for (css::beans::PropertyState state :
         Reference<css::beans::XPropertyState>(cursor, UNO_QUERY_THROW)
             ->getPropertyStates(characterProperties)) {
        if (state == css::beans::PropertyState_AMBIGUOUS_VALUE) {
            return false;
        }
    }
    return true;
}

// Replaces the occurrence at the cursor position at, or returns false, changing nothing, when the
// text there is not the placeholder. afterText: a character of the same paragraph stands before
// it.
bool ReplaceAt(const Reference<css::text::XTextCursor>& cursor, std::size_t at, bool afterText,
               const rtl::OUString& needle, const rtl::OUString& value,
               std::optional<Sequence<rtl::OUString>>& characterProperties) {
    cursor->gotoStart(false);
    GoRight(cursor, at, false);
    GoRight(cursor, static_cast<std::size_t>(needle.getLength()), true);
    // The text there may hold the other form of a look-alike, as FindOccurrences matches.
    if (FoldLookAlikes(ToU16(cursor->getString())) != FoldLookAlikes(ToU16(needle))) {
        return false;
    }
    // New text takes the format of the character before it (at the very start, not always that
    // of the text it replaces). Where that one looks like the placeholder's first character, the
    // value can simply go in its place: each change of a cell's text costs LibreOffice a rewrite
    // of the cell.
    if (afterText) {
        cursor->collapseToStart();
        cursor->goLeft(1, false);
        GoRight(cursor, 2, true);
        if (!characterProperties) {
            characterProperties = CharacterProperties(cursor);
        }
        const bool same = SameFormat(cursor, *characterProperties);
        cursor->collapseToEnd();
        cursor->goLeft(1, false);
        GoRight(cursor, static_cast<std::size_t>(needle.getLength()), true);
        if (same) {
            cursor->setString(value);
            return true;
        }
    }
    // Otherwise put in over the placeholder's other characters, the value takes the format of its
    // first one; then the first one goes. A cursor spans the text it was given.
    cursor->collapseToEnd();
    GoLeft(cursor, static_cast<std::size_t>(needle.getLength()) - 1, true);
    cursor->setString(value);
    cursor->collapseToStart();
    cursor->goLeft(1, true);
    cursor->setString(rtl::OUString());
    return true;
}

}  // namespace

std::u16string ReplaceInText(const Reference<css::text::XText>& text, std::u16string_view current,
                             std::u16string_view needle, std::u16string_view value, int& replaced) {
    std::u16string result(current);
    const std::vector<std::size_t> found = FindOccurrences(current, needle);
    if (found.empty()) {
        return result;
    }
    const rtl::OUString expected = ToOUString(needle);
    const rtl::OUString replacement = ToOUString(value);
    const Reference<css::text::XTextCursor> cursor = text->createTextCursor();
    std::optional<Sequence<rtl::OUString>> characterProperties;
    auto afterText = [](std::u16string_view flat, std::size_t at) {
        return at > 0 && flat[at - 1] != u'\n';
    };
    // From the last occurrence back, so that each replacement leaves the earlier positions alone.
    std::size_t untouched = std::u16string_view::npos;  // where the text is still as it was
    for (auto at = found.rbegin(); at != found.rend(); ++at) {
        if (ReplaceAt(cursor, *at, afterText(current, *at), expected, replacement,
                      characterProperties)) {
            untouched = *at;
            ++replaced;
            continue;
        }
        // A field stands before or at this occurrence: count as the cursor does, in the part of
        // the text that is still as it was.
        std::vector<std::u16string> fields;
        std::u16string flat = CursorText(text, fields);
        flat.resize(std::min(flat.size(), untouched));
        const std::vector<std::size_t> moved = FindOccurrences(flat, needle);
        for (auto back = moved.rbegin(); back != moved.rend(); ++back) {
            if (!ReplaceAt(cursor, *back, afterText(flat, *back), expected, replacement,
                           characterProperties)) {
                throw css::uno::RuntimeException(Utf8ToOUString(texts::kOfficeTextMoved));
            }
            ++replaced;
        }
        // What a field shows cannot be changed through the text: say so rather than leave the
        // placeholder without a word.
        for (const std::u16string& field : fields) {
            if (!FindOccurrences(field, needle).empty()) {
                throw css::uno::RuntimeException(Utf8ToOUString(
                    std::string(texts::kOfficeInField).append(ToUtf8(ToOUString(field)))));
            }
        }
        return ToU16(text->getString());
    }
    ReplaceOccurrences(result, needle, value);
    return result;
}

}  // namespace trovane::libreoffice
