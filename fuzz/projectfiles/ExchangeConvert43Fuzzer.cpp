// Arbitrary bytes through the conversion of version 4.3 element exchange files. Whatever it converts
// is an exchange file of the current version that names the same element.

#include "data/ExchangeSections.h"
#include "projectfiles/ExchangeConvert43.h"
#include "projectfiles/ExchangeValueReader.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ExchangeFile::ConvertOutcome outcome = ExchangeFile::ConvertExportFile43(bytes, 1252);
    if (!outcome.bytes)
        return 0;
    ExchangeFile::ValueReader converted(*outcome.bytes, 1252);
    ExchangeFile::ValueReader old(bytes, 1252);
    old.Any();
    if (converted.Text() != ExchangeFile::Header50 || converted.Text() != old.Text())
        std::abort();
    return 0;
}
