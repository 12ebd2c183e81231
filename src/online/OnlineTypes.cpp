#include "online/OnlineTypes.h"

#include <algorithm>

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
