#pragma once
// poppler-utils on a finished PDF: page count and sizes, media boxes, embedded images, text, and a rendering
// at 600 dots per inch.

#include <QImage>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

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

// The media box of every page, width and height in millimetres (pdfinfo gives hundredths of a
// point).
struct PageSize {
    double Width = 0;
    double Height = 0;
};
inline std::vector<PageSize> MediaBoxes(const std::filesystem::path& pdf) {
    const std::string info = Run("LC_ALL=C pdfinfo -box -f 1 -l 100000 " + Quoted(pdf) + " 2>&1");
    const std::regex row("Page +\\d+ MediaBox: +(\\S+) +(\\S+) +(\\S+) +(\\S+)");
    // Points with a decimal point, whatever the test's own number format.
    const auto points = [](const std::ssub_match& text) {
        double value = 0;
        std::from_chars(&*text.first, &*text.first + text.length(), value);
        return value * 25.4 / 72;
    };
    std::vector<PageSize> sizes;
    for (auto it = std::sregex_iterator(info.begin(), info.end(), row); it != std::sregex_iterator(); ++it) {
        sizes.push_back({points((*it)[3]) - points((*it)[1]), points((*it)[4]) - points((*it)[2])});
    }
    return sizes;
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
