// ".docx" files through libzip and libxml2 (OfficeDocuments.h).

#include "platform/office/OfficeDocuments.h"
#include "platform/office/XmlReading.h"
#include "platform/office/ZipParts.h"

#include <string_view>

namespace Office {

namespace {

constexpr const char* DocumentPart = "word/document.xml";
constexpr std::string_view WordNamespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr std::string_view CompatibilityNamespace =
    "http://schemas.openxmlformats.org/markup-compatibility/2006";

// Walks the main story's elements and writes its text.
class StoryText {
public:
    // The reader's status is 1 for a node, 0 at the end of the document and negative on an error.
    // Text written before an error stays in text, and the counters are not reset, so each document
    // needs a new StoryText.
    Failure Read(const std::string& xml, std::string& text) {
        const XmlReader reader = OpenXml(xml, DocumentPart);
        if (!reader)
            return Failure::BadXml;
        text_ = &text;
        int status = xmlTextReaderRead(reader.get());
        while (status == 1) {
            // Next passes over the element with all its content and its end tag, while Read steps
            // into it.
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
            // Only text inside a "t" element counts, so the indentation between elements is
            // dropped. The whitespace types are accepted above so that a "t" holding only spaces
            // keeps them.
            if (inText_)
                text_->append(View(xmlTextReaderConstValue(reader)));
            return false;
        }
        const std::string_view space = View(xmlTextReaderConstNamespaceUri(reader));
        const std::string_view name = View(xmlTextReaderConstLocalName(reader));
        if (type == XML_READER_TYPE_ELEMENT) {
            // Fallback repeats in another form what the Choice beside it holds; reading both would
            // write the text twice.
            if (space == CompatibilityNamespace && name == "Fallback")
                return true;
            // Elements of other namespaces are entered, not skipped, so Word text nested in them
            // is still found.
            if (space != WordNamespace)
                return false;
            // Leaves out deleted text, field instructions and text box contents. Start has not run
            // for them and their end tags are skipped too, so the state stays balanced.
            if (name == "delText" || name == "instrText" || name == "txbxContent")
                return true;
            // The reader reports no end for an element such as an empty "p", so End is called
            // here; otherwise its line end would be lost.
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

    // A table row is written as one line, so a break inside a cell becomes a space.
    void LineEnd() { text_->append(tableDepth_ > 0 ? " " : "\r\n"); }

    // Separators are written before the second and later items. A row with the cell "a" and a cell
    // of two paragraphs "b" and "c" becomes a, tab, "b c", and End adds the line end.
    void Start(std::string_view name, xmlTextReader* reader) {
        if (name == "tbl") {
            // Only rows and cells at depth 1 set separators; the paragraphs of a nested table join
            // the outer cell with spaces.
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
            // Outside a run, "tab" defines a tab stop in the paragraph's properties and stands for
            // no character, hence the check of inRun_.
            inText_ = true;
        } else if (name == "tab" && inRun_) {
            text_->push_back('\t');
        } else if (name == "br" && inRun_) {
            // The value is a copy that xmlFree has to release. WordNamespace views a whole
            // literal, so its data() ends in the null that the C call needs.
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
            // Inside a table the row ends the line; paragraphs do so only at depth 0.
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
    if (const Failure failure = ReadPart(archive, DocumentPart, xml); failure != Failure::None)
        return {failure};
    DocumentText document;
    document.failure = StoryText().Read(xml, document.text);
    // Drops the part read before an error, so a failed read does not return half a text.
    if (!document.Ok())
        document.text.clear();
    return document;
}

} // namespace

DocumentText ReadDocx(const std::filesystem::path& file) {
    Failure failure = Failure::None;
    std::string reason;
    const Zip archive = OpenZipFile(file, MaxDocumentBytes, failure, reason);
    // The reason is passed on only when opening fails; a failure inside the archive carries its
    // code alone.
    return archive ? FromArchive(archive.get()) : DocumentText{failure, {}, reason};
}

DocumentText ReadDocxBytes(std::string_view bytes) {
    Failure failure = Failure::None;
    const Zip archive = OpenZipBytes(bytes, failure);
    return archive ? FromArchive(archive.get()) : DocumentText{failure};
}

} // namespace Office
