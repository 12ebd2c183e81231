#pragma once

#include "engine/java/JavaHost.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "platform/AdsPlugin.h"
#include "platform/AnalyticsServices.h"
#include "playerdata/UserData.h"
#include "support/GameTest.h"

#include <map>

// The game over a Java part that has every method, notes what is done and answers as it is told.
class PlatformTest : public GameTest {
protected:
    using Service = AdsPlugin::Service;
    using Type = AdsPlugin::Type;
    using Texts = std::vector<std::string>;

    // As a player who has given his consent, without which no event is sent.
    PlatformTest() {
        engine::setJavaHost(std::make_unique<Host>(*this));
        UserData::shared().write(analytics::kConsentKey, true);
    }

    // The void calls since the last time, as "Flurry.logEvent argument".
    Texts takeCalls() { return std::exchange(_calls, {}); }
    static bool isMessageShown() { return engine::director().getOverlay().getChildByName("messagebox"); }
    // What the message box says, or "no message".
    static std::string getMessage() {
        engine::Node* box = engine::director().getOverlay().getChildByName("messagebox");
        const auto* text = box ? box->getChild<engine::Label>("message") : nullptr;
        return text ? text->getString() : "no message";
    }

    std::map<std::string, engine::JavaValue> _answers{{"Utils.getDeviceId", "ab12"}};

private:
    class Host final : public engine::JavaHost {
    public:
        explicit Host(PlatformTest& test) : _test(test) {}

        Call findStaticMethod(const engine::JavaMethod& method) override {
            const std::string name = method.classPath.substr(method.classPath.rfind('/') + 1) + "." + method.name;
            return [this, name, isVoid = method.signature.ends_with('V')](engine::JavaArguments arguments) {
                if (isVoid) {
                    _test._calls.push_back(arguments.empty() ? name : name + " " + std::get<std::string>(arguments[0]));
                }
                return _test._answers[name];
            };
        }

        void callOnInstance(const engine::JavaMethod&, const std::string&, const std::string&,
                            engine::JavaArguments arguments) override {
            _test._calls.push_back("Amplitude " + std::get<std::string>(arguments[0]) + " " +
                                   std::get<engine::JavaObjectFromText>(arguments[1]).text);
        }

    private:
        PlatformTest& _test;
    };

    Texts _calls;
};
