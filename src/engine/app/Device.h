#pragma once

#include <functional>
#include <string>

namespace engine {

// The player's preferred language as a two-letter ISO 639 code ("de"); "en" when the system names none.
std::string getDeviceLanguage();

// Shows an http, https or mailto address in the player's browser or mail program; anything else is refused.
// Does not wait. Answers whether the address was handed over.
bool openUrl(const std::string& url);

// Sends what openUrl() accepts to `opener` in place of the system. An empty function brings the system back.
void setUrlOpener(std::function<bool(const std::string& url)> opener);

} // namespace engine
