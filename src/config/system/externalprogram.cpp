#include "config/system/externalprogram.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <thread>

namespace {

bool isExecutableFile(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

std::optional<pid_t> spawn(const std::string& path, const std::vector<std::string>& arguments) {
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

    pid_t child = 0;
    const int error =
        posix_spawn(&child, path.c_str(), &actions, &attributes, argv.data(), environ);

    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) return std::nullopt;
    return child;
}

bool endsWithSuccess(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) == -1 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

std::optional<std::string> findProgram(std::string_view name) {
    if (name.find('/') != std::string_view::npos) {
        const std::string path(name);
        return isExecutableFile(path) ? std::optional(path) : std::nullopt;
    }

    const char* searchPath = std::getenv("PATH");
    for (std::string_view rest = searchPath ? searchPath : ""; !rest.empty();) {
        const std::string_view folder = rest.substr(0, rest.find(':'));
        rest.remove_prefix(std::min(folder.size() + 1, rest.size()));

        const std::string path = std::string(folder) + '/' + std::string(name);
        if (!folder.empty() && isExecutableFile(path)) return path;
    }
    return std::nullopt;
}

std::string firstInstalled(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (findProgram(name)) return name;
    }
    return names.size() == 0 ? std::string() : *std::rbegin(names);
}

bool startProgram(const std::string& path, const std::vector<std::string>& arguments,
                  std::function<void()> onFailure) {
    const auto child = spawn(path, arguments);
    if (!child) return false;

    // Somebody has to wait for the child, or it stays behind as a zombie.
    std::thread([child = *child, onFailure = std::move(onFailure)] {
        if (!endsWithSuccess(child) && onFailure) onFailure();
    }).detach();
    return true;
}
