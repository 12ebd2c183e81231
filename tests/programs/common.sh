# Sourced by each test here: leaves it in a scratch folder, with the programs on its path.
set -euo pipefail
PATH=$(realpath "$1"):$PATH
scratch=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$scratch"' EXIT
cd "$scratch"
export XDG_DATA_HOME=$scratch TMPDIR=$scratch SDL_AUDIODRIVER=dummy
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
touch output
# SDL tries the session bus when it opens a display, and libdbus keeps a buffer from the attempt.
echo leak:libdbus-1.so >known-leaks
export LSAN_OPTIONS=suppressions=$scratch/known-leaks:print_suppressions=0

fail() {
    echo "FAILED: $*. The output was:" >&2
    cat output >&2
    exit 1
}

# refuses MESSAGE COMMAND...: the command exits with status 1 and says that.
refuses() {
    local message=$1 status=0
    shift
    "$@" >output 2>&1 || status=$?
    ((status == 1)) || fail "$* exited with $status"
    grep -qF -- "$message" output || fail "$* did not say: $message"
}

# eventually COMMAND...: tries until it succeeds.
eventually() {
    for _ in {1..600}; do
        "$@" && return
        sleep 0.1
    done
    fail "gave up on: $*"
}
