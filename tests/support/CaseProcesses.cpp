/*
 * Splits a gtest run into forked children. run() first decides whether splitting applies; if so,
 * selectedCases() forks a child that only lists the cases, and parses what it prints through a
 * pipe. Each name then becomes the filter of a further child, started after the one before has
 * ended, and its wait status decides whether the case passed. gtest must be initialised
 * beforehand, since its flags are read here and inherited by the children.
 */
#include "support/CaseProcesses.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace caseProcesses {
namespace {

// Standard output is flushed first, so that a child does not print again what the parent had not yet written.
template <class Child>
pid_t startChild(Child child) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // child() has to end the process itself, as both callers do with std::exit; if it
        // returned, a second copy of the caller would carry on from here.
        child();
    }
    return pid;
}

int waitFor(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// gtest lists the cases that its filter lets through: "Suite." lines, each followed by its cases indented.
std::vector<std::string> selectedCases(const std::function<int()>& runCases) {
    int ends[2];
    if (pipe(ends) != 0) {
        return {};
    }
    const pid_t pid = startChild([&] {
        dup2(ends[1], STDOUT_FILENO);
        close(ends[0]);
        close(ends[1]);
        GTEST_FLAG_SET(list_tests, true);
        std::exit(runCases());
    });
    // While the parent holds a writing end, read() never reports the end of the listing, and the
    // loop below would hang.
    close(ends[1]);
    std::string listing;
    char buffer[4096];
    for (ssize_t count; (count = read(ends[0], buffer, sizeof buffer)) != 0;) {
        if (count > 0) {
            listing.append(buffer, static_cast<std::size_t>(count));
        } else if (errno != EINTR) {
            break;
        }
    }
    close(ends[0]);
    // Only once the pipe is drained: a listing larger than the pipe holds would block the child,
    // and waiting first would block both.
    waitFor(pid);

    std::vector<std::string> cases;
    std::istringstream lines(listing);
    std::string suite;
    for (std::string line; std::getline(lines, line);) {
        const bool isCase = line.starts_with("  ");
        std::istringstream words(line);
        std::string name;
        words >> name; // what follows, "# GetParam() = ...", only describes it
        if (name.empty()) {
            continue;
        }
        // "Suite." followed by "  Case/0  # GetParam() = 3" gives "Suite.Case/0", ready to use as
        // a filter.
        if (isCase) {
            cases.push_back(suite + name);
        } else {
            suite = name;
        }
    }
    return cases;
}

std::string describe(int status) {
    if (WIFSIGNALED(status)) {
        return std::string("died of ") + strsignal(WTERMSIG(status));
    }
    return "exit status " + std::to_string(WEXITSTATUS(status));
}

} // namespace

int run(const std::function<int()>& runCases) {
    // A filter without patterns names one case, as CTest's do.
    const bool isOneCase = GTEST_FLAG_GET(filter).find_first_of("*?:-") == std::string::npos;
    if (isOneCase || GTEST_FLAG_GET(list_tests) || !GTEST_FLAG_GET(output).empty()) {
        return runCases();
    }
    const std::vector<std::string> cases = selectedCases(runCases);
    if (cases.size() <= 1) {
        return runCases();
    }
    std::vector<std::string> failures;
    for (const std::string& name : cases) {
        const pid_t pid = startChild([&] {
            GTEST_FLAG_SET(filter, name);
            std::exit(runCases());
        });
        const int status = pid < 0 ? -1 : waitFor(pid);
        // The exit status of a child killed by a signal reads as 0 on Linux, so without WIFEXITED
        // a crash would count as a pass.
        if (pid < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            failures.push_back(name + (pid < 0 ? " (not started)" : " (" + describe(status) + ")"));
        }
    }
    std::printf("\n[==========] %zu cases, each in a process of its own: %zu passed, %zu failed\n", cases.size(),
                cases.size() - failures.size(), failures.size());
    for (const std::string& failure : failures) {
        std::printf("[  FAILED  ] %s\n", failure.c_str());
    }
    std::fflush(stdout);
    return failures.empty() ? 0 : 1;
}

} // namespace caseProcesses
