#pragma once
// The XML parts of the office formats, walked with libxml2's reader: no network access, no entities
// substituted, and the parser's messages kept off standard error (a failure is the answer).

#include <libxml/xmlreader.h>

#include <memory>
#include <string>
#include <string_view>

namespace Office {

struct XmlReaderCloser {
    void operator()(xmlTextReader* reader) const { xmlFreeTextReader(reader); }
};
using XmlReader = std::unique_ptr<xmlTextReader, XmlReaderCloser>;

inline XmlReader OpenXml(const std::string& xml, const char* partName) {
    XmlReader reader(
        xmlReaderForMemory(xml.data(), static_cast<int>(xml.size()), partName, nullptr, XML_PARSE_NONET));
    if (reader)
        xmlTextReaderSetStructuredErrorHandler(
            reader.get(), [](void*, xmlErrorPtr) {}, nullptr);
    return reader;
}

inline std::string_view View(const xmlChar* text) {
    return text == nullptr ? std::string_view() : std::string_view(reinterpret_cast<const char*>(text));
}

} // namespace Office
