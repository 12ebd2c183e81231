# Two game processes against one game server: they meet, see each other's side, agree on the winner, which the server
# counts, play again, and one is told when the other leaves; a game that is killed loses the duel to the other, and a
# server that goes ends the duel on both sides. The three run side by side, each pair with a server of its own. The
# scripts are beside this file.
source "$(dirname "$0")/common.sh"
scripts=$(realpath "$(dirname "$0")/duel")
declare -A pid url server

# serve PAIR: starts the game server of PAIR.
serve() {
    tinwall-server --port 0 --db "$1.sqlite" >"$1.listening" 2>&1 &
    server[$1]=$!
    eventually grep -q "^listening on http://127.0.0.1:" "$1.listening"
    url[$1]=$(sed -n 's/^listening on //p' "$1.listening")
}

# drive PAIR NAME [SETTING...]: plays NAME's script against PAIR's server, with a save of his own, into NAME.out.
drive() {
    local pair=$1 name=$2
    shift 2
    env -u XDG_DATA_HOME tinwall-drive -set "multiplayerServerURL=${url[$pair]}" "$@" "$scripts/$name.journey" \
        >"$name.out" 2>&1 &
    pid[$name]=$!
}

# ask PAIR PATH BODY: the body of the reply of PAIR's server to a form posted to PATH.
ask() {
    local host=${url[$1]#http://}
    exec 5<>"/dev/tcp/${host%:*}/${host#*:}"
    printf 'POST %s HTTP/1.1\r\nHost: %s\r\nContent-Type: application/x-www-form-urlencoded\r\n' "$2" "$host" >&5
    printf 'Content-Length: %d\r\nConnection: close\r\n\r\n%s' "${#3}" "$3" >&5
    sed '1,/^\r$/d' <&5
    exec 5<&-
}

# record PAIR NICKNAME: the wins and the games that PAIR's server counts for that player, as "WINS GAMES".
record() {
    ask "$1" /statistic.php "scores_count=100&scores_skip=0" | grep -o "{[^{}]*\"nickname\":\"$2\"[^{}]*}" |
        sed 's/.*"win_count":"\([0-9]*\)","game_count":"\([0-9]*\)".*/\1 \2/'
}

# outcome NAME: the results that NAME's game showed, in order.
outcome() { sed -n 's/^duel result: //p' "$1.out" | tr '\n' ' '; }

# played NAME...: fails unless each of the scripts held, and shows then what each game said of its duel, and the last
# of what the failed game wrote: a script that held may still end badly, in a sanitizer's report or a crash.
played() {
    local name status
    for name; do
        status=0
        wait "${pid[$name]}" || status=$?
        ((status == 0)) && continue
        grep -H -e "^duel result" -e "level_finish" -e "journey:" -e "^tinwall-drive" ./*.out >output || true
        { echo "The last of $name's output:"; tail -n 40 "$name.out"; } >>output
        fail "$name's script did not hold (exit status $status)"
    done
}

# sees FILE NAME...: waits until a script has left FILE, its screenshot; fails as soon as one of the scripts has ended
# without it. A machine that runs many tests at once may take minutes.
sees() {
    local file=$1 name
    shift
    for _ in {1..3000}; do
        [[ -s $file ]] && return
        for name; do
            kill -0 "${pid[$name]}" 2>/dev/null || played "$name"
        done
        sleep 0.1
    done
    fail "no $file after five minutes"
}

for pair in rematch killed serverless; do
    serve "$pair"
done
# The driver runs the game faster than a player's screen would. The time that a quiet opponent is waited for is
# counted in game seconds, and is lengthened here to stand for the ten seconds of the wall clock.
drive rematch ann -set online_disconnectGameDuration=60
drive rematch bob -set online_disconnectGameDuration=60
# Cat, Eve and Fay play at a player's pace, so their ten seconds are the wall clock's.
drive killed cat
# Dan's game runs faster than Cat's: on a busy machine his ten quiet game seconds could pass before her first
# snapshot, ending the duel before it is seen. He waits as long as Ann and Bob do.
drive killed dan -set online_disconnectGameDuration=60
drive serverless eve
drive serverless fay

sees dan-playing.png cat dan
sees cat-playing.png cat dan
kill -KILL "${pid[dan]}"
killed=$SECONDS

sees eve-playing.png eve fay
sees fay-playing.png eve fay
kill "${server[serverless]}"

played cat
((SECONDS - killed >= 9)) || fail "Cat won $((SECONDS - killed)) s after Dan went, before ten quiet seconds"
[[ $(outcome cat) == "victory " ]] || fail "Cat saw $(outcome cat) when Dan's game was killed"
played eve fay

played ann bob
read -ra ann <<<"$(outcome ann)"
read -ra bob <<<"$(outcome bob)"
((${#ann[@]} == 2 && ${#bob[@]} == 2)) && [[ ${ann[0]} != "${bob[0]}" && ${ann[1]} != "${bob[1]}" ]] ||
    fail "they do not agree on the winners: Ann saw ${ann[*]}, Bob ${bob[*]}"
# The server counted each play once, for the side that both games saw win.
annWins=$(grep -o victory <<<"${ann[*]}" | wc -l)
[[ $(record rematch Ann) == "$annWins 2" && $(record rematch Bob) == "$((2 - annWins)) 2" ]] ||
    fail "the server counts Ann $(record rematch Ann) and Bob $(record rematch Bob) (wins, games) after ${ann[*]}"
