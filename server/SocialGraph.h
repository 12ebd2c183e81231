#pragma once

#include "Database.h"
#include "Form.h"

#include <functional>
#include <optional>
#include <string>

// A small stand-in for a social network's graph interface, so that players on one network can be friends: an
// access token is a person (made on first sight), and everyone else who has come here, with a few computer
// rivals, is his friend. Only a hash of each token is kept. A new person counts as a new player of the address that
// asks, so that a flood of made-up tokens does not fill the file.
class SocialGraph final {
public:
    explicit SocialGraph(Database& database);

    // The reply to GET me?fields=...&access_token=... A token not seen before is made a person only when `mayAdd`
    // (asked only then) allows.
    std::string me(const Form& query, const std::string& host, const std::function<bool()>& mayAdd);

private:
    struct Person {
        std::int64_t id;
        std::string socialId;
        std::string name;
    };

    std::optional<Person> findOrAdd(const std::string& tokenHash, const std::function<bool()>& mayAdd);
    static std::string pictureOf(std::int64_t id, const std::string& host);

    Database& _database;
};
