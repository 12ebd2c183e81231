// The shipped data as a whole: every layout builds with nothing missing, and every file in data/ is named by
// something, so that a picture left behind by a change does not ship for ever. A file added later is checked without
// being listed.

#include "cards/CardPortraits.h"
#include "engine/base/Files.h"
#include "engine/render/SpriteFrame.h"
#include "engine/skeletal/SkeletonNode.h"
#include "engine/text/Utf8.h"
#include "meta/tutorial/Tutorial.h"
#include "meta/tutorial/TutorialManager.h"
#include "support/GameTest.h"
#include "zb/NodeUtils.h"
#include "zb/ParamCollection.h"
#include "zb/ui/ImageManager.h"
#include "zb/ui/Language.h"
#include "zb/xml/Documents.h"
#include "zb/xml/Macros.h"
#include "zb/xml/XmlLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kData = TINWALL_SOURCE_DIR "/data";
const fs::path kSource = TINWALL_SOURCE_DIR "/src";
// The game server, built beside the game, takes some data files in by a pattern of its own.
const fs::path kServerBuild = TINWALL_SOURCE_DIR "/server/CMakeLists.txt";

std::string readText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every text of a language, by its key, in the order of its file.
std::vector<std::pair<std::string, std::string>> languageTexts(const std::string& language) {
    pugi::xml_document plist;
    EXPECT_TRUE(plist.load_file((kData / "lang" / (language + ".plist")).c_str())) << language;
    std::vector<std::pair<std::string, std::string>> texts;
    for (const pugi::xpath_node& key : plist.select_nodes("//key")) {
        texts.emplace_back(key.node().text().get(), key.node().next_sibling("string").text().get());
    }
    return texts;
}

// The data files, relative to data/, in order.
std::set<std::string> dataFiles() {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(kData)) {
        if (entry.is_regular_file()) {
            files.insert(entry.path().lexically_relative(kData).generic_string());
        }
    }
    return files;
}

// The name of an xml file's top element, or empty.
std::string rootName(const std::string& file) {
    if (!file.ends_with(".xml")) {
        return {};
    }
    pugi::xml_document document;
    if (!document.load_file((kData / file).c_str())) {
        return {};
    }
    return document.document_element().name();
}

// The attributes of a file's top element and of the templates it builds on.
std::set<std::string> topAttributes(std::string file) {
    std::set<std::string> names;
    for (int depth = 0; !file.empty() && depth < 8; ++depth) {
        pugi::xml_document document;
        document.load_file((kData / file).c_str());
        for (const pugi::xml_attribute attribute : document.document_element().attributes()) {
            names.insert(attribute.name());
        }
        file = xmlLoader::macros::parse(document.document_element().attribute("template").value());
    }
    return names;
}

// Every quoted text in the code, one a line: paths, macro names and the pieces of names that code puts together.
std::string codeLiterals() {
    std::string literals;
    for (const auto& entry : fs::recursive_directory_iterator(kSource)) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") {
            continue;
        }
        const std::string text = readText(entry.path());
        for (std::size_t at = text.find('"'); at != std::string::npos; at = text.find('"', at + 1)) {
            if (at > 0 && text[at - 1] == '\'') {
                continue;
            }
            const std::size_t start = at + 1;
            for (at = start; at < text.size() && text[at] != '"' && text[at] != '\n'; ++at) {
                at += text[at] == '\\';
            }
            literals += '"' + text.substr(start, at - start) + "\"\n";
        }
    }
    return literals;
}

// The macros that layouts set for the templates they use.
std::set<std::string> dataMacros() {
    std::set<std::string> names;
    for (const std::string& file : dataFiles()) {
        if (!file.ends_with(".xml")) {
            continue;
        }
        pugi::xml_document document;
        document.load_file((kData / file).c_str());
        for (const auto& found : document.select_nodes("//@macroses")) {
            for (const auto& [name, value] : ParamCollection(found.attribute().value())) {
                names.insert(name);
            }
        }
        for (const auto& found : document.select_nodes("//macroses/*/@name")) {
            names.insert(found.attribute().value());
        }
    }
    return names;
}

// The quoted texts, without their quotes.
std::set<std::string> lines(const std::string& literals) {
    std::set<std::string> pieces;
    std::istringstream stream(literals);
    for (std::string line; std::getline(stream, line);) {
        pieces.insert(line.substr(1, line.size() - 2));
    }
    return pieces;
}

class ShippedFiles : public GameTest {
protected:
    ShippedFiles() {
        loadSheets();
        // A battle loads the sheets of what it holds by their names.
        for (const std::string& file : dataFiles()) {
            if (file.starts_with("images/") && file.ends_with(".plist") && file != "images/other.plist") {
                ImageManager::shared().load_plist(file, fs::path(file).stem());
            }
        }
        takeReports();
    }

    // Code also sets macros by a pattern: "pos_x_" + name, name + "_cost", "star" + index + "_visible".
    bool isMacroSet(const std::string& name) const {
        if (_literals.contains(name) || _dataMacros.contains(name)) {
            return true;
        }
        std::size_t prefix = 0, suffix = 0;
        for (const std::string& piece : _literals) {
            if (piece.size() >= 3 && piece.size() < name.size()) {
                if (name.starts_with(piece)) {
                    prefix = std::max(prefix, piece.back() == '_' ? name.size() : piece.size());
                }
                if (name.ends_with(piece) && piece.front() == '_') {
                    suffix = std::max(suffix, piece.size());
                }
            }
        }
        return prefix == name.size() || (suffix > 0 && (prefix == 0 || prefix + suffix <= name.size()));
    }

    const std::string _code = codeLiterals();
    const std::set<std::string> _literals = lines(_code);
    const std::set<std::string> _dataMacros = dataMacros();
};

// A layout is any file whose top element is a node. Built on its own, it lacks what its screen gives: the callbacks of
// its buttons, the properties that the screen's class reads off its top element, and the macros that the code or the
// layout that uses it sets. A macro counts as given when some code or data sets one of that name, and then what is
// named through it is left to the screen's own tests. A tutorial's page is built as the manager builds it. All else
// that is missing is listed by file.
TEST_F(ShippedFiles, EveryLayoutAndTutorialBuildsWithNothingMissing) {
    static const std::set<std::string> kNodeRoots = {"node", "layer", "scene", "menu"};
    std::set<std::string> pages;
    for (const auto& [id, info] : TutorialManager::shared().getList()) {
        pages.insert(info.filename);
    }
    takeReports();
    int layouts = 0;
    for (const std::string& file : dataFiles()) {
        if (!kNodeRoots.contains(rootName(file))) {
            continue;
        }
        ++layouts;
        const std::set<std::string> ownProperties = topAttributes(file);
        // The screen's class makes the node, and some of its children in code.
        const bool typeless = !ownProperties.contains("type");
        IntrusivePtr<engine::Node> node;
        if (pages.contains(file)) {
            node = Tutorial::create(file, false);
        } else {
            node = xmlLoader::load_node(file, typeless ? "nodeext" : "");
        }
        std::vector<std::string> given;
        std::string missing;
        for (const std::string& report : takeReports()) {
            if (report.starts_with("macro: ") && isMacroSet(report.substr(7))) {
                given.push_back(report.substr(7));
                continue;
            }
            const bool fromScreen = report.starts_with("callback: ") ||
                                    (report.starts_with("property: ") && ownProperties.contains(report.substr(10))) ||
                                    (typeless && report.starts_with("type: (none) for the node "));
            if (!fromScreen && !std::ranges::any_of(given, [&](const std::string& name) {
                    return report.find(name) != std::string::npos;
                })) {
                missing += "    " + report + "\n";
            }
        }
        EXPECT_TRUE(missing.empty()) << file << " asks for what is not there:\n" << missing;
        EXPECT_TRUE(node || !given.empty()) << file << " builds no node";
    }
    EXPECT_GT(layouts, 100);
}

// The name that an attribute gives a thing by: its own, or for a "value" that an event sets, the property's.
std::string propertyOf(pugi::xml_node element, pugi::xml_attribute attribute) {
    const std::string_view name = attribute.name();
    return name == "value" && element.attribute("property") ? element.attribute("property").value() : std::string(name);
}

// Every xml file parses, and what it names by a template, a picture or a text is there: files that no screen builds
// too, and the parts of a layout that building it does not reach. A value that a macro fills in is left to the
// screen's own tests, and an empty one names nothing. Card portraits are frames that start-up makes from the cards.
TEST_F(ShippedFiles, EveryXmlFileParsesAndNamesOnlyWhatIsThere) {
    loadCardPortraits();
    const auto isPicture = [](const std::string& name) {
        return engine::spriteFrames().find(name) ||
               (name.find("::") == std::string::npos && engine::files().exists(name));
    };
    const struct {
        std::string_view kind;
        std::set<std::string> properties;
        std::function<bool(const std::string&)> isThere;
    } kinds[] = {
        {"template", {"template"}, [](const std::string& path) { return engine::files().exists(path); }},
        {"picture", {"image", "imageN", "imageS", "imageD", "progressimage"}, isPicture},
        {"text",
         {"text", "caption", "desc", "desc_progress"},
         [this](const std::string& text) {
             // A text whose words change with a count is given in its counted forms, not whole.
             const Language& language = Language::shared();
             if (!language.isExist(text) && language.isExist(text + "_one")) {
                 for (const int count : {1, 2, 5}) {
                     language.plural(text, count);
                 }
             } else {
                 language.string(text);
             }
             return takeReports().empty();
         }},
    };
    std::string faults;
    int files = 0;
    for (const std::string& file : dataFiles()) {
        if (!file.ends_with(".xml")) {
            continue;
        }
        ++files;
        pugi::xml_document document;
        if (const pugi::xml_parse_result parsed = document.load_file((kData / file).c_str()); !parsed) {
            faults += fmt::format("    {}: {} at byte {}\n", file, parsed.description(), parsed.offset);
            continue;
        }
        for (const pugi::xpath_node& found : document.select_nodes("//*[@*]")) {
            for (const pugi::xml_attribute attribute : found.node().attributes()) {
                const std::string property = propertyOf(found.node(), attribute), value = attribute.value();
                if (value.empty() || value.find("##") != std::string::npos) {
                    continue;
                }
                for (const auto& [kind, properties, isThere] : kinds) {
                    if (properties.contains(property) && !isThere(value)) {
                        faults += fmt::format("    {}: no {} {}=\"{}\"\n", file, kind, property, value);
                    }
                }
            }
        }
    }
    EXPECT_TRUE(faults.empty()) << "These files name what is not there:\n" << faults;
    EXPECT_GT(files, 300);
}

// Texts that files name other files by: everything but pictures, sounds, fonts and shaders.
bool namesFiles(const std::string& file) {
    static const std::set<std::string> kTexts = {".xml", ".json", ".plist", ".atlas", ".csb"};
    return kTexts.contains(fs::path(file).extension().string());
}

// Expands the macros that start-up sets, such as "##sound_dir##", so that a path put together from them is found.
std::string expandKnownMacros(const std::string& text) {
    std::string expanded;
    std::size_t from = 0;
    for (std::size_t at = text.find("##"); at != std::string::npos; at = text.find("##", from)) {
        const std::size_t end = text.find("##", at + 2);
        if (end == std::string::npos) {
            break;
        }
        const std::string name = text.substr(at + 2, end - at - 2);
        expanded += text.substr(from, at - from);
        if (xmlLoader::macros::isExist(name)) {
            expanded += xmlLoader::macros::get(name);
            from = end + 2;
        } else {
            expanded += "##";
            from = at + 2;
        }
    }
    return expanded + text.substr(from);
}

// The words of a text, split at every character that cannot be in a name; with `pathChars`, at every one that cannot
// be in a path.
void addWords(std::set<std::string>& words, const std::string& text, std::string_view pathChars) {
    std::string word;
    for (const char c : text + ' ') {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || pathChars.find(c) != std::string_view::npos) {
            word += c;
        } else if (!word.empty()) {
            words.insert(std::exchange(word, {}));
        }
    }
}

// Paths with holes that code or data fills in with a name: "ini/shop/layer{}.xml", "ini/cards/previews/%s.xml",
// "ini/effects/##burst##.xml". Holes side by side, as in "ini/maps/{}{}.xml", share one group of the pattern, which
// then holds that many names in a row.
struct PathPattern {
    std::regex pattern;
    std::vector<int> holesPerGroup;
};

std::vector<PathPattern> pathPatterns(const std::set<std::string>& words) {
    static const std::regex kHole(R"(\{\}|%[sd]|##[A-Za-z0-9_]+##)");
    static const std::regex kSpecial(R"([.^$|()\[\]*+?\\])");
    std::vector<PathPattern> patterns;
    for (const std::string& word : words) {
        if (word.find('/') == std::string::npos || !std::regex_search(word, kHole)) {
            continue;
        }
        std::string pattern;
        std::vector<int> holesPerGroup;
        std::size_t from = 0;
        for (auto hole = std::sregex_iterator(word.begin(), word.end(), kHole); hole != std::sregex_iterator();
             ++hole) {
            const auto at = static_cast<std::size_t>(hole->position());
            if (at == from && !holesPerGroup.empty()) {
                ++holesPerGroup.back();
            } else {
                pattern += std::regex_replace(word.substr(from, at - from), kSpecial, "\\$&") + "([A-Za-z0-9_]+)";
                holesPerGroup.push_back(1);
            }
            from = at + hole->length();
        }
        pattern += std::regex_replace(word.substr(from), kSpecial, "\\$&");
        patterns.push_back({std::regex(pattern), std::move(holesPerGroup)});
    }
    return patterns;
}

// The data files that a build script takes by a wildcard, such as "data/ini/multiplayer/bots/*.json".
std::vector<std::regex> buildGlobs() {
    static const std::regex kGlob(R"re(\$\{PROJECT_SOURCE_DIR\}/data/([^\s)"]*\*[^\s)"]*))re");
    const std::string text = readText(kServerBuild);
    std::vector<std::regex> globs;
    for (auto found = std::sregex_iterator(text.begin(), text.end(), kGlob); found != std::sregex_iterator(); ++found) {
        std::string pattern;
        for (const char c : found->str(1)) {
            pattern += c == '*' ? std::string("[^/]*") : c == '.' ? std::string("\\.") : std::string(1, c);
        }
        globs.emplace_back(pattern);
    }
    return globs;
}

// A file is used when a text names it by its path from data/ (or without its extension, as sheets and skeletons are
// named), when a file beside it names it (a sheet its picture), or when code builds its path from a piece and a name
// that some text holds: "ini/units/" + "creep_mite" + ".xml", "ini/rewards/reward_" + "gear" + ".xml", or fills a
// path's hole with one, or a build script takes it by a wildcard. A licence
// goes with the font it is named after.
TEST_F(ShippedFiles, EveryFileInTheDataIsUsed) {
    const std::set<std::string> files = dataFiles();
    std::set<std::string> paths, names, templates;
    std::map<fs::path, std::string> folderTexts;
    for (const std::string& text : {_code}) {
        addWords(paths, text, "/.-");
        addWords(names, text, "");
        addWords(templates, text, "/.-#%{}");
    }
    for (const std::string& file : files) {
        if (namesFiles(file)) {
            // Unexpanded too, for a macro that start-up sets to one of several values, as "##screen_shape##".
            const std::string original = readText(kData / file);
            const std::string text = expandKnownMacros(original) + '\n' + original;
            addWords(paths, text, "/.-");
            addWords(names, text, "");
            addWords(templates, text, "/.-#%{}");
            folderTexts[fs::path(file).parent_path()] += text;
        }
    }
    // A level's indices are a name too: "12" for a storyline level, "12_0" for a sub-level beside it.
    const auto isLevelIndices = [](const std::string& name) {
        return !name.empty() && std::isdigit(static_cast<unsigned char>(name.front())) &&
               std::isdigit(static_cast<unsigned char>(name.back())) && std::ranges::all_of(name, [](char c) {
                   return std::isdigit(static_cast<unsigned char>(c)) || c == '_';
               });
    };
    const auto isName = [&](const std::string& name) {
        return names.contains(name) || paths.contains(name) || isLevelIndices(name);
    };
    const std::vector<PathPattern> patterns = pathPatterns(templates);
    // Whether a text is that many names in a row: "map7_0" is "map" and "7_0".
    const std::function<bool(std::string_view, int)> isNames = [&](std::string_view text, int count) {
        if (count == 1) {
            return isName(std::string(text));
        }
        for (std::size_t cut = 1; cut < text.size(); ++cut) {
            if (isName(std::string(text.substr(0, cut))) && isNames(text.substr(cut), count - 1)) {
                return true;
            }
        }
        return false;
    };
    const std::vector<std::regex> globs = buildGlobs();
    const auto isNamed = [&](const std::string& file) {
        const fs::path path(file);
        const std::string bare = (path.parent_path() / path.stem()).generic_string();
        if (paths.contains(file) || paths.contains(bare)) {
            return true;
        }
        const std::string& beside = folderTexts[path.parent_path()];
        if (beside.find(path.filename().string()) != std::string::npos) {
            return true;
        }
        for (std::size_t cut = 4; cut < file.size(); ++cut) {
            if (!_literals.contains(file.substr(0, cut))) {
                continue;
            }
            for (std::size_t end = cut + 1; end <= file.size(); ++end) {
                const std::string name = file.substr(cut, end - cut);
                const std::string suffix = file.substr(end);
                if ((suffix.empty() || _literals.contains(suffix)) && isName(name)) {
                    return true;
                }
            }
        }
        if (std::ranges::any_of(globs, [&](const std::regex& glob) { return std::regex_match(file, glob); })) {
            return true;
        }
        for (const auto& [pattern, holesPerGroup] : patterns) {
            std::smatch parts;
            if (!std::regex_match(file, parts, pattern)) {
                continue;
            }
            bool named = true;
            for (std::size_t group = 0; group < holesPerGroup.size() && named; ++group) {
                named = isNames(parts[group + 1].str(), holesPerGroup[group]);
            }
            if (named) {
                return true;
            }
        }
        return false;
    };
    std::string unused;
    for (const std::string& file : files) {
        const std::size_t licence =
            file.find(".licence.txt") != std::string::npos ? file.find(".licence.txt") : file.find(".copyright.txt");
        const bool covers = licence != std::string::npos && std::ranges::any_of(files, [&](const std::string& other) {
                                return other != file && other.starts_with(file.substr(0, licence) + ".") &&
                                       !other.ends_with(".txt") && isNamed(other);
                            });
        if (!covers && !isNamed(file)) {
            unused += "    " + file + "\n";
        }
    }
    EXPECT_TRUE(unused.empty()) << "Nothing in the code or the data names these files:\n" << unused;
    EXPECT_GT(files.size(), 500u);
}

// The chosen hero of the hero room stands only in the levels whose map names "current_hero" (level N is mapN-1).
// The texts that tell the player where he fights name exactly those levels, in every language: the room's own, the
// hint that first shows him in battle, before the player has seen the room, and the map's hint that leads there.
// The robot's button in the battle shows the robot as it stands on the road, each part that it wears on its place, not
// the picture of one part's card.
TEST_F(ShippedFiles, TheRobotsPortraitWearsWhatTheRobotWears) {
    const struct {
        const char* card;
        const char* slot;
    } cases[] = {{"hangar_body_3", "body"},
                 {"hangar_gun_2", "gun"},
                 {"hangar_pack_3", "pack"},
                 {"hangar_legs_2", "near_leg"},
                 {"hangar_legs_2", "far_leg"}};
    const IntrusivePtr<engine::Node> node = xmlLoader::load_node("ini/gamescene/robotbutton.xml");
    auto* button = dynamic_cast<NodeExt*>(node.get());
    ASSERT_TRUE(button);
    const auto* portrait = dynamic_cast<engine::SkeletonNode*>(getNodeByPath(node.get(), "content/portrait"));
    ASSERT_TRUE(portrait) << "the portrait is the robot's figure";
    for (const auto& [card, slot] : cases) {
        button->runEvent(std::string("wear_") + card);
        EXPECT_EQ(portrait->getAttachment(slot), card) << slot;
    }
    takeReports();
}

TEST(ShippedTexts, TheRoomsHeroIsPromisedWhereTheLevelsBringHim) {
    std::set<int> levels;
    for (const auto& entry : fs::directory_iterator(kData / "ini/maps")) {
        std::smatch number;
        const std::string name = entry.path().filename().string();
        if (!std::regex_match(name, number, std::regex(R"(map(\d+)\.xml)"))) {
            continue;
        }
        pugi::xml_document map;
        map.load_file(entry.path().c_str());
        if (map.select_node("//units/unit[@name='current_hero']")) {
            levels.insert(std::stoi(number[1].str()) + 1);
        }
    }
    ASSERT_FALSE(levels.empty());
    for (const char* language : {"en", "de", "ru"}) {
        pugi::xml_document plist;
        ASSERT_TRUE(plist.load_file((kData / "lang" / (std::string(language) + ".plist")).c_str()));
        for (const char* key :
             {"hero_room_about", "parameter_hero_card_desc", "testdrive_hero_text", "tutorial_heroes"}) {
            const std::string query = std::string("//key[text()='") + key + "']";
            const std::string text = plist.select_node(query.c_str()).node().next_sibling("string").text().get();
            std::set<int> named;
            const std::regex digits(R"(\d+)");
            for (auto found = std::sregex_iterator(text.begin(), text.end(), digits); found != std::sregex_iterator();
                 ++found) {
                named.insert(std::stoi(found->str()));
            }
            EXPECT_EQ(named, levels) << language << " " << key << ": " << text;
        }
        // The hint in the battle speaks of the level that it comes in, which is one of them, without a list.
        const std::string hint =
            plist.select_node("//key[text()='tutorial_hero']").node().next_sibling("string").text().get();
        EXPECT_FALSE(std::regex_search(hint, std::regex(R"(\d)"))) << language << ": " << hint;
    }
    pugi::xml_document tutorials;
    ASSERT_TRUE(tutorials.load_file((kData / "ini/tutorial/tutorials.xml").c_str()));
    int opened = 0;
    for (const pugi::xpath_node& run : tutorials.select_nodes("//events/run/*[@value='first_hero']")) {
        ++opened;
        std::smatch level;
        const std::string event = run.node().name();
        ASSERT_TRUE(std::regex_match(event, level, std::regex(R"(level_start_(\d+))"))) << event;
        EXPECT_TRUE(levels.contains(std::stoi(level[1].str()))) << event;
    }
    EXPECT_GT(opened, 0);
}

// The hero room has heroines as well as heroes, and the texts said of whoever was chosen there, or of a hero card's
// fighter, must read right for Skylark too: no "dein Held", "ihn", "ваш герой" or "его" for her.
TEST(ShippedTexts, TheChosenHeroIsSpokenOfSoThatAHeroineReadsRight) {
    const char* const kKeys[] = {"tutorial_hero",
                                 "tutorial_hero_and_card",
                                 "tutorial_hero_road",
                                 "tutorial_hero_skills",
                                 "tutorial_heroes",
                                 "hero_room_about",
                                 "hero_room_reset_about",
                                 "hero_room_ability_3_about",
                                 "hero_room_ability_4_about",
                                 "tea_reward_training",
                                 "hero_out",
                                 "hero_down",
                                 "shop_gold_missing_hero_level",
                                 "shop_gold_missing_revival",
                                 "testdrive_hero_text",
                                 "parameter_hero_card_desc"};
    // Russian is matched by whole words, as its letters are not word characters to the pattern's \b.
    const std::set<std::string> kRussian = {
        "герой",  "Герой", "героя", "герою", "героем", "герое", "ваш", "Ваш",   "вашему", "вашего",    "вашим",
        "своего", "его",   "Его",   "ему",   "он",     "Он",    "сам", "Выбыл", "выбыл",  "Выбранный", "выбранный"};
    const std::map<std::string, std::regex> kPatterns = {
        {"en", std::regex(R"(\b([Hh]e|[Hh]im|[Hh]is|[Hh]imself)\b)")},
        {"de", std::regex(R"(\bHeld\b|\b(dein|deinen|deinem|deines|der|den|dem|des|einen)\s+Helden?\b|)"
                          R"(\b([Ee]r|ihn|ihm|[Ss]ein(e|en|em|er)?)\b)")},
    };
    for (const std::string language : {"en", "de", "ru"}) {
        const auto list = languageTexts(language);
        const std::map<std::string, std::string> texts(list.begin(), list.end());
        for (const char* key : kKeys) {
            ASSERT_TRUE(texts.contains(key)) << language << " " << key;
            const std::string& text = texts.at(key);
            if (language != "ru") {
                EXPECT_FALSE(std::regex_search(text, kPatterns.at(language))) << language << " " << key << ": " << text;
                continue;
            }
            // The pattern works on bytes, so that the punctuation outside ASCII is named one by one.
            std::istringstream words(std::regex_replace(text, std::regex("[[:punct:][:digit:]]|«|»|—|–|…|„|“|”"), " "));
            for (std::string word; words >> word;) {
                EXPECT_FALSE(kRussian.contains(word)) << key << " says \"" << word << "\": " << text;
            }
        }
    }
}

// The battle's lines on heroes come on level 2, long before the map shows the hero room: the player has chosen no
// one there, so none of them may speak of choosing a hero or of that room. The room's own line may.
TEST(ShippedTexts, NoBattleLineOnHeroesSpeaksOfAChoiceThePlayerHasNotMade) {
    const std::map<std::string, std::regex> kChoice = {
        {"en", std::regex(R"(\bcho(ose|sen|ice|se)\b|hero room)", std::regex::icase)},
        {"de", std::regex("[Ww]ähl|[Ww]ahl|Heldenraum")},
        {"ru", std::regex("выб(о|и|е|р)|зал(е|а)? героев")},
    };
    for (const auto& [language, choice] : kChoice) {
        int lines = 0;
        for (const auto& [key, text] : languageTexts(language)) {
            if (!key.starts_with("tutorial_hero") || key == "tutorial_heroes") {
                continue;
            }
            ++lines;
            EXPECT_FALSE(std::regex_search(text, choice)) << language << " " << key << ": " << text;
        }
        EXPECT_GT(lines, 4) << language;
    }
}

// A hero card's line comes with the card on any level, the robot's too, where no hero fights beside him: it may not
// call him a second hero.
TEST(ShippedTexts, AHeroCardsLineCallsNoOneASecondHero) {
    const std::map<std::string, std::regex> kSecond = {
        {"en", std::regex(R"(\bsecond hero)", std::regex::icase)},
        {"de", std::regex("zweite[nr]? Held")},
        {"ru", std::regex("втор(ым|ой|ого) геро")},
    };
    for (const auto& [language, second] : kSecond) {
        const auto list = languageTexts(language);
        const std::map<std::string, std::string> texts(list.begin(), list.end());
        for (const auto* name : {"ironhand", "firehair", "incognito", "valkiriya"}) {
            const auto text = texts.find(std::string("tutorial_hero_") + name);
            ASSERT_NE(text, texts.end()) << language << " " << name;
            EXPECT_FALSE(std::regex_search(text->second, second)) << language << " " << name << ": " << text->second;
        }
    }
}

// A hero card's hero can be called two ways, by his card and by his portrait beside the field: the card's line says
// that the portrait calls the same hero, naming the portrait by the words on its plate.
TEST(ShippedTexts, AHeroCardsLineSaysThatItsPortraitCallsTheSameHero) {
    const struct {
        const char* language;
        const char* open;
        const char* close;
        std::regex same;
    } kCases[] = {{"en", "“", "”", std::regex(R"(\bcalls (him|her) too\b)")},
                  {"de", "„", "“", std::regex(R"(\bAuch (sein|ihr) Porträt\b)")},
                  {"ru", "«", "»", std::regex("зовёт (его|её) же")}};
    for (const auto& [language, open, close, same] : kCases) {
        const auto list = languageTexts(language);
        const std::map<std::string, std::string> texts(list.begin(), list.end());
        const std::string plate = open + texts.at("hero_portrait_card") + close;
        for (const auto* name : {"ironhand", "firehair", "incognito", "valkiriya"}) {
            const std::string& text = texts.at(std::string("tutorial_hero_") + name);
            EXPECT_NE(text.find(plate), std::string::npos) << language << " " << name << ": " << text;
            EXPECT_TRUE(std::regex_search(text, same)) << language << " " << name << ": " << text;
        }
    }
}

// The map's hint on the quests button says what quests pay: every kind of reward of the quest file, in every language.
TEST(ShippedTexts, TheQuestsHintNamesWhatQuestsPay) {
    const std::map<std::string, std::map<std::string, const char*>> kWords = {
        {"gold", {{"en", R"(\bgold\b)"}, {"de", R"(\bGold\b)"}, {"ru", "золото"}}},
        {"star", {{"en", R"(\bstars\b)"}, {"de", R"(\bSterne\b)"}, {"ru", "звёзд"}}},
        {"card", {{"en", R"(\bcards\b)"}, {"de", R"(\bKarten\b)"}, {"ru", "карт"}}},
    };
    pugi::xml_document quests;
    ASSERT_TRUE(quests.load_file((kData / "ini/quest/quests.xml").c_str()));
    std::set<std::string> paid;
    for (const pugi::xpath_node& reward : quests.select_nodes("//reward")) {
        const std::string_view type = reward.node().attribute("type").value();
        paid.insert(type == "rewardcard" ? "card" : reward.node().attribute("score").value());
    }
    ASSERT_GE(paid.size(), 2u);
    for (const char* language : {"en", "de", "ru"}) {
        const auto texts = languageTexts(language);
        const auto hint = std::ranges::find(texts, "tutorial_quests", &std::pair<std::string, std::string>::first);
        ASSERT_NE(hint, texts.end()) << language;
        for (const std::string& kind : paid) {
            ASSERT_TRUE(kWords.contains(kind)) << "quests pay " << kind << ": give its word here";
            EXPECT_TRUE(std::regex_search(hint->second, std::regex(kWords.at(kind).at(language))))
                << language << " does not say that quests pay " << kind << ": " << hint->second;
        }
    }
}

// The second level's window warns of its armoured raiders in words a player can act on: many hits wear the armour
// down, as the armour's own lines say in each language, where "they withstand many hits" reads as a wall.
TEST(ShippedTexts, TheSecondLevelsWindowSaysHitsWearTheArmourDown) {
    const std::map<std::string, const char*> kWearsDown = {
        {"en", R"(\bwear down\b)"}, {"de", R"(\btrag\w*\b.*\bab\b|\babtrag|\babgetragen)"}, {"ru", "стачива"}};
    for (const auto& [language, wearsDown] : kWearsDown) {
        const auto texts = languageTexts(language);
        const auto hint = std::ranges::find(texts, "map_level_hint_2", &std::pair<std::string, std::string>::first);
        ASSERT_NE(hint, texts.end()) << language;
        EXPECT_TRUE(std::regex_search(hint->second, std::regex(wearsDown))) << language << ": " << hint->second;
    }
}

// The first level's second tower goes on the other side of the road from the first: every language says across what,
// where a bare "opposite" leaves a new player to guess.
TEST(ShippedTexts, TheSecondTowersLineSaysItGoesAcrossTheRoad) {
    const std::map<std::string, const char*> kAcrossTheRoad = {
        {"en", "across the road"}, {"de", "anderen Straßenseite"}, {"ru", "другую сторону дороги"}};
    for (const auto& [language, across] : kAcrossTheRoad) {
        const auto texts = languageTexts(language);
        const auto line =
            std::ranges::find(texts, "tutorial_battle1_second", &std::pair<std::string, std::string>::first);
        ASSERT_NE(line, texts.end()) << language;
        EXPECT_NE(line->second.find(across), std::string::npos) << language << ": " << line->second;
    }
}

// No gears come in while the next wave waits: the first level's line on them names the two ways they come between
// waves, the raiders stopped and the waves called early, so that a player who waits knows why his count stands still.
// It does not call them the only ways: on that level the upgrade's lesson hands out gears, and a tower sold pays some
// back.
TEST(ShippedTexts, TheFirstLevelSaysWhereGearsComeFrom) {
    const struct {
        const char* language;
        const char* raiders;
        const char* early;
        const char* only;
    } kLines[] = {{"en", "raiders", "early", R"(\bonly\b|\bjust\b|\bsolely\b)"},
                  {"de", "Plünderer", "früh", R"(\bnur\b|\bausschließlich\b|\ballein\b)"},
                  {"ru", "налётчик", "ранн", "только|лишь|исключительно"}};
    for (const auto& [language, raiders, early, only] : kLines) {
        const auto texts = languageTexts(language);
        const auto line =
            std::ranges::find(texts, "tutorial_battle1_more", &std::pair<std::string, std::string>::first);
        ASSERT_NE(line, texts.end()) << language;
        for (const char* word : {raiders, early}) {
            EXPECT_NE(line->second.find(word), std::string::npos)
                << language << " lacks " << word << ": " << line->second;
        }
        EXPECT_FALSE(std::regex_search(line->second, std::regex(only))) << language << ": " << line->second;
    }
}

// The lines on piling gears open in every kind of battle, in a survival, a tournament or a duel too, whose waves never
// end: none speaks of the last waves.
TEST(ShippedTexts, TheLinesOnPilingGearsHoldInBattlesWithoutEnd) {
    const struct {
        const char* language;
        const char* last;
    } kCases[] = {{"en", R"(\blast waves?\b)"}, {"de", R"(\bletzten? Wellen?\b)"}, {"ru", "[Пп]оследн"}};
    for (const auto& [language, last] : kCases) {
        int checked = 0;
        for (const auto& [name, text] : languageTexts(language)) {
            if (name.starts_with("tutorial_battle1_") &&
                (name.ends_with("_spare") || name.ends_with("_towers") || name.ends_with("_upgrades"))) {
                ++checked;
                EXPECT_FALSE(std::regex_search(text, std::regex(last))) << language << " " << name << ": " << text;
            }
        }
        EXPECT_EQ(checked, 3) << language;
    }
}

// Lines that a word-for-word rendering had made say something else: the gyro's card says first that it flies, as its
// picture does, and its German name says so too, where "Kreisel" alone is a child's top; a tower pierces armour, it
// does not walk through it; and a duel is won by holding out longer than the rival, not beside him.
TEST(ShippedTexts, LinesSayWhatTheyMeanInEachLanguage) {
    const struct {
        const char* language;
        const char* key;
        const char* says;
    } cases[] = {
        {"en", "creep_gyro_desc", R"(^Flies\b)"},
        {"de", "creep_gyro_desc", R"(^Fliegt\b)"},
        {"ru", "creep_gyro_desc", "^Летит"},
        {"de", "creep_gyro_name", "^Flug"},
        {"de", "unit_armour_unpierced", "durchschlägt"},
        {"ru", "unit_armour_unpierced", "пробивает"},
        {"en", "lobby_terms", "longer than your rival"},
        {"de", "lobby_terms", "länger durch als"},
        {"ru", "lobby_terms", "дольше"},
        // The gyros' hint names the place it means, for its hand passes other places on the way there.
        {"en", "tutorial_gyro_way", "place between the vegetable patch and the river"},
        {"de", "tutorial_gyro_way", "Platz zwischen Gemüsebeet und Fluss"},
        {"ru", "tutorial_gyro_way", "месте между огородом и рекой"},
        // A German pronoun takes the gender of the noun its text last named: the ironclad is told of as a steamer,
        // "ein Dampfer", and so "ihn", though its name, "Panzerschiff", would be "es".
        {"de", "creep_ironclad_desc", "^Ein gepanzerter Dampfer\\b.*\\bGegen ihn\\b"},
        // The winged button earns gears for an early call as the skull does; it calls nothing to the player's side.
        {"en", "tutorial_flyer_call_early", "early and earn gears, as calling a wave early with the skull"},
        {"de", "tutorial_flyer_call_early", "Zahnräder zu verdienen, wie mit dem Totenkopf"},
        {"ru", "tutorial_flyer_call_early", "получить шестерёнки, как при раннем вызове волны"},
        // It names the towers that reach flyers before it asks for the early call, or, where none of the hand does,
        // says what the call would do without asking for it: a player who follows it knows whether his towers can hit
        // what he calls.
        {"en", "tutorial_flyer_call", "##sky_towers##\\. ##sky_call##"},
        {"de", "tutorial_flyer_call", "##sky_towers##\\. ##sky_call##"},
        {"ru", "tutorial_flyer_call", "##sky_towers##\\. ##sky_call##"},
        // Beside the free hero, the first hero line names the hand's hero card only to put it off: its own line,
        // later in the battle, says what it does.
        {"en", "tutorial_hero_and_card", "##hand_hero_name##'s card and portrait can wait\\.$"},
        {"de", "tutorial_hero_and_card", "Karte und Porträt von ##hand_hero_name## können warten\\.$"},
        {"ru", "tutorial_hero_and_card", "А ##hand_hero_name## со своей картой и портретом пока подождёт\\.$"},
        // The deck's short line on a merged card says where the workshop is: the deck has no way there but the map.
        {"en", "deck_merge_waits_brief", "in the workshop, on the map\\.$"},
        {"de", "deck_merge_waits_brief", "in der Werkstatt auf der Weltkarte ab\\.$"},
        {"ru", "deck_merge_waits_brief", "в мастерской на карте мира\\.$"},
        // The German gold line says once that something opens: the padlock's level "wird frei".
        {"de", "tutorial_gold_padlock",
         "^Dein Gold oben rechts öffnet auch den Weg: .*wird für ##padlock_gold##.{1,2}Gold frei\\."},
    };
    for (const auto& [language, key, says] : cases) {
        const auto texts = languageTexts(language);
        const auto text = std::ranges::find(texts, key, &std::pair<std::string, std::string>::first);
        ASSERT_NE(text, texts.end()) << language << ": " << key;
        EXPECT_TRUE(std::regex_search(text->second, std::regex(says))) << language << ": " << text->second;
    }
}

// The window over the duel lobby's first opening is read before "Find a rival", under the lobby's own terms (endless
// waves, the longer hold wins, the gold to enter), and the duel's first line says again that every raider beaten
// scores, whose is the small field and that whoever holds out longer wins. The window says in a few lines only what
// neither does: how the arena score moves, and the five seconds before the first raiders, in short sentences. Against
// the computer those wait for the tip in the duel, named so: this window is a first tip too.
TEST(ShippedTexts, TheFirstDuelsWindowSaysOnlyWhatTheLobbyAndTheDuelDoNot) {
    const struct {
        const char* language;
        std::vector<const char*> says;
        const char* saidElsewhere;
    } cases[] = {
        // The arena score stops at 0: a defeat there lowers nothing.
        {"en",
         {"arena score", "never below 0", "five seconds", "tip in the duel"},
         R"(\bfield|\bgate|\bbeat|never end|endless|\bgold)"},
        {"de",
         {"Arena-Punkte", "nie unter 0", "fünf Sekunden", "Hinweis im Duell"},
         R"(Feld|\bTor\b|besiegt|endlos|Gold)"},
        {"ru", {"очки арены", "не ниже 0", "пять секунд", "подсказку в дуэли"}, "поле|ворот|поверж|бесконечн|золот"},
    };
    constexpr std::size_t kMostLetters = 220;
    constexpr std::ptrdiff_t kMostWordsInSentence = 14;
    for (const auto& [language, says, saidElsewhere] : cases) {
        const auto texts = languageTexts(language);
        const auto text = std::ranges::find(texts, "tutorial_duel_lobby", &std::pair<std::string, std::string>::first);
        ASSERT_NE(text, texts.end()) << language;
        for (const char* fact : says) {
            EXPECT_NE(text->second.find(fact), std::string::npos)
                << language << " lacks " << fact << ": " << text->second;
        }
        EXPECT_FALSE(std::regex_search(text->second, std::regex(saidElsewhere))) << language << ": " << text->second;
        const auto letters = std::ranges::count_if(text->second, [](char byte) { return (byte & 0xC0) != 0x80; });
        EXPECT_LE(static_cast<std::size_t>(letters), kMostLetters) << language << ": " << text->second;
        // Words, not a dash between them.
        const std::regex sentence(R"([^.;]+[.;])");
        for (auto found = std::sregex_iterator(text->second.begin(), text->second.end(), sentence);
             found != std::sregex_iterator(); ++found) {
            std::istringstream words(found->str());
            const auto count =
                std::ranges::count_if(std::istream_iterator<std::string>(words), std::istream_iterator<std::string>(),
                                      [](const std::string& word) { return word != "—"; });
            EXPECT_LE(count, kMostWordsInSentence) << language << ": " << found->str();
        }
    }
}

// The quest list shows one quest of each slot at a time, each under its slot's name and its own caption: two slots'
// quests never share a caption, in any language, for the quests of all three can stand one under another.
TEST(ShippedTexts, QuestsOfDifferentSlotsHaveCaptionsOfTheirOwn) {
    pugi::xml_document quests;
    ASSERT_TRUE(quests.load_file((kData / "ini/quest/quests.xml").c_str()));
    std::map<std::string, std::set<std::string>> slotsOfCaption;
    for (const pugi::xpath_node& visual : quests.select_nodes("//quest/visual")) {
        slotsOfCaption[visual.node().attribute("caption").value()].insert(visual.node().attribute("back").value());
    }
    for (const char* language : {"en", "de", "ru"}) {
        std::map<std::string, std::string> captionOfText;
        for (const auto& [key, text] : languageTexts(language)) {
            const auto slots = slotsOfCaption.find(key);
            if (slots == slotsOfCaption.end()) {
                continue;
            }
            EXPECT_EQ(slots->second.size(), 1u) << key << " is the caption of quests in more than one slot";
            const auto [other, fresh] = captionOfText.emplace(text, key);
            EXPECT_TRUE(fresh) << language << ": " << key << " and " << other->second << " both read " << text;
        }
    }
}

// The note of an empty well of the deck says where its cards come from: where the levels' stars pay such cards, it
// names the stars, in every language, as what pays for the cards; read the other way round, the cards gave stars.
TEST(ShippedTexts, AnEmptyWellNamesTheStarsThatPayItsCards) {
    const std::map<std::string, const char*> kStars = {
        {"en", R"(\bfrom level stars\b)"}, {"de", R"(\bfür Sterne\b)"}, {"ru", "за звёзды"}};
    pugi::xml_document levels;
    ASSERT_TRUE(levels.load_file((kData / "ini/maps/levels.xml").c_str()));
    for (const char* kind : {"hero", "ability"}) {
        const std::string query = std::string("//reward/card[@cardtype='") + kind + "']";
        if (!levels.select_node(query.c_str())) {
            continue;
        }
        for (const auto& [language, stars] : kStars) {
            const auto texts = languageTexts(language);
            const std::string key =
                std::string("deck_shelf_empty_") + (kind == std::string("hero") ? "heroes" : "abilities");
            const auto note = std::ranges::find(texts, key, &std::pair<std::string, std::string>::first);
            ASSERT_NE(note, texts.end()) << language << " " << key;
            EXPECT_TRUE(std::regex_search(note->second, std::regex(stars)))
                << language << " " << key << " does not say that levels' stars pay " << kind
                << " cards: " << note->second;
        }
    }
}

// The Russian texts speak to the player as "вы", as a game does to a stranger; only the characters of the cut-scenes
// say "ты" to one another.
TEST(ShippedTexts, RussianAddressesThePlayerFormally) {
    const std::set<std::string> kFamiliar = {"ты",     "тебя", "тебе",   "тобой",   "твой",    "твоя",     "твоё",
                                             "твои",   "твою", "твоей",  "твоим",   "твоих",   "твоего",   "нажми",
                                             "выбери", "купи", "открой", "поставь", "построй", "перетащи", "собери"};
    const auto isFamiliar = [&](std::string word) {
        // The capitals of the words above, at a sentence's start.
        static const std::map<std::string, std::string> kCapitals = {{"Т", "т"}, {"Н", "н"}, {"В", "в"}, {"К", "к"},
                                                                     {"О", "о"}, {"П", "п"}, {"С", "с"}};
        if (const auto capital = kCapitals.find(word.substr(0, 2)); capital != kCapitals.end()) {
            word.replace(0, 2, capital->second);
        }
        return kFamiliar.contains(word) || word.ends_with("ешь") || word.ends_with("ёшь");
    };
    for (const auto& [key, text] : languageTexts("ru")) {
        if (key.starts_with("intro_line_")) {
            continue;
        }
        std::istringstream words(std::regex_replace(text, std::regex("[[:punct:][:digit:]]"), " "));
        for (std::string word; words >> word;) {
            EXPECT_FALSE(isFamiliar(word)) << key << " says \"" << word << "\": " << text;
        }
    }
}

// Each language gives a text once: a second entry under the same key, as a merge of two changes to one line can leave,
// would hide one of the two from the game without a word.
TEST(ShippedTexts, EveryLanguageGivesEachTextOnce) {
    for (const std::string language : {"en", "de", "ru"}) {
        std::map<std::string, int> entries;
        for (const auto& [key, text] : languageTexts(language)) {
            if (++entries[key] == 2) {
                ADD_FAILURE() << language << " gives " << key << " twice";
            }
        }
    }
}

// A raider's details advise the player against it: what they advise must be a card he can hold when it first comes,
// the starter deck or a card that an earlier level pays (one drawn at random counts by its kind and rarity).
TEST(ShippedTexts, ARaidersAdviceNamesCardsThePlayerCanHaveByItsFirstLevel) {
    const struct {
        const char* advice; // in the English details
        std::set<std::string> cards;
    } kAdvice[] = {
        {R"(\bslow (it|them)\b)", {"tower_frost", "ability_freeze"}},
        {R"(\bsplash)", {"tower_mortar", "ability_bomb"}},
        {R"(\bhit the air\b)", {"tower_gunman", "archer"}},
        {R"(\bquick-firing\b)", {"tower_gunman"}},
    };
    pugi::xml_document catalogue, decks, levels, plist;
    ASSERT_TRUE(catalogue.load_file((kData / "ini/cards/cards.xml").c_str()));
    ASSERT_TRUE(decks.load_file((kData / "ini/cards/default_decks.xml").c_str()));
    ASSERT_TRUE(levels.load_file((kData / "ini/maps/levels.xml").c_str()));
    ASSERT_TRUE(plist.load_file((kData / "lang/en.plist").c_str()));
    std::set<std::string> owned;
    std::stringstream starter(decks.select_node("//deck[contains(@types,'tower')]").node().attribute("cards").value());
    for (std::string card; std::getline(starter, card, ',');) {
        owned.insert(card);
    }
    std::set<std::string> seen;
    int advised = 0;
    for (int level = 1; fs::exists(kData / fmt::format("ini/maps/map{}.xml", level - 1)); ++level) {
        const std::string map = readText(kData / fmt::format("ini/maps/map{}.xml", level - 1));
        const std::regex creep(R"(creep_[a-z]+)");
        for (auto found = std::sregex_iterator(map.begin(), map.end(), creep); found != std::sregex_iterator();
             ++found) {
            if (!seen.insert(found->str()).second) {
                continue;
            }
            const std::string query = "//key[text()='" + found->str() + "_desc']";
            const std::string text = plist.select_node(query.c_str()).node().next_sibling("string").text().get();
            for (const auto& [advice, cards] : kAdvice) {
                if (std::regex_search(text, std::regex(advice))) {
                    ++advised;
                    EXPECT_TRUE(
                        std::ranges::any_of(cards, [&](const std::string& card) { return owned.contains(card); }))
                        << found->str() << " first comes in level " << level << ": " << text;
                }
            }
        }
        // What this level pays is the player's from the next level on.
        const std::string rewards = fmt::format("//level_{}/reward/card", level);
        for (const pugi::xpath_node& reward : levels.select_nodes(rewards.c_str())) {
            const pugi::xml_node card = reward.node();
            if (std::string_view(card.attribute("cardname").value()) != "random") {
                owned.insert(card.attribute("cardname").value());
                continue;
            }
            for (const pugi::xml_node candidate :
                 catalogue.child("root").child("cards").children(card.attribute("cardtype").value())) {
                if (candidate.attribute("rarity").as_int() <= card.attribute("rarity_max").as_int(10)) {
                    owned.insert(candidate.attribute("name").value());
                }
            }
        }
    }
    EXPECT_GT(seen.size(), 10u);
    EXPECT_GE(advised, 2);
}

// The levels in the order of play, each with its map and those of its side roads.
struct PlayedLevel {
    int number;
    std::vector<fs::path> maps; // the level's own first
};

std::vector<PlayedLevel> playedLevels() {
    std::vector<PlayedLevel> levels;
    for (int level = 1; fs::exists(kData / fmt::format("ini/maps/map{}.xml", level - 1)); ++level) {
        PlayedLevel played{level, {kData / fmt::format("ini/maps/map{}.xml", level - 1)}};
        for (int side = 0; fs::exists(kData / fmt::format("ini/maps/map{}_{}.xml", level - 1, side)); ++side) {
            played.maps.push_back(kData / fmt::format("ini/maps/map{}_{}.xml", level - 1, side));
        }
        levels.push_back(std::move(played));
    }
    return levels;
}

// The texts of the hints that a wave names (its "hint"): the pages that the catalogue opens on its event.
std::vector<std::string> textsOfWaveHint(const std::string& hint) {
    pugi::xml_document catalogue;
    if (!catalogue.load_file((kData / "ini/tutorial/tutorials.xml").c_str())) {
        return {};
    }
    std::vector<std::string> keys;
    for (const pugi::xml_node run : catalogue.child("tutorials").child("events").child("run").children()) {
        if (std::string_view(run.name()) != "level_wave_" + hint) {
            continue;
        }
        const pugi::xml_node tutorial =
            catalogue.child("tutorials").child("list").child(run.attribute("value").value());
        pugi::xml_document page;
        if (!page.load_file((kData / tutorial.attribute("filename").value()).c_str())) {
            continue;
        }
        for (const pugi::xpath_node& text : page.select_nodes("//@text[starts-with(., 'tutorial_')]")) {
            keys.emplace_back(text.attribute().value());
        }
    }
    return keys;
}

// The texts that a player first reads at a level, by their keys: its popup's line and those of its side roads, and
// the details of each raider that first comes there, with the hint that comes with it, and the hints that its waves
// name; and the tip of the loading screen at the first and later levels of each region.
std::map<std::string, int> textsFirstReadAt(const std::vector<PlayedLevel>& levels) {
    const std::map<std::string, std::string> kHintOfRaider = {{"creep_gyro", "tutorial_flyer"},
                                                              {"creep_skiff", "tutorial_skiff"}};
    constexpr int kLevelsInRegion = 5;
    std::map<std::string, int> texts;
    std::set<std::string> seen;
    for (const PlayedLevel& level : levels) {
        texts.emplace(fmt::format("map_level_hint_{}", level.number), level.number);
        for (std::size_t side = 1; side < level.maps.size(); ++side) {
            texts.emplace(fmt::format("map_level_hint_{}_{}", level.number, side), level.number);
        }
        for (const fs::path& map : level.maps) {
            const std::string text = readText(map);
            const std::regex waveHint(R"re(\bhint="([a-z_]+)")re");
            for (auto found = std::sregex_iterator(text.begin(), text.end(), waveHint); found != std::sregex_iterator();
                 ++found) {
                for (const std::string& key : textsOfWaveHint((*found)[1].str())) {
                    texts.emplace(key, level.number);
                }
            }
            const std::regex creep(R"(creep_[a-z]+)");
            for (auto found = std::sregex_iterator(text.begin(), text.end(), creep); found != std::sregex_iterator();
                 ++found) {
                if (seen.insert(found->str()).second) {
                    texts.emplace(found->str() + "_desc", level.number);
                    if (kHintOfRaider.contains(found->str())) {
                        texts.emplace(kHintOfRaider.at(found->str()), level.number);
                    }
                }
            }
        }
        if (level.number % kLevelsInRegion == 1) {
            const int region = level.number / kLevelsInRegion;
            texts.emplace(fmt::format("loading_tip_{}_no", region), level.number);
            texts.emplace(fmt::format("loading_tip_{}_yes", region), level.number + 1);
        }
    }
    return texts;
}

// A line that a wave waits for says so: its countdown stands still while the line is up, and a player who reads at
// his ease would otherwise take the battle for stuck. A line that may also open as a wave sets out, while its raiders
// walk, says that it is the next wave that waits.
TEST(ShippedTexts, TheLinesThatAWaveWaitsForSaySo) {
    const struct {
        const char* language;
        const char* says;
        const char* saysOfTheNext;
    } kCases[] = {{"en", "The wave waits for you.", "The next wave waits for you."},
                  {"de", "Die Welle wartet auf dich.", "Die nächste Welle wartet auf dich."},
                  {"ru", "Волна ждёт вас.", "Следующая волна ждёт вас."}};
    pugi::xml_document catalogue;
    ASSERT_TRUE(catalogue.load_file((kData / "ini/tutorial/tutorials.xml").c_str()));
    std::set<std::string> pagesOpenedAsAWaveSetsOut;
    for (const pugi::xml_node run : catalogue.child("tutorials").child("events").child("run").children()) {
        if (std::string_view(run.name()).starts_with("level_waves_left_")) {
            pagesOpenedAsAWaveSetsOut.insert(run.attribute("value").value());
        }
    }
    std::map<std::string, bool> keys;
    for (const pugi::xml_node run : catalogue.child("tutorials").child("events").child("run").children()) {
        if (const std::string_view event = run.name(); event.starts_with("level_wave_")) {
            const std::string page(event.substr(std::string_view("level_wave_").size()));
            for (const std::string& key : textsOfWaveHint(page)) {
                keys[key] = pagesOpenedAsAWaveSetsOut.contains(page);
            }
        }
    }
    EXPECT_GE(keys.size(), 5u);
    EXPECT_TRUE(keys.contains("tutorial_armoured_waves") && keys.at("tutorial_armoured_waves"));
    for (const auto& [language, says, saysOfTheNext] : kCases) {
        const auto texts = languageTexts(language);
        const std::map<std::string, std::string> byKey(texts.begin(), texts.end());
        for (const auto& [key, ofTheNext] : keys) {
            ASSERT_TRUE(byKey.contains(key)) << language << " " << key;
            EXPECT_TRUE(byKey.at(key).ends_with(ofTheNext ? saysOfTheNext : says))
                << language << " " << key << ": " << byKey.at(key);
        }
    }
}

// A card drawn at random may be any of its kind, so the levels' texts may count only on the starter deck and the
// cards that earlier levels name: a line that speaks of the player's Guardhouses is false for one who drew none.
TEST(ShippedTexts, ALevelsTextsNameOnlyCardsThatEveryPlayerHoldsByThen) {
    pugi::xml_document catalogue, decks, levels, plist;
    ASSERT_TRUE(catalogue.load_file((kData / "ini/cards/cards.xml").c_str()));
    ASSERT_TRUE(decks.load_file((kData / "ini/cards/default_decks.xml").c_str()));
    ASSERT_TRUE(levels.load_file((kData / "ini/maps/levels.xml").c_str()));
    const auto english = languageTexts("en");
    const std::map<std::string, std::string> texts(english.begin(), english.end());
    std::map<std::string, std::regex> names;
    for (const pugi::xml_node card : catalogue.child("root").child("cards").children()) {
        const std::string name = card.attribute("name").value();
        if (texts.contains(name + "_name")) {
            names.emplace(name, std::regex("\\b" + texts.at(name + "_name") + "(s|es)?\\b"));
        }
    }
    ASSERT_GT(names.size(), 10u);
    std::map<int, std::set<std::string>> held;
    std::set<std::string> owned;
    std::stringstream starter(decks.select_node("//deck[contains(@types,'tower')]").node().attribute("cards").value());
    for (std::string card; std::getline(starter, card, ',');) {
        owned.insert(card);
    }
    const std::vector<PlayedLevel> played = playedLevels();
    for (const PlayedLevel& level : played) {
        held[level.number] = owned;
        held[level.number + 1] = owned;
        const std::string rewards = fmt::format("//level_{}/reward/card", level.number);
        for (const pugi::xpath_node& reward : levels.select_nodes(rewards.c_str())) {
            owned.insert(reward.node().attribute("cardname").value());
        }
    }
    int checked = 0;
    for (const auto& [key, level] : textsFirstReadAt(played)) {
        if (!texts.contains(key)) {
            continue;
        }
        ++checked;
        for (const auto& [card, name] : names) {
            EXPECT_FALSE(std::regex_search(texts.at(key), name) && !held[level].contains(card))
                << key << ", first read at level " << level << ", names " << card << ": " << texts.at(key);
        }
    }
    EXPECT_GT(checked, 40);
}

// Boats go the one way that their route runs on the level's map: down the river where it ends lower on the screen
// than it starts, in every language.
TEST(ShippedTexts, BoatsGoTheWayTheirRiverRuns) {
    const struct {
        const char* language;
        const char* down;
        const char* up;
    } kWords[] = {
        {"en", R"(\bdown the river\b)", R"(\bup the river\b)"},
        {"de", R"(hinab|herab|hinunter|flussab)", R"(hinauf|herauf|flussauf)"},
        {"ru", "вниз по реке", "вверх по реке"},
    };
    std::map<int, bool> runsDown;
    for (const PlayedLevel& level : playedLevels()) {
        pugi::xml_document map;
        ASSERT_TRUE(map.load_file(level.maps.front().c_str()));
        const pugi::xml_node river = map.select_node("//route[@type='sea']").node();
        std::vector<float> heights;
        std::stringstream via(river.attribute("via").value());
        for (std::string point; via >> point;) {
            heights.push_back(std::stof(point.substr(point.find('x') + 1)));
        }
        if (heights.size() >= 2) {
            runsDown[level.number] = heights.back() < heights.front();
        }
    }
    ASSERT_GE(runsDown.size(), 3u);
    const std::map<std::string, int> firstRead = textsFirstReadAt(playedLevels());
    for (const auto& [language, down, up] : kWords) {
        int told = 0;
        for (const auto& [key, text] : languageTexts(language)) {
            const auto level = firstRead.find(key);
            const bool saysDown = std::regex_search(text, std::regex(down));
            const bool saysUp = std::regex_search(text, std::regex(up));
            if (level == firstRead.end() || !runsDown.contains(level->second) || (!saysDown && !saysUp)) {
                continue;
            }
            ++told;
            EXPECT_EQ(saysDown, runsDown.at(level->second)) << language << " " << key << ": " << text;
            EXPECT_NE(saysDown, saysUp) << language << " " << key << ": " << text;
        }
        EXPECT_GE(told, 2) << language;
    }
}

// A raider's window opens in the battle, whose cards show none of the rows of a card's details: words quoted from such
// a row would be nowhere there to be found. The scout's report names the player's towers that reach flyers and boats.
TEST(ShippedTexts, ARaidersDetailsQuoteNoRowOfACardsDetails) {
    const struct {
        const char* language;
        std::string_view open, close;
    } kQuotes[] = {{"en", "“", "”"}, {"de", "„", "“"}, {"ru", "«", "»"}};
    for (const auto& [language, open, close] : kQuotes) {
        const auto list = languageTexts(language);
        std::set<std::string, std::less<>> rows;
        for (const auto& [key, text] : list) {
            if (key.starts_with("parameter_") && key.ends_with("_name")) {
                rows.insert(text);
            }
        }
        for (const auto& [key, text] : list) {
            if (!key.starts_with("creep_") || !key.ends_with("_desc")) {
                continue;
            }
            for (std::size_t from = text.find(open); from != std::string::npos; from = text.find(open, from + 1)) {
                const std::size_t to = text.find(close, from + open.size());
                ASSERT_NE(to, std::string::npos) << language << " " << key << ": " << text;
                EXPECT_FALSE(rows.contains(std::string_view(text).substr(from + open.size(), to - from - open.size())))
                    << language << " " << key << ": " << text;
            }
        }
    }
}

// A raider's page lists only its health and speed: one that wears armour says so in its words, in every language.
TEST(ShippedTexts, AnArmouredRaidersDetailsSaySo) {
    const struct {
        const char* language;
        const char* armour;
    } kWords[] = {{"en", R"([Aa]rmou?r)"}, {"de", R"([Pp]anzer)"}, {"ru", "[Бб]рон"}};
    std::vector<std::string> armoured;
    for (const auto& entry : fs::directory_iterator(kData / "ini/units")) {
        const std::string name = entry.path().stem().string();
        pugi::xml_document unit;
        if ((name.starts_with("creep_") || name.starts_with("boss_")) && unit.load_file(entry.path().c_str()) &&
            unit.document_element().attribute("armor").as_float() > 0) {
            armoured.push_back(name);
        }
    }
    ASSERT_GE(armoured.size(), 2u);
    for (const auto& [language, armour] : kWords) {
        const auto list = languageTexts(language);
        const std::map<std::string, std::string> texts(list.begin(), list.end());
        for (const std::string& name : armoured) {
            EXPECT_TRUE(std::regex_search(texts.at(name + "_desc"), std::regex(armour)))
                << language << " " << name << ": " << texts.at(name + "_desc");
        }
    }
}

// A hero's details name what her picture and her shots show: Firehair throws a saw blade.
TEST(ShippedTexts, AHerosDetailsNameWhatSheThrows) {
    const struct {
        const char* bullet;
        std::map<std::string, const char*> words;
    } kWeapons[] = {{"saw", {{"en", R"(\bsaw\b)"}, {"de", "Säge"}, {"ru", "пил"}}}};
    int named = 0;
    for (const auto& entry : fs::directory_iterator(kData / "ini/units")) {
        const std::string name = entry.path().stem().string();
        pugi::xml_document unit;
        if (!name.starts_with("hero_") || !unit.load_file(entry.path().c_str())) {
            continue;
        }
        const std::string bullet = fs::path(unit.document_element().attribute("bullet").value()).stem().string();
        for (const auto& [weapon, words] : kWeapons) {
            if (bullet != weapon) {
                continue;
            }
            for (const auto& [language, word] : words) {
                const auto list = languageTexts(language);
                const std::map<std::string, std::string> texts(list.begin(), list.end());
                if (!texts.contains(name + "_desc")) {
                    continue;
                }
                ++named;
                EXPECT_TRUE(std::regex_search(texts.at(name + "_desc"), std::regex(word)))
                    << language << " " << name << ": " << texts.at(name + "_desc");
            }
        }
    }
    EXPECT_GE(named, 3);
}

// A hint's bubble may stand away from the button it means, so its text names that button instead of saying "here";
// and each language speaks to the player in one form, so German clicks with "Klicke" throughout.
TEST(ShippedTexts, HintsNameWhatTheyMeanInOneFormOfAddress) {
    const struct {
        const char* language;
        const char* unwanted;
    } kCases[] = {
        {"en", R"(\b([Tt]ap|[Cc]lick) here\b)"},
        {"de", R"(\b[Kk]lick\b|\b[Kk]licke hier\b)"},
        {"ru", R"(Нажмите(,| сюда))"},
    };
    for (const auto& [language, unwanted] : kCases) {
        const std::regex pattern(unwanted);
        int hints = 0;
        for (const auto& [name, text] : languageTexts(language)) {
            if (!name.starts_with("tutorial_") && !name.starts_with("result_tip_") &&
                !name.starts_with("loading_tip_")) {
                continue;
            }
            ++hints;
            EXPECT_FALSE(std::regex_search(text, pattern)) << language << " " << name << ": " << text;
        }
        EXPECT_GT(hints, 20) << language;
    }
}

// The consent window is the first thing a new player reads, before any reward or its break has been shown: it says
// in plain words what stands in for an advert, a wait of a few seconds, and leaves the break's name to its button. It
// says it in a sentence of its own, with no brackets, which read as though the promise of no adverts held only so.
TEST(ShippedTexts, TheWelcomeWindowSaysWhatARewardCostsWithoutNamingTheBreak) {
    const struct {
        const char* language;
        const char* breakName;
        const char* wait;
    } kCases[] = {
        {"en", R"(\b[Tt]ea\b|[Bb]reak)", R"(wait just a few seconds)"},
        {"de", R"([Tt]ee|[Pp]ause)", R"(ein paar Sekunden)"},
        {"ru", R"((^|[ (])(Ч|ч)а(й|я|е|ю)|(П|п)ерерыв)", R"(нескольких секунд ожидания)"},
    };
    for (const auto& [language, breakName, wait] : kCases) {
        const auto texts = languageTexts(language);
        const std::map<std::string, std::string> byKey(texts.begin(), texts.end());
        const std::string& welcome = byKey.at("gdpr_text");
        EXPECT_FALSE(std::regex_search(welcome, std::regex(breakName))) << language << ": " << welcome;
        EXPECT_TRUE(std::regex_search(welcome, std::regex(wait))) << language << ": " << welcome;
        EXPECT_EQ(welcome.find('('), std::string::npos) << language << ": " << welcome;
    }
}

// A caption says in a sentence what a click does, as the other Russian texts do ("Нажмите, чтобы открыть"), never
// in a clipped "Нажмите: вызов".
TEST(ShippedTexts, RussianSaysWhatAClickDoesInASentence) {
    const std::regex clipped(R"((Нажмите|Щёлкните|Кликните):)");
    for (const auto& [name, text] : languageTexts("ru")) {
        EXPECT_FALSE(std::regex_search(text, clipped)) << name << ": " << text;
    }
}

// A tower that the player has yet to win is told of in a sentence, as one would say it, not under a heading before its
// name, as notes have it: "Später zu gewinnen: Weitschuss".
TEST(ShippedTexts, ATowerToWinLaterIsToldOfInASentence) {
    const struct {
        const char* language;
        const char* heading;
    } cases[] = {{"de", R"([Zz]u gewinnen:)"}, {"ru", R"([Мм]ожно добыть:)"}};
    for (const auto& [language, heading] : cases) {
        for (const auto& [name, text] : languageTexts(language)) {
            EXPECT_FALSE(std::regex_search(text, std::regex(heading))) << language << " " << name << ": " << text;
        }
    }
}

// The game is played with a mouse: no text of any language speaks of tapping or touching the screen.
TEST(ShippedTexts, SpeakOfClickingNotTapping) {
    const struct {
        const char* language;
        const char* unwanted;
    } kCases[] = {
        {"en", R"(\b[Tt]ap(s|ped|ping)?\b|\b[Tt]ouch (the|a|it|him|here)\b)"},
        {"de", R"(\b[Tt]ipp(e|en|t)?\b|\b[Aa]ntipp|\b[Bb]erühre)"},
        {"ru", R"([Кк]оснит|[Кк]оснись|[Кк]асани|[Тт]апн)"},
    };
    for (const auto& [language, unwanted] : kCases) {
        const std::regex pattern(unwanted);
        const auto texts = languageTexts(language);
        for (const auto& [name, text] : texts) {
            EXPECT_FALSE(std::regex_search(text, pattern)) << language << " " << name << ": " << text;
        }
        EXPECT_GT(texts.size(), 500u) << language;
    }
}

// One thing has one name in a language: a player who reads two words takes them for two things. The player's machine
// is the "Computer" in German; the cards that a battle deals are the deck's, never a "hand"; the Crossbow is never a
// "Bolt Thrower" in English, though its Russian name says so; a
// card pack of the shop is a "Kartenpack" in German and a "набор" in Russian, and the special offer's bundle, which
// holds gold too, is named otherwise. The break that a reward costs is the "Tea break" of its button on its own
// window too.
TEST(ShippedTexts, NameOneThingWithOneWord) {
    const struct {
        const char* language;
        const char* unwanted;
    } kCases[] = {
        {"en", R"(Bolt Thrower|\byour hand\b|Intermission)"},
        {"de", R"(Rechner|Paket|\b(der|deine) Hand\b|Zwischenspiel)"},
        {"ru", R"(^offer_.*(Н|н)абор|с руки|в руку|Антракт)"},
    };
    for (const auto& [language, unwanted] : kCases) {
        const std::regex pattern(unwanted);
        for (const auto& [name, text] : languageTexts(language)) {
            EXPECT_FALSE(std::regex_search(name + ": " + text, pattern)) << language << " " << name << ": " << text;
        }
    }
}

// A deck's slot is one thing on the deck screen, in its locks, its purchase and the tea break's reward: a player who
// reads "место" under one lock and "ячейка" in the next line takes them for two. Every line whose English speaks of a
// slot names it with its language's one word, and with no other; Russian keeps "место" for a tower's place.
TEST(ShippedTexts, EveryLineOnADeckSlotNamesItWithOneWord) {
    std::set<std::string> slotLines;
    for (const auto& [name, text] : languageTexts("en")) {
        if (std::regex_search(text, std::regex(R"(\bslots?\b)"))) {
            slotLines.insert(name);
        }
    }
    ASSERT_GT(slotLines.size(), 15u);
    const struct {
        const char* language;
        const char* word;
        const char* unwanted;
    } kCases[] = {
        {"en", R"(\bslots?\b)", R"(\bplaces?\b|\bspaces?\b)"},
        {"de", "[Pp]latz|[Pp]lätze", "[Ss]lot|Feld"},
        {"ru", "[Яя]чейк", "[Мм]ест[оауе]|[Сс]лот"},
    };
    for (const auto& [language, word, unwanted] : kCases) {
        const std::regex named(word);
        const std::regex other(unwanted);
        int checked = 0;
        for (const auto& [name, text] : languageTexts(language)) {
            if (!slotLines.contains(name)) {
                continue;
            }
            ++checked;
            EXPECT_TRUE(std::regex_search(text, named)) << language << " " << name << ": " << text;
            EXPECT_FALSE(std::regex_search(text, other)) << language << " " << name << ": " << text;
        }
        EXPECT_EQ(checked, static_cast<int>(slotLines.size())) << language;
    }
}

// A hero's skill named like a tower that goes through armour, a "Long shot" beside the Longshot that the armoured
// raiders' notes name, sends a player to try the skill on armour where only the tower will do: no skill's name, its
// spaces and case aside, holds such a tower's name or is held in one. No hero goes through armour either, as those
// notes, which name towers alone, take for granted.
TEST(ShippedTexts, NoHerosSkillIsNamedLikeATowerThatGoesThroughArmour) {
    std::set<std::string> piercers;
    for (const auto& entry : fs::recursive_directory_iterator(kData / "ini/units")) {
        const std::string stem = entry.path().stem().string();
        const bool pierces =
            entry.is_regular_file() && readText(entry.path()).find("armorPenetrate") != std::string::npos;
        EXPECT_FALSE(stem.starts_with("hero_") && pierces) << entry.path();
        if (stem.starts_with("tower_") && pierces && entry.path().parent_path() == kData / "ini/units") {
            piercers.insert(stem + "_name");
        }
    }
    ASSERT_FALSE(piercers.empty());
    const std::regex skillName("^hero_ability_.*_name$");
    // By letters, not bytes: a Russian or German capital is two bytes, and folds as a Latin one does.
    const auto squeezed = [](std::string_view line) {
        std::u32string text = engine::utf8::decode(line);
        std::erase(text, U' ');
        std::ranges::transform(text, text.begin(), [](char32_t letter) -> char32_t {
            if ((letter >= U'A' && letter <= U'Z') ||
                (letter >= U'\u00c0' && letter <= U'\u00de' && letter != U'\u00d7') ||
                (letter >= U'\u0410' && letter <= U'\u042f')) {
                return letter + 0x20;
            }
            return letter >= U'\u0400' && letter <= U'\u040f' ? letter + 0x50 : letter;
        });
        return text;
    };
    ASSERT_TRUE(squeezed("Дальний Выстрел Ёж Über") == squeezed("дальнийвыстрелёжüber")) << "the capitals fold";
    for (const char* language : {"en", "de", "ru"}) {
        // Each text's key, as shipped, and squeezed.
        std::vector<std::tuple<std::string, std::string, std::u32string>> towers;
        std::vector<std::tuple<std::string, std::string, std::u32string>> skills;
        for (const auto& [name, text] : languageTexts(language)) {
            if (piercers.contains(name)) {
                towers.emplace_back(name, text, squeezed(text));
            } else if (std::regex_match(name, skillName)) {
                skills.emplace_back(name, text, squeezed(text));
            }
        }
        ASSERT_EQ(towers.size(), piercers.size()) << language;
        for (const auto& [tower, towerText, towerSqueezed] : towers) {
            for (const auto& [skill, skillText, skillSqueezed] : skills) {
                EXPECT_TRUE(towerSqueezed.find(skillSqueezed) == std::u32string::npos &&
                            skillSqueezed.find(towerSqueezed) == std::u32string::npos)
                    << language << " " << skill << " against " << tower << ": " << skillText << ", " << towerText;
            }
        }
    }
}

// Two bubbles at once leave the player unsure which to read first: a page brings its template's one bubble and no
// other.
TEST(ShippedTexts, EveryTutorialPageHasOneBubble) {
    int pages = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kData / "ini/tutorial")) {
        const fs::path& path = entry.path();
        if (path.extension() != ".xml" || path.parent_path().filename() == "templates") {
            continue;
        }
        pugi::xml_document page;
        ASSERT_TRUE(page.load_file(path.c_str())) << path;
        if (std::string(page.document_element().attribute("template").value()) != "ini/tutorial/templates/page.xml") {
            continue;
        }
        ++pages;
        EXPECT_TRUE(page.select_nodes("//*[@template='ini/tutorial/templates/hint.xml']").empty()) << path;
    }
    EXPECT_GT(pages, 10);
}

// Russian counts gold in a form of its own for 1, 21 and so on ("1 золото", "21 золото"), so a sum that can be any
// stands after the word and a colon ("Вы получите золота: 21."); only prices that the data sets stand before it.
TEST(ShippedTexts, RussianNamesTheGoldBeforeASumThatCanBeAny) {
    static const std::set<std::string> kDataPrices = {
        "deck_lock_opens_gold",
        "map_location_locked_how",
        "tutorial_gold_padlock",
        "shop_gold_left_short_of_padlock",
        "shop_offer_short_of_padlock",
        "hero_room_level_price_short_of_padlock",
        "offer_gold_count",
        "lobby_fee",
    };
    const std::regex sumBeforeGold(R"((%[ds]|##[a-z_]+##) золота)");
    for (const auto& [name, text] : languageTexts("ru")) {
        if (!kDataPrices.contains(name)) {
            EXPECT_FALSE(std::regex_search(text, sumBeforeGold)) << name << ": " << text;
        }
    }
}

} // namespace
