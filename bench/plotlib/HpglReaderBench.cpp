// Re-plotting a 10 MB HP-GL file of polylines (made here) the way a user does: through the exports
// of libnvplot.so (Plotter_initialisieren, Plotter_HPGL_Datei_ausgeben, Plot_Job_beenden) to a
// printer that machine.ini declares, once on a file: device and once on a serial line (a
// pseudo-terminal that a reader drains), against hp2xx converting the same file to HP-GL. Both are
// timed in the same iteration; the counters give the ratio of the wall times (hp2xx's over the
// library's), the processor time of each and their ratio, and the time the library's thread stood
// runnable waiting for a processor (what a busy machine adds to its wall time).
//
// The aim is the library at least 8 times as fast as hp2xx: in wall time on the file, in the
// processor time the program spends on the serial line. A line's own speed is the user's limit
// there, and a pseudo-terminal's wall time is its reader's and the kernel's as much as the library's.

#include "tests/support/ChildProcess.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr size_t FileSize = 10 * 1024 * 1024;
constexpr int PointsPerPolyline = 40;
constexpr int32_t PlotterType = 1; // "Plotter A3" on the serial port of the road's number
constexpr int32_t FilePort = 1;
constexpr int32_t SerialPort = 2;
constexpr int32_t FullScale = 1000;

// Polylines of random short steps inside a 250 x 250 mm field, in plotter units.
std::string Polylines() {
    std::string text = "IN;SP1;";
    text.reserve(FileSize + 256);
    uint32_t seed = 12345;
    const auto next = [&seed](uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % range;
    };
    while (text.size() < FileSize) {
        text += "PU" + std::to_string(next(10000)) + "," + std::to_string(next(10000)) + ";PD";
        for (int i = 0; i < PointsPerPolyline; ++i) {
            text += (i ? "," : "") + std::to_string(next(10000)) + "," + std::to_string(next(10000));
        }
        text += ";\n";
    }
    return text + "PU;SP0;";
}

std::filesystem::path Temporary(const char* name) {
    return std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()));
}

const std::filesystem::path& TestFile() {
    static const std::filesystem::path file = [] {
        const std::filesystem::path path =
            std::filesystem::temp_directory_path() / "norvane-bench-polylines.plt";
        std::ofstream(path, std::ios::binary) << Polylines();
        return path;
    }();
    return file;
}

// A pseudo-terminal whose master side a thread reads and drops, as fast as a line can be read.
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
                    if (got > 0)
                        received_ += static_cast<uint64_t>(got);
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
    uint64_t Received() const { return received_; }

private:
    int master_ = -1;
    int keeper_ = -1;
    std::string slavePath_;
    std::atomic<bool> stop_{false};
    std::atomic<uint64_t> received_{0};
    std::thread reader_;
};

// The library as a program loads it, with a machine.ini of the two printers.
class Library {
public:
    // The plotter's printer is the device, under the name of its first channel and the name a
    // second channel on another port gets.
    explicit Library(const std::string& device) {
        std::ofstream(config_) << "[Printers]\nPlotter A3=" << device << "\nPlotter A3 COM2=" << device
                               << "\n";
        setenv("NORVANE_MACHINE_CONFIG", config_.c_str(), 1);
        handle_ = dlopen(NORVANE_BIN_DIR "/libnvplot.so", RTLD_NOW | RTLD_LOCAL);
        if (handle_ == nullptr)
            throw std::runtime_error(dlerror());
        initialise_ = reinterpret_cast<Initialise>(Symbol("Plotter_initialisieren"));
        plotFile_ = reinterpret_cast<PlotFile>(Symbol("Plotter_HPGL_Datei_ausgeben"));
        endJob_ = reinterpret_cast<EndJob>(Symbol("Plot_Job_beenden"));
    }
    ~Library() {
        dlclose(handle_);
        std::filesystem::remove(config_);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // One re-plot of the file on the port's printer; false when a call fails.
    bool Replot(int32_t port) const {
        int32_t type = PlotterType;
        int32_t kind = 0;
        int32_t number = port;
        const std::string path = TestFile().string();
        const char* text = path.c_str();
        const int32_t scale = FullScale;
        const int32_t zero = 0;
        return initialise_(&type, &kind, &number) >= 0 &&
               plotFile_(&text, &scale, &zero, &zero, &zero) >= 0 && endJob_() >= 0;
    }

private:
    using Initialise = int32_t (*)(int32_t*, int32_t*, int32_t*);
    using PlotFile = int32_t (*)(const char* const*, const int32_t*, const int32_t*, const int32_t*,
                                 const int32_t*);
    using EndJob = int32_t (*)();

    void* Symbol(const char* name) {
        void* symbol = dlsym(handle_, name);
        if (symbol == nullptr)
            throw std::runtime_error(name);
        return symbol;
    }

    std::filesystem::path config_ = Temporary("norvane-bench-machine.ini");
    void* handle_ = nullptr;
    Initialise initialise_ = nullptr;
    PlotFile plotFile_ = nullptr;
    EndJob endJob_ = nullptr;
};

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Processor seconds of the calling thread, or of the finished children: the figures beside the wall
// times that a busy machine does not stretch.
double ProcessorSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Seconds the calling thread waited, runnable, for a processor: on a busy machine the part of the
// wall time that is neither the library's work nor a wait of its own.
double RunQueueSeconds() {
    std::ifstream stats("/proc/thread-self/schedstat");
    uint64_t running = 0;
    uint64_t waiting = 0;
    stats >> running >> waiting;
    return static_cast<double>(waiting) / 1e9;
}

void ReplotAgainstHp2xx(benchmark::State& state, int32_t port) {
    const std::string hp2xx = TestSupport::FindProgram("hp2xx");
    if (hp2xx.empty()) {
        state.SkipWithError("hp2xx is not installed (Debian package hp2xx)");
        return;
    }
    // The file is made before the first timing: its making is no part of either road.
    TestFile();
    const std::filesystem::path printed = Temporary("norvane-bench-printer.plt");
    const std::filesystem::path converted = Temporary("norvane-bench-hp2xx.hpgl");
    DrainedLine line;
    const Library library(port == FilePort ? "file:" + printed.string() : "tty:" + line.SlavePath());
    double ours = 0.0;
    double theirs = 0.0;
    double oursProcessor = 0.0;
    double oursQueued = 0.0;
    double theirsProcessor = 0.0;
    uint64_t written = 0;
    for (auto _ : state) {
        std::ofstream(printed, std::ios::trunc).close();
        const uint64_t receivedBefore = line.Received();
        const double processorStart = ProcessorSeconds(RUSAGE_THREAD);
        const double queuedStart = RunQueueSeconds();
        const auto start = std::chrono::steady_clock::now();
        if (!library.Replot(port)) {
            state.SkipWithError("the library failed");
            break;
        }
        const double replot = Seconds(start);
        oursProcessor += ProcessorSeconds(RUSAGE_THREAD) - processorStart;
        oursQueued += RunQueueSeconds() - queuedStart;
        const double childrenStart = ProcessorSeconds(RUSAGE_CHILDREN);
        const auto converterStart = std::chrono::steady_clock::now();
        if (!TestSupport::RunProgram(hp2xx,
                                     {"-q", "-m", "hpgl", "-f", converted.string(), TestFile().string()})) {
            state.SkipWithError("hp2xx failed");
            break;
        }
        const double converter = Seconds(converterStart);
        theirsProcessor += ProcessorSeconds(RUSAGE_CHILDREN) - childrenStart;
        ours += replot;
        theirs += converter;
        state.SetIterationTime(replot + converter);
        written = port == FilePort ? std::filesystem::file_size(printed) : line.Received() - receivedBefore;
    }
    std::filesystem::remove(printed);
    std::filesystem::remove(converted);
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["library_ms"] = ours * 1e3 / iterations;
    state.counters["hp2xx_ms"] = theirs * 1e3 / iterations;
    state.counters["hp2xx_over_library"] = ours > 0.0 ? theirs / ours : 0.0;
    state.counters["library_cpu_ms"] = oursProcessor * 1e3 / iterations;
    state.counters["library_queued_ms"] = oursQueued * 1e3 / iterations;
    state.counters["hp2xx_cpu_ms"] = theirsProcessor * 1e3 / iterations;
    state.counters["hp2xx_cpu_over_library_cpu"] =
        oursProcessor > 0.0 ? theirsProcessor / oursProcessor : 0.0;
    state.counters["out_MB"] = static_cast<double>(written) / 1e6;
}

void BM_ReplotToFilePrinterAgainstHp2xx(benchmark::State& state) {
    ReplotAgainstHp2xx(state, FilePort);
}
BENCHMARK(BM_ReplotToFilePrinterAgainstHp2xx)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReplotToSerialPrinterAgainstHp2xx(benchmark::State& state) {
    ReplotAgainstHp2xx(state, SerialPort);
}
BENCHMARK(BM_ReplotToSerialPrinterAgainstHp2xx)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
