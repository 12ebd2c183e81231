#pragma once

#include "zb/events/EventBase.h"

// "pushlayer": opens a layer over the owner's scene. The layer's buttons may use the owner's callbacks.
class EventPushLayer final : public EventBase {
public:
    void execute(NodeExt* owner) override;
    void setParam(const std::string& name, const std::string& value) override;

private:
    std::string _path;
};

// "cutscene": replaces the running scene with an editor scene, plays that to its end and then pops it.
class EventCutscene final : public EventBase {
public:
    void execute(NodeExt* owner) override;
    void setParam(const std::string& name, const std::string& value) override;
    std::string getParam(const std::string& name) const override;

private:
    std::string _path;
};

// "setuserdata": writes its one attribute, as key and value, to the save store. Saving to disk is left to others.
class EventSetUserData final : public EventBase {
public:
    void execute(NodeExt* owner) override;
    void setParam(const std::string& name, const std::string& value) override;

private:
    std::string _key;
    std::string _value;
};
