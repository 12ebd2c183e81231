/*
 * Runs one scripted session of the game and turns its outcome into the exit status. The options go
 * to a Driver, which is taken through play, launch and quit in that order. An exception from those
 * steps is reported with the driver's position, while one from reading the options or constructing
 * the driver reaches main and prints only its message.
 */
#include "drive/Driver.h"
#include "engine/app/Window.h"
#include "support/CrashReport.h"

#include <fmt/core.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

void report(drive::Driver& driver, const std::exception& failure) {
    fmt::print(stderr, "{}tinwall-drive: {}\n", driver.describePosition(), failure.what());
    if (engine::window().isOpen()) {
        const std::string path = std::filesystem::temp_directory_path() / fmt::format("tinwall-drive-{}.png", getpid());
        driver.saveScreenshot(path);
        fmt::print(stderr, "screenshot: {}\n", path);
    }
}

bool play(const drive::Options& options) {
    // Stays outside the try block so that the handler can still ask it for a position and a
    // screenshot.
    drive::Driver driver(options);
    try {
        driver.play();
        driver.launch();
        driver.quit();
        return true;
    } catch (const std::exception& failure) {
        report(driver, failure);
        return false;
    }
}

} // namespace

int main(int argc, char** argv) {
    crashReport::install();
    // Whoever feeds a script through a pipe waits for each answer.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // What follows a restart must be left for the next process to read.
    std::setvbuf(stdin, nullptr, _IONBF, 0);
    try {
        return play(drive::readOptions({argv + 1, argv + argc})) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        fmt::print(stderr, "tinwall-drive: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
