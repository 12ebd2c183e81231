/*
 * Keeps a table of strings for each listed language and answers lookups from the current one,
 * _pack. load() reads all the tables first and then chooses a language through set(), which swaps
 * _pack, saves the choice and tells the observers. The tables also carry their language's rules:
 * the plural forms and the number separators are entries like the rest, with defaults where they
 * are absent. A text that is no key itself is searched for keys between # marks.
 */
#include "zb/ui/Language.h"

#include "engine/app/Device.h"
#include "engine/base/Diagnostics.h"
#include "engine/base/Files.h"
#include "engine/base/Plist.h"
#include "engine/editor/EditorScenes.h"
#include "zb/Hooks.h"
#include "zb/text/Conversions.h"
#include "zb/text/Strings.h"
#include "zb/xml/Documents.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace {

constexpr auto kLanguagesFile = "lang/lang.xml";
constexpr auto kSavedChoiceKey = "language_id";
constexpr auto kFallbackId = "en";
constexpr char kKeyMark = '#';

// Our id for the device's language, or `otherwise` when we have none for it.
std::string getDeviceLanguageId(const std::string& otherwise) {
    const std::string code = engine::getDeviceLanguage();
    // The device's code for Korean differs from our id; the codes below serve as ids unchanged.
    if (code == "ko") {
        return "kr";
    }
    for (const char* id : {"en", "zh", "de", "ru", "ja", "ar", "pl"}) {
        if (code == id) {
            return code;
        }
    }
    return otherwise;
}

bool isWord(std::string_view text) {
    const auto isWordCharacter = [](unsigned char c) { return std::isalnum(c) || c == '_'; };
    // The casts matter: std::isalpha and std::isalnum are undefined for negative values, which the
    // bytes of UTF-8 text can be as plain char.
    return !text.empty() && std::isalpha(static_cast<unsigned char>(text.front())) &&
           std::ranges::all_of(text, isWordCharacter);
}

// Tells a probable key from ordinary text: "shop_title" passes, "shop" and "Shop_title" do not.
// string() reports only such texts as missing, since it is also given texts that are not keys.
bool isLowerSnakeCase(std::string_view text) {
    return isWord(text) && text.find('_') != std::string_view::npos &&
           std::ranges::none_of(text, [](unsigned char c) { return std::isupper(c); });
}

} // namespace

void Language::onCreate() {
    // The lookup goes through string() at each call, so a change of language needs no new
    // translator.
    engine::editorScenes().setTranslator([this](const std::string& key) { return string(key); });
    load();
}

void Language::load() {
    _languages.clear();
    _order.clear();
    _currentId.clear();
    // Lookups read _pack without a null check, so there must be an empty one even when the list of
    // languages does not exist.
    _pack = std::make_shared<Pack>();
    if (!engine::files().exists(kLanguagesFile)) {
        return;
    }

    const xmlLoader::Document document = xmlLoader::loadDoc(kLanguagesFile);
    const pugi::xml_node languages = document->document_element().child("languages");
    for (const pugi::xml_node language : languages.children()) {
        // The first attribute is both id and path: en="lang/en.plist" makes "en" the id. It must
        // therefore stand before the font attributes.
        const pugi::xml_attribute idAndPath = language.first_attribute();
        if (!idAndPath) {
            continue;
        }
        const std::shared_ptr<Pack> pack = loadPack(idAndPath.value());
        pack->onlySystemFont = strToBool(language.attribute("onlysystemfont").value());
        pack->systemFont = language.attribute("systemfont").value();
        // A repeated id replaces the earlier pack but keeps its one place in the order.
        if (_languages.insert_or_assign(idAndPath.name(), pack).second) {
            _order.emplace_back(idAndPath.name());
        }
    }

    // A forced language beats the saved one, and the device is asked only when neither is there.
    // As set() saves what it picks, that choice holds at the next start too.
    std::string id = languages.attribute("forced").value();
    if (id.empty()) {
        id = frameworkHooks().readUserData(kSavedChoiceKey);
    }
    set(id.empty() ? getDeviceLanguageId(languages.attribute("default").value()) : id);
}

std::shared_ptr<Language::Pack> Language::loadPack(const std::string& path) {
    auto pack = std::make_shared<Pack>();
    // A table that cannot be read gives an empty pack, and its language stays in the list.
    if (auto dictionary = engine::readPlist(path)) {
        for (engine::PlistValue& entry : dictionary->items) {
            pack->strings[std::move(entry.key)] = std::move(entry.text);
        }
    }
    return pack;
}

std::string Language::string(std::string_view key) const {
    if (const auto found = _pack->strings.find(key); found != _pack->strings.end()) {
        return found->second;
    }
    if (isLowerSnakeCase(key)) {
        engine::reportMissing(engine::Missing::StringKey, key);
    }
    return translateMarkedParts(key);
}

std::string_view Language::pluralEnding(long long count) const {
    const auto rule = _pack->strings.find(std::string_view{"plural_rule"});
    const bool hasFew = rule != _pack->strings.end() && rule->second == "one_few_many";
    const long long size = count < 0 ? -count : count;
    const long long units = size % 10;
    // The tens digit sets the teens apart. With few forms, 1 and 21 give "_one", 3 and 24 give
    // "_few", but 11, 12 and 112 give "_many", as do 0 and 5. Without them, 21 is "_many".
    const long long tens = size % 100 / 10;
    if (!hasFew) {
        return size == 1 ? "_one" : "_many";
    }
    if (tens != 1 && units == 1) {
        return "_one";
    }
    if (tens != 1 && units >= 2 && units <= 4) {
        return "_few";
    }
    return "_many";
}

// The ending is part of the key: "coin" with a count of 1 looks up "coin_one".
std::string Language::plural(std::string_view key, long long count) const {
    return string(std::string(key) + std::string(pluralEnding(count)));
}

std::string Language::number(long long value) const {
    const auto found = _pack->strings.find(std::string_view{"number_group_separator"});
    return withThousandsSeparated(value, found != _pack->strings.end() ? std::string_view{found->second} : " ");
}

std::string Language::withDecimalMarks(std::string text) const {
    const auto found = _pack->strings.find(std::string_view{"number_decimal_separator"});
    if (found == _pack->strings.end() || found->second == ".") {
        return text;
    }
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::string marked;
    marked.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Only a point between two digits is a decimal one: with a comma as the mark, "Wait 1.5
        // s." becomes "Wait 1,5 s."
        const bool decimalPoint =
            text[at] == '.' && at > 0 && isDigit(text[at - 1]) && at + 1 < text.size() && isDigit(text[at + 1]);
        if (decimalPoint) {
            marked += found->second;
        } else {
            marked += text[at];
        }
    }
    return marked;
}

// Reads back what number() writes and stops at the first character that does not belong: with a
// space as separator, "-1 234 gold" gives -1234. Text that does not start with a digit after the
// optional minus gives 0.
long long Language::readNumber(std::string_view text) const {
    const auto found = _pack->strings.find(std::string_view{"number_group_separator"});
    const std::string_view separator = found != _pack->strings.end() ? std::string_view{found->second} : " ";
    const bool negative = text.starts_with('-');
    if (negative) {
        text.remove_prefix(1);
    }
    long long value = 0;
    bool anyDigit = false;
    // Each turn must shorten the text or leave. An empty separator would match anywhere and remove
    // nothing, so it is ruled out below.
    while (!text.empty()) {
        if (text.front() >= '0' && text.front() <= '9') {
            value = value * 10 + (text.front() - '0');
            anyDigit = true;
            text.remove_prefix(1);
        } else if (anyDigit && !separator.empty() && text.starts_with(separator)) {
            text.remove_prefix(separator.size());
        } else {
            break;
        }
    }
    return negative ? -value : value;
}

std::string Language::translateMarkedParts(std::string_view text) const {
    std::string result;
    for (;;) {
        const std::size_t open = text.find(kKeyMark);
        const std::size_t close = open == text.npos ? open : text.find(kKeyMark, open + 1);
        // Without a closing mark the rest is kept as it is, so a lone # survives.
        if (close == text.npos) {
            return result.append(text);
        }

        const std::string_view key = text.substr(open + 1, close - open - 1);
        const auto found = _pack->strings.find(key);
        if (found == _pack->strings.end() && isWord(key)) {
            engine::reportMissing(engine::Missing::StringKey, key);
        }
        // An unknown key loses its marks but stays readable: "Buy #sword#" becomes "Buy sword".
        // The text put in is not searched for marks again.
        result.append(text.substr(0, open)).append(found != _pack->strings.end() ? found->second : key);
        text.remove_prefix(close + 1);
    }
}

void Language::set(const std::string& id) {
    if (_languages.empty()) {
        return;
    }
    // An unknown id falls back to English, then to the first entry of the map. The id saved below
    // is the one found, not the one asked for.
    auto language = _languages.find(id);
    if (language == _languages.end()) {
        language = _languages.find(kFallbackId);
    }
    if (language == _languages.end()) {
        language = _languages.begin();
    }

    _currentId = language->first;
    _pack = language->second;
    frameworkHooks().writeUserData(kSavedChoiceKey, _currentId);
    // Observers come last, so that the strings they fetch are already in the new language.
    observerChanged.pushevent();
}

void Language::setNext() {
    if (_languages.empty()) {
        return;
    }
    // The order is that of the languages file. After the last one, or when the current id is not
    // in the list, it starts again at the first.
    const auto current = std::ranges::find(_order, _currentId);
    const auto next = current == _order.end() ? _order.end() : std::next(current);
    set(next != _order.end() ? *next : _order.front());
}
