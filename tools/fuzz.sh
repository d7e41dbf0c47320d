#!/usr/bin/env bash
# Fuzzes the readers: builds the libFuzzer targets of fuzz/ in build-fuzz
# (clang++), seeds their corpora and runs every target, one after another.
#   tools/fuzz.sh [seconds per target, default 300] [target...]
# Each target grows its own corpus in build-fuzz/corpus/<target> (kept from
# run to run) and leaves what it finds in build-fuzz/findings/<target>/; its
# output goes to build-fuzz/fuzz-logs/<target>.log. A run stops at the first
# sanitizer report or crash. Replay a finding with the target on that file:
#   build-fuzz/fuzz/<target> build-fuzz/findings/<target>/crash-...
# The exit status is 1 when a run left a finding.
set -euo pipefail

seconds="${1:-300}"
[ $# -gt 0 ] && shift
case "$seconds" in
  ''|*[!0-9]*) echo "usage: $0 [seconds per target] [target...]" >&2; exit 2 ;;
esac

root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
build=build-fuzz
jobs="${FUZZ_BUILD_JOBS:-2}"

if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang++' "$build/CMakeCache.txt"; then
  echo "$build was configured with another compiler than clang++: remove it first" >&2
  exit 2
fi
CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DWIZARD_FUZZ=ON -DWIZARD_TESTS=OFF -DWIZARD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/fuzz_*.cpp; do
    name="$(basename "$source" .cpp)"
    [ "$name" = fuzz_seeds ] || targets+=("$name")
  done
fi
for t in "${targets[@]}"; do
  [ -x "$build/fuzz/$t" ] || { echo "no fuzz target $t" >&2; exit 2; }
done

# The seeds: the tests' sample files, the files the seed writer makes for
# the formats the tests build in code, and, when the shared folder of other
# people's files is there, its EDI and AVG files (copied into the build
# folder only).
corpus="$build/corpus"
"$build/fuzz/fuzz_seeds" "$corpus"
seed() {  # seed TARGET FILE...
  local target="$1"; shift
  mkdir -p "$corpus/$target"
  [ $# -eq 0 ] || cp -f "$@" "$corpus/$target/"
}
seed fuzz_edi tests/data/edi/*
seed fuzz_avg tests/data/avg/*
seed fuzz_v8 tests/data/v8/*
real=""
for candidate in ../shared/data/real ../../shared/data/real; do
  if [ -d "$candidate" ]; then real="$candidate"; break; fi
done
if [ -n "$real" ]; then
  while IFS= read -r -d '' file; do
    case "${file,,}" in
      *.edi) target=fuzz_edi ;;
      *.avg) target=fuzz_avg ;;
      *) continue ;;
    esac
    # Files of different sources may share a name.
    relative="${file#"$real"/}"
    cp -f "$file" "$corpus/$target/real-${relative//\//-}"
  done < <(find "$real" -type f -print0)
fi

logs="$build/fuzz-logs"
mkdir -p "$logs"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
summary=()
found=0
for t in "${targets[@]}"; do
  findings="$build/findings/$t"
  mkdir -p "$findings" "$corpus/$t"
  options=(-max_total_time="$seconds" -timeout=30 -artifact_prefix="$findings/")
  dictionary="fuzz/${t#fuzz_}.dict"
  [ -f "$dictionary" ] && options+=(-dict="$dictionary")
  stamp="$(mktemp)"
  echo "== $t: $seconds s"
  status=0
  "$build/fuzz/$t" "${options[@]}" "$corpus/$t" >"$logs/$t.log" 2>&1 || status=$?
  runs="$(grep -E '^Done [0-9]+ runs in [0-9]+ second' "$logs/$t.log" | tail -n 1 || true)"
  [ -n "$runs" ] || runs="stopped (exit status $status)"
  new="$(find "$findings" -type f ! -name 'slow-unit-*' -newer "$stamp" | sort | tr "\n" " ")"
  rm -f "$stamp"
  size="$(find "$corpus/$t" -type f | wc -l)"
  if [ -n "$new" ] || [ "$status" -ne 0 ]; then
    found=1
    report="$(grep -m 1 -E 'runtime error|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|SUMMARY' "$logs/$t.log" || true)"
    summary+=("$t: $runs, corpus $size files; FINDING: ${new:-none written} ${report:+($report)}")
    # The report: from its first line on.
    sed -n '/runtime error\|ERROR: \|deadly signal\|ALARM:/,/Test unit written/p' "$logs/$t.log" | head -n 60
  else
    summary+=("$t: $runs, corpus $size files; no finding")
  fi
done

echo
echo "Per target (logs in $logs):"
printf '  %s\n' "${summary[@]}"
exit "$found"
