#pragma once

#include "zb/ParamCollection.h"

#include <functional>
#include <string>

// The social login, which the Java part performs.
namespace facebook {

// The callback hears only of success. It is kept until the next login() replaces it, and may run more than once: let
// it hold a screen by a weak handle.
void login(const std::function<void(bool)>& callback);
// Empty when there is none. Never log or save it.
std::string getToken();
void logEvent(const ParamCollection& params);

// The Java part's answer, from any thread.
void facebookLoginSuccessed(bool succeeded);

} // namespace facebook
