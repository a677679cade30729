// Arbitrary bytes through the project-file readers of all three layouts (the first bytes choose
// the header). Whatever a reader accepts (after conversion for the old layouts) must write, read
// back and write again to the same bytes, and draw on an off-screen surface as the view draws it.

#include "fuzz/projectfiles/ProjectDrawing.h"
#include "projectfiles/ProjectFileFormat.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

namespace {

constexpr int32_t CodePage = 1252;

void Check(bool condition) {
    if (!condition)
        std::abort();
}

// The records compared with every NaN zoom taken as 0 (NaN equals nothing, itself included).
bool SameRecord(ProjectRecord a, ProjectRecord b) {
    for (auto* project : {&a, &b})
        for (auto& plate : project->BasePlates)
            if (plate.Zoom != plate.Zoom)
                plate.Zoom = 0;
    return a == b;
}

// A record the reader accepts and the view cannot draw is a fault of the reader.
void CheckDrawable(const ProjectRecord& project) {
    static Gdi::ImageSurface surface(320, 200);
    try {
        FuzzDrawing::ProjectPainter(surface).Draw(project);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "the view cannot draw an accepted record: %s\n", error.what());
        std::abort();
    }
}

} // namespace

// Fontconfig keeps its caches for the life of the process: what it holds at the exit is no leak of
// the reader or the drawing.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static std::unique_ptr<QGuiApplication> application = std::make_unique<QGuiApplication>(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    // A seed without a known header is tried under each of them.
    if (!ProjectFile::VersionOfHeader(bytes) && !bytes.empty()) {
        const std::string_view headers[] = {ProjectFile::Header50, ProjectFile::Header51,
                                            ProjectFile::Header52};
        bytes = std::string(headers[static_cast<uint8_t>(bytes[0]) % 3]) + bytes.substr(1);
    }
    const ProjectFile::ReadOutcome outcome = ProjectFile::Read(bytes, CodePage);
    if (outcome.damage)
        return 0;
    ProjectRecord project = outcome.project;
    if (outcome.version != ProjectFile::Version::V52 &&
        ProjectFile::ConvertOldProject(outcome.version, outcome.project, "/fuzz.mpr", 1.0F, project))
        return 0;
    std::string reason;
    const auto written = ProjectFile::Write(project, CodePage, reason);
    // Texts read from the code page convert back to their bytes, so whatever was read is writable.
    Check(written.has_value());
    const ProjectFile::ReadOutcome again = ProjectFile::Read(*written, CodePage);
    Check(!again.damage && again.version == ProjectFile::Version::V52 && SameRecord(again.project, project));
    const auto rewritten = ProjectFile::Write(again.project, CodePage, reason);
    Check(rewritten && *rewritten == *written);
    CheckDrawable(project);
    return 0;
}
