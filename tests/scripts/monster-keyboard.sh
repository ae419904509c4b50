#!/usr/bin/env bash
# The first monster layout beaten on the keyboard from a fresh save, as a player would fight it: the fighter
# walks right (toward the brute) until the first monster notices it, then fights in chains, a step toward it
# (right), three punches (J) and a kick (K), with the mega combo (U) and the special power (I) every fourth
# chain once they have cooled down. The first brute beaten and gone, its boundary opens; the fighter walks on
# through it, which releases the second brute, and beats that one the same way. The last monster gone
# completes the level: the complete panel shows and the next monster level is unlocked in the save.
#
# The chains are many and all alike, so this writes the script with a loop rather than spelling them out.
set -euo pipefail
binary=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
level=/Modes/Monster/Levels/Level1
script="$work/monster-keyboard.script"

tap() {  # key, frames to wait after the press
  printf 'key down %s\nframes 2\nkey up %s\nframes %s\n' "$1" "$1" "$2"
}

fight() {  # chains: enough for a brute, with a fighter that misses some and is knocked down some
  for chain in $(seq 1 36); do
    printf 'key down right\nframes 4\nkey up right\n'
    tap j 14; tap j 14; tap j 14; tap k 20
    if [ $((chain % 4)) -eq 0 ]; then tap u 30; tap i 30; fi
  done
}

{
  cat <<EOF
store set int ModetoPlay 3
store set int Monlvlunlock 1
store set float Playerspeedlevel0 4
select MonsterDeslevelNumber 1
load 01_Game
frames 2
click /Canvas/ObjectivePanel/Frame/StartButton
frames 5
expect $level/Wave1/Brute1:Object.activeSelf == true
expect $level/Wave2/Brute1:Object.activeSelf == false
expect /Canvas/HUD/ProgressBar:Slider.maxValue == 2
key down right
until $level/Wave1/Brute1:EnemyAI.targetSpotted == true 8
key up right
EOF
  fight
  cat <<EOF
until $level/Wave1/Brute1:Object.exists == false 10
expect /Fighter0:PlayerCombat.isDead == false
expect /Canvas/HUD/ProgressBar:Slider.value == 1
expect $level:EnemyWaveSystem.currentWave == 1
key down right
until $level/Wave2/Brute1:Object.activeSelf == true 10
until $level/Wave2/Brute1:EnemyAI.targetSpotted == true 8
key up right
EOF
  fight
  cat <<EOF
until $level/Wave2/Brute1:Object.exists == false 10
expect /Fighter0:PlayerCombat.isDead == false
expect /Canvas/HUD/ProgressBar:Slider.value == 2
until /Canvas/CompletePanel:Object.activeSelf == true 10
expect store:Monlvlunlock == 2
EOF
} >"$script"

"$binary" --headless --quiet --save-dir "$work/save" --frames 36000 --script "$script"
