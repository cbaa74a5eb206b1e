// Fuzz target: random applications of the test generator run over random
// events; any crash, hang or runaway memory is a failure.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "../tests/random_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tarvo::run::testing::randomRun(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
