#!/usr/bin/env python3
"""Runs bench_dsp under each vector path in turn, round after round, and prints the ratios
between paths (each over the one below it) and between SAT on and off, per path, as medians of
ratios taken within one round. By default it takes every path the processor has.

A shared or busy machine can slow a whole run down by half; two results measured moments apart
are slowed alike, so their ratio holds where the figures themselves do not.

    python3 bench/compare_paths.py build/release/bench/bench_dsp --rounds 30
"""

import argparse
import collections
import os
import re
import statistics
import subprocess
import sys

RESULT = re.compile(r"^processOneSecond/preset:(\d+)/rate:(\d+)/sat:(\d).*x_realtime=([0-9.]+)([kM]?)/s\s+(\S+)")
SCALE = {"": 1.0, "k": 1e3, "M": 1e6}


def run_once(program, path, preset_filter, min_time):
    env = dict(os.environ, ZYQ_DSP_ISA=path)
    command = [program, f"--benchmark_filter=processOneSecond/preset:{preset_filter}/",
               f"--benchmark_min_time={min_time}"]
    output = subprocess.run(command, env=env, capture_output=True, text=True, check=True).stdout
    results = {}
    for line in output.splitlines():
        match = RESULT.match(line)
        if match:
            preset, rate, sat, value, unit, ran = match.groups()
            if ran != path:
                # The cap never raises the path: a path the processor lacks runs a lower one.
                sys.exit(f"asked for {path}, bench_dsp ran {ran}: list only paths this processor has")
            results[(int(preset), int(rate), int(sat))] = float(value) * SCALE[unit]
    return results


def processor_paths(program):
    """The vector paths bench_dsp finds on this processor, lowest first."""
    output = subprocess.run([program, "--dsp-paths"], capture_output=True, text=True, check=True).stdout
    return output.strip().split(",")


def summary(ratios):
    if len(ratios) < 2:
        return f"{ratios[0]:.2f}" if ratios else "-"
    low, _, high = statistics.quantiles(ratios, n=4)
    return f"{statistics.median(ratios):.2f} ({low:.2f}-{high:.2f})"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("program", help="the bench_dsp program")
    parser.add_argument("--paths", help="vector paths, lowest first (default: every path the processor has)")
    parser.add_argument("--rounds", type=int, default=20)
    parser.add_argument("--preset", default="1", help="factory preset number (default 1, \"Vox 1\")")
    parser.add_argument("--min-time", default="0.05", help="seconds per benchmark and round")
    args = parser.parse_args()
    paths = args.paths.split(",") if args.paths else processor_paths(args.program)

    rounds = []
    for index in range(args.rounds):
        rounds.append({path: run_once(args.program, path, args.preset, args.min_time) for path in paths})
        print(f"round {index + 1}/{args.rounds}", file=sys.stderr, end="\r")
    print(file=sys.stderr)

    keys = sorted(rounds[0][paths[0]])
    speeds = collections.defaultdict(list)
    for result in rounds:
        for path in paths:
            for key in keys:
                speeds[(path, key)].append(result[path][key])

    pairs = list(zip(paths[1:], paths[:-1]))
    print("times real time (median of rounds) and path ratios (median of per-round ratios, quartiles)")
    header = "preset rate   SAT " + "".join(f"{path:>8}" for path in paths)
    header += "".join(f"  {f'{wide}/{narrow}':<22}" for wide, narrow in pairs)
    print(header)
    for key in keys:
        preset, rate, sat = key
        line = f"{preset:>6} {rate:>6} {'on ' if sat else 'off'}"
        line += "".join(f"{statistics.median(speeds[(path, key)]):8.0f}" for path in paths)
        for wide, narrow in pairs:
            ratios = [r[wide][key] / r[narrow][key] for r in rounds]
            line += f"  {summary(ratios):<22}"
        print(line)

    print("SAT on / SAT off (median of per-round ratios, quartiles)")
    for path in paths:
        for preset, rate, sat in keys:
            if sat == 1 and (preset, rate, 0) in rounds[0][path]:
                ratios = [r[path][(preset, rate, 1)] / r[path][(preset, rate, 0)] for r in rounds]
                print(f"{path:>6} preset {preset} {rate:>6}: {summary(ratios)}")


if __name__ == "__main__":
    main()
