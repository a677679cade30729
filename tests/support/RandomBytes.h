#pragma once
// Bytes of no file format, the same for a seed on every run: what an operator's wrong or damaged
// file may hold.

#include <cstddef>
#include <cstdint>
#include <string>

namespace TestSupport {

inline std::string RandomBytes(std::size_t count, uint32_t seed) {
    std::string bytes(count, '\0');
    for (char& byte : bytes) {
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<char>(seed >> 24);
    }
    return bytes;
}

} // namespace TestSupport
