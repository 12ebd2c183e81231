#pragma once

#include "engine/scene/Node.h"
#include "zb/NodeExt.h"

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>

// A value that a notifier's rule reads: a number, a text, or both.
class ParameterValue final {
public:
    ParameterValue() = default;
    explicit ParameterValue(float number) : _number(number) {}
    explicit ParameterValue(std::string text) : _text(std::move(text)) {}
    ParameterValue(float number, std::string text) : _number(number), _text(std::move(text)) {}

    float asFloat() const { return _number; }
    const std::string& asString() const { return _text; }

    bool operator<(const ParameterValue& other) const { return _number < other._number; }
    bool operator==(const ParameterValue& other) const {
        return std::abs(_number - other._number) < kEpsilon && _text == other._text;
    }

    static constexpr float kEpsilon = 0.000001f;

private:
    float _number = 0;
    std::string _text;
};

// Shows and hides hints of a layout without code ("notifier"). The layout names rules, each a test of one game value,
// under <notifications>; twice a second the node runs "show_RULE" when a rule starts to hold and "hide_RULE" when it
// stops. A rule can measure the time since another code records with notice().
class NotifierNode final : public engine::Node, public NodeExt {
public:
    // One rule of the layout: its element name, and the tests of its attributes and of its "and" and "or" children.
    class Notification final {
    public:
        Notification(pugi::xml_node xml, const NotifierNode* owner);
        Notification(const Notification&) = delete;
        Notification& operator=(const Notification&) = delete;

        const std::string& getName() const { return _name; }
        // A rule that its own tests reach again, through others, reads false there.
        bool check() const;
        void notice() const { NotifierNode::notice(_name); }
        int getNoticeTime() const { return NotifierNode::getNoticeTime(_name); }
        // Seconds since the notice time.
        float getPeriod() const;

    private:
        using Getter = std::function<ParameterValue()>;
        using Condition = std::function<bool(const ParameterValue&)>;

        Getter parseParameterGetter(pugi::xml_node xml) const;
        Condition parseParameterCondition(pugi::xml_node xml) const;
        std::function<bool()> parseTest(pugi::xml_node xml) const;

        std::string _name;
        const NotifierNode* _owner;
        std::function<bool()> _rule;
        mutable bool _isChecking = false;
    };

    // Seconds between evaluations, after the first.
    static constexpr float kPeriod = 0.5f;

    ENGINE_CREATE(NotifierNode)
    bool init() override;
    engine::Node* as_node_pointer() override { return this; }

    using NodeExt::setProperty;
    // "cooldown": seconds until the first evaluation.
    bool setProperty(const std::string& name, const std::string& value) override;
    bool loadXmlEntity(const std::string& tag, pugi::xml_node xml) override;

    // Null when the node has no rule of that name.
    const Notification* getNotification(const std::string& name) const;
    void show(const std::string& name, bool on);
    void update(float dt) override;

    // Writes the time into the save store's memory; the caller saves.
    static void notice(const std::string& name);
    // Seconds since the epoch; 0 when never noticed.
    static int getNoticeTime(const std::string& name);

private:
    float _timer = 0;
    std::map<std::string, Notification, std::less<>> _rules;
    std::set<std::string, std::less<>> _shown;
};
