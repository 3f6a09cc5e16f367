#!/usr/bin/env python3
"""Reads the --csv file of a startbench run and prints, for each program, the median of its
per-round start-up ratio to the minimal Qt window and the median of its peak memory above it.
With two labels, also the median per-round difference and ratio of the second to the first.

    startup_ratio.py runs.csv [OLD NEW]
"""
import csv
import statistics
import sys

REFERENCE = "qt6-minimal"


def main() -> int:
    if len(sys.argv) not in (2, 4):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    rounds: dict[int, dict[str, tuple[float, float]]] = {}
    with open(sys.argv[1], newline="") as f:
        for row in csv.DictReader(f):
            if int(row["round"]) < 0 or row["error"]:
                continue  # warm-up rounds and failed samples
            rounds.setdefault(int(row["round"]), {})[row["label"]] = (float(row["ms"]), float(row["vmhwm_mib"]))
    labels = sorted({label for r in rounds.values() for label in r} - {REFERENCE, "xlib-floor"})
    for label in labels:
        paired = [r for r in rounds.values() if label in r and REFERENCE in r]
        ratio = statistics.median(r[label][0] / r[REFERENCE][0] for r in paired)
        memory = statistics.median(r[label][1] - r[REFERENCE][1] for r in paired)
        print(f"{label:16s} {len(paired):4d} rounds  median ratio {ratio:.3f}  peak memory {memory:+.2f} MiB")
    if len(sys.argv) == 4:
        old, new = sys.argv[2], sys.argv[3]
        paired = [r for r in rounds.values() if old in r and new in r]
        diff = statistics.median(r[new][0] - r[old][0] for r in paired)
        ratio = statistics.median(r[new][0] / r[old][0] for r in paired)
        print(f"{new} against {old}: median {diff:+.2f} ms per round, ratio {ratio:.3f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
