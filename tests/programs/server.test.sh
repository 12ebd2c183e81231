# The game server on its own, and the one that the game starts for itself when no server is set.
source "$(dirname "$0")/common.sh"

refuses "usage: tinwall-server" tinwall-server --colour blue
refuses "usage: tinwall-server" tinwall-server --port 99999

# Its help names every option that it takes, the short form of --help too.
for asked in --help -h; do
    tinwall-server "$asked" >output 2>&1 || fail "tinwall-server $asked failed"
    for option in -h --help --listen --port --db --period --max-connections --max-per-address --request-seconds \
        --request-bytes-per-second; do
        grep -qE -- "(^|[ ,])$option( |,|$)" output || fail "its help does not list $option"
    done
done

tinwall-server --port 0 --db first.sqlite >listening 2>&1 &
eventually grep -q "^listening on http://127.0.0.1:" listening
port=$(sed -n 's/^listening on http:\/\/127.0.0.1:\([0-9]*\)$/\1/p' listening)
refuses "cannot listen on 127.0.0.1:$port" tinwall-server --port "$port" --db second.sqlite
kill %1

server_of() { pgrep -P "$1" -x tinwall-server; }

# It comes and goes with the game, also with a game that is killed.
for ending in TERM KILL; do
    # Emptied here: the game's own redirection happens later, in its process.
    : >output
    SDL_VIDEODRIVER=offscreen tinwall -log debug >output 2>&1 &
    game=$!
    eventually grep -q "Local game server: http://127.0.0.1:" output
    server=$(server_of "$game") || fail "no server beside the game"
    test -s "$XDG_DATA_HOME/tinwall/server.sqlite" || fail "the server keeps no file in the player's folder"
    kill -s "$ending" "$game"
    wait "$game" || true
    eventually bash -c "! kill -0 $server 2>/dev/null"
done

# A server set in the settings is used as it is.
mkdir -p elsewhere/ini
echo '<config><multiplayerServerURL>http://192.0.2.1:1</multiplayerServerURL></config>' \
    >elsewhere/ini/config_override.xml
: >output
SDL_VIDEODRIVER=offscreen tinwall -log debug -root elsewhere >output 2>&1 &
game=$!
sleep 3
! grep -q "Local game server" output || fail "it started a server of its own"
! server_of "$game" >/dev/null || fail "a server runs beside the game"
kill "$game"
