// Values of an XML part rewritten by a function of their whole text: formulas (whose string
// literals and sheet references follow rules of their own) and names that must be checked before
// they change. Only the values that the function changes get new bytes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/error/error.h"
#include "office/package/xml_attribute_replacement.h"
#include "office/package/xml_chars.h"
#include "office/package/xml_match.h"
#include "office/package/xml_namespaces.h"

namespace trovane {

// What a rewrite made of one value (UTF-8, decoded): the new text and how many replacements it
// counts; text equal to the input changes nothing.
struct TextRewrite {
    std::string text;
    int count = 0;
};
using TextRewriter = std::function<TextRewrite(std::string_view text)>;

// The edit that writes rewrite's result over one value as written ([begin, begin + raw.size())),
// escaped for its kind; none when the value stays as it was. count gains the result's count.
Result<std::optional<XmlEdit>> RewriteValue(std::string_view raw, std::size_t begin,
                                            XmlTextKind kind, const TextRewriter& rewrite,
                                            int& count);

// The character data of every element named in elements (an element holding only text, such as
// a formula) given to rewrite, and written back escaped where it changed. An element holding
// other elements is left alone.
Result<XmlSplice> RewriteElementTexts(std::string_view xml, const std::vector<XmlName>& elements,
                                      const TextRewriter& rewrite);

// The same for the values of the targeted attributes.
Result<XmlSplice> RewriteAttributes(std::string_view xml,
                                    const std::vector<XmlAttributeTarget>& targets,
                                    const TextRewriter& rewrite);

}  // namespace trovane
