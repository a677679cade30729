// Arbitrary bytes read as the values of an exchange file, of every kind in an order the first byte
// chooses, and through the conversion of version 4.3 files: every failure's message, as the error box
// would lay it out, stays short and valid UTF-8 however long the value it names.

#include "fuzz/support/MessageCheck.h"
#include "projectfiles/ExchangeConvert43.h"
#include "projectfiles/ExchangeValueReader.h"

#include <cstdint>
#include <string_view>

namespace {

void ReadValues(std::string_view bytes, uint8_t order) {
    ExchangeFile::ValueReader reader(bytes, 1252);
    try {
        for (uint32_t step = order; !reader.AtEnd(); ++step) {
            switch (step % 7) {
            case 0:
                reader.Text();
                break;
            case 1:
                reader.Bytes();
                break;
            case 2:
                reader.Int16();
                break;
            case 3:
                reader.Int32();
                break;
            case 4:
                reader.Truth();
                break;
            case 5:
                reader.Any();
                break;
            default:
                reader.SkipLine();
            }
        }
    } catch (const std::exception& error) {
        FuzzSupport::CheckMessage(ExchangeFile::FailureOf("FileAccess.ImportUserElement", error).Describe());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    ReadValues(bytes, data[0]);
    const ExchangeFile::ConvertOutcome converted = ExchangeFile::ConvertExportFile43(bytes, 1252);
    if (!converted.bytes)
        FuzzSupport::CheckMessage(converted.failure.Describe());
    return 0;
}
