#!/usr/bin/env bash
# Makes the game's sound effects: short, clean, mono 22050 Hz 16-bit WAV files, drawn
# with sox from tones and filtered noise. Run it again after changing a sound; the WAVs
# are committed beside it.
set -euo pipefail
cd "$(dirname "$0")"
command -v sox >/dev/null || { echo "make-sounds.sh: sox is missing (scripts/deps installs it)" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fmt=(-r 22050 -c 1 -b 16)
# -R: repeatable noise, so the same script gives the same files.
gen() { local out=$1; shift; sox -R -n "${fmt[@]}" "$out" "$@"; }
# A sound made of parts that start at given offsets: mixed, then normalised.
part=0
mixat() { # out offset1 part1 offset2 part2 ...
  local out=$1; shift
  local parts=()
  while [ $# -gt 0 ]; do
    part=$((part + 1))
    local p="$tmp/pad$part.wav"
    sox -R "$2" "${fmt[@]}" "$p" pad "$1"
    parts+=("$p"); shift 2
  done
  if [ ${#parts[@]} -eq 1 ]; then sox -R "${parts[0]}" "${fmt[@]}" "$out" gain -n -3
  else sox -R -m "${parts[@]}" "${fmt[@]}" "$out" gain -n -3; fi
}

# A clay chip touching another: a bright click with a quick tail.
clack() { gen "$1" synth 0.06 pinknoise band "${2:-3200}" 900 fade q 0.001 0.06 0.05 gain -n -4; }
# A bell-like tone: a sine with its octave, decaying.
chime() { gen "$1" synth "$3" sine "$2" sine "$(( $2 * 2 ))" remix - fade q 0.004 "$3" "$(awk "BEGIN { print $3 * 0.9 }")" gain -n -6; }

# Cards leaving the dealer: three whooshes of filtered noise, each a little different.
gen card_whoosh_1.wav synth 0.20 pinknoise band 1800 1400 fade q 0.03 0.20 0.16 gain -n -6
gen card_whoosh_2.wav synth 0.18 pinknoise band 2400 1600 fade q 0.02 0.18 0.14 gain -n -6
gen card_whoosh_3.wav synth 0.22 pinknoise band 1400 1200 fade q 0.04 0.22 0.17 gain -n -6

clack "$tmp/c1.wav" 3200; clack "$tmp/c2.wav" 2700; clack "$tmp/c3.wav" 3600
mixat chip_place.wav 0 "$tmp/c1.wav" 0.045 "$tmp/c2.wav"
mixat chip_place_lots.wav 0 "$tmp/c1.wav" 0.04 "$tmp/c2.wav" 0.07 "$tmp/c3.wav" 0.11 "$tmp/c1.wav" 0.15 "$tmp/c2.wav" 0.2 "$tmp/c3.wav"
mixat chip_stack.wav 0 "$tmp/c2.wav" 0.06 "$tmp/c1.wav" 0.11 "$tmp/c3.wav"

# The player's turn: a rising two-note chime.
chime "$tmp/t1.wav" 660 0.22; chime "$tmp/t2.wav" 880 0.3
mixat turn.wav 0 "$tmp/t1.wav" 0.12 "$tmp/t2.wav"

# The last three seconds: three short beeps a second apart.
gen "$tmp/beep.wav" synth 0.12 sine 1046 fade q 0.005 0.12 0.04 gain -n -6
mixat countdown.wav 0 "$tmp/beep.wav" 1 "$tmp/beep.wav" 2 "$tmp/beep.wav"

gen click.wav synth 0.03 square 1800 gain -6 lowpass 4000 fade q 0.001 0.03 0.025 gain -n -8

# A gift at the door: ding-dong.
chime "$tmp/d1.wav" 784 0.45; chime "$tmp/d2.wav" 622 0.6
mixat doorbell.wav 0 "$tmp/d1.wav" 0.35 "$tmp/d2.wav"

# A knuckle on the felt: two low thumps.
gen "$tmp/k.wav" synth 0.09 sine 140 brownnoise remix - lowpass 600 fade q 0.002 0.09 0.08 gain -n -3
mixat knock.wav 0 "$tmp/k.wav" 0.14 "$tmp/k.wav"

# The roulette.
gen roulette_button.wav synth 0.04 square 1400 gain -6 lowpass 3500 fade q 0.001 0.04 0.035 gain -n -8
gen roulette_blocked.wav synth 0.25 square 150 gain -6 lowpass 1200 fade q 0.005 0.25 0.06 gain -n -8
clack roulette_bet_placed.wav 3000
gen roulette_bet_over.wav synth 0.05 sine 2200 fade q 0.002 0.05 0.045 gain -n -12
chime "$tmp/w1.wav" 523 0.2; chime "$tmp/w2.wav" 659 0.2; chime "$tmp/w3.wav" 784 0.2; chime "$tmp/w4.wav" 1046 0.45
mixat roulette_win.wav 0 "$tmp/w1.wav" 0.1 "$tmp/w2.wav" 0.2 "$tmp/w3.wav" 0.3 "$tmp/w4.wav"
chime "$tmp/l1.wav" 440 0.25; chime "$tmp/l2.wav" 330 0.4
mixat roulette_lose.wav 0 "$tmp/l1.wav" 0.2 "$tmp/l2.wav"
gen roulette_spin.wav synth 0.45 pinknoise band 1200 900 fade q 0.05 0.45 0.3 gain -n -6
chime "$tmp/n1.wav" 880 0.2; chime "$tmp/n2.wav" 740 0.2; chime "$tmp/n3.wav" 587 0.35
mixat roulette_no_more.wav 0 "$tmp/n1.wav" 0.14 "$tmp/n2.wav" 0.28 "$tmp/n3.wav"
# The ball running round the track, as long as its free run.
gen roulette_ball_moving.wav synth 3.3 brownnoise band 700 500 tremolo 9 40 fade q 0.1 3.3 0.6 gain -n -10
gen roulette_ball_bounce.wav synth 0.05 pinknoise band 4200 1200 fade q 0.001 0.05 0.045 gain -n -8
# The winning pocket: a chime whose pitch climbs with the number.
for n in $(seq 0 36); do
  f=$(( 392 + n * 12 ))
  chime "roulette_cell$n.wav" "$f" 0.25
done

ls -1 *.wav | wc -l | xargs echo "make-sounds.sh: made these many sounds:"
