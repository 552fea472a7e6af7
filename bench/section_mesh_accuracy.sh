#!/bin/sh
# The torsion constant that `torsion` reports for the default deck of
# section-mesh, against the closed form of each shape.
# Usage: bench/section_mesh_accuracy.sh [BUILD_DIR]   (default: build)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build}/bin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# L-shape: legs 40 mm long and 10 mm thick; its reference is a converged value
# (see the README).
printf '0 0\n40 0\n40 10\n10 10\n10 40\n0 40\n' > "$work/L.txt"
python3 - "$bin" "$work" <<'PY'
import math, os, re, subprocess, sys
bin_dir, work = sys.argv[1], sys.argv[2]
def rect(b, h):
    a, c = max(b, h), min(b, h)
    s = sum(math.tanh(n * math.pi * a / (2 * c)) / n**5 for n in range(1, 400, 2))
    return a * c**3 / 3 * (1 - 192 / math.pi**5 * c / a * s)
cases = [
    ("rect 30 30", rect(30, 30), "Saint-Venant series", 0.994),
    ("rect 20 40", rect(20, 40), "Saint-Venant series", 0.994),
    ("rect 40 10", rect(40, 10), "Saint-Venant series", 0.994),
    ("triangle 40", math.sqrt(3) * 40**4 / 80, "sqrt(3) s^4/80", 0.994),
    ("ellipse 30 15", math.pi * 30**3 * 15**3 / (30**2 + 15**2), "pi a^3 b^3/(a^2+b^2)", 0.99),
    ("circle 40", math.pi * 40**4 / 32, "pi D^4/32", 0.99),
    ("polygon " + os.path.join(work, "L.txt"), 21957.0, "converged value", 0.985),
    ("I 200 100 5.6 8.5 12", 69800.0, "tabulated 6.98 cm^4", None),
    ("I 200 100 5.6 8.5 12", 68460.0, "converged value", None),
]
print("| shape | nodes | triangles | JH | MM | J by torsion (mm^4) | reference (mm^4) | ratio | target |")
print("|---|---|---|---|---|---|---|---|---|")
for shape, ref, basis, target in cases:
    job = os.path.join(work, "job")
    os.makedirs(job, exist_ok=True)
    summary = subprocess.run([os.path.join(bin_dir, "section-mesh")] + shape.split(), cwd=job,
                             capture_output=True, text=True, check=True).stdout
    counts = re.search(r"nodes (\d+), triangles (\d+)", summary)
    band = re.search(r"JH (\d+), MM (\d+)", summary)
    subprocess.run([os.path.join(bin_dir, "torsion")], cwd=job, input=b"1 1\n0\n", capture_output=True, check=True)
    report = open(os.path.join(job, "VORLP1.RES"), encoding="cp866").read()
    j = float(re.search(r"KPУЧ=\s*(\S+)", report).group(1)) * 1e12
    ratio = j / ref
    name = "L-shape 40 x 40 x 10" if shape.startswith("polygon") else shape
    verdict = "-" if target is None else (">= %.3f %s" % (target, "met" if ratio >= target else "NOT met"))
    print("| %s | %s | %s | %s | %s | %.1f | %.1f (%s) | %.4f | %s |" % (
        name, counts.group(1), counts.group(2), band.group(1), band.group(2), j, ref, basis, ratio, verdict))
PY
