/*
 * Judges a tutorial page from its XML before it opens, and tests node paths against the running
 * scene. lookAhead gathers the macros that the page defines itself, looks for the others it uses
 * among those set at the moment, and only then resolves the paths of its hand. The card paths that
 * it hands back can be given to isCardReady, which looks up the stacks there. Nothing is kept
 * between calls, so an answer holds only for the moment it was given.
 */
#include "meta/tutorial/TutorialPages.h"

#include "cards/CardsStack.h"
#include "engine/base/Files.h"
#include "engine/scene/Director.h"
#include "meta/tutorial/Tutorial.h"
#include "zb/NodeUtils.h"
#include "zb/ParamCollection.h"
#include "zb/ui/Language.h"
#include "zb/xml/Macros.h"

#include <pugixml.hpp>

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

namespace {

// The macros that a page defines for its own load, "setmingears" and "saidby" among them.
std::set<std::string, std::less<>> definedBy(const pugi::xml_document& page) {
    // The transparent comparison lets lookAhead search the set with a string_view, without
    // building a string for each name.
    std::set<std::string, std::less<>> names;
    for (const pugi::xpath_node found : page.select_nodes("//*[@macroses] | //macroses/*[@name]")) {
        const pugi::xml_node element = found.node();
        // An element with a "macroses" attribute gives the names listed in it; its own "name" is
        // then not taken for a macro.
        if (const pugi::xml_attribute attribute = element.attribute("macroses")) {
            for (const auto& [name, value] : ParamCollection(attribute.value())) {
                names.insert(name);
            }
        } else {
            names.insert(element.attribute("name").value());
        }
    }
    if (page.document_element().attribute("setmingears")) {
        names.insert(Tutorial::kGearsGivenMacro);
        names.insert(Tutorial::kGearsGiftMacro);
    }
    if (page.document_element().attribute("saidby")) {
        names.insert(Tutorial::kSaidByMacro);
    }
    return names;
}

// An attribute of the page's element, or of the template that it is built on, with the macros that the page hands
// its template put in: the robot's skill pages share one template, each naming its own card.
std::string readOwnOrTemplate(pugi::xml_node page, const char* name) {
    // Being there is enough: an attribute that the page sets to "" still hides the template's
    // value.
    if (const pugi::xml_attribute own = page.attribute(name)) {
        return own.value();
    }
    const pugi::xml_attribute base = page.attribute("template");
    pugi::xml_document shared;
    const std::optional<std::string> text =
        base ? engine::files().tryRead(xmlLoader::macros::parse(base.value())) : std::nullopt;
    // Without a template, or with one that can't be read or parsed, the attribute counts as empty.
    // The template's own "template" is not followed.
    if (!text || !shared.load_string(text->c_str())) {
        return "";
    }
    std::string value = shared.document_element().attribute(name).value();
    for (const auto& [macro, with] : ParamCollection(page.attribute("macroses").value())) {
        const std::string mark = "##" + macro + "##";
        // The search goes on behind the inserted text, so a value that contains its own mark can't
        // loop for ever. With n=xy, "a##n##b" becomes "axyb" and the search resumes at index 3.
        for (std::size_t at = value.find(mark); at != std::string::npos; at = value.find(mark, at + with.size())) {
            value.replace(at, mark.size(), with);
        }
    }
    return value;
}

// Whether a node is found at one of the paths, joined by "|", from the running scene.
bool findsAny(std::string_view paths) {
    engine::Scene* scene = engine::director().getRunningScene();
    while (scene && !paths.empty()) {
        const std::string_view path = paths.substr(0, paths.find('|'));
        if (getNodeByPath(scene, std::string(path))) {
            return true;
        }
        // For "a|b" this drops two characters and leaves "b"; the last path has no bar behind it,
        // so min keeps the cut within the view.
        paths.remove_prefix(std::min(path.size() + 1, paths.size()));
    }
    return false;
}

// The cards of the battle's hand found at the paths, joined by "|".
std::vector<const CardsStack*> findStacks(std::string_view paths) {
    std::vector<const CardsStack*> stacks;
    engine::Scene* scene = engine::director().getRunningScene();
    while (scene && !paths.empty()) {
        const std::string_view path = paths.substr(0, paths.find('|'));
        paths.remove_prefix(std::min(path.size() + 1, paths.size()));
        // The cast gives null both for a path that finds nothing and for a node that is no
        // CardsStack, so either is skipped. The pointers are not owned and are meant for use at
        // once.
        if (const auto* stack = dynamic_cast<const CardsStack*>(getNodeByPath(scene, std::string(path)))) {
            stacks.push_back(stack);
        }
    }
    return stacks;
}

} // namespace

namespace tutorial {

PageOutlook lookAhead(const std::string& file, bool alone) {
    constexpr std::string_view kMark = "##";
    PageOutlook outlook;
    const std::optional<std::string> text = engine::files().tryRead(file);
    pugi::xml_document page;
    if (!text || !page.load_string(text->c_str())) {
        // A page that can't be read keeps the defaults: it counts as knowing what it points at,
        // with no next page and no card.
        return outlook;
    }
    outlook.next = page.document_element().attribute("nexttutorial").value();
    const auto defined = definedBy(page);
    // Its texts may name figures through macros too, as the line on what gold opens names the padlock's price.
    std::string wording = *text;
    for (const pugi::xpath_node shown : page.select_nodes("//@text")) {
        if (Language::shared().isExist(shown.attribute().value())) {
            wording += Language::shared().string(shown.attribute().value());
        }
    }
    // Taken only after the last text is appended, since growing the string could leave the view
    // dangling.
    const std::string_view view = wording;
    for (std::size_t open = view.find(kMark); open != std::string_view::npos;) {
        const std::size_t nameStart = open + kMark.size();
        const std::size_t close = view.find(kMark, nameStart);
        if (close == std::string_view::npos) {
            break;
        }
        const std::string_view name = view.substr(nameStart, close - nameStart);
        if (!defined.contains(name) && !xmlLoader::macros::isExist(name)) {
            outlook.knowsWhatItPointsAt = false;
            break;
        }
        // Going on behind the closing mark keeps the marks in pairs; otherwise the end of "##a##"
        // would be read as the start of another name.
        open = view.find(kMark, close + kMark.size());
    }
    // Only once every macro is known: the workshop names the card with a pair through one.
    const std::string dragged = readOwnOrTemplate(page.document_element(), "dragfrom");
    const std::string dropped = readOwnOrTemplate(page.document_element(), "dragto");
    if (outlook.knowsWhatItPointsAt && !dragged.empty()) {
        outlook.dragFrom = xmlLoader::macros::parse(dragged);
    }
    // The flag is tested first, so "dragto" is not parsed while a macro is unset. An empty
    // "dragfrom" or "dragto" holds nothing back.
    if (outlook.knowsWhatItPointsAt && ((!dragged.empty() && !findsAny(outlook.dragFrom)) ||
                                        (alone && !dropped.empty() && !findsAny(xmlLoader::macros::parse(dropped))))) {
        outlook.knowsWhatItPointsAt = false;
    }
    if (outlook.knowsWhatItPointsAt) {
        // When the page doesn't know what it points at, card stays empty. isCardReady finds no
        // stack for that and answers true, so findCardOfTurn keeps the card only of a page that
        // knows.
        outlook.card = dragged.empty() ? xmlLoader::macros::parse(readOwnOrTemplate(page.document_element(), "handon"))
                                       : outlook.dragFrom;
    }
    return outlook;
}

bool isAnyShown(std::string_view paths) {
    engine::Scene* scene = engine::director().getRunningScene();
    while (scene && !paths.empty()) {
        const std::string_view path = paths.substr(0, paths.find('|'));
        paths.remove_prefix(std::min(path.size() + 1, paths.size()));
        // A node that is found but hidden doesn't end the search; a later path may still lead to a
        // visible one.
        if (const engine::Node* node = getNodeByPath(scene, std::string(path)); node && node->isVisibleInTree()) {
            return true;
        }
    }
    return false;
}

bool isCardReady(std::string_view paths) {
    const std::vector<const CardsStack*> stacks = findStacks(paths);
    // One playable stack is enough, even if the others are not.
    return stacks.empty() || std::any_of(stacks.begin(), stacks.end(), [](auto* stack) { return stack->isPlayable(); });
}

bool isCardUsedUp(std::string_view paths) {
    const std::vector<const CardsStack*> stacks = findStacks(paths);
    // none_of is true for an empty list, so the check before it is what makes paths without a card
    // answer false. Of two stacks, one that still has a front card makes the answer false.
    return !stacks.empty() &&
           std::none_of(stacks.begin(), stacks.end(), [](auto* stack) { return stack->getCardFront(); });
}

bool isCardStopped(std::string_view paths) {
    const std::vector<const CardsStack*> stacks = findStacks(paths);
    // The same guard is needed here, or a card that isn't there would pass for one that stands
    // still.
    return !stacks.empty() &&
           std::none_of(stacks.begin(), stacks.end(), [](auto* stack) { return stack->isRunning(); });
}

} // namespace tutorial
