// Re-plotting a 10 MB HP-GL file of polylines (made here, seeded) the way a user does, as a whole
// process: nvplot-replot starts, loads libnvplot.so and plots the file through its exports
// (Plotter_initialisieren, Plotter_HPGL_Datei_ausgeben, Plot_Job_beenden) to a printer that
// machine.ini declares, once on a file: device and once on a serial line (a pseudo-terminal that a
// reader drains); against it hp2xx, as a process too, converting the same file to HP-GL. Both run in
// the same iteration. The counters give the wall time and the processor time of each process and
// the ratios hp2xx's over the library's.
//
// Two files: polylines of 41 points anywhere in a 250 x 250 mm field, and polylines of 40 points
// walking in steps of up to 5 mm over 400 x 275 mm, each statement on a line of its own.
//
// The aim is the library at least 10 times as fast as hp2xx on both files: in wall time on the
// file, in the processor time the program spends on the serial line. A line's own speed is the
// user's limit there, and a pseudo-terminal's wall time is its reader's and the kernel's as much as
// the library's. Each run fails unless the device received one pen-down for each polyline of the
// file, and as many bytes at every iteration.

#include "tests/support/ChildProcess.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr size_t FileSize = 10 * 1024 * 1024;
constexpr int32_t FilePort = 1;
constexpr int32_t SerialPort = 2;
// What the writer sends as each polyline's pen goes down.
constexpr std::string_view PenDown = ";PD";

enum class Shape {
    // PUx,y;PD and 40 more pairs, each a point anywhere in 0..10000 plotter units.
    ScatteredPoints,
    // PUx,y; and PD with 39 more pairs on lines of their own, each pair up to 200 plotter units
    // from the one before in x and in y, over 0..16000 by 0..11000.
    Walks,
};

// A seeded generator of the same numbers on every machine.
class Numbers {
public:
    // 0 to range - 1.
    uint32_t Next(uint32_t range) {
        seed_ = seed_ * 1103515245u + 12345u;
        return (seed_ >> 8) % range;
    }

private:
    uint32_t seed_ = 12345;
};

struct Polylines {
    std::string text;
    uint64_t count = 0;
};

Polylines MakePolylines(Shape shape) {
    Polylines made;
    std::string& text = made.text;
    text = "IN;SP1;";
    text.reserve(FileSize + 1024);
    Numbers numbers;
    int32_t x = 8000;
    int32_t y = 5500;
    const auto walk = [&numbers](int32_t at, int32_t limit) {
        return std::clamp<int32_t>(at + static_cast<int32_t>(numbers.Next(401)) - 200, 0, limit);
    };
    while (text.size() < FileSize) {
        if (shape == Shape::ScatteredPoints) {
            text += "PU" + std::to_string(numbers.Next(10000)) + "," + std::to_string(numbers.Next(10000)) +
                    ";PD";
            for (int i = 0; i < 40; ++i)
                text += (i ? "," : "") + std::to_string(numbers.Next(10000)) + "," +
                        std::to_string(numbers.Next(10000));
        } else {
            x = walk(x, 16000);
            y = walk(y, 11000);
            text += "PU" + std::to_string(x) + "," + std::to_string(y) + ";\nPD";
            for (int i = 0; i < 39; ++i) {
                x = walk(x, 16000);
                y = walk(y, 11000);
                text += (i ? "," : "") + std::to_string(x) + "," + std::to_string(y);
            }
        }
        text += ";\n";
        ++made.count;
    }
    text += "PU;SP0;";
    return made;
}

std::filesystem::path Temporary(const std::string& name) {
    return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
}

// The file of the shape, made once for the benchmark's run and removed at its end, and the number
// of its polylines.
class TestFile {
public:
    explicit TestFile(Shape shape)
        : path(Temporary(shape == Shape::Walks ? "norvane-bench-walks.plt" : "norvane-bench-scattered.plt")) {
        const Polylines made = MakePolylines(shape);
        std::ofstream(path, std::ios::binary) << made.text;
        polylines = made.count;
    }
    ~TestFile() { std::filesystem::remove(path); }
    TestFile(const TestFile&) = delete;
    TestFile& operator=(const TestFile&) = delete;

    const std::filesystem::path path;
    uint64_t polylines = 0;
};

const TestFile& FileOf(Shape shape) {
    static const TestFile scattered(Shape::ScatteredPoints);
    static const TestFile walks(Shape::Walks);
    return shape == Shape::Walks ? walks : scattered;
}

// Counts the pen-downs in a stream of bytes that comes in pieces.
class PenDownCounter {
public:
    void Add(std::string_view bytes) {
        for (const char c : bytes) {
            matched_ = c == PenDown[matched_] ? matched_ + 1 : (c == PenDown[0] ? 1 : 0);
            if (matched_ == PenDown.size()) {
                ++count_;
                matched_ = 0;
            }
        }
    }
    uint64_t Count() const { return count_; }

private:
    size_t matched_ = 0;
    uint64_t count_ = 0;
};

// A pseudo-terminal whose master side a thread reads, counts and drops, as fast as a line can be
// read.
class DrainedLine {
public:
    DrainedLine() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
            throw std::runtime_error("no pseudo-terminal");
        slavePath_ = ptsname(master_);
        keeper_ = open(slavePath_.c_str(), O_RDWR | O_NOCTTY);
        reader_ = std::thread([this] {
            std::string buffer(1 << 16, '\0');
            while (!stop_) {
                pollfd ready{master_, POLLIN, 0};
                if (poll(&ready, 1, 50) > 0) {
                    const ssize_t got = read(master_, buffer.data(), buffer.size());
                    if (got > 0) {
                        const std::lock_guard<std::mutex> hold(lock_);
                        received_ += static_cast<uint64_t>(got);
                        penDowns_.Add(std::string_view(buffer.data(), static_cast<size_t>(got)));
                    }
                }
            }
        });
    }
    ~DrainedLine() {
        stop_ = true;
        reader_.join();
        close(keeper_);
        close(master_);
    }
    DrainedLine(const DrainedLine&) = delete;
    DrainedLine& operator=(const DrainedLine&) = delete;

    const std::string& SlavePath() const { return slavePath_; }
    // The bytes and pen-downs received so far, once the line has been quiet for a moment.
    std::pair<uint64_t, uint64_t> Received() {
        for (uint64_t before = UINT64_MAX;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const std::lock_guard<std::mutex> hold(lock_);
            if (received_ == before)
                return {received_, penDowns_.Count()};
            before = received_;
        }
    }

private:
    int master_ = -1;
    int keeper_ = -1;
    std::string slavePath_;
    std::atomic<bool> stop_{false};
    std::mutex lock_;
    uint64_t received_ = 0;
    PenDownCounter penDowns_;
    std::thread reader_;
};

// A program run to its end: whether it exited with 0, its wall time and the processor time it
// spent (user and system), in seconds.
struct Run {
    bool ok = false;
    double wall = 0;
    double processor = 0;
};

Run Timed(const std::string& program, std::vector<std::string> args) {
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    Run run;
    int status = 0;
    rusage usage{};
    if (spawned != 0 || wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    run.processor = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

uint64_t PenDownsIn(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    PenDownCounter counter;
    counter.Add(bytes);
    return counter.Count();
}

// A machine.ini of the plotter's printer, under the name of its first channel and the name a second
// channel on another port gets, for the time it is in use.
class MachineConfig {
public:
    explicit MachineConfig(const std::string& device) {
        std::ofstream(path_) << "[Printers]\nPlotter A3=" << device << "\nPlotter A3 COM2=" << device << "\n";
        setenv("NORVANE_MACHINE_CONFIG", path_.c_str(), 1);
    }
    ~MachineConfig() {
        unsetenv("NORVANE_MACHINE_CONFIG");
        std::filesystem::remove(path_);
    }
    MachineConfig(const MachineConfig&) = delete;
    MachineConfig& operator=(const MachineConfig&) = delete;

private:
    std::filesystem::path path_ = Temporary("norvane-bench-machine.ini");
};

void ReplotAgainstHp2xx(benchmark::State& state, int32_t port, Shape shape) {
    const std::string hp2xx = TestSupport::FindProgram("hp2xx");
    if (hp2xx.empty()) {
        state.SkipWithError("hp2xx is not installed (Debian package hp2xx)");
        return;
    }
    // The file is made before the first timing: its making is no part of either road.
    const TestFile& file = FileOf(shape);
    const std::filesystem::path printed = Temporary("norvane-bench-printer.plt");
    const std::filesystem::path converted = Temporary("norvane-bench-hp2xx.hpgl");
    DrainedLine line;
    const MachineConfig config(port == FilePort ? "file:" + printed.string() : "tty:" + line.SlavePath());
    const std::string replot = NORVANE_BENCH_DIR "/nvplot-replot";
    Run ours;
    Run theirs;
    uint64_t written = 0;
    uint64_t bytesBefore = 0;
    uint64_t penDownsBefore = 0;
    for (auto _ : state) {
        std::ofstream(printed, std::ios::trunc).close();
        const Run library = Timed(replot, {std::to_string(port), file.path.string()});
        if (!library.ok) {
            state.SkipWithError("the library's re-plot failed");
            break;
        }
        const Run converter =
            Timed(hp2xx, {"-q", "-m", "hpgl", "-f", converted.string(), file.path.string()});
        if (!converter.ok) {
            state.SkipWithError("hp2xx failed");
            break;
        }
        ours.wall += library.wall;
        ours.processor += library.processor;
        theirs.wall += converter.wall;
        theirs.processor += converter.processor;
        state.SetIterationTime(library.wall + converter.wall);
        // Outside the timing: what the device received, one pen-down for each polyline, as much
        // at every iteration.
        state.PauseTiming();
        uint64_t bytes = 0;
        uint64_t penDowns = 0;
        if (port == FilePort) {
            bytes = std::filesystem::file_size(printed);
            penDowns = PenDownsIn(printed);
        } else {
            const auto [received, downs] = line.Received();
            bytes = received - std::exchange(bytesBefore, received);
            penDowns = downs - std::exchange(penDownsBefore, downs);
        }
        state.ResumeTiming();
        if (penDowns != file.polylines || (written != 0 && bytes != written)) {
            state.SkipWithError("the device did not receive every polyline");
            break;
        }
        written = bytes;
    }
    std::filesystem::remove(printed);
    std::filesystem::remove(converted);
    const auto iterations = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["library_ms"] = ours.wall * 1e3 / iterations;
    state.counters["hp2xx_ms"] = theirs.wall * 1e3 / iterations;
    state.counters["hp2xx_over_library"] = ours.wall > 0.0 ? theirs.wall / ours.wall : 0.0;
    state.counters["library_cpu_ms"] = ours.processor * 1e3 / iterations;
    state.counters["hp2xx_cpu_ms"] = theirs.processor * 1e3 / iterations;
    state.counters["hp2xx_cpu_over_library_cpu"] =
        ours.processor > 0.0 ? theirs.processor / ours.processor : 0.0;
    state.counters["out_MB"] = static_cast<double>(written) / 1e6;
}

void BM_ReplotToFilePrinterAgainstHp2xx(benchmark::State& state, Shape shape) {
    ReplotAgainstHp2xx(state, FilePort, shape);
}
void BM_ReplotToSerialPrinterAgainstHp2xx(benchmark::State& state, Shape shape) {
    ReplotAgainstHp2xx(state, SerialPort, shape);
}

BENCHMARK_CAPTURE(BM_ReplotToFilePrinterAgainstHp2xx, scattered_points, Shape::ScatteredPoints)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_ReplotToFilePrinterAgainstHp2xx, walks, Shape::Walks)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_ReplotToSerialPrinterAgainstHp2xx, scattered_points, Shape::ScatteredPoints)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_ReplotToSerialPrinterAgainstHp2xx, walks, Shape::Walks)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
