#include "Duels.h"

#include "HttpServer.h"
#include "Json.h"
#include "Snapshot.h"

#include <algorithm>
#include <iterator>

namespace {

// How long a request that finds no new snapshot waits for one.
constexpr timeval kKeepTime{0, 50'000};
// The game keeps two requests going; more than this from one side are answered at once.
constexpr std::size_t kMaxKept = 4;
// Snapshots kept for a side that does not ask for them; beyond this the oldest go, so that a peer that writes
// without pause cannot fill the server's memory.
constexpr std::size_t kMaxOutbox = 64;
// How often a duel's requests tell the ladder that its players are online.
constexpr double kTouchSeconds = 1;
// A snapshot's state once its side has won or lost; it is 0 while the play goes on.
constexpr int kStateWon = 1;
constexpr int kStateLost = 2;

} // namespace

void Duels::acceptSnapshot(Game& game, int side, std::string_view text, Result& result) {
    Side& self = game.sides[side];
    // The game sends its newest snapshot on every request, most often the one it sent before: it is still playing.
    if (text == self.lastText) {
        if (self.isLastTextOfPlay && !game.winner) {
            self.lastPlayed = _clock();
        }
        return;
    }
    const SnapshotHeader header = readSnapshotHeader(text);
    self.lastText = text;
    self.isLastTextOfPlay = false;
    // Another play's, or one already had: none of them is the other side's business.
    if (header.session != game.play || (self.lastId && header.id <= *self.lastId)) {
        return;
    }
    if (game.winner) {
        // A game reports its board's end at once, and the board's snapshot that tells it, with the lives it ended on,
        // comes after: the other side is handed that one too, beside the outcome, so that it can tell how the play
        // ended. It decides nothing, and nothing after it is handed over.
        if (self.hasSentLast || header.state == 0) {
            return;
        }
        self.lastId = header.id;
        self.hasSentLast = true;
        self.lastSent = text;
        if (self.outbox.size() == kMaxOutbox) {
            self.outbox.pop_front();
        }
        self.outbox.push_back({header.id, std::string(text)});
        return;
    }
    self.lastId = header.id;
    self.hasSnapshot = true;
    self.isLastTextOfPlay = true;
    self.lastPlayed = _clock();
    if (self.outbox.size() == kMaxOutbox) {
        self.outbox.pop_front();
    }
    self.outbox.push_back({header.id, std::string(text)});
    if (header.state == kStateWon && !self.claim) {
        self.claim = true;
    }
    const bool hasNoLives = header.health == 0u && self.hasShownLives;
    self.hasShownLives = self.hasShownLives || header.health > 0u;
    if (header.state == kStateLost || hasNoLives) {
        self.claim = false;
        self.hasConceded = true;
    }
    result = settle(game);
    self.hasSentLast = game.winner && header.state != 0;
    if (self.hasSentLast) {
        self.lastSent = text;
    }
}

bool Duels::isOutcomeHeld(const Game& game) const {
    return game.winner && game.lastAwaited && !game.sides[*game.lastAwaited].hasSentLast &&
           _clock() - game.decidedAt < kLastSnapshotWait;
}

void Duels::handOver(Game& game, int from) {
    Side& sender = game.sides[from];
    Side& receiver = game.sides[1 - from];
    while (!sender.outbox.empty() && !receiver.kept.empty()) {
        const std::shared_ptr<Kept> kept = std::move(receiver.kept.front());
        receiver.kept.pop_front();
        answer(kept, snapshotReply(game, 1 - from));
    }
}

std::string Duels::snapshotReply(Game& game, int side) {
    Side& self = game.sides[side];
    Side& other = game.sides[1 - side];
    JsonObject reply;
    reply.add("result", "ok");
    std::optional<Snapshot> next;
    const bool isDecided = game.winner && !isOutcomeHeld(game);
    // The game reads no snapshot after the outcome: of those waiting, it gets the newest, which tells the end.
    if (isDecided && other.outbox.size() > 1) {
        other.outbox.erase(other.outbox.begin(), std::prev(other.outbox.end()));
    }
    if (!other.outbox.empty()) {
        next = std::move(other.outbox.front());
        other.outbox.pop_front();
        self.lastHandedId = next->id;
    }
    if (isDecided) {
        reply.add("outcome", *game.winner == side ? "win" : "lose");
        // The game reads a result only beside a snapshot of the play that it is in. It keeps two requests going, and
        // their answers may come back in either order: one with no new snapshot tells the loser's end again, where
        // it has come, so that whichever comes first shows the lives he ended on. Until it has come, a loser who
        // told his lives with his report is told to have ended on them: a snapshot from before his end would show
        // lives that he no longer had.
        const bool isEndReported = other.livesConceded && !other.hasSentLast;
        if (next && !isEndReported) {
            reply.add("game_data", next->text);
        } else if (!other.lastSent.empty()) {
            reply.add("game_data", other.lastSent);
        } else {
            JsonObject end;
            end.add("id", static_cast<std::int64_t>(self.lastHandedId)).add("sessionid", game.play);
            if (isEndReported) {
                end.add("health", static_cast<std::int64_t>(*other.livesConceded));
            }
            reply.add("game_data", end.finish());
        }
    } else if (next) {
        reply.add("game_data", next->text);
    }
    return reply.finish();
}

std::optional<std::string> Duels::synchronize(evhttp_request* request, std::int64_t player, std::int64_t gameId,
                                              const std::string& key, std::string_view snapshot) {
    Result result;
    std::optional<std::string> reply;
    bool isTouched = false;
    double now = 0;
    {
        const std::optional<Seat> seat = takeSeat(player, gameId, key);
        if (!seat) {
            return errorReply(kNotInThatGame);
        }
        const std::shared_ptr<Game>& game = seat->game;
        const int side = seat->side;
        Side& self = game->sides[side];
        if (!snapshot.empty()) {
            acceptSnapshot(*game, side, snapshot, result);
        } else if (!self.hasSnapshot) {
            // The game has begun the play and asks before its board has made a first snapshot, which it makes at the
            // pace of its own time: as a word while the play was made ready, it shows the game still there.
            self.lastPlayed = _clock();
        }
        now = _clock();
        if (now - self.lastTouched >= kTouchSeconds) {
            self.lastTouched = now;
            isTouched = true;
        }
        handOver(*game, side);

        if (!game->winner && game->isStarted && !game->isRestarting && isSilent(game->sides[1 - side])) {
            result = decide(*game, side);
        }
        const bool isDecided = game->winner && !isOutcomeHeld(*game);
        if (!request || isDecided || !game->sides[1 - side].outbox.empty() || self.kept.size() >= kMaxKept) {
            reply = snapshotReply(*game, side);
        } else {
            auto kept = std::make_shared<Kept>(Kept{this, game, side, request, HttpServer::currentLoop()});
            kept->timer = evtimer_new(kept->loop, onKeptTimeout, kept.get());
            evtimer_add(kept->timer, &kKeepTime);
            self.kept.push_back(std::move(kept));
        }
    }
    if (isTouched) {
        _ladder.touch(player, now);
    }
    if (result) {
        const std::lock_guard lock(_state);
        record(result);
    }
    return reply;
}

void Duels::onKeptTimeout(evutil_socket_t, short, void* arg) {
    Kept& kept = *static_cast<Kept*>(arg);
    // A game that is gone answered all its requests as it went: the answer is on its way here, and frees the timer.
    const std::shared_ptr<Game> game = kept.game.lock();
    if (!game) {
        return;
    }
    std::shared_ptr<Kept> owned;
    std::string body;
    {
        const std::lock_guard lock(game->mutex);
        // Already answered from another loop, likewise.
        if (kept.isAnswered) {
            return;
        }
        auto& queue = game->sides[kept.side].kept;
        const auto found = std::ranges::find_if(queue, [&kept](const auto& entry) { return entry.get() == &kept; });
        owned = std::move(*found);
        queue.erase(found);
        owned->isAnswered = true;
        body = kept.owner->snapshotReply(*game, owned->side);
    }
    event_free(owned->timer);
    HttpServer::send(owned->request, 200, body);
}

void Duels::answer(const std::shared_ptr<Kept>& kept, std::string body) {
    kept->isAnswered = true;
    const auto send = [kept, body = std::move(body)] {
        event_free(kept->timer);
        HttpServer::send(kept->request, 200, body);
    };
    if (kept->loop == HttpServer::currentLoop()) {
        send();
    } else {
        _http.post(kept->loop, send);
    }
}

void Duels::answerAllKept(Game& game) {
    for (int side = 0; side < 2; ++side) {
        auto kept = std::move(game.sides[side].kept);
        game.sides[side].kept.clear();
        for (const auto& entry : kept) {
            answer(entry, snapshotReply(game, side));
        }
    }
}
