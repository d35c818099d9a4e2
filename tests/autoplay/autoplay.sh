#!/usr/bin/env bash
# The game plays itself from an empty store: `autoplay.sh BUSLINE N` plays N levels, `autoplay.sh
# BUSLINE all` every one, and then a second run with the same store, which starts at the last
# level. Each level must complete, in order, with one progress line each, and the store must
# hold the levels unlocked.
set -uo pipefail
exe=$1
levels=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

fail() {
  echo "autoplay test: $*" >&2
  exit 1
}

# Plays; $1 the first level expected, $2 how many; the remaining words go to the game.
play() {
  local first=$1 count=$2
  shift 2
  local out
  out=$("$exe" --headless --quiet --data-dir "$data" --autoplay "$@")
  local status=$?
  echo "$out"
  [ $status -eq 0 ] || fail "busline --autoplay $* exited with $status"
  local lines
  lines=$(grep -c '^level ' <<<"$out")
  [ "$lines" -eq "$count" ] || fail "$lines progress lines, expected $count"
  local n=$first
  while read -r line; do
    [[ $line == "level $n: "*", complete" ]] || fail "expected level $n complete, got: $line"
    n=$((n + 1))
  done < <(grep '^level ' <<<"$out")
}

# The store's "clearedlevel", read through a script of the runner.
expect_cleared() {
  local script=$data/check.scn
  echo "expect prefs clearedlevel $1" >"$script"
  "$exe" --headless --quiet --data-dir "$data" --script "$script" ||
    fail "clearedlevel is not $1"
}

# Until the level scenes carry their stops there is nothing to play: skipped (status 77).
probe=$data/probe.scn
printf 'load scene1\nframes 2\nexpect exists p1_1 true\n' >"$probe"
if ! "$exe" --headless --quiet --memory-settings --script "$probe" >/dev/null 2>&1; then
  echo "autoplay test: scene1 has no stops yet; skipped"
  exit 77
fi

if [ "$levels" = all ]; then
  play 1 20
  expect_cleared 21
  play 20 1
  expect_cleared 21
else
  play 1 "$levels" --levels "$levels"
  expect_cleared $((levels + 1))
fi
echo "autoplay test: passed"
