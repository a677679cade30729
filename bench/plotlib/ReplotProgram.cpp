// A program that re-plots one HP-GL file the way the main program does, through the exports of the
// built libnvplot.so (Plotter_initialisieren, Plotter_HPGL_Datei_ausgeben, Plot_Job_beenden), to the
// printer that the machine.ini of NORVANE_MACHINE_CONFIG declares for the port: the re-plot
// benchmark times it as a whole process, start and library loading included, beside hp2xx.
//
//     nvplot-replot <port number> <HP-GL file>
//
// Exit status 0 when every call succeeded, 1 on a call that failed, 2 on bad arguments.

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>

namespace {

// "Plotter A3", the type of the printers the benchmark declares.
constexpr int32_t PlotterType = 1;
constexpr int32_t FullScale = 1000;

template <class Function> Function Export(void* library, const char* name) {
    return reinterpret_cast<Function>(dlsym(library, name));
}

} // namespace

int main(int argc, char** argv) {
    int32_t port = 0;
    if (argc != 3 || std::from_chars(argv[1], argv[1] + std::strlen(argv[1]), port).ec != std::errc{}) {
        std::fputs("usage: nvplot-replot <port number> <HP-GL file>\n", stderr);
        return 2;
    }
    void* library = dlopen(NORVANE_BIN_DIR "/libnvplot.so", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 1;
    }
    using Initialise = int32_t (*)(int32_t*, int32_t*, int32_t*);
    using PlotFile =
        int32_t (*)(const char* const*, const int32_t*, const int32_t*, const int32_t*, const int32_t*);
    using EndJob = int32_t (*)();
    const auto initialise = Export<Initialise>(library, "Plotter_initialisieren");
    const auto plotFile = Export<PlotFile>(library, "Plotter_HPGL_Datei_ausgeben");
    const auto endJob = Export<EndJob>(library, "Plot_Job_beenden");
    if (initialise == nullptr || plotFile == nullptr || endJob == nullptr) {
        std::fputs("the library lacks an export\n", stderr);
        return 1;
    }
    int32_t type = PlotterType;
    int32_t kind = 0;
    const char* path = argv[2];
    const int32_t scale = FullScale;
    const int32_t zero = 0;
    // The library stays loaded to the end of the process, as the program keeps it.
    const bool plotted = initialise(&type, &kind, &port) >= 0 &&
                         plotFile(&path, &scale, &zero, &zero, &zero) >= 0 && endJob() >= 0;
    return plotted ? 0 : 1;
}
