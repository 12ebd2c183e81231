#include "engine/app/Device.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <thread>

namespace engine {
namespace {

bool openWithDesktop(const std::string& url) {
    std::string program = "xdg-open";
    std::string argument = url;
    char* const arguments[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ)) {
        log("Cannot start {}: {}", program, std::strerror(error));
        return false;
    }
    // It may stay for as long as the browser does.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

std::function<bool(const std::string&)> urlOpener;

// The language of the locale that texts are shown in, chosen as the C library chooses it: by the first of LC_ALL,
// LC_MESSAGES and LANG that is set. Empty when that locale names no language, as "C" and "POSIX" do.
std::string messagesLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) {
            continue;
        }
        const std::string_view locale(value);
        const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
        return language.size() == 2 ? std::string(language) : std::string();
    }
    return {};
}

} // namespace

// SDL reads LANG alone, and so would miss a language that LC_ALL or LC_MESSAGES sets over it.
std::string getDeviceLanguage() {
    if (std::string language = messagesLanguage(); !language.empty()) {
        return language;
    }
    const std::unique_ptr<SDL_Locale[], decltype(&SDL_free)> locales(SDL_GetPreferredLocales(), SDL_free);
    for (const SDL_Locale* locale = locales.get(); locale && locale->language; ++locale) {
        if (std::strlen(locale->language) == 2) {
            return locale->language;
        }
    }
    return "en";
}

bool openUrl(const std::string& url) {
    // The desktop would as gladly run a file, or take the text for an option.
    constexpr const char* kSchemes[] = {"http://", "https://", "mailto:"};
    if (std::ranges::none_of(kSchemes, [&](const char* scheme) { return url.starts_with(scheme); })) {
        log("Not opening \"{}\": it is not a web or mail address", url);
        return false;
    }
    return urlOpener ? urlOpener(url) : openWithDesktop(url);
}

void setUrlOpener(std::function<bool(const std::string&)> opener) {
    urlOpener = std::move(opener);
}

} // namespace engine
