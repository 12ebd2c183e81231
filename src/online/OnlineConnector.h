#pragma once

#include "engine/net/Http.h"
#include "online/OnlineTypes.h"
#include "online/PostString.h"
#include "zb/ObServer.h"
#include "zb/Singlton.h"
#include "zb/json/RapidJsonNode.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The one client of the game server, and the keeper of the player's and the opponent's online identity. Every
// request leaves from here and every reply comes back here, on the main thread; what a reply says reaches the game
// through the observer lists. It also reads the player's social profile and friends.
//
// Nothing here retries, times out or shows a message: the screens that send the requests decide that. The two
// reporters are the exception, as they repeat their one request for as long as their caller keeps them going.
class OnlineConnector final : public Singlton<OnlineConnector> {
public:
    enum class ConnectionState { unknown, connected, disconnected };

    struct PlayerInfo {
        std::string nickname;
        int score = 0;
        int id = -1;
        // The score came from the server, or was made up from one that did. Until then the 0 above means nothing.
        bool hasScore = false;
    };

    // One row of a tournament list.
    struct PlayerInfoTournamet {
        int id = 0;
        std::string name;
        std::string facebook_id;
        int progress = 0;
        float record = 0;
        int place = 0;
        std::string img_path;
    };

    // Which tournament list a reply carries. The tournament screen uses a value of its own past these.
    enum class PlayersType { group = 0, top = 1, friends = 2 };

    // The state of the running tournament.
    struct GameInfo {
        int code = 0; // 1 while it runs, 0 once it has ended
        int place = 0;
        float lost = 0; // seconds left
    };

    struct FacebookUser {
        std::string id;
        std::string name;
        std::string url;
    };

    // Repeats one request for as long as its caller keeps a value set: the next request leaves as soon as the reply
    // to the previous one has been handled, with the value as it is then. A request that fails, refused or lost, is
    // sent again a second later: a chain that ended on one refusal would leave a duel without snapshots, and both its
    // sides would claim it. Each start() begins a chain of its own; stopping ends them all, and a reply that was under
    // way when they stopped is still parsed but continues no chain, not even a later one's.
    template <class T>
    class Reporter final {
    public:
        using Send = std::function<void(const T& value, std::function<void(const std::string&)> onReply,
                                        std::function<void()> onFailure)>;
        using Handle = std::function<void(const std::string& reply)>;
        // Runs the next send the given seconds later.
        using Wait = std::function<void(float seconds, std::function<void()> next)>;

        static constexpr float kRetrySeconds = 1;

        // A pause after each reply holds back a chain whose server answers at once.
        Reporter(Send send, Handle handle, Wait wait, float pause = 0)
            : _send(std::move(send)), _handle(std::move(handle)), _wait(std::move(wait)), _pause(pause) {}

        // The value stays the caller's and must outlive the chain.
        void start(const T* value) {
            _value = value;
            _isFailing = false;
            if (_value) {
                sendNext();
            }
        }
        void stop() {
            _value = nullptr;
            ++_generation;
        }
        bool isRunning() const { return _value != nullptr; }
        // The last request of a running chain failed, and none has been answered since.
        bool isFailing() const { return _isFailing; }

    private:
        void sendNext() {
            _send(
                *_value, [this, generation = _generation](const std::string& reply) { response(reply, generation); },
                [this, generation = _generation] { failure(generation); });
        }
        bool isCurrent(unsigned generation) const { return _value && generation == _generation; }
        void response(const std::string& reply, unsigned generation) {
            if (isCurrent(generation)) {
                _isFailing = false;
            }
            _handle(reply);
            if (_pause <= 0) {
                sendNextOf(generation);
                return;
            }
            _wait(_pause, [this, generation] { sendNextOf(generation); });
        }
        void failure(unsigned generation) {
            if (!isCurrent(generation)) {
                return;
            }
            _isFailing = true;
            _wait(kRetrySeconds, [this, generation] { sendNextOf(generation); });
        }
        void sendNextOf(unsigned generation) {
            if (isCurrent(generation)) {
                sendNext();
            }
        }

        Send _send;
        Handle _handle;
        Wait _wait;
        float _pause = 0;
        const T* _value = nullptr;
        unsigned _generation = 0;
        bool _isFailing = false;
    };

    // Where the keys that the server hands out at login are kept, by the account that each lets its holder act for:
    // on the desktop, in the installation's file beside its other ids. Without one they last for the run.
    struct KeyStore {
        std::function<std::string(const std::string& account)> find;
        std::function<void(const std::string& account, const std::string& key)> keep;
    };

    // How requests leave: the engine's HTTP client, unless a test puts its own in.
    using Transport = std::function<void(engine::HttpRequest request, engine::HttpClient::Callback callback)>;
    // Called with the reply text and the seconds since the request left.
    using ReplyCallback = std::function<void(const std::string& reply, float seconds)>;

    ObServer<OnlineConnector, std::function<void(bool connected)>> connectionObserver;
    ObServer<OnlineConnector, std::function<void(bool ok, int id)>> loginObserver;
    ObServer<OnlineConnector, std::function<void(bool ok, float seconds, SearchOpponentState state)>>
        searchOpponentObserver;
    ObServer<OnlineConnector, std::function<void(bool ok, const RapidJsonNode& reply)>> gameStateObserver;
    ObServer<OnlineConnector, std::function<void(bool ok, const RapidJsonNode& reply)>> statisticObserver;
    ObServer<OnlineConnector, std::function<void(bool ok, const PlayerInfo& player)>> statisticLocalObserver;
    ObServer<OnlineConnector, std::function<void(bool ok, const PlayerInfo& player)>> statisticOpponentObserver;
    ObServer<OnlineConnector, std::function<void(bool ok, int opponentPercent)>> loadingReportObserver;
    ObServer<OnlineConnector, std::function<void(bool ok, FinishAction action)>> opponentActionObserver;
    ObServer<OnlineConnector, std::function<void(bool ok, bool hasWon)>> gameResultObserver;
    // A duel's result that the server will not count: both sides claimed the win. Told after the verdict's list, in
    // replies that carry no verdict.
    ObServer<OnlineConnector, std::function<void(bool ok)>> gameUncountedObserver;
    ObServer<OnlineConnector, std::function<void(const std::string& text)>> fileObserver;
    ObServer<OnlineConnector, std::function<void(std::vector<PlayerInfoTournamet> players, PlayersType type)>>
        tournamentPlayersObserver;
    ObServer<OnlineConnector, std::function<void(std::map<std::string, FacebookUser> users)>> facebookUsersObserver;
    ObServer<OnlineConnector, std::function<void(const GameInfo& info)>> tournamentFinishObserver;
    // Every exchange: false when it failed, and also when a tournament or social reply came but could not be used.
    ObServer<OnlineConnector, std::function<void(bool ok)>> requestObserver;

    // The game services' user id. It is sent at login and never logged.
    std::string clientId;
    // Why the server refused the last login, empty when it did not: "key" when the player is signed in from another
    // installation, "busy" when it makes no new players from this address for now.
    std::string loginRefusal;
    // The same for the last tournament reply: "key" when the tournament player of this save belongs to another
    // installation, "busy" when the server registers no new players from this address for now.
    std::string tournamentRefusal;
    ConnectionState connectionState = ConnectionState::unknown;
    int gameId = 0;
    // The play of the duel that the choice after it belongs to: 0 for the first, one more for each rematch, counted as
    // the server counts them. A choice that reaches the server late, once another play is on, then changes nothing.
    int gamePlay = 0;
    PlayerInfo opponentPlayer;
    PlayerInfo localPlayer;
    const int bet = 50;

    Reporter<FinishAction> gameFinishReporter;
    Reporter<std::string> gameStateReporter;

    void setTransport(Transport transport) { _transport = std::move(transport); }
    void setKeyStore(KeyStore store);

    // Posts a form; the callback, which may be empty, hears only of a reply with status 200, and onFailure, when it is
    // given, of any other end.
    void request(const std::string& url, const PostString& body, ReplyCallback callback,
                 std::function<void()> onFailure = {});
    // A GET, for the social graph. It is never logged, as its address holds the access token.
    void request(const std::string& url, ReplyCallback callback);

    // Takes the player's identity from the game services; false while they have none.
    bool checkUserInfo();
    // The one name that the player goes by, in duels and tournaments alike: the game services' display name. Empty
    // before the sign-in.
    static std::string playerName();

    // The lobby
    void login();
    void statistic(int scoresCount, int scoresSkip, int id);
    void statisticLocal() { statistic(0, 0, localPlayer.id); }
    void statisticOpponent() { statistic(0, 0, opponentPlayer.id); }
    void searchOpponent(SearchOpponentState state);
    void loadingReport(int percent);

    // The duel. Only the reporters call these two with callbacks.
    void gameState(const std::string& data, std::function<void(const std::string&)> onReply,
                   std::function<void()> onFailure = {});
    void gameFinish(const FinishAction& action, std::function<void(const std::string&)> onReply = {},
                    std::function<void()> onFailure = {});
    // A loss to a live rival may tell the lives that it ended on, which the rival's result then shows at once.
    void winReport(bool hasWon, bool withBot, std::optional<int> livesLeft = std::nullopt);
    void requestFile(const std::string& dir, const std::string& name);
    void changeProfile(std::map<std::string, std::string> fields);

    // Tournaments
    void loginTournament(const std::string& id);
    void updateTournament(int id);
    void topTournament(int id);
    void friendsTournament(int id, const std::string& friendIds);
    void tournamentFinish(int id, int type);

    // The social graph
    void requestProfileFB();
    void requestFriendsFB();

    // The graph interface's address up to and with its version path "/v2.11/": the setting "socialGraphURL", or
    // else the game server's, which stands in for it on the desktop.
    static std::string graphApiBase();

private:
    friend class Singlton<OnlineConnector>;
    OnlineConnector();

    void response(const ReplyCallback& callback, const std::function<void()>& onFailure, double sentAt,
                  const engine::HttpResponse& reply);
    void checkConnection(const engine::HttpResponse& reply);
    void post(const std::string& path, const PostString& body, ReplyCallback callback,
              std::function<void()> onFailure = {});
    // Runs next after the seconds, beside any other wait under way.
    void waitThen(float seconds, std::function<void()> next);

    // The key that lets this installation act for the duel player that it logs in as, or for a tournament player,
    // and the account under which it is kept. Every request that acts for the player carries it (never logged).
    std::string duelAccount() const;
    static std::string tournamentAccount(const std::string& id);
    std::string findKey(const std::string& account) const;
    void keepKey(const std::string& account, const RapidJsonNode& reply);
    void addDuelKey(PostString& body) const;
    void addTournamentKey(PostString& body, const std::string& id) const;

    void responseLogin(const std::string& reply);
    void responseStatistic(const std::string& reply, int askedId);
    void responseSearchOpponent(const std::string& reply, float seconds);
    void responseLoadingReport(const std::string& reply);
    void responseGameState(const std::string& reply);
    void responseGameFinish(const std::string& reply);

    void responseLoginTournament(const std::string& reply);
    void responseUpdateTournament(const std::string& reply);
    void responseTopTournament(const std::string& reply);
    void responseFriendTournament(const std::string& reply);
    void responseFinishTournament(const std::string& reply);

    void responseRequestFBProfile(const std::string& reply);
    void responseRequestFBFriends(const std::string& reply);
    // After an error from the graph: a new social login, and on its success the same request once more.
    bool retryAfterGraphError(const RapidJsonNode& reply, void (OnlineConnector::*request)());

    Transport _transport;
    KeyStore _keys;
    // The duel key, kept from the login.
    std::string _duelKey;
    int _graphRetriesLeft = 1;
    unsigned _waits = 0;
};
