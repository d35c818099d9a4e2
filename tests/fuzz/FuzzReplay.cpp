// Replays saved fuzz inputs without libFuzzer: every file in the folders (or the files) named on
// the command line goes through the target's LLVMFuzzerTestOneInput once, in name order, so the
// seeds and every crash input the fuzzer found run as ordinary tests in every build. The name of
// each file is printed before it runs, so a crash names the input that caused it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Targets that need one-time set-up define it; libFuzzer calls it before the first input.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    // The inputs are found first, so that no set-up of a target can change what a path names.
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        fs::path p = fs::absolute(argv[i]);
        std::error_code ec;
        if (fs::is_directory(p, ec)) {
            for (auto& entry : fs::directory_iterator(p))
                if (entry.is_regular_file()) files.push_back(entry.path());
        } else if (fs::is_regular_file(p, ec)) {
            files.push_back(p);
        } else {
            std::fprintf(stderr, "replay: %s: no such file or folder\n", argv[i]);
            return 2;
        }
    }
    if (files.empty()) {
        // A target whose saved inputs went missing would otherwise pass without testing anything.
        std::fprintf(stderr, "replay: no inputs to replay\n");
        return 2;
    }
    std::sort(files.begin(), files.end());
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    for (auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        std::printf("replay: %s (%zu bytes)\n", f.string().c_str(), bytes.size());
        std::fflush(stdout);
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("replay: %zu input(s), no fault\n", files.size());
    return 0;
}
