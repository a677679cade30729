#pragma once
// The exported calls of libnvplot.so. Every argument crosses by reference; every result is a signed
// 32-bit value: zero or a positive count or length on success, a negative code on failure.

#include <cstdint>

#define NVPLOT_EXPORT extern "C" __attribute__((visibility("default")))

// Copies the version text into buffer and returns its length. Needs no initialisation.
NVPLOT_EXPORT int32_t GetNvplotVersion(char* buffer);
