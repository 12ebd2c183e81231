# Formats that come from data, translations or a peer go through formatText(), which cannot throw: the printf-style
# and run-time formatters of fmt and the standard library throw on a stray "%" or "{", and nothing catches them in a
# frame's update.
sources=$(realpath "$(dirname "$0")/../..")
source "$(dirname "$0")/common.sh"

grep -rnE 'fmt::(v?sprintf|v?printf|v?fprintf|runtime|vformat)\b|std::vformat\b|std::runtime_format\b' \
    "$sources/src" "$sources/server" --include='*.cpp' --include='*.h' >output && fail "a throwing formatter is used"
true
