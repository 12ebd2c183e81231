#pragma once

#include "Database.h"
#include "Form.h"

#include <string>

// A small stand-in for a social network's graph interface, so that players on one network can be friends: an
// access token is a person (made on first sight), and everyone else who has come here, with a few computer
// rivals, is his friend. Only a hash of each token is kept.
class SocialGraph final {
public:
    explicit SocialGraph(Database& database);

    // The reply to GET me?fields=...&access_token=...
    std::string me(const Form& query, const std::string& host);

private:
    struct Person {
        std::int64_t id;
        std::string socialId;
        std::string name;
    };

    Person findOrAdd(const std::string& tokenHash);
    static std::string pictureOf(std::int64_t id, const std::string& host);

    Database& _database;
};
