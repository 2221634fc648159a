#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# How `kymolane measure` scales: COPIES copies of the sample set (hard links, so they take no
# room) with ten measurements each, measured JOBS at a time, against one set's time measured
# one at a time. Prints the ratio
#     time of all sets / (one set's time * COPIES / JOBS)
# which is at most 1.5 when the sets run side by side without getting in each other's way, and
# the peak memory of the run beside that of a run over a tenth of the sets: bounded by the sets
# in flight, the two are about the same. Exit status 1 when the ratio is above 1.5.
#
# usage: bench/measure_scale.sh [KYMOLANE] [SAMPLE_FOLDER]
#   COPIES (default 1000), JOBS (default the number of cores), SINGLE (sets timed one at a
#   time, default 20) and WORK (the scratch folder, default a new one under /tmp) as variables.
set -euo pipefail

kymolane=${1:-build-bench/kymolane}
[ -x "$kymolane" ] || kymolane=build/kymolane
sample=${2:-build/sample}
copies=${COPIES:-1000}
jobs=${JOBS:-$(nproc)}
single=${SINGLE:-20}
work=${WORK:-$(mktemp -d /tmp/kymolane-scale.XXXXXX)}
trap 'rm -rf "$work"' EXIT

[ -f "$sample/Open_all.txt" ] || { echo "no sample set in $sample (make sample)" >&2; exit 2; }

cat > "$work/regions.csv" <<'REGIONS'
lane,kind,units,x1,y1,x2,y2,x3,options
1,square,px,700,250,900,400,,
1,square,px,574,75,626,125,,
1,square,px,756,4,915,211,,
2,square,px,811,75,866,135,,
2,square,px,1090,4,1337,366,,
3,square,min_m,2,450,4,100,,
2,trapezoid,px,700,100,760,300,950,
1,line,px,641,60,897,484,,
1,loop,px,400,150,,,,dx=50
1,platoon,px,560,100,,,,areas=10
REGIONS

echo "making $copies copies of $sample in $work ..."
for ((i = 0; i < copies; ++i)); do
  set_dir=$(printf '%s/sets/%04d' "$work" "$i")
  mkdir -p "$set_dir"
  ln "$sample"/Open_all.txt "$sample"/lane1.bmp "$sample"/lane2.bmp "$sample"/lane3.bmp "$set_dir"/ \
    2>/dev/null || cp "$sample"/Open_all.txt "$sample"/lane*.bmp "$set_dir"/
done

# Seconds and peak kilobytes of one run of measure over the given sets.
run() {
  local jobs=$1; shift
  local start end
  start=$(date +%s.%N)
  /usr/bin/time -f '%M' -o "$work/rss" "$kymolane" measure --regions "$work/regions.csv" \
    --out "$work/out.csv" -j "$jobs" "$@" 2>/dev/null || { echo "measure failed" >&2; exit 2; }
  end=$(date +%s.%N)
  echo "$(echo "$end - $start" | bc -l) $(cat "$work/rss")"
}

# Warm the page cache, so both timings read the pictures from memory.
cat "$sample"/lane*.bmp > /dev/null

read -r t_single rss_single < <(run 1 $(printf "$work/sets/%04d/Open_all.txt " $(seq 0 $((single - 1)))))
one=$(echo "$t_single / $single" | bc -l)
tenth=$((copies / 10 > 0 ? copies / 10 : 1))
read -r t_tenth rss_tenth < <(run "$jobs" $(printf "$work/sets/%04d/Open_all.txt " $(seq 0 $((tenth - 1)))))
read -r t_all rss_all < <(run "$jobs" "$work/sets")
rows=$(($(wc -l < "$work/out.csv") - 1))
ratio=$(echo "$t_all / ($one * $copies / $jobs)" | bc -l)

printf 'one set, one at a time:   %8.4f s  (%d sets in %.2f s)\n' "$one" "$single" "$t_single"
printf '%d sets, %d at a time: %8.2f s  (%d rows)\n' "$copies" "$jobs" "$t_all" "$rows"
printf 'ratio (limit 1.5):        %8.3f\n' "$ratio"
printf 'peak memory: %d sets %d MB, %d sets %d MB (one at a time: %d MB)\n' \
  "$tenth" $((rss_tenth / 1024)) "$copies" $((rss_all / 1024)) $((rss_single / 1024))
[ "$(echo "$ratio <= 1.5" | bc -l)" = 1 ]
