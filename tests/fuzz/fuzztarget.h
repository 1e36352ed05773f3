#pragma once

#include <cstddef>
#include <cstdint>

// The entry points libFuzzer calls, and the replay runner in the ordinary builds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int *argc, char ***argv);
