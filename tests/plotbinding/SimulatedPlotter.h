#pragma once
// The simulated pen plotter of the output tests' end-to-end cases: a Quillen KP500 A3 behind
// libquslink-sim.so, reached through the built plotter library. Start makes a temporary folder with a
// machine settings file naming the simulated USB library and the simulator's control file, and points
// the process at them; the simulator records every job it receives there. Stop resets the library's
// device and removes the folder. hp2xx renders what a test wants to look at.

#include "output/device/NVPlotCalls.h"
#include "tests/plotlib/engine/SvgPaths.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace TestSupport {

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The answer the simulated device gives for a fixture code: the code's lowest 9 bits reversed, which
// the library reverses back.
inline int32_t DeviceAnswerOf(int32_t code) {
    int32_t answer = 0;
    for (int bit = 0; bit < 9; ++bit)
        if ((code >> bit) & 1)
            answer |= 1 << (8 - bit);
    return answer;
}

class SimulatedPlotter {
public:
    // deviceLines: further "key=value" lines of the device (fixtures, tool answer).
    void Start(const std::string& firmware, const std::string& deviceLines = {}) {
        std::string pattern = (std::filesystem::temp_directory_path() / "norvane-plotsim-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        std::filesystem::create_directories(folder_ / "tmp");
        std::ofstream(folder_ / "machine.ini")
            << "[SOFTWARE\\norvane]\nUsbLibrary=" << NORVANE_BIN_DIR << "/libquslink-sim.so\n";
        setenv("NORVANE_MACHINE_CONFIG", (folder_ / "machine.ini").c_str(), 1);
        setenv("TMPDIR", (folder_ / "tmp").c_str(), 1);
        setenv("QUSLINK_SIM_CONTROL", (folder_ / "control.ini").c_str(), 1);
        std::ofstream(folder_ / "control.ini")
            << "record=" << (folder_ / "record").string()
            << "\n[device]\nvendor=0x2B7E\nproduct=0x0010\nmodel=KP500\nfirmware=" << firmware << "\n"
            << deviceLines;
    }

    void Stop() {
        if (folder_.empty())
            return;
        NVPlotCalls::ResetPlotter();
        unsetenv("QUSLINK_SIM_CONTROL");
        unsetenv("TMPDIR");
        unsetenv("NORVANE_MACHINE_CONFIG");
        std::filesystem::remove_all(folder_);
        folder_.clear();
    }

    // The jobs the device received, in order, without the device's escape sequences.
    std::vector<std::string> ReceivedJobs() const {
        std::vector<std::string> jobs;
        std::istringstream log(ReadFile(folder_ / "record" / "events.log"));
        for (std::string line; std::getline(log, line);) {
            std::istringstream fields(line);
            std::string device, kind, type, size, name;
            if (fields >> device >> kind >> type >> size >> name && kind == "file")
                jobs.push_back(WithoutEscapes(ReadFile(folder_ / "record" / name)));
        }
        return jobs;
    }

    // hp2xx's drawing of the HP-GL at true size, through the files name.hpgl and name.svg.
    std::vector<Path> Render(const std::string& hp2xx, const std::string& hpgl,
                             const std::string& name) const {
        const std::filesystem::path input = folder_ / (name + ".hpgl");
        const std::filesystem::path svg = folder_ / (name + ".svg");
        std::ofstream(input, std::ios::binary) << hpgl;
        EXPECT_TRUE(RunProgram(hp2xx, {"-t", "-m", "svg", "-f", svg.string(), input.string()}));
        return ReadSvgPaths(svg);
    }

    const std::filesystem::path& Folder() const { return folder_; }

private:
    // The bytes without the device's escape sequences: ESC "." up to the next ':' or ';'.
    static std::string WithoutEscapes(const std::string& bytes) {
        std::string kept;
        kept.reserve(bytes.size());
        for (std::size_t at = 0; at < bytes.size();) {
            const std::size_t escape = bytes.find("\x1b.", at);
            kept.append(bytes, at, escape == std::string::npos ? std::string::npos : escape - at);
            if (escape == std::string::npos)
                break;
            const std::size_t end = bytes.find_first_of(":;", escape + 2);
            at = end == std::string::npos ? bytes.size() : end + 1;
        }
        return kept;
    }

    std::filesystem::path folder_;
};

} // namespace TestSupport
