/*
 * Builds the markup as plain strings and packs it: Paragraph gives a piece of body, Document wraps
 * a body in the root element, and WriteDocx adds the package parts and hands all to WriteZip. Text
 * is inserted as it stands, so callers write & and < as entities unless they mean markup. Failures
 * to write are thrown as std::runtime_error.
 */
#pragma once
// Writes small .docx files for tests: a zip holding word/document.xml with the body given (or any
// entries), written with libzip.

#include <zip.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

namespace DocxFixture {

// Binds only the prefixes w and mc; a body using another prefix has to declare it itself.
inline std::string Document(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
           "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\"><w:body>" +
           body + "</w:body></w:document>";
}

// xml:space="preserve" marks blanks at either end of the text as significant.
inline std::string Paragraph(const std::string& text) {
    return "<w:p><w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>";
}

// A zip file of the entries (name, content).
inline void WriteZip(const std::filesystem::path& file, const std::map<std::string, std::string>& entries) {
    int error = 0;
    // ZIP_TRUNCATE drops the entries of an existing file, so the result holds just those given.
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr)
        throw std::runtime_error("cannot create " + file.string());
    for (const auto& [name, content] : entries) {
        // The last argument 0 leaves the buffer with the caller. libzip reads it only in
        // zip_close, so entries must stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        if (source == nullptr || zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE) < 0) {
            // A source passes to the archive only when the add succeeds, so it is freed here, and
            // the archive is discarded without writing.
            zip_source_free(source);
            zip_discard(archive);
            throw std::runtime_error("cannot add " + name);
        }
    }
    if (zip_close(archive) != 0)
        throw std::runtime_error("cannot write " + file.string());
}

inline void WriteDocx(const std::filesystem::path& file, const std::string& body) {
    WriteZip(
        file,
        {{"[Content_Types].xml",
          "<?xml version=\"1.0\"?><Types "
          "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
          "<Default Extension=\"rels\" "
          "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
          "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
          "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>"},
         {"_rels/.rels",
          "<?xml version=\"1.0\"?><Relationships "
          "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
          "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
          "Target=\"word/document.xml\"/></Relationships>"},
         {"word/document.xml", Document(body)}});
}

} // namespace DocxFixture
