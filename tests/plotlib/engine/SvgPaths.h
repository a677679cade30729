#pragma once
// The paths of an SVG that hp2xx rendered at true size, in millimetres with y pointing up as in the
// HP-GL. hp2xx splits long polylines into several paths; a path that starts where the last one ended
// continues it.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace TestSupport {

constexpr double PointsPerMm = 72.0 / 25.4; // 2.835

struct Point {
    double x;
    double y;
};
using Path = std::vector<Point>;

inline bool Meet(const Point& a, const Point& b) {
    return std::hypot(a.x - b.x, a.y - b.y) < 1e-6;
}

inline std::vector<Path> ReadSvgPaths(const std::filesystem::path& file) {
    std::ifstream in(file);
    const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<Path> paths;
    const std::regex command(R"(([ML]) (-?[0-9.]+), (-?[0-9.]+))");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), command); it != std::sregex_iterator();
         ++it) {
        const std::smatch& m = *it;
        const Point p = {std::stod(m[2]) / PointsPerMm, -std::stod(m[3]) / PointsPerMm};
        if (m[1] == "L" && !paths.empty()) {
            paths.back().push_back(p);
        } else if (paths.empty() || !Meet(paths.back().back(), p)) {
            paths.push_back({p});
        }
    }
    return paths;
}

} // namespace TestSupport
