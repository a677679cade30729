// ".docx" files through libzip and libxml2 (OfficeDocuments.h).

#include "platform/office/OfficeDocuments.h"

#include <libxml/xmlreader.h>
#include <zip.h>

#include <memory>
#include <string_view>

namespace Office {

namespace {

constexpr const char* DocumentPart = "word/document.xml";
constexpr std::string_view WordNamespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr std::string_view CompatibilityNamespace =
    "http://schemas.openxmlformats.org/markup-compatibility/2006";

struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
struct ReaderCloser {
    void operator()(xmlTextReader* reader) const { xmlFreeTextReader(reader); }
};
using Zip = std::unique_ptr<zip_t, ZipCloser>;

std::string_view View(const xmlChar* text) {
    return text == nullptr ? std::string_view() : std::string_view(reinterpret_cast<const char*>(text));
}

// The document part's bytes, its size checked before it is inflated and again while it is read.
Failure ReadPart(zip_t* archive, std::string& xml) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(archive, DocumentPart, 0, &stat) != 0)
        return Failure::MissingPart;
    if ((stat.valid & ZIP_STAT_SIZE) == 0 || stat.size > MaxPartBytes)
        return Failure::TooLarge;
    const std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen(archive, DocumentPart, 0));
    if (!entry)
        return Failure::NotADocument;
    xml.resize(static_cast<size_t>(stat.size) + 1);
    size_t have = 0;
    for (;;) {
        const zip_int64_t got = zip_fread(entry.get(), xml.data() + have, xml.size() - have);
        if (got < 0)
            return Failure::NotADocument;
        if (got == 0)
            break;
        have += static_cast<size_t>(got);
        if (have == xml.size())
            return Failure::TooLarge;
    }
    xml.resize(have);
    return Failure::None;
}

// Walks the main story's elements and writes its text.
class StoryText {
public:
    Failure Read(const std::string& xml, std::string& text) {
        const std::unique_ptr<xmlTextReader, ReaderCloser> reader(xmlReaderForMemory(
            xml.data(), static_cast<int>(xml.size()), DocumentPart, nullptr, XML_PARSE_NONET));
        if (!reader)
            return Failure::BadXml;
        // The failure is the answer; libxml2 is not to write the parser's messages to standard error.
        xmlTextReaderSetStructuredErrorHandler(
            reader.get(), [](void*, xmlErrorPtr) {}, nullptr);
        text_ = &text;
        int status = xmlTextReaderRead(reader.get());
        while (status == 1) {
            if (Visit(reader.get()))
                status = xmlTextReaderNext(reader.get());
            else
                status = xmlTextReaderRead(reader.get());
        }
        return status == 0 ? Failure::None : Failure::BadXml;
    }

private:
    // Returns true when the element's content is to be skipped.
    bool Visit(xmlTextReader* reader) {
        const int type = xmlTextReaderNodeType(reader);
        if (type == XML_READER_TYPE_TEXT || type == XML_READER_TYPE_CDATA ||
            type == XML_READER_TYPE_WHITESPACE || type == XML_READER_TYPE_SIGNIFICANT_WHITESPACE) {
            if (inText_)
                text_->append(View(xmlTextReaderConstValue(reader)));
            return false;
        }
        const std::string_view space = View(xmlTextReaderConstNamespaceUri(reader));
        const std::string_view name = View(xmlTextReaderConstLocalName(reader));
        if (type == XML_READER_TYPE_ELEMENT) {
            if (space == CompatibilityNamespace && name == "Fallback")
                return true;
            if (space != WordNamespace)
                return false;
            if (name == "delText" || name == "instrText" || name == "txbxContent")
                return true;
            const bool empty = xmlTextReaderIsEmptyElement(reader) == 1;
            Start(name, reader);
            if (empty)
                End(name);
            return false;
        }
        if (type == XML_READER_TYPE_END_ELEMENT && space == WordNamespace)
            End(name);
        return false;
    }

    void LineEnd() { text_->append(tableDepth_ > 0 ? " " : "\r\n"); }

    void Start(std::string_view name, xmlTextReader* reader) {
        if (name == "tbl") {
            ++tableDepth_;
        } else if (name == "tr" && tableDepth_ == 1) {
            cellsInRow_ = 0;
        } else if (name == "tc" && tableDepth_ == 1) {
            if (cellsInRow_++ > 0)
                text_->push_back('\t');
            paragraphsInCell_ = 0;
        } else if (name == "p" && tableDepth_ > 0) {
            if (paragraphsInCell_++ > 0)
                text_->push_back(' ');
        } else if (name == "t") {
            inText_ = true;
        } else if (name == "tab" && inRun_) {
            text_->push_back('\t');
        } else if (name == "br" && inRun_) {
            xmlChar* kind =
                xmlTextReaderGetAttributeNs(reader, BAD_CAST "type", BAD_CAST WordNamespace.data());
            if (View(kind) == "page")
                text_->push_back('\f');
            else
                LineEnd();
            xmlFree(kind);
        } else if (name == "cr" && inRun_) {
            LineEnd();
        } else if (name == "r") {
            inRun_ = true;
        }
    }

    void End(std::string_view name) {
        if (name == "tbl") {
            --tableDepth_;
        } else if (name == "tr" && tableDepth_ == 1) {
            text_->append("\r\n");
        } else if (name == "p" && tableDepth_ == 0) {
            text_->append("\r\n");
        } else if (name == "t") {
            inText_ = false;
        } else if (name == "r") {
            inRun_ = false;
        }
    }

    std::string* text_ = nullptr;
    int tableDepth_ = 0;
    int cellsInRow_ = 0;
    int paragraphsInCell_ = 0;
    bool inText_ = false;
    bool inRun_ = false;
};

DocumentText FromArchive(zip_t* archive) {
    std::string xml;
    if (const Failure failure = ReadPart(archive, xml); failure != Failure::None)
        return {failure};
    DocumentText document;
    document.failure = StoryText().Read(xml, document.text);
    if (!document.Ok())
        document.text.clear();
    return document;
}

} // namespace

DocumentText ReadDocx(const std::filesystem::path& file) {
    int error = 0;
    const Zip archive(zip_open(file.c_str(), ZIP_RDONLY, &error));
    if (!archive)
        return {error == ZIP_ER_NOENT || error == ZIP_ER_OPEN || error == ZIP_ER_READ
                    ? Failure::CannotOpen
                    : Failure::NotADocument};
    return FromArchive(archive.get());
}

DocumentText ReadDocxBytes(std::string_view bytes) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_error_fini(&error);
    if (source == nullptr)
        return {Failure::NotADocument};
    zip_error_init(&error);
    const Zip archive(zip_open_from_source(source, ZIP_RDONLY, &error));
    zip_error_fini(&error);
    if (!archive) {
        zip_source_free(source);
        return {Failure::NotADocument};
    }
    return FromArchive(archive.get());
}

} // namespace Office
