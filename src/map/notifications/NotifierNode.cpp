/*
 * Turns the rules of a layout into closures and polls them, running an event when a result
 * changes. loadXmlEntity() builds one Notification per element; its parameter and condition are
 * parsed once, and the closures then read live game values at each check(). update() compares each
 * result with the names in _shown and calls show() where they differ. Rules reach one another by
 * name through the owning node, while notice times lie in UserData, outside the node.
 */
#include "map/notifications/NotifierNode.h"

#include "app/ABTest.h"
#include "battle/board/LevelDescriptor.h"
#include "engine/base/Clock.h"
#include "platform/AdsPlugin.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/UserData.h"
#include "zb/text/Conversions.h"
#include "zb/text/Strings.h"

#include <fmt/format.h>

#include <vector>

namespace {

// The key holds the rule's name alone, so nodes with a rule of the same name share one notice
// time. For "gift" it is "notification_gift_notice_time".
std::string noticeKey(const std::string& name) {
    return fmt::format("notification_{}_notice_time", name);
}

// Either half is enough: the number 0 with the text "0" holds, because the text is not empty.
bool holds(const ParameterValue& value) {
    return std::abs(value.asFloat()) > ParameterValue::kEpsilon || !value.asString().empty();
}

} // namespace

// parseTest() reads _name and _owner, so _rule must stay declared after both: members are
// initialised in the order of their declaration.
NotifierNode::Notification::Notification(pugi::xml_node xml, const NotifierNode* owner)
    : _name(xml.name()), _owner(owner), _rule(parseTest(xml)) {
    for (const pugi::xml_node child : xml.children()) {
        const std::string_view kind = child.name();
        if (kind != "and" && kind != "or") {
            continue;
        }
        auto test = parseTest(child);
        if (kind == "and") {
            // The tests fold from the left without precedence: own test a, then "or" b, then "and"
            // c gives (a || b) && c. Each step moves the rule so far into the new closure.
            _rule = [first = std::move(_rule), second = std::move(test)] { return first() && second(); };
        } else {
            _rule = [first = std::move(_rule), second = std::move(test)] { return first() || second(); };
        }
    }
}

bool NotifierNode::Notification::check() const {
    // Rules may name each other in a ring.
    if (_isChecking || !_rule) {
        return false;
    }
    // Marks the rule as running while its tests may lead back to it; without the mark, two rules
    // that check each other would recurse without end.
    _isChecking = true;
    const bool result = _rule();
    _isChecking = false;
    return result;
}

// For a rule never noticed the notice time is 0, so the period is the whole time since the epoch
// and a "greater" test on it passes for ordinary limits.
float NotifierNode::Notification::getPeriod() const {
    return static_cast<float>(engine::wallClockSeconds() - getNoticeTime());
}

// The closure keeps parsed copies and no XML node, so the document need not outlive loading.
std::function<bool()> NotifierNode::Notification::parseTest(pugi::xml_node xml) const {
    return
        [getter = parseParameterGetter(xml), condition = parseParameterCondition(xml)] { return condition(getter()); };
}

NotifierNode::Notification::Getter NotifierNode::Notification::parseParameterGetter(pugi::xml_node xml) const {
    std::vector<std::string> parts;
    split(parts, xml.attribute("parameter").value(), '.');
    if (parts.empty()) {
        // Returned early because front() and back() need at least one part.
        return [] { return ParameterValue(); };
    }
    const std::string first = parts.front();
    const std::string last = parts.back();
    if (first == "score") {
        return [kind = strTo<kScore>(last)] { return ParameterValue(float(ScoreCounter::shared().getMoney(kind))); };
    }
    if (first == "ads") {
        const std::string kind = parts.size() > 1 ? parts[1] : "";
        if (kind == "rewarded") {
            return [] { return ParameterValue(AdsPlugin::shared().isVideoAvailabled() ? 1.f : 0.f); };
        }
        if (kind == "interstitial") {
            return [] { return ParameterValue(AdsPlugin::shared().isInterstitialAvailabled() ? 1.f : 0.f); };
        }
        return [] { return ParameterValue(); };
    }
    if (first == "level") {
        if (parts.size() == 1) {
            return [] { return ParameterValue(float(UserData::shared().level_getCountPassed())); };
        }
        // Parsed once here and copied into the closure, so a check costs only the look-up.
        const LevelDescriptor level(last, LevelDescriptor::ModeFirst | LevelDescriptor::OneBased, '_');
        return [level] { return ParameterValue(UserData::shared().level_getComplete(level) ? 1.f : 0.f); };
    }
    if (first == "abtest") {
        return [last] { return ParameterValue(ABTest::shared().getStringValue().getValue(last)); };
    }
    // The other rule is looked up at each call, since it may stand later in the layout and not
    // exist yet. The branches above win: "level.period" is read as a level, so a rule named
    // "level" cannot be reached this way.
    if (parts.size() > 1 && last == "period") {
        return [owner = _owner, first] {
            const Notification* rule = owner->getNotification(first);
            return ParameterValue(rule ? rule->getPeriod() : 0.f);
        };
    }
    if (parts.size() > 1 && last == "check" && first != _name) {
        return [owner = _owner, first] {
            const Notification* rule = owner->getNotification(first);
            return ParameterValue(rule && rule->check() ? 1.f : 0.f);
        };
    }
    // An unknown parameter gives the number 0 and no text: it fails the plain test and passes
    // "no".
    return [] { return ParameterValue(); };
}

NotifierNode::Notification::Condition NotifierNode::Notification::parseParameterCondition(pugi::xml_node xml) const {
    std::vector<std::string> parts;
    split(parts, xml.attribute("condition").value(), ':');
    if (parts.size() == 1 && parts.front() == "no") {
        return [](const ParameterValue& value) { return !holds(value); };
    }
    if (parts.size() == 2) {
        // "less" and "greater" look at the number alone and exclude the limit: with "less:5" the
        // value 4 passes and 5 does not.
        const ParameterValue argument(strTo<float>(parts[1]), parts[1]);
        if (parts[0] == "less") {
            return [argument](const ParameterValue& value) { return value < argument; };
        }
        if (parts[0] == "greater") {
            return [argument](const ParameterValue& value) { return argument < value; };
        }
        if (parts[0] == "equal") {
            return [argument](const ParameterValue& value) { return value == argument; };
        }
    }
    // Anything else, a missing or misspelt condition included, becomes the plain test for a value.
    return holds;
}

bool NotifierNode::init() {
    if (!Node::init() || !NodeExt::init()) {
        return false;
    }
    scheduleUpdate();
    return true;
}

bool NotifierNode::setProperty(const std::string& name, const std::string& value) {
    if (name == "cooldown") {
        _timer = strTo<float>(value);
        return true;
    }
    return NodeExt::setProperty(name, value);
}

bool NotifierNode::loadXmlEntity(const std::string& tag, pugi::xml_node xml) {
    if (tag != "notifications") {
        return NodeExt::loadXmlEntity(tag, xml);
    }
    for (const pugi::xml_node rule : xml.children()) {
        if (rule.type() == pugi::node_element) {
            // Built in place, as a Notification cannot be copied. Of two rules with one name the
            // first stays.
            _rules.try_emplace(rule.name(), rule, this);
        }
    }
    return true;
}

const NotifierNode::Notification* NotifierNode::getNotification(const std::string& name) const {
    const auto rule = _rules.find(name);
    return rule == _rules.end() ? nullptr : &rule->second;
}

// A rule's name set from outside lasts until the next evaluation, which turns it back if the rule
// disagrees.
void NotifierNode::show(const std::string& name, bool on) {
    if (on) {
        _shown.insert(name);
        runEvent("show_" + name);
    } else {
        _shown.erase(name);
        runEvent("hide_" + name);
    }
}

void NotifierNode::update(float dt) {
    _timer -= dt;
    if (_timer >= 0) {
        return;
    }
    // Set afresh, not added to, so a long frame causes one evaluation and no burst to catch up.
    _timer = kPeriod;
    // An event list may hide or remove this node.
    const IntrusivePtr<NotifierNode> keepAlive(this);
    // A rule that is false from the start runs no "hide_" event, because its name was not in
    // _shown.
    for (const auto& [name, rule] : _rules) {
        const bool holds = rule.check();
        if (holds != _shown.contains(name)) {
            show(name, holds);
        }
    }
}

void NotifierNode::notice(const std::string& name) {
    UserData::shared().write(noticeKey(name), toStr<int>(static_cast<int>(engine::wallClockSeconds())));
}

int NotifierNode::getNoticeTime(const std::string& name) {
    return UserData::shared().get<int>(noticeKey(name), 0);
}
