// The command line as any bytes, split into arguments at each NUL: parsed or refused
// with a reason, never a crash.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/host/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    engine::Host::Options options;
    std::string error;
    if (!engine::CommandLine::Parse(args, options, error) && error.empty()) std::abort();
    return 0;
}
