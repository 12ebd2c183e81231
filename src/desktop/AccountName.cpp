#include "desktop/AccountName.h"

#include <algorithm>
#include <array>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace {

// Accounts that no one goes by: a game run under one of them has no player's name to show.
constexpr std::array<std::string_view, 2> kImpersonalAccounts{"root", "nobody"};
// A longer name, in letters, would crowd a duel's name plates and the rankings; the login name is then shorter.
constexpr std::size_t kLongestName = 24;

std::string_view trim(std::string_view text) {
    const auto isBlank = [](char character) { return character == ' ' || character == '\t'; };
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::size_t countLetters(std::string_view utf8) {
    return static_cast<std::size_t>(
        std::ranges::count_if(utf8, [](unsigned char byte) { return (byte & 0xC0) != 0x80; }));
}

bool isUsable(std::string_view name) {
    const bool hasControl = std::ranges::any_of(name, [](unsigned char character) { return character < ' '; });
    return !name.empty() && !hasControl && countLetters(name) <= kLongestName &&
           std::ranges::find(kImpersonalAccounts, name) == kImpersonalAccounts.end();
}

} // namespace

std::string chooseAccountName(std::string_view comment, std::string_view login) {
    const std::string_view fullName = trim(comment.substr(0, comment.find(',')));
    if (isUsable(fullName) && isUsable(trim(login))) {
        return std::string(fullName);
    }
    return isUsable(trim(login)) ? std::string(trim(login)) : std::string();
}

std::string findAccountName() {
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd account{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &account, buffer.data(), buffer.size(), &found) != 0 || !found) {
        return {};
    }
    return chooseAccountName(found->pw_gecos ? found->pw_gecos : "", found->pw_name ? found->pw_name : "");
}
