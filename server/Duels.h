#pragma once

#include "Allowance.h"
#include "HttpServer.h"
#include "Json.h"
#include "Ladder.h"

#include <event2/event.h>
#include <event2/http.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

enum class SearchState { wait, ready, leave };
enum class FinishAction { wait, restart, leave };
// How each action is written in requests and replies.
struct FinishActionWord {
    FinishAction action;
    std::string_view word;
};
inline constexpr FinishActionWord kFinishActionWords[] = {
    {FinishAction::wait, "wait"}, {FinishAction::restart, "restart"}, {FinishAction::leave, "break"}};

// Pairs searching players and keeps the duels between them: loading, the two streams of board snapshots, the
// result of each play and the choice to play again. Duels live in memory; their results go to the ladder at once.
// Every request about a duel carries its sender's key, which is checked against the one that his side was made with.
//
// Results: a play is decided when a side concedes (it reports a loss, or its own snapshot says that it has lost or
// shows its lives at 0), or when it falls silent during the play: it has claimed nothing, and has left the duel or
// sent no snapshot of the play for a while, and the other side is still asking for snapshots. Silence is counted
// from a side's snapshots alone, never from its other requests; its newest snapshot sent again counts, for a game
// makes them at the pace of its own time, which on a slow machine runs behind the clock, and a live one asks with the
// same snapshot until its board has made the next. A claim of a win decides nothing by itself: when both sides
// claim it and neither snapshot shows lost lives, no result is counted, whatever either does afterwards, and the
// answers about it say so. A side that has sent no snapshot of the play yet has nothing to claim. A game against a
// computer rival counts once, and only when the server has started it for that player by handing him a rival's script;
// it starts no more of them than anyone could play.
//
// Snapshots: each side's are handed to the other exactly once, in the order of their ids, and only those of the
// play in progress. A request that finds nothing new is kept for a moment, so that a snapshot reaches the other
// side as soon as it arrives rather than at the next poll.
//
// Matching is in DuelsSearch.cpp, the snapshots and the requests that wait for them in DuelsSnapshots.cpp.
//
// Locking: every duel has a lock of its own, so that the snapshots of one duel never wait for another's. The
// server's `state` lock (the database and the ladder) comes before the table of duels, which comes before a duel.
class Duels final {
public:
    using Clock = std::function<double()>;

    Duels(Ladder& ladder, Database& database, HttpServer& http, std::mutex& state, Clock clock);
    Duels(const Duels&) = delete;
    Duels& operator=(const Duels&) = delete;
    // Once the loops have stopped.
    ~Duels();

    // These and sweep() are called holding `state`. The player's key has been checked for findOpponent and the
    // rival's game; the others check it against the duel's and throw RequestError when it is not his.
    std::string findOpponent(std::int64_t player, std::int64_t bet, SearchState state);
    std::string reportLoading(std::int64_t player, std::int64_t gameId, const std::string& key, int percent);
    // A loss may tell the lives that it ended on: the other side is then told the end at once, where a loss told
    // without them waits a moment for the snapshot that shows them.
    std::string reportResult(std::int64_t player, std::int64_t gameId, const std::string& key, bool won,
                             std::optional<std::uint32_t> lives = std::nullopt);
    // `play` is the play that the choice was made after, as the game counts them; a choice of a play that has since
    // been played again is late, and changes nothing but a leave. Without it, the choice is of the play on now.
    std::string chooseAction(std::int64_t player, std::int64_t gameId, const std::string& key, FinishAction action,
                             std::optional<int> play = std::nullopt);
    // A game against a computer rival begins for this player, in place of one that he had not finished, unless he
    // has begun more of late than anyone can play.
    void startRivalGame(std::int64_t player);
    std::string reportRivalResult(std::int64_t player, bool won);
    // Forgets idle searches and games, and decides plays whose other side has gone. Called every second.
    void sweep();

    // Called without `state`, which it takes only to count a result. Empty when the request is kept, to be
    // answered later through the HTTP server; a null request is never kept. Throws RequestError for a snapshot that is
    // not a JSON object of the expected numbers, and for a key that is not the player's.
    std::optional<std::string> synchronize(evhttp_request* request, std::int64_t player, std::int64_t gameId,
                                           const std::string& key, std::string_view snapshot);

private:
    // A search, or a matched pair not yet started, ends when its player stops asking.
    static constexpr double kSearchIdleSeconds = 5;
    // The table of pairings keeps only the latest ones, which also give the next duel its id: two players who
    // pair and part again and again must not fill the disk.
    static constexpr std::int64_t kKeptPairings = 1000;
    // The answer to a player who asks about a duel that he is not in, or that is gone.
    static constexpr const char* kNotInThatGame = "not in that game";
    // Nothing from the other side during a play for this long: he has vanished and the one still here wins. The
    // game's own patience is the same.
    static constexpr double kPlayGoneSeconds = 10;
    // How long an outcome waits for the snapshot that tells the loser's end, after his report.
    static constexpr double kLastSnapshotWait = 1.5;
    // A game against a computer rival that has not been finished in this long is forgotten.
    static constexpr double kRivalGameSeconds = 3600;
    // Such a game lasts minutes: a few may begin at once (some are left at once), and then one a minute.
    static constexpr double kRivalGamesAtOnce = 3;
    static constexpr double kSecondsPerRivalGame = 60;

    struct Game;
    struct Kept;
    struct Snapshot {
        std::uint64_t id;
        std::string text;
    };
    struct Side {
        std::int64_t player = 0;
        double lastSeen = 0;
        // When this side last showed that it is in the play: its last snapshot of it, new or sent again, or before
        // the first, its last word while the play was being made ready or its last ask for the other's snapshots.
        double lastPlayed = 0;
        // When the ladder last heard that this side is online.
        double lastTouched = -1e9;
        // The hash of the key of this side's player, as it was when the duel was made.
        std::string keyHash;
        // Of the play in progress: whether a snapshot has come from this side, what it claims (true: a win), and
        // whether it has conceded.
        bool hasSnapshot = false;
        std::optional<bool> claim;
        bool hasConceded = false;
        // The lives that this side's own report of its loss says that it ended on.
        std::optional<std::uint32_t> livesConceded;
        // Lives at 0 count only after some were shown: a board not yet set up may send a snapshot without any.
        bool hasShownLives = false;
        // Once the play is decided: whether the snapshot that tells this side's own end has been taken.
        bool hasSentLast = false;
        // That snapshot, which every answer to the other side tells once the play is decided.
        std::string lastSent;
        bool isReady = false;
        bool hasLeft = false;
        int loading = 0;
        FinishAction action = FinishAction::wait;
        // This side's snapshots that the other has not had yet.
        std::deque<Snapshot> outbox;
        std::optional<std::uint64_t> lastId;
        std::string lastText;
        // Whether lastText was taken as a snapshot of the play in progress.
        bool isLastTextOfPlay = false;
        std::uint64_t lastHandedId = 0;
        // This side's requests waiting for the other's next snapshot.
        std::deque<std::shared_ptr<Kept>> kept;
    };
    // A winner and a loser whose game the ladder has still to count.
    using Result = std::optional<std::pair<std::int64_t, std::int64_t>>;
    struct Game {
        std::mutex mutex;
        // Everything below under `mutex`.
        std::int64_t id = 0;
        std::int64_t bet = 0;
        Side sides[2];
        bool isStarted = false;
        // Out of the table: whoever still holds it answers as if it had never been.
        bool isRemoved = false;
        int play = 0;
        std::optional<int> winner;
        // A play decided by a side's own report of its loss, told without its lives: the outcome waits a moment for
        // the snapshot that tells that side's end, which its game sends after the report, so that both go out
        // together.
        std::optional<int> lastAwaited;
        double decidedAt = 0;
        // The play before, whose reports may still come in while the next one loads.
        std::optional<int> lastWinner;
        bool isRestarting = false;
    };
    // A request waiting on the loop that it came in on; only that loop's thread sends it or frees its timer.
    struct Kept {
        Duels* owner;
        std::weak_ptr<Game> game;
        int side;
        evhttp_request* request;
        event_base* loop;
        event* timer = nullptr;
        // Under the game's lock.
        bool isAnswered = false;
    };
    struct Searcher {
        std::int64_t bet;
        double since;
        double lastSeen;
    };

    // The play is decided, and its outcome waits for the loser's last snapshot.
    bool isOutcomeHeld(const Game& game) const;
    static void onKeptTimeout(evutil_socket_t, short, void* kept);
    // Sends it from its own loop, now or soon.
    void answer(const std::shared_ptr<Kept>& kept, std::string body);

    // A player's place in a duel that he is in. The duel stays locked for as long as this lives.
    struct Seat {
        std::shared_ptr<Game> game;
        std::unique_lock<std::mutex> lock;
        int side = -1;
    };

    // The game, or null. With `state` held, or `_table`.
    std::shared_ptr<Game> findGame(std::int64_t gameId) const;
    // The player's side of a game that he is in, or -1. With the game's lock.
    int findSide(Game& game, std::int64_t player);
    // Finds and locks the game, and marks the player's side as seen now; empty when he is not in it. Throws
    // RequestError when the key is not the player's.
    std::optional<Seat> takeSeat(std::int64_t player, std::int64_t gameId, const std::string& key);
    bool isGone(const Side& side, double seconds) const;
    // Whether this side has fallen silent during the play (see above).
    bool isSilent(const Side& side) const;
    std::string matchedReply(const Game& game, int side);
    std::optional<std::string> search(std::int64_t player, std::int64_t bet);
    void forgetIdleSearches(double now);
    void acceptSnapshot(Game& game, int side, std::string_view text, Result& result);
    void handOver(Game& game, int from);
    // The first verdict of a play stands; only that one is to be counted.
    Result decide(Game& game, int winner);
    // Decides the play when what the sides have said and sent decides it (see above).
    Result settle(Game& game);
    // Both sides claim the win of a play that nothing has decided: it counts for nothing unless a snapshot still on
    // its way shows one of them beaten. Their answers say so, for each side's result would otherwise stand as if the
    // ladder had taken it.
    static bool isDisputed(const Game& game);
    // Adds what an answer tells of a play's result: the verdict, or that it is not counted.
    static void addVerdict(JsonObject& reply, std::optional<int> winner, bool isDisputed, int side);
    void record(const Result& result);
    std::string snapshotReply(Game& game, int side);
    void startNextPlay(Game& game);
    void answerAllKept(Game& game);
    // With `state` held.
    void removeGame(std::int64_t gameId);

    Ladder& _ladder;
    Database& _database;
    HttpServer& _http;
    std::mutex& _state;
    Clock _clock;
    // Changed only with `state` held and this too; read with either.
    mutable std::mutex _table;
    std::map<std::int64_t, std::shared_ptr<Game>> _games;
    // Under `state`.
    std::unordered_map<std::int64_t, std::int64_t> _gameOfPlayer;
    std::map<std::int64_t, Searcher> _searchers;
    // Under `state`: each player's unfinished game against a computer rival, by when it began.
    std::unordered_map<std::int64_t, double> _rivalGames;
    Allowance _rivalGameAllowance{kRivalGamesAtOnce, kSecondsPerRivalGame};
};
