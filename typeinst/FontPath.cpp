/*
 * Joins the command-line arguments into one font name and maps it to a path under the fonts
 * folder, judging ".." lexically before the disk is consulted.
 */
#include "typeinst/FontPath.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace FontPath {

std::string ArgumentText(int argc, char** argv) {
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) {
            text += ' ';
        }
        text += argv[i];
    }
    return text;
}

Resolved Resolve(const fs::path& folder, const std::string& name) {
    const std::string joined = folder.native() + '/' + name;
    // Measured before normalising, so parts that ".." later removes still count.
    if (joined.size() > kMaxPathLength) {
        return {Verdict::TooLong, {}, {}};
    }
    // Only the name's own ".." can lead out against the user's will; links below the folder are the
    // user's to make, and fontconfig follows them.
    fs::path lexicalFolder = fs::path(folder).lexically_normal();
    if (!lexicalFolder.has_filename()) {
        lexicalFolder = lexicalFolder.parent_path();
    }
    // With folder "/f", the name "../g" gives "../g" and is Outside, while "/a/../b" gives "b".
    const fs::path relative = fs::path(joined).lexically_normal().lexically_relative(lexicalFolder);
    if (relative.empty() || *relative.begin() == "..") {
        return {Verdict::Outside, {}, {}};
    }
    if (relative == ".") {
        return {Verdict::NoFile, {}, {}};
    }
    std::error_code error;
    // A folder that does not exist is no error here, so Inside does not promise an existing file.
    const fs::path top = fs::weakly_canonical(folder, error);
    if (error) {
        return {Verdict::NoFile, {}, {}};
    }
    const fs::path file = top / relative;
    return {Verdict::Inside, file, top};
}

bool IsWithin(const fs::path& path, const fs::path& folder) {
    // A trailing slash would add an empty last element that paths below the folder lack.
    const fs::path top = folder.has_filename() ? folder : folder.parent_path();
    // Whole elements are compared, so "/fonts2" is not within "/fonts".
    return std::mismatch(top.begin(), top.end(), path.begin(), path.end()).first == top.end();
}

} // namespace FontPath
