#pragma once

#include "engine/base/StringMap.h"
#include "playerdata/SaveFile.h"
#include "zb/ObServer.h"
#include "zb/text/Conversions.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

// All that the game remembers of the player: texts by key, in "xmlfile_pugi.xml" in the writable folder. Writes
// change memory only. They reach the disk with the next save(), at the latest when the game goes to the background
// or quits. The game reaches the store as UserData::shared().
class UserDataBase {
public:
    // Makes the changes of a scope reach the disk together, in one save at its end: a purchase with its payment, say.
    // Until then save() does nothing. Transactions nest.
    class [[nodiscard]] Transaction final {
    public:
        Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        ~Transaction();
    };

    UserDataBase(const UserDataBase&) = delete;
    UserDataBase& operator=(const UserDataBase&) = delete;

    // Null until UserData::shared() has been called.
    static UserDataBase* shared() { return _instance; }

    // A key that was given the empty text reads as the default until the next start.
    std::string get_string(std::string_view key, std::string_view defaultValue = {}) const;
    // A key that is no xml name (it starts with a digit, say, or holds a blank) is refused, and logged.
    void write_string(std::string_view key, std::string_view value);
    // Takes the key out of the file at the next save, where the empty text would leave its name in it.
    void erase(std::string_view key);

    template <class T>
    T get(std::string_view key, const std::type_identity_t<T>& defaultValue = {}) const {
        const char* text = find(key);
        return text ? strTo<T>(text) : defaultValue;
    }
    template <class T>
    void write(std::string_view key, const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            write_string(key, value);
        } else {
            write_string(key, toStr<T>(value));
        }
    }

    // Costs nothing when no value has changed. A failure is logged, and the next call tries again.
    void save();
    // Whether the last save that had something to write failed; the changes since the last good one are then in
    // memory only.
    bool isFailing() const { return _isFailing; }
    // Whether anything can be kept: false while the folder of the save cannot be written. Costs a file's creation.
    bool canKeepAnything() const { return _file.canWrite(); }
    // For leaving the game: what running services write after a clear() must not bring half a player back.
    void saveUnlessCleared();
    // Forgets everything, on disk too.
    void clear();

    // Told when saving starts to fail: the first failure, and the first again after a save that worked.
    ObServer<UserDataBase, std::function<void()>> saveFailureObservers;

    int getPlayedRewardedVideoCount() const;
    void incremenPlayedRewardedVideoCount();

protected:
    UserDataBase();
    ~UserDataBase() = default;

    // Answers the new value.
    int increment(std::string_view key);

    static inline UserDataBase* _instance = nullptr;

private:
    const char* find(std::string_view key) const;

    SaveFile _file;
    pugi::xml_document _document;
    engine::StringMap<pugi::xml_node> _elements;
    int _openTransactions = 0;
    bool _hasChanges = false;
    bool _isJustCleared = false;
    bool _isFailing = false;
};
