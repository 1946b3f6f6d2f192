#pragma once
// The game as a player starts it: its own executable in a child process, its output
// captured.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace apptest {

struct Outcome {
    bool bExited = false;  // false: ended by a signal
    int code = -1;         // exit code, or the signal
    std::string output;    // stdout and stderr together
};

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts the game with `args`, its output to `logFile`. Returns the child's pid.
inline pid_t Start(const std::vector<std::string>& args, const std::string& logFile) {
    std::vector<std::string> argv = {INKPARLOUR_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, STDOUT_FILENO);
        dup2(fd, STDERR_FILENO);
        std::vector<char*> raw;
        for (auto& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        execv(raw[0], raw.data());
        _exit(127);
    }
    return pid;
}

inline Outcome Wait(pid_t pid, const std::string& logFile) {
    int status = 0;
    waitpid(pid, &status, 0);
    Outcome o;
    o.bExited = WIFEXITED(status);
    o.code = o.bExited ? WEXITSTATUS(status) : WTERMSIG(status);
    o.output = ReadFile(logFile);
    return o;
}

// Runs the game to its end.
inline Outcome RunGame(const std::vector<std::string>& args, const std::string& logFile) {
    return Wait(Start(args, logFile), logFile);
}

// A fresh folder under the system's temporary one, removed with the object.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "inkparlour-app-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
};

}  // namespace apptest
