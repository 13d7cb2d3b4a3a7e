// Placeholders replaced in the paragraphs of an XML part (a Word document's body, a slide, shared
// strings, an OpenDocument's content), by splicing the part's bytes: nothing changes but the text
// replaced and the little markup around it that must follow.
//
// A paragraph's text is read as one text across its runs, so that a placeholder split by the
// producer over runs of different formatting, proofing marks or bookmarks is found. The value
// goes where the placeholder begins, taking that run's formatting; the placeholder's characters
// are taken out of the runs it went on in, and a run left with nothing but its properties is
// removed (unless it is the last of the paragraph's text, whose formatting an empty paragraph
// keeps). Text and line breaks are written as the vocabulary says.
#pragma once

#include <string_view>

#include "core/error/error.h"
#include "office/package/xml_match.h"
#include "office/package/xml_vocabulary.h"

namespace trovane {

// Every occurrence of placeholder in xml's paragraphs replaced by value, left to right, the
// value never searched again. Placeholder and value are UTF-8; xml is a part that passed
// CheckXmlPart, and the result is well-formed again. An Error when the value holds a character
// XML cannot carry (nothing is replaced then), or when xml is not well-formed after all.
Result<XmlSplice> ReplaceInParagraphs(std::string_view xml, const TextVocabulary& vocabulary,
                                      std::string_view placeholder, std::string_view value);

}  // namespace trovane
