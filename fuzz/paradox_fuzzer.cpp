// libFuzzer target for the Paradox engine: a table with its memo file and primary index,
// opened, read in full and with one record deleted. See ParadoxHarness.h for the input layout.

#include "fuzz/ParadoxHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzharness::run(data, size);
    return 0;
}
