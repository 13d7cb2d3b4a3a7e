/*
 * Resolves qualified XML names to a URI and local name through a stack of prefix bindings. Open
 * records the stack's size and adds the tag's declarations, and Close cuts it back to that size.
 * Because a tag's declarations apply to its own name, names are resolved after Open and, for an
 * end tag, before Close.
 */
#include "office/package/xml_namespaces.h"

#include "office/package/xml_chars.h"

namespace trovane {

std::string_view PrefixOf(std::string_view qualified) {
    const std::size_t colon = qualified.find(':');
    return colon == std::string_view::npos ? std::string_view() : qualified.substr(0, colon);
}

std::string_view LocalOf(std::string_view qualified) {
    const std::size_t colon = qualified.find(':');
    return colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
}

void XmlNamespaces::Open(const XmlToken& startTag) {
    m_levels.push_back(m_bindings.size());
    for (const XmlAttribute& attribute : startTag.attributes) {
        // Stays empty for a plain xmlns, which binds the default namespace.
        std::string_view prefix;
        if (attribute.name.starts_with("xmlns:")) {
            prefix = attribute.name.substr(6);
        } else if (attribute.name != "xmlns") {
            continue;
        }
        if (attribute.value.find('&') == std::string_view::npos) {
            m_bindings.push_back({prefix, attribute.value});
            continue;
        }
        // A URI with a reference in it is rare; a broken one binds nothing that could match.
        Result<std::string> uri = DecodeXmlText(attribute.value, XmlTextKind::kAttribute);
        m_bindings.push_back(
            {prefix, uri ? m_decoded.emplace_back(std::move(uri).value()) : std::string_view()});
    }
}

void XmlNamespaces::Close() {
    if (!m_levels.empty()) {
        // If 3 bindings were in scope and the element declared 2, this shrinks 5 back to 3.
        m_bindings.resize(m_levels.back());
        m_levels.pop_back();
    }
}

std::string_view XmlNamespaces::UriOf(std::string_view prefix) const {
    if (prefix == "xml") {
        return xml_ns::kXml;
    }
    // Newest first, so an inner declaration hides an outer one of the same prefix.
    for (auto binding = m_bindings.rbegin(); binding != m_bindings.rend(); ++binding) {
        if (binding->prefix == prefix) {
            return binding->uri;
        }
    }
    return {};
}

XmlName XmlNamespaces::Element(std::string_view qualified) const {
    return {UriOf(PrefixOf(qualified)), LocalOf(qualified)};
}

// Under xmlns="U", an unprefixed attribute still gets an empty URI, where Element would give U.
XmlName XmlNamespaces::Attribute(std::string_view qualified) const {
    const std::string_view prefix = PrefixOf(qualified);
    return {prefix.empty() ? std::string_view() : UriOf(prefix), LocalOf(qualified)};
}

}  // namespace trovane
