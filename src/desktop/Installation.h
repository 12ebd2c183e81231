#pragma once

#include <map>
#include <string>

// What tells this copy of the game from every other: random ids in "installation.xml" in the player's folder, which
// only its owner can read. They lie apart from the save, so starting a new game keeps them. If the file cannot be
// written, the device id lasts for this run, and there is no sign-in id or social token: they would be new on each
// start, a new player to the server each time.
class Installation final {
public:
    // Reads the file, and draws the ids that it lacks.
    Installation();

    // For analytics. It appears in the log, so it opens nothing.
    const std::string& getDeviceId() const { return _deviceId; }
    // Whom the game server knows the player as. Empty when it cannot be kept.
    const std::string& getSignInId() const { return _signInId; }

    // Empty until the first login, and the same ever after.
    const std::string& getSocialToken() const { return _socialToken; }
    // Whether there is a token now.
    bool logInToSocialNetwork();

    // The keys that game servers have handed out, by the account that each lets its holder act for; empty for an
    // account that it has none of. Kept at once, beside the keys that another copy of this class kept meanwhile.
    std::string getServerKey(const std::string& account) const;
    void keepServerKey(const std::string& account, const std::string& key);

private:
    bool save();

    std::string _path;
    std::string _deviceId;
    std::string _signInId;
    std::string _socialToken;
    std::map<std::string, std::string> _serverKeys;
};
