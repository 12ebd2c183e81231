#include "zb/ui/Language.h"

#include "engine/base/Diagnostics.h"
#include "engine/base/Plist.h"
#include "unit/zb/ui/ToolkitTest.h"
#include "zb/Hooks.h"
#include "zb/NodeUtils.h"
#include "zb/text/Conversions.h"
#include "zb/text/Strings.h"
#include "zb/ui/Text.h"
#include "zb/xml/Documents.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <vector>

namespace {

using namespace engine;

class LanguageTest : public ToolkitTest {
protected:
    LanguageTest() {
        writeFile("a.plist", "<plist><dict><key>level</key><string>Level</string><key>go</key><string>Go!</string>"
                             "<key>#level# 1</key><string>The start</string></dict></plist>");
        writeFile("b.plist", "<plist><dict><key>level</key><string>Stufe</string></dict></plist>");
        frameworkHooks().readUserData = [this](const std::string& key) { return _save[key]; };
        frameworkHooks().writeUserData = [this](const std::string& key, const std::string& id) { _save[key] = id; };
        load("forced='en'", kEnglishAndGerman);
    }

    void load(const std::string& attributes, const std::string& languages) {
        writeFile("lang/lang.xml", "<lang><languages " + attributes + ">" + languages + "</languages></lang>");
        xmlLoader::flushDocumentCache();
        Language::shared().load();
    }

    static constexpr auto kEnglishAndGerman = "<l en='a.plist'/><l de='b.plist' onlysystemfont='yes' systemfont='X'/>";
    std::map<std::string, std::string> _save;
};

TEST_F(LanguageTest, TranslatesKeysAndReportsOnlyWhatIsWrittenLikeOne) {
    std::string reported;
    setDiagnosticsHook([&](Missing, std::string_view name) { reported += name; });
    const struct {
        std::string text, translation, missing;
    } cases[] = {
        {"level", "Level", ""},
        {"#level# 5", "Level 5", ""},
        {"#level# 1", "The start", ""},
        {"#level##go#", "LevelGo!", ""},
        {"50#", "50#", ""},
        {"##", "", ""},
        {"1_000", "1_000", ""},
        {"Big_Bob", "Big_Bob", ""},
        {"gold", "gold", ""},
        {"ui::a_b.png", "ui::a_b.png", ""},
        {"level_2", "level_2", "level_2"},
        {"#levle# 5", "levle 5", "levle"},
    };
    for (const auto& [text, translation, missing] : cases) {
        EXPECT_EQ(Language::shared().string(text), translation);
        EXPECT_EQ(std::exchange(reported, {}), missing) << text;
    }
}

TEST_F(LanguageTest, PrefersTheForcedLanguageThenTheSavedOneThenTheDevices) {
    setenv("LANGUAGE", "ko", 1);
    setenv("LC_ALL", "ko_KR.UTF-8", 1);
    const struct {
        std::string attributes, saved, languages, chosen;
    } cases[] = {
        {"forced='de'", "en", kEnglishAndGerman, "de"},
        {"", "de", kEnglishAndGerman, "de"},
        {"", "fr", kEnglishAndGerman, "en"},
        {"", "fr", "<l ru='a.plist'/><l pl='a.plist'/>", "pl"},
        {"default='en'", "", "<l en='a.plist'/><l kr='a.plist'/>", "kr"},
    };
    for (const auto& [attributes, saved, languages, chosen] : cases) {
        _save["language_id"] = saved;
        load(attributes, languages);
        EXPECT_EQ(_save["language_id"], chosen) << attributes << ", saved " << saved;
    }
}

// A figure is grouped as its reader's language writes it; a pack that says nothing groups with a blank.
TEST_F(LanguageTest, GroupsTheThousandsOfANumberAsTheLanguageDoes) {
    writeFile("a.plist", "<plist><dict><key>number_group_separator</key><string>,</string></dict></plist>");
    writeFile("b.plist", "<plist><dict><key>number_group_separator</key><string>\u00a0</string></dict></plist>");
    writeFile("c.plist", "<plist><dict></dict></plist>");
    load("forced='en'", "<l en='a.plist'/><l de='b.plist'/><l ru='c.plist'/>");
    const struct {
        std::string language;
        long long value;
        std::string text;
    } cases[] = {
        {"en", 107860, "107,860"},      {"en", -1234567, "-1,234,567"}, {"en", 999, "999"}, {"en", -100, "-100"},
        {"de", 288605, "288\u00a0605"}, {"ru", 1000, "1 000"},          {"ru", 0, "0"},
    };
    for (const auto& c : cases) {
        Language::shared().set(c.language);
        EXPECT_EQ(Language::shared().number(c.value), c.text) << c.language << " " << c.value;
    }
}

// A counted text takes the form that its count asks for in the pack's language: Russian has three, and English two,
// which a pack without a rule uses too.
TEST_F(LanguageTest, PicksTheFormOfACountedTextAsTheLanguageDoes) {
    const std::string forms = "<key>copies_one</key><string>one</string><key>copies_few</key><string>few</string>"
                              "<key>copies_many</key><string>many</string>";
    writeFile("a.plist", "<plist><dict><key>plural_rule</key><string>one_many</string>" + forms + "</dict></plist>");
    writeFile("b.plist", "<plist><dict>" + forms + "</dict></plist>");
    writeFile("c.plist",
              "<plist><dict><key>plural_rule</key><string>one_few_many</string>" + forms + "</dict></plist>");
    load("forced='en'", "<l en='a.plist'/><l de='b.plist'/><l ru='c.plist'/>");
    const struct {
        std::string language;
        std::string expected; // the forms for 0, 1, 2, 4, 5, 11, 12, 14, 21, 22, 25, 101, 111, 112, 1000 and -1
    } cases[] = {
        {"en", "many one many many many many many many many many many many many many many one"},
        {"de", "many one many many many many many many many many many many many many many one"},
        {"ru", "many one few few many many many many one few many one many many many one"},
    };
    for (const auto& [language, expected] : cases) {
        Language::shared().set(language);
        std::string forms;
        for (const long long count : {0, 1, 2, 4, 5, 11, 12, 14, 21, 22, 25, 101, 111, 112, 1000, -1}) {
            forms += (forms.empty() ? "" : " ") + Language::shared().plural("copies", count);
        }
        EXPECT_EQ(forms, expected) << language;
    }
}

TEST_F(LanguageTest, WritesTheDecimalPointAsTheLanguageDoes) {
    writeFile("a.plist", "<plist><dict></dict></plist>");
    writeFile("b.plist", "<plist><dict><key>number_decimal_separator</key><string>,</string></dict></plist>");
    load("forced='en'", "<l en='a.plist'/><l de='b.plist'/>");
    const std::string text = "Stahlbogen: Schaden x1.5, dann x2.25. Ende. v.2 1. Stufe";
    EXPECT_EQ(Language::shared().withDecimalMarks(text), text);
    Language::shared().set("de");
    EXPECT_EQ(Language::shared().withDecimalMarks(text), "Stahlbogen: Schaden x1,5, dann x2,25. Ende. v.2 1. Stufe");
}

TEST_F(LanguageTest, WithNoLanguageKeysComeBackAsTheyAre) {
    load("", "");
    Language::shared().setNext();
    EXPECT_EQ(Language::shared().string("level"), "level");
}

TEST_F(LanguageTest, ALabelRetranslatesTheTextItWasLastGiven) {
    const auto label = Text::create();
    label->setString("#level# 5");
    label->setString("#level# 6");
    label->setTTFFontName("fonts/display.ttf");
    const auto name = Text::create();
    name->setVerbatim("level");

    Language::shared().setNext();
    EXPECT_EQ(label->getString(), "Stufe 6");
    EXPECT_EQ(name->getString(), "level");

    name->setTTFFontName("fonts/display.ttf");
    EXPECT_EQ(name->getTTFFontName(), "");
    EXPECT_EQ(name->getSystemFontName(), "X");
}

TEST_F(LanguageTest, ALabelKeepsToItsStretchRuleOrItsWidth) {
    const auto fitted = Text::create();
    strechNode(fitted, strToStrech("100x100:min[max:1]"));
    fitted->setString("A text that is far too long for its box");
    EXPECT_NEAR(fitted->getBoundingBox().size.width, 100, 0.1f);

    const auto wrapped = Text::create();
    wrapped->setWidth(200);
    wrapped->setScale(2, 2);
    EXPECT_EQ(wrapped->getDimensions().width, 100);
}

// A merge keeps both sides of a changed line.
TEST(ShippedStringPacks, HoldEachKeyOnce) {
    int packs = 0;
    for (const auto& file : std::filesystem::directory_iterator(TINWALL_SOURCE_DIR "/data/lang")) {
        if (file.path().extension() != ".plist") {
            continue;
        }
        ++packs;
        const auto pack = readPlist(file.path().string());
        ASSERT_TRUE(pack) << file;
        std::set<std::string> keys;
        for (const PlistValue& entry : pack->items) {
            EXPECT_TRUE(keys.insert(entry.key).second) << entry.key << " is twice in " << file;
        }
    }
    EXPECT_GT(packs, 0);
}

std::map<std::string, std::string> readPack(const std::string& file) {
    std::map<std::string, std::string> strings;
    if (auto pack = readPlist(TINWALL_SOURCE_DIR "/data/" + file)) {
        for (PlistValue& entry : pack->items) {
            strings[std::move(entry.key)] = std::move(entry.text);
        }
    }
    return strings;
}

// Strings are added in English first. A language that lacks one would show its key, and one whose markers differ
// would show a "%d" or lose a number. The message lists each missing key as a pack's line, with the English to
// translate. A counted text has the forms that the pack's own rule picks: a language that counts a few apart says so
// for each counted text, and one that does not holds no such form.
TEST(ShippedStringPacks, HoldTheKeysOfEnglishWithItsFormatMarkers) {
    pugi::xml_document list;
    ASSERT_TRUE(list.load_file(TINWALL_SOURCE_DIR "/data/lang/lang.xml"));
    const pugi::xml_node languages = list.document_element().child("languages");
    const auto english = readPack("lang/en.plist");
    ASSERT_GT(english.size(), 0u);

    for (const pugi::xml_node language : languages.children()) {
        const pugi::xml_attribute idAndPath = language.first_attribute();
        const auto pack = readPack(idAndPath.value());
        const auto rule = pack.find("plural_rule");
        const bool countsAFew = rule != pack.end() && rule->second == "one_few_many";
        // The form for a few of a text that English counts, by its "_many" form.
        const auto manyOf = [&](const std::string& key) {
            constexpr std::string_view few = "_few";
            return key.ends_with(few) ? english.find(key.substr(0, key.size() - few.size()) + "_many") : english.end();
        };
        // The markers that a translation of an English text must keep. English may leave the count out of the form
        // for one ("Win a battle"), which it shows for 1 alone; a form for one may keep it as the form for many does,
        // and must where the language counts a few apart, since that form shows 21 and 31 too.
        const auto markersFor = [&](const std::string& key, const std::string& text) {
            std::vector<std::vector<std::string>> allowed{formatMarkers(text)};
            constexpr std::string_view one = "_one";
            if (key.ends_with(one)) {
                if (const auto many = english.find(key.substr(0, key.size() - one.size()) + "_many");
                    many != english.end()) {
                    allowed.push_back(formatMarkers(many->second));
                    if (countsAFew) {
                        allowed.erase(allowed.begin());
                    }
                }
            }
            return allowed;
        };
        std::string missing, extra, markers, unpicked;
        for (const auto& [key, text] : english) {
            const auto found = pack.find(key);
            if (found == pack.end()) {
                missing += fmt::format("    <key>{}</key><string>{}</string>\n", key, text);
            } else if (const auto allowed = markersFor(key, text);
                       std::ranges::find(allowed, formatMarkers(found->second)) == allowed.end()) {
                markers += fmt::format("    {}: \"{}\" has \"{}\"\n", key, text, found->second);
            }
        }
        for (const auto& [key, text] : pack) {
            if (const auto many = manyOf(key); many != english.end()) {
                if (!countsAFew) {
                    unpicked += "    " + key + "\n";
                } else if (formatMarkers(text) != formatMarkers(many->second)) {
                    markers += fmt::format("    {}: \"{}\" has \"{}\"\n", key, many->second, text);
                }
            } else if (!english.contains(key)) {
                extra += "    " + key + "\n";
            }
        }
        if (countsAFew) {
            for (const auto& [key, text] : english) {
                const std::string stem = key.substr(0, key.size() - std::min<std::size_t>(key.size(), 5));
                if (key.ends_with("_many") && english.contains(stem + "_one") && !pack.contains(stem + "_few")) {
                    missing += fmt::format("    <key>{}_few</key><string>{}</string>\n", stem, text);
                }
            }
        }
        EXPECT_TRUE(missing.empty()) << idAndPath.value() << " lacks these keys of English:\n" << missing;
        EXPECT_TRUE(markers.empty()) << idAndPath.value() << " has other format markers than English:\n" << markers;
        EXPECT_TRUE(extra.empty()) << idAndPath.value() << " has keys that English does not:\n" << extra;
        EXPECT_TRUE(unpicked.empty()) << idAndPath.value() << " counts no few, yet has these forms for a few:\n"
                                      << unpicked;
    }
}

// The packs of every language the game lists, by id.
std::map<std::string, std::map<std::string, std::string>> readShippedPacks() {
    pugi::xml_document list;
    list.load_file(TINWALL_SOURCE_DIR "/data/lang/lang.xml");
    std::map<std::string, std::map<std::string, std::string>> packs;
    for (const pugi::xml_node language : list.document_element().child("languages").children()) {
        packs[language.first_attribute().name()] = readPack(language.first_attribute().value());
    }
    return packs;
}

// The words of a text, in lower case (ASCII letters only are folded, which the words compared here need).
std::set<std::string> lowerWords(const std::string& text) {
    std::set<std::string> words;
    std::string word;
    for (const char c : text + " ") {
        if (c == ' ' || c == '.' || c == ',' || c == '!' || c == '?') {
            if (!word.empty()) {
                words.insert(word);
            }
            word.clear();
        } else {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return words;
}

// What pays a reward here is a short break with an hourglass, never a video: no text may promise one.
TEST(ShippedStringPacks, OfferRewardsForTheBreakThatPlaysNotForAVideo) {
    const auto packs = readShippedPacks();
    ASSERT_EQ(packs.size(), 3u);
    for (const auto& [language, pack] : packs) {
        for (const auto& [key, text] : pack) {
            std::string lower = text;
            std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
            EXPECT_EQ(lower.find("video"), std::string::npos) << language << " " << key << ": " << text;
            EXPECT_EQ(text.find("видео"), std::string::npos) << language << " " << key << ": " << text;
        }
    }
}

// The workshop's button that ends a merge early is a step forward: worded like the buttons that quit the game or
// leave a battle, it would read as a way out.
TEST(ShippedStringPacks, WordTheMergesFinishUnlikeAWayOut) {
    for (const auto& [language, pack] : readShippedPacks()) {
        const auto finish = lowerWords(pack.at("workshop_video_finish"));
        for (const char* exit : {"settings_exit", "pause_quit"}) {
            for (const std::string& word : lowerWords(pack.at(exit))) {
                EXPECT_FALSE(finish.contains(word)) << language << ": \"" << pack.at("workshop_video_finish")
                                                    << "\" shares \"" << word << "\" with " << exit;
            }
        }
    }
}

// The pause's title runs into the level's name as the level popup's title gives it, capital and all, "Paused: Level 1"
// or "Paused: Side road of level 3": its own words end in a mark, not in a word of the name.
TEST(ShippedStringPacks, NameTheLevelInThePauseAsTheLevelPopupDoes) {
    for (const auto& [language, pack] : readShippedPacks()) {
        const std::string& title = pack.at("pause_title");
        EXPECT_TRUE(title.ends_with(":") || title.ends_with(".")) << language << ": \"" << title << "\"";
        EXPECT_FALSE(title.ends_with(pack.at("map_level") + ":")) << language << ": \"" << title << "\"";
    }
}

} // namespace
