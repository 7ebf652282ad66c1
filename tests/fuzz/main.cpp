// The entry points of libFuzzer, which passes over the arguments that begin with two dashes:
//
//     fuzzer --target=NAME [--seeds=FOLDER] [libFuzzer's options and folders]
//
// Without a target it lists their names. It leaves its sandbox behind in TMPDIR.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/target.h"
#include "support/configuration.h"

namespace {

/// Never destroyed: by then the statics that it uses would be gone.
fuzz::Target* target = nullptr;

std::string_view option(std::span<char*> arguments, std::string_view prefix) {
    for (const std::string_view argument : arguments) {
        if (argument.starts_with(prefix)) return argument.substr(prefix.size());
    }
    return {};
}

const fuzz::NamedTarget& targetNamed(std::string_view name) {
    for (const fuzz::NamedTarget& known : fuzz::allTargets()) {
        if (known.name == name) return known;
    }
    for (const fuzz::NamedTarget& known : fuzz::allTargets())
        std::puts(std::string(known.name).c_str());
    std::exit(name.empty() ? EXIT_SUCCESS : EXIT_FAILURE);
}

void writeSeeds(const std::string& folder) {
    int number = 0;
    for (const std::string& seed : target->seeds())
        support::writeFile(folder + "/seed-" + std::to_string(++number), seed);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* count, char*** values) {
    const std::span<char*> arguments(*values, *count);
    const fuzz::NamedTarget& chosen = targetNamed(option(arguments, "--target="));

    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    support::enterSandbox();
    target = chosen.make().release();
    if (const auto folder = option(arguments, "--seeds="); !folder.empty())
        writeSeeds(std::string(folder));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    target->run({reinterpret_cast<const char*>(bytes), size});
    return 0;
}
