#pragma once

#include "app/ABTestServices.h"
#include "zb/ObServer.h"
#include "zb/Singlton.h"
#include "zb/xml/Documents.h"

#include <vector>

// Puts the player into one variant of each test of "ini/ab_tests.xml": drawn at the first start, and kept in the
// save. The remote configuration can override a value for one run. Registered with the xml loader, it drops from
// every document the elements whose "abtests" attribute asks for another variant.
class ABTest final : public Singlton<ABTest>, public PrepareXmlService {
public:
    void onCreate() override;
    void prepare(pugi::xml_node root) override;

    const ABTestStringValue& getStringValue() const { return _stringValue; }
    const ABTestLevelHpRate& getLevelHpRate() const { return _levelHpRate; }

    // "Name_value" for every test.
    std::vector<std::string> getValues() const;
    void sendToAmplitude() const;
    // Draws every variant anew.
    void regenerate() { generate(true); }

    void onGotFirebaseConfig(const std::string& key, const std::string& value);

private:
    friend class Singlton<ABTest>;
    ABTest();

    void generate(bool redraw);
    IABTestService& getServiceFor(std::string_view test);
    bool isForOtherVariant(pugi::xml_node element) const;

    ABTestStringValue _stringValue;
    ABTestLevelHpRate _levelHpRate;
    Subscription _remoteValues;
    bool _isReady = false;
};
