#!/usr/bin/env python3
"""How often the shown texts differ from the true values where a small length comes from two
large ones: random b/h, a/h and a/c pairs (one length up to 1e8, the other up to 1e6 times
smaller, or a leg just below c) through trigolo-solve --batch --json --steps.
  truth_sweep.py path/to/trigolo-solve [triangles]"""
import json
import random
import subprocess
import sys

solve, count = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 6000
random.seed(1214)
lines = []
for _ in range(count):
    big = random.uniform(1e3, 1e8)
    small = big / 10 ** random.uniform(0.5, 6)
    kind = random.choice(["b", "a", "c"])
    lines.append(f"a={big - small / 1000:.4f} c={big:.4f}" if kind == "c" else f"{kind}={big:.4f} h={small:.4f}")
out = subprocess.run([solve, "--batch", "--json", "--steps"], input="\n".join(lines) + "\n",
                     capture_output=True, text=True, check=False).stdout
texts = marked = over_one = 0
worst = (0.0, "")
for line in out.splitlines():
    triangle = json.loads(line)
    for step in triangle.get("steps", []):
        if "shown" not in step:
            continue
        texts += 1
        if "off_units" in step:
            marked += 1
            units = abs(step["off_units"])
            over_one += units > 1
            if units > worst[0]:
                worst = (units, f'{triangle["input"]}: {step["quantity"]} shows {step["shown"]}, true {step["true"]}')
print(f"{count} triangles, {texts} written texts: {marked} marked, {over_one} off by more than one unit;"
      f" worst {worst[0]:.1f} units ({worst[1]})")
