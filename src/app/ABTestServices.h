#pragma once

#include "battle/board/LevelDescriptor.h"

#include <pugixml.hpp>

#include <map>
#include <string>
#include <string_view>

// Keeps what the chosen variants of one family of A/B tests say.
class IABTestService {
public:
    using Values = std::map<std::string, std::string, std::less<>>;

    virtual ~IABTestService() = default;

    virtual void initialize(const std::string& name, pugi::xml_node variant) = 0;
    virtual void useFirebaseVariant(const std::string& key, const std::string& value) = 0;

    // The text of each test, by its name.
    const Values& getValues() const { return _values; }

protected:
    Values _values;
};

// Tests whose variant is one text.
class ABTestStringValue final : public IABTestService {
public:
    void initialize(const std::string& name, pugi::xml_node variant) override;
    void useFirebaseVariant(const std::string& key, const std::string& value) override;

    // Empty when there is no such test.
    std::string getValue(std::string_view name) const;
};

// Tests that scale the creeps' health over a range of levels.
class ABTestLevelHpRate final : public IABTestService {
public:
    void initialize(const std::string& name, pugi::xml_node variant) override;
    // Takes "2_normal:5_normal:1.5", and ignores anything else.
    void useFirebaseVariant(const std::string& key, const std::string& value) override;

    // 1 for a level that no test names.
    float getRate(const LevelDescriptor& level) const;

private:
    void setRate(std::string_view beginText, std::string_view endText, float rate);

    std::map<LevelDescriptor, float> _rates;
};
