// The libFuzzer entry of one target, chosen when it is built (NARRATIVE_FUZZ_TARGET).
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietSession();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::NARRATIVE_FUZZ_TARGET({data, size});
    return 0;
}
