#!/bin/sh
# Runs fuzz targets: run-fuzzers.sh BUILD_DIR SECONDS TARGET...
# Each target first replays its regression cases, then fuzzes for SECONDS
# from its seed corpus, with the keywords of fuzz/dict/<target>.dict (new inputs go to BUILD_DIR/corpus/<target>, not into
# the source tree). An input that fails is written to
# fuzz/regressions/<target>/ and the run fails.
set -u
build=$1
seconds=$2
shift 2
top=$(cd "$(dirname "$0")/.." && pwd)
status=0
for target in "$@"; do
  program="$build/fuzz/${target}_fuzz"
  regressions="$top/fuzz/regressions/$target"
  work="$build/corpus/$target"
  log="$build/fuzz-$target.log"
  mkdir -p "$regressions" "$work"
  cases=$(find "$regressions" -type f ! -name '.*' | sort)
  if [ -n "$cases" ] && ! "$program" $cases >"$log.replay" 2>&1; then
    echo "$target: a regression case fails again (see $log.replay)"
    status=1
    continue
  fi
  dict=
  [ -f "$top/fuzz/dict/$target.dict" ] && dict="-dict=$top/fuzz/dict/$target.dict"
  if "$program" -max_total_time="$seconds" -timeout=20 -print_final_stats=1 $dict \
      -artifact_prefix="$regressions/" "$work" "$top/fuzz/corpus/$target" >"$log" 2>&1; then
    result=ok
  else
    result=FINDING
    status=1
  fi
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  line=$(grep -E '^#[0-9]+.*(DONE|pulse|NEW|REDUCE)' "$log" | tail -n 1)
  cov=$(echo "$line" | sed -n 's/.*cov: \([0-9]*\).*/\1/p')
  ft=$(echo "$line" | sed -n 's/.*ft: \([0-9]*\).*/\1/p')
  corpus=$(echo "$line" | sed -n 's/.*corp: \([0-9]*\).*/\1/p')
  echo "$target: $result, ${execs:-?} executions in ${seconds}s, cov ${cov:-?} edges, ft ${ft:-?} features, corpus ${corpus:-?}"
  [ "$result" = ok ] || tail -n 40 "$log"
done
exit $status
