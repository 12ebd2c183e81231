# A game that cannot start says why in one line.
source "$(dirname "$0")/common.sh"

refuses_in_one_line() {
    refuses "$@"
    (($(wc -l <output) == 1)) || fail "more than one line"
}

refuses_in_one_line "there is no display" tinwall
refuses_in_one_line "cannot reach the display" env DISPLAY=:9999 tinwall
refuses_in_one_line "OpenGL ES 2" env SDL_VIDEODRIVER=dummy tinwall
refuses_in_one_line "no data folder at nowhere" tinwall -root nowhere
refuses_in_one_line "the options are" tinwall -root
refuses_in_one_line "the options are" tinwall -log loud

programs=$(dirname "$(command -v tinwall)")
mkdir -p far/from/any/folder
cp "$programs/tinwall" "$programs/libtinwall.so" far/from/any/folder
refuses_in_one_line "no data folder near" far/from/any/folder/tinwall
