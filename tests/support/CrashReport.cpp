#include "support/CrashReport.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstring>

namespace crashReport {

namespace {

// The one that ./run fuzz uses too. It reads the functions' names from the symbol table, and the lines where there
// is debugging information.
constexpr const char* kSymbolizer = "/usr/lib/llvm-16/bin/llvm-symbolizer";
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kDeepestFrames = 100;
constexpr std::size_t kPositionSize = 8192;
constexpr std::size_t kPathSize = 4096;
constexpr std::size_t kStackSize = 256 * 1024;

char position[kPositionSize];
char programPath[kPathSize];
alignas(16) char handlerStack[kStackSize];

// Only calls that are safe in a signal handler, up to the symbolizer, which runs in a process of its own.
void say(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(fd, text.data(), text.size());
        if (written <= 0) {
            return;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

void say(std::string_view text) {
    say(STDERR_FILENO, text);
}

void sayHex(int fd, std::uintptr_t value) {
    char digits[2 + 2 * sizeof value];
    char* const end = digits + sizeof digits;
    char* start = end;
    do {
        *--start = "0123456789abcdef"[value % 16];
        value /= 16;
    } while (value != 0);
    *--start = 'x';
    *--start = '0';
    say(fd, {start, end});
}

// A line "FILE" 0xOFFSET for each frame, which is what the symbolizer reads. False when it cannot run.
bool symbolise(void* const* frames, int count) {
    int input[2];
    if (pipe(input) != 0) {
        return false;
    }
    const pid_t child = fork();
    if (child < 0) {
        close(input[0]);
        close(input[1]);
        return false;
    }
    if (child == 0) {
        dup2(input[0], STDIN_FILENO);
        dup2(STDERR_FILENO, STDOUT_FILENO);
        close(input[0]);
        close(input[1]);
        execl(kSymbolizer, kSymbolizer, "--demangle", "--inlines", "--pretty-print", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(input[0]);
    for (int frame = 0; frame < count; ++frame) {
        // A return address points past its call, which may be the first instruction of the next line.
        const auto address = reinterpret_cast<std::uintptr_t>(frames[frame]) - (frame > 0 ? 1 : 0);
        Dl_info module{};
        if (dladdr(reinterpret_cast<void*>(address), &module) == 0 || module.dli_fname == nullptr) {
            continue;
        }
        // The program itself is named as it was started, which may be relative.
        const char* file = *module.dli_fname == '/' ? module.dli_fname : programPath;
        say(input[1], "\"");
        say(input[1], file);
        say(input[1], "\" ");
        sayHex(input[1], address - reinterpret_cast<std::uintptr_t>(module.dli_fbase));
        say(input[1], "\n");
    }
    close(input[1]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void report(int signal) {
    say("\n*** crashed: ");
    say(strsignal(signal));
    say("\n");
    if (*position != '\0') {
        say("*** while playing:\n");
        say(position);
    }
    say("*** backtrace:\n");
    void* frames[kDeepestFrames];
    const int count = backtrace(frames, kDeepestFrames);
    if (!symbolise(frames, count)) {
        backtrace_symbols_fd(frames, count, STDERR_FILENO);
    }
    // SA_RESETHAND has put the default action back: the same signal now ends the program as it would have.
    raise(signal);
}

} // namespace

void install() {
    const ssize_t length = readlink("/proc/self/exe", programPath, sizeof programPath - 1);
    programPath[std::max<ssize_t>(length, 0)] = '\0';
    // The first call loads the unwinder, which a signal handler must not have to do.
    void* frame = nullptr;
    backtrace(&frame, 1);

    stack_t stack{};
    stack.ss_sp = handlerStack;
    stack.ss_size = sizeof handlerStack;
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = report;
    action.sa_flags = SA_ONSTACK | SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (const int signal : kSignals) {
        sigaction(signal, &action, nullptr);
    }
}

void setPosition(std::string_view text) {
    if (text.size() >= kPositionSize) {
        text.remove_prefix(text.size() - (kPositionSize - 1));
    }
    std::memcpy(position, text.data(), text.size());
    position[text.size()] = '\0';
}

} // namespace crashReport
