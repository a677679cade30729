#pragma once
// poppler-utils on a finished PDF: page count and sizes, embedded images, text, and a rendering
// at 600 dots per inch.

#include <QImage>

#include <cstdio>
#include <filesystem>
#include <string>

namespace PdfProbe {

// The standard output of the command; the paths given to it are the tests' own folders.
inline std::string Run(const std::string& command) {
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t read = 0;
        while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            output.append(buffer, read);
        }
        ::pclose(pipe);
    }
    return output;
}

inline std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

inline std::string Info(const std::filesystem::path& pdf) {
    return Run("pdfinfo -f 1 -l 99 " + Quoted(pdf) + " 2>&1");
}

inline std::string Images(const std::filesystem::path& pdf) {
    return Run("pdfimages -list " + Quoted(pdf) + " 2>&1");
}

inline std::string Text(const std::filesystem::path& pdf) {
    return Run("pdftotext -layout " + Quoted(pdf) + " - 2>&1");
}

// The top-left width x height pixels of the page rendered at 600 dots per inch, grey.
inline QImage Render(const std::filesystem::path& pdf, const std::filesystem::path& folder, int page = 1,
                     int width = 3000, int height = 4000) {
    const std::filesystem::path stem = folder / "render";
    const std::string number = std::to_string(page);
    Run("pdftoppm -r 600 -gray -singlefile -f " + number + " -l " + number + " -x 0 -y 0 -W " +
        std::to_string(width) + " -H " + std::to_string(height) + " -png " + Quoted(pdf) + " " +
        Quoted(stem));
    return QImage(QString::fromStdString(stem.string() + ".png"));
}

} // namespace PdfProbe
