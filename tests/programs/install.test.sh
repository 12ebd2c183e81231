# The installed game: laid out as a Linux application under a prefix, moved elsewhere as a whole, and started from
# another folder, it finds its library, its data and its own game server beside itself.
source "$(dirname "$0")/common.sh"
build=$(realpath "$1/..")

cmake --install "$build" --prefix "$scratch/prefix" >output 2>&1 || fail "the install failed"
# The server's unit names the server where it was installed, and systemd reads it whole.
unit=$scratch/prefix/lib/systemd/system/tinwall-server.service
grep -qxF "ExecStart=$scratch/prefix/bin/tinwall-server --listen 127.0.0.1 --port 8650 --db /var/lib/tinwall-server/tinwall-server.sqlite" \
    "$unit" || fail "the server's unit does not name the installed server"
if command -v systemd-analyze >/dev/null; then
    systemd-analyze verify "$unit" >output 2>&1 || fail "systemd does not take the server's unit"
    ! grep -qiE "unknown|invalid" output || fail "systemd does not know all of the server's unit"
fi
mv "$scratch/prefix" "$scratch/moved"
prefix=$scratch/moved
mkdir elsewhere
cd elsewhere

for program in tinwall tinwall-server; do
    [[ -x $prefix/bin/$program ]] || fail "there is no bin/$program"
done
ldd "$prefix/bin/tinwall" >output
grep -qF "libtinwall.so => $prefix/bin/../lib/libtinwall.so" output || fail "the game does not take its own library"
[[ -f $prefix/share/tinwall/ini/config.xml ]] || fail "the data is not under share/tinwall"
desktop-file-validate "$prefix/share/applications/org.tinwall.tinwall.desktop" >output 2>&1 ||
    fail "the desktop entry is not valid"
appstreamcli validate --no-net "$prefix/share/metainfo/org.tinwall.tinwall.metainfo.xml" >output 2>&1 ||
    fail "the metadata is not valid"
file "$prefix/share/icons/hicolor/256x256/apps/org.tinwall.tinwall.png" >output
grep -qF "PNG image data, 256 x 256" output || fail "the icon is not a 256-pixel picture"

refuses "no data folder at nowhere" "$prefix/bin/tinwall" -root nowhere

# The game would stop at once, saying so, if it found no data; its server is a child of its own. The player has
# given consent, without which the game tells no analytics service of its first start.
mkdir -p "$XDG_DATA_HOME/tinwall"
echo '<root><gdpr_accepted value="yes"/></root>' >"$XDG_DATA_HOME/tinwall/xmlfile_pugi.xml"
: >output
ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 SDL_VIDEODRIVER=offscreen "$prefix/bin/tinwall" -log debug >output 2>&1 &
game=$!
eventually grep -q "^Local game server: http://127.0.0.1:" output
server=$(pgrep -P $game -x tinwall-server) || fail "the game started no server"
[[ $(readlink "/proc/$server/exe") == "$prefix/bin/tinwall-server" ]] || fail "the server is not the installed one"
# The first start is told once the title has loaded the save.
eventually grep -q "FirstStart" output
sleep 1
kill -0 $game 2>/dev/null || fail "the game stopped by itself"
# Offscreen the game leaves signals alone, so this ends it at once; its server follows it.
kill -TERM $game
wait $game || true
eventually bash -c "! kill -0 $server 2>/dev/null"
