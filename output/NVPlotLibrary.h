#pragma once
// NVPlotLibrary: the program's binding of the plotter library libnvplot.so. The library is loaded
// from the program folder on the first call of any export and stays loaded; each export is looked up
// by name on its own first call. Adding an export is one declaration below.

#include <bit>
#include <cstdint>

namespace NVPlotLibrary {

inline constexpr const char* LibraryFileName = "libnvplot.so";
// Raised when the library has no export of the name.
inline constexpr int32_t ErrEntryPointNotFound = 453;

// The address of the export. Throws AppError: ErrFileNotFound when the library cannot be loaded,
// ErrEntryPointNotFound when it lacks the export.
void* ExportAddress(const char* name);

template <class Signature> class Export;

// One export of the library, called like the function it names.
template <class Result, class... Args> class Export<Result(Args...)> {
public:
    constexpr explicit Export(const char* name) : name_(name) {}
    Result operator()(Args... args) const {
        if (function_ == nullptr)
            function_ = std::bit_cast<Result (*)(Args...)>(ExportAddress(name_));
        return function_(args...);
    }

private:
    const char* name_;
    mutable Result (*function_)(Args...) = nullptr;
};

// The length of the text in the plotter font at the height (1/10 mm) and width (per cent of the
// normal width), in micrometres: 0 for an empty text, -1 for a missing font name, a height or width
// below 1 or a text over 1024 characters, -2 when the font or the text cannot be measured.
inline constinit Export<int32_t(const char* const* text, const char* const* fontName, const int32_t* height,
                                const int32_t* widthPercent)>
    Plotter_Textlaenge{"Plotter_Textlaenge"};

} // namespace NVPlotLibrary
