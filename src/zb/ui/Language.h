#pragma once

#include "engine/base/StringMap.h"
#include "zb/ObServer.h"
#include "zb/Singlton.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Translates keys into the player's language. It reads lang/lang.xml and its string packs on first use, so the save
// store's hooks must be in place by then.
class Language final : public Singlton<Language> {
public:
    struct Pack {
        engine::StringMap<std::string> strings;
        std::string systemFont;
        bool onlySystemFont = false;
    };

    void onCreate() override;

    // Starts in the language that the file forces, else the saved one, else the device's, else the file's default.
    void load();
    static std::shared_ptr<Pack> loadPack(const std::string& path);

    // The translation of a key. Any other text comes back as it is, but with each "#key#" in it translated.
    //
    // Numbers, names and translated texts pass through here too, so an unknown text is reported missing only when it
    // is written like a key: lower_snake_case with at least one underscore, or any single word between two "#".
    std::string string(std::string_view key) const;
    // A whole number as this language groups its thousands (1,234 in English, 1 234 with a no-break space in German
    // and Russian), by the pack's "number_group_separator"; a pack without one uses a plain blank.
    std::string number(long long value) const;
    // The text with the point of each decimal number in it, such as an upgrade's "x1.5", written as this language
    // writes it, by the pack's "number_decimal_separator" ("x1,5" in German); a pack without one keeps the point.
    std::string withDecimalMarks(std::string text) const;
    // Reads back the whole number at the start of a text that number() wrote, skipping its group separators; 0 when
    // the text starts with no digit.
    long long readNumber(std::string_view text) const;
    // The ending of the form of a counted text that the count takes here, "_one", "_few" or "_many", as the pack's
    // "plural_rule" says. "one_few_many" picks them as Russian does: one for 1, 21, 101 but not 11; few for 2 to 4,
    // 22 to 24 but not 12 to 14; many for the rest, 0 among them. Any other rule, or none, picks one for 1 and many
    // for the rest, as English and German do, so their packs' few forms are never shown.
    std::string_view pluralEnding(long long count) const;
    // The translation of that form: the key followed by its ending.
    std::string plural(std::string_view key, long long count) const;
    // A probe for optional texts: it reports nothing.
    bool isExist(std::string_view key) const { return _pack->strings.contains(key); }

    // An unknown id falls back to "en", and that to the first language. The choice goes to the save store.
    void set(const std::string& id);
    // The language after the current one in the order of the list's file, the last one wrapping to the first.
    void setNext();
    // Empty when there is no language at all.
    const std::string& getCurrentId() const { return _currentId; }

    bool useOnlySystemFont() const { return _pack->onlySystemFont; }
    const std::string& getUsingSystemFontDefault() const { return _pack->systemFont; }

    ObServer<Language, std::function<void()>> observerChanged;

private:
    std::string translateMarkedParts(std::string_view text) const;

    std::map<std::string, std::shared_ptr<const Pack>> _languages;
    // The ids as the file lists them: the order in which a player goes through them.
    std::vector<std::string> _order;
    std::string _currentId;
    std::shared_ptr<const Pack> _pack = std::make_shared<Pack>();
};
