#pragma once

#include "zb/ParamCollection.h"
#include "zb/Singlton.h"
#include "zb/text/Conversions.h"

// The game's settings: "ini/config.xml", overridden by "ini/config_override.xml", with the gaps filled by the
// application's defaults. Nothing is written back to disk.
class Config final : public Singlton<Config> {
public:
    void onCreate() override;

    // Stores a file's settings, and then those of its platforms/android section, which holds on the desktop too. A
    // missing file is skipped.
    void load(const std::string& path);
    // Leaves a setting that is present, even an empty one, as it is.
    void setDefaultValue(std::string_view name, std::string_view value) { _settings.set(name, value, false); }
    // Overrides a setting. For tests and tools: the game itself only reads.
    void set(std::string_view name, std::string_view value) { _settings.set(name, value); }

    bool isExist(std::string_view name) const { return _settings.isExist(name); }
    std::string get(std::string_view name, std::string_view defaultValue = {}) const {
        return _settings.get(name, defaultValue);
    }
    // An absent setting reads as the empty text: false, or 0.
    template <class T>
    T get(std::string_view name) const {
        return strTo<T>(get(name));
    }
    template <class T>
    T get(std::string_view name, const std::type_identity_t<T>& defaultValue) const {
        return isExist(name) ? get<T>(name) : defaultValue;
    }

    // The first name, in byte order, of a setting with this value; empty when there is none.
    std::string getKeyByValue(std::string_view value) const;
    const ParamCollection& getSettings() const { return _settings; }

private:
    ParamCollection _settings;
};
