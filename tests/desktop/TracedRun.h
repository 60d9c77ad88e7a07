// Runs work in a child process that stops at the start of every system call it makes, so that
// the parent can look at the file system between any two of the child's steps: what a file
// looked like for a moment (a temporary file's mode) and in which order things happened (a
// folder flushed after a rename). The child makes only system calls and allocations, never Qt,
// and ends with _exit.
#pragma once

#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

// At the entry of one of the child's system calls: its number and first argument.
struct SystemCall {
    pid_t child;
    long number;
    unsigned long long first;

    // The file a descriptor argument names, as the child's /proc entry links it.
    std::string FileOf(unsigned long long fd) const {
        char to[4096];
        const std::string link = "/proc/" + std::to_string(child) + "/fd/" + std::to_string(fd);
        const ssize_t n = ::readlink(link.c_str(), to, sizeof to);
        return n > 0 ? std::string(to, static_cast<std::size_t>(n)) : std::string();
    }
};

// The result of work, or nothing when the system lets no process be traced.
inline std::optional<bool> RunTraced(const std::function<bool()>& work,
                                     const std::function<void(const SystemCall&)>& onCall) {
    const pid_t pid = ::fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(3);
        ::raise(SIGSTOP);
        try {
            ::_exit(work() ? 0 : 1);
        } catch (...) {
            ::_exit(1);  // never back into the test program
        }
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status) ||
        ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) != 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return std::nullopt;
    }
    int signal = 0;
    for (;;) {
        if (::ptrace(PTRACE_SYSCALL, pid, nullptr, signal) != 0) break;
        signal = 0;
        if (::waitpid(pid, &status, 0) != pid) break;
        if (WIFEXITED(status)) return WEXITSTATUS(status) == 0;
        if (WIFSIGNALED(status)) return false;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            signal = WSTOPSIG(status);  // the child's own signal goes on to it
            continue;
        }
        __ptrace_syscall_info info{};
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, pid, sizeof info, &info) > 0 &&
            info.op == PTRACE_SYSCALL_INFO_ENTRY)
            onCall(SystemCall{pid, static_cast<long>(info.entry.nr),
                              static_cast<unsigned long long>(info.entry.args[0])});
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return false;
}
