#pragma once

#include <string>
#include <string_view>

// The name that the desktop's account gives its user, for the game to call him by where a phone's game services
// would: the full name that the account holds, else its login name. Empty where neither would read as a person's own:
// the administrator's account, or none.
std::string findAccountName();

// The choice itself, from the account's comment field (its full name, then other fields after commas) and its login.
std::string chooseAccountName(std::string_view comment, std::string_view login);
