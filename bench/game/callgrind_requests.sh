#!/usr/bin/env bash
# Instructions per request of one click and its undo, counted by callgrind,
# for this build and a baseline build of bench_game side by side; prints both
# and their ratio. Instruction counts repeat from run to run, unlike times on
# a busy machine.
#   bench/game/callgrind_requests.sh build/rel/bench/bench_game /path/to/baseline/bench_game
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 <bench_game> <baseline bench_game>" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 2; }

# Instructions spent inside Player::Send (collected only there) per call of
# it from BM_ClickAndUndo.
per_request() {
    local out
    out=$(mktemp)
    valgrind --tool=callgrind --callgrind-out-file="$out" '--toggle-collect=*Player::Send*' "$1" \
        --benchmark_filter='^BM_ClickAndUndo$' --benchmark_repetitions=1 >/dev/null 2>&1
    awk '
        function name(s,   id) {  # "(7) text" defines id 7; "(7)" refers to it
            if (match(s, /^\([0-9]+\)/)) {
                id = substr(s, 2, RLENGTH - 2)
                if (length(s) > RLENGTH) names[id] = substr(s, RLENGTH + 2)
                return names[id]
            }
            return s
        }
        /^fn=/  { fn = name(substr($0, 4)) }
        /^cfn=/ { cfn = name(substr($0, 5)) }
        /^calls=/ {
            split(substr($0, 7), c, " ")
            if (fn ~ /BM_ClickAndUndo/ && cfn ~ /Player::Send/) calls += c[1]
        }
        /^(summary|totals):/ { ir = $2 }
        END { if (calls == 0) exit 1; printf "%.0f %d\n", ir / calls, calls }
    ' "$out"
    rm -f "$out"
}

read -r now now_calls < <(per_request "$1")
read -r base base_calls < <(per_request "$2")
printf 'instructions per request: %s (%s requests), baseline %s (%s requests)\n' "$now" "$now_calls" "$base" "$base_calls"
awk -v a="$now" -v b="$base" 'BEGIN { printf "BM_ClickAndUndo / baseline: %.2f\n", a / b }'
