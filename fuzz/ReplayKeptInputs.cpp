// Feeds every kept input (fuzz/regressions/TARGET/*) to its target's entry point, the way the fuzzer did
// when the input was found, so an input that once crashed or hung is run by every normal test run. A
// crash ends the program; a hang runs into the test's time limit.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzTargets.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER (the folder of kept inputs, one subfolder per target)\n",
                     argv[0]);
        return 2;
    }
    Fuzz::QuietSession();
    const std::filesystem::path root = argv[1];
    std::size_t replayed = 0;
    for (const Fuzz::Target& target : Fuzz::targets) {
        const std::filesystem::path folder = root / std::string(target.name);
        if (!std::filesystem::is_directory(folder)) {
            continue;
        }
        std::vector<std::filesystem::path> inputs;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.is_regular_file()) {
                inputs.push_back(entry.path());
            }
        }
        std::sort(inputs.begin(), inputs.end());
        for (const std::filesystem::path& input : inputs) {
            std::ifstream file(input, std::ios::binary);
            const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                                  std::istreambuf_iterator<char>()};
            std::fprintf(stderr, "%s\n", input.string().c_str());
            target.entry(bytes);
            ++replayed;
        }
    }
    std::printf("%zu kept inputs replayed\n", replayed);
    return 0;
}
