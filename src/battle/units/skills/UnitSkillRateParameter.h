#pragma once

#include "battle/units/skills/UnitSkill.h"

// A named factor for others to read. It does nothing by itself.
class UnitSkillRateParameter final : public UnitSkill {
public:
    bool init(pugi::xml_node element, Unit* holder) {
        _rate = element.attribute("rate").as_float(1);
        _parameter = element.attribute("parameter").value();
        return UnitSkill::init(element, holder);
    }

    void update(float /*dt*/, Unit* /*holder*/) override {}

    float getRate() const { return _rate; }
    const std::string& getParameter() const { return _parameter; }

private:
    float _rate = 1;
    std::string _parameter;
};
