# A line that does not hold fails the script, and the driver says where and why.
source "$(dirname "$0")/common.sh"

while IFS='|' read -r script message; do
    printf '%b\n' "$script" >script
    refuses "$message" tinwall-drive -stage echo script
done <<'END'
frames 1\nexpect-text echo left|script:2: expect-text echo left
expect-text echo left|echo shows "entered"
expect-text box left|box shows no text
wait ox 1|there is no node ox
tap hidden/box|hidden/box is hidden
seconds 5\ntap late/box|late/box is not running
tap offscreen/box|off the screen
gone box 1|box is still there
key F2|missing file: no-such-file.xml
frames ten|"ten" is not a number
tap box twice|usage: tap PLACE
dance|there is no such command
type "open|a quote is not closed
include nowhere|cannot read nowhere
include script|without end
restart\nexpect-text echo left|script:2: expect-text echo left
END
[[ -s $(sed -n 's/^screenshot: //p' output) ]] || fail "it left no screenshot"
refuses 'no stage called "nowhere"' tinwall-drive -stage nowhere script

printf 'tree\nstats\nshot seen.png\n' | tinwall-drive -stage echo - >output
grep -qxF '    box (engine::LayerColor) 300,100 100x100' output || fail "the tree lacks the front box"
grep -qE '^draw_calls=[1-9] nodes=14 objects=[0-9]+ rss_mib=[0-9]+$' output || fail "the stats are wrong"
[[ -s seen.png ]] || fail "there is no shot"
