/*
 * Turns search states and finish choices into the server's words and back, and prepares server
 * text for display. Both directions use the same words, so a value written by toWireText reads
 * back unchanged. Player names are stripped of "#" first, and only then checked for the mark of a
 * computer rival.
 */
#include "online/OnlineTypes.h"

#include "zb/text/Strings.h"
#include "zb/ui/Language.h"

#include <algorithm>
#include <cctype>

std::string toWireText(SearchOpponentState state) {
    switch (state) {
    case SearchOpponentState::wait: return "wait";
    case SearchOpponentState::ready: return "ready";
    case SearchOpponentState::leave: break;
    }
    return "break";
}

std::string toWireText(FinishAction action) {
    switch (action) {
    case FinishAction::wait: return "wait";
    case FinishAction::restart: return "restart";
    case FinishAction::leave: break;
    }
    return "break";
}

SearchOpponentState searchStateFromWire(std::string_view text) {
    if (text == "wait") {
        return SearchOpponentState::wait;
    }
    return text == "ready" ? SearchOpponentState::ready : SearchOpponentState::leave;
}

FinishAction finishActionFromWire(std::string_view text) {
    if (text == "wait") {
        return FinishAction::wait;
    }
    return text == "restart" ? FinishAction::restart : FinishAction::leave;
}

std::string plainServerText(std::string_view text) {
    std::string plain(text);
    std::erase(plain, '#');
    return plain;
}

std::string shownPlayerName(std::string_view serverName) {
    constexpr std::string_view kRivalMark = " (bot)";
    std::string name = plainServerText(serverName);
    if (!name.ends_with(kRivalMark)) {
        return name;
    }
    // "Bolt (bot)" is cut to "Bolt" and looked up as "rival_name_bolt"; without such an entry the
    // label is filled with "Bolt" itself.
    name.resize(name.size() - kRivalMark.size());
    std::string key = "rival_name_" + name;
    // tolower is undefined for most negative values, which a plain char can give for bytes above
    // 127, hence the unsigned char.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    const Language& language = Language::shared();
    return formatText(language.string("rival_label"), language.isExist(key) ? language.string(key) : name);
}
