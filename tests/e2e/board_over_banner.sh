#!/usr/bin/env bash
# The real program under Xvfb at 1024 x 768, 1920 x 1080, a portrait 1080 x 1920 and 3840 x 2160:
# a level composed at 1920 x 1080 whose banner covers its board's top-left corner and title line
# shows the board whole over the banner on every screen: where the two meet, the screenshot holds
# the board's frame along both its edges and its title line, and nothing of the banner. Each
# check waits for the picture on the screen. Screenshots go to <build>/e2e-shots/.
# Usage: board_over_banner.sh <folder of the tumo executable> [<drawcheck helper>]
set -uo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
export E2E_SCREENS="1920x1080x24"
e2e_begin "${1:-}"
e2e_helper "${2:-}"

# A private X server with screens of <sizes> ("WxHxD ...") in place of the one before.
new_screens() {
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    rm -f "$work/display"
    E2E_SCREENS="$1" e2e_start_xvfb
}

"$check" underbanner "$prog" 0 || fail "the level with its board under the banner cannot be set up"

for size in 1024x768 1920x1080 1080x1920 3840x2160; do
    new_screens "${size}x24"
    start_tumo
    shot_until 60 "board-over-banner-$size" 0 "$check" boardwhole "$prog" 0 ||
        fail "$size: the banner hides the board where they meet: $shot_out"
    echo "$size: where the banner meets the board ($shot_out)"
    press ctrl+q
    wait_exit
done

echo "PASS: the board stands whole over the banner at 1024x768, 1920x1080, 1080x1920 and 3840x2160; screenshots in $shots"
