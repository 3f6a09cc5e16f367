#include "runtime/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <vector>

extern char** environ;

namespace trigolo {

std::vector<std::string> SplitCommandLine(std::string_view s) {
    std::vector<std::string> args;
    std::size_t i = 0;
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (i < s.size() && blank(s[i])) ++i;
    if (i >= s.size()) return args;
    // The program name.
    std::string program;
    if (s[i] == '"') {
        ++i;
        while (i < s.size() && s[i] != '"') program += s[i++];
        if (i < s.size()) ++i;
    } else {
        while (i < s.size() && !blank(s[i])) program += s[i++];
    }
    args.push_back(program);
    // The arguments.
    for (;;) {
        while (i < s.size() && blank(s[i])) ++i;
        if (i >= s.size()) break;
        std::string arg;
        bool quoted = false;
        while (i < s.size() && (quoted || !blank(s[i]))) {
            if (s[i] == '\\') {
                std::size_t n = 0;
                while (i < s.size() && s[i] == '\\') ++n, ++i;
                if (i < s.size() && s[i] == '"') {
                    arg.append(n / 2, '\\');
                    if (n % 2 == 1) {
                        arg += '"';
                        ++i;
                    }
                } else {
                    arg.append(n, '\\');
                }
            } else if (s[i] == '"') {
                if (quoted && i + 1 < s.size() && s[i + 1] == '"') {
                    arg += '"';
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
            } else {
                arg += s[i++];
            }
        }
        args.push_back(arg);
    }
    return args;
}

bool StartProgram(const std::vector<std::string>& arguments) {
    if (arguments.empty() || arguments.front().empty()) return false;
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The program is started by a short-lived child, which ends at once: the program is then
    // adopted by init, and no zombie is left behind when it ends. The child reports through a
    // pipe whether the program could be started.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return false;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        pid_t pid = 0;
        const int error = ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
        const bool told = ::write(report[1], &error, sizeof error) == static_cast<ssize_t>(sizeof error);
        ::_exit(told ? 0 : 1);
    }
    ::close(report[1]);
    int error = -1;
    if (child > 0) {
        ssize_t n = 0;
        do n = ::read(report[0], &error, sizeof error);
        while (n < 0 && errno == EINTR);
        if (n != static_cast<ssize_t>(sizeof error)) error = -1;
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {}
    }
    ::close(report[0]);
    return error == 0;
}

}  // namespace trigolo
