#pragma once

#include "desktop/Installation.h"
#include "engine/java/JavaHost.h"

#include <map>

// Plays the application's Java part on the desktop, so that players need no virtual machine. Nothing that it is given
// leaves the machine. See docs/platform.md.
class DesktopHost final : public engine::JavaHost {
public:
    // Becomes the Java host, and has the game sign in under this installation's id unless a setting names another.
    // The player's folder must be set.
    static void install();

    DesktopHost();

    Call findStaticMethod(const engine::JavaMethod& method) override;
    void callOnInstance(const engine::JavaMethod& getter, const std::string& name, const std::string& signature,
                        engine::JavaArguments arguments) override;

private:
    void addAds();
    void addAnalytics();
    void addDevice();
    void addSocialLogin();

    // A method for each shape of signature. Classes are named from below com/lumora/.
    void addAction(std::string_view type, std::string_view name, std::function<void()> action);
    void addFlag(std::string_view type, std::string_view name, bool answer);
    void addText(std::string_view type, std::string_view name, std::function<std::string()> answer);
    void addLogger(std::string_view type, std::string_view name, std::string service);
    void add(std::string_view type, std::string_view name, std::string_view signature, Call call);

    Installation _installation;
    std::map<std::string, Call> _methods;
};
