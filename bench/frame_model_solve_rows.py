#!/usr/bin/env python3
"""frame-model solve as whole processes on the space frames of
bench/space_frame_model.py: each size in a process of its own, timed on the
wall clock with its own peak memory; medians of the repetitions with the
lowest and highest; the exponents of time and memory over members fitted by
least squares on the logarithms, over all sizes and over the last decade.

Every run solves four load cases and five combinations and writes the JSON
document with 11 stations per member (every member of every case and
combination), as `frame-model solve MODEL --summary --json out.json`.

Usage: frame_model_solve_rows.py FRAME_MODEL OUTPUT.json [REPETITIONS]
Writes the rows to OUTPUT.json for bench/table.py and prints them.
LARGEST (default 110000) leaves out the frames of more members.
"""
import json
import math
import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

GENERATOR = Path(__file__).with_name("space_frame_model.py")
# (family, bays, storeys): towers of three storeys a bay, and buildings of
# three storeys growing in plan; the 10 230- and 10 200-member frames are the
# target's.
SIZES = [("towers", b, 3 * b) for b in (2, 3, 5, 7, 10, 15, 22)] + \
        [("three storeys", b, 3) for b in (3, 6, 10, 19, 33, 60, 105)]
TARGET_SECONDS = 1.0


def members_of(bays, storeys):
    return storeys * ((bays + 1) ** 2 + 2 * bays * (bays + 1))


def run_once(program, model, folder, extra):
    """(seconds, peak MiB, bytes of the JSON) of one whole process. The child
    is spawned, not forked, so that its peak memory is its own and not this
    interpreter's at the fork."""
    out = folder / "out.json"
    null = os.open(os.devnull, os.O_WRONLY)
    start = time.perf_counter()
    pid = os.posix_spawn(program, [program, "solve", str(model), "--summary", *extra], os.environ,
                         file_actions=[(os.POSIX_SPAWN_DUP2, null, 1), (os.POSIX_SPAWN_DUP2, null, 2)])
    _, status, usage = os.wait4(pid, 0)
    seconds = time.perf_counter() - start
    os.close(null)
    if status != 0:
        sys.exit(f"{model.name}: frame-model solve failed (status {status})")
    size = out.stat().st_size if out.exists() else 0
    if out.exists():
        out.unlink()
    return seconds, usage.ru_maxrss / 1024.0, size


def fit(points):
    """The exponent b of y = a x^b, least squares on log y against log x."""
    xs = [math.log(x) for x, _ in points]
    ys = [math.log(y) for _, y in points]
    mx, my = sum(xs) / len(xs), sum(ys) / len(ys)
    return sum((x - mx) * (y - my) for x, y in zip(xs, ys)) / sum((x - mx) ** 2 for x in xs)


def measure(program, folder, family, bays, storeys, repetitions, extra, label):
    os.chdir(folder)
    model = folder / f"frame_{bays}_{storeys}.toml"
    if not model.exists():
        model.write_text(subprocess.run([sys.executable, str(GENERATOR), str(bays), str(storeys)],
                                        capture_output=True, text=True, check=True).stdout)
    members = members_of(bays, storeys)
    count = repetitions if members <= 20000 else max(1, min(repetitions, 3))
    runs = [run_once(program, model, folder, extra) for _ in range(count)]
    times = sorted(r[0] for r in runs)
    return {"family": family, "label": label, "bays": bays, "storeys": storeys, "members": members,
            "median_s": times[len(times) // 2], "low_s": times[0], "high_s": times[-1],
            "peak_mib": max(r[1] for r in runs), "json_bytes": runs[0][2], "repetitions": count}


def main():
    program, output = sys.argv[1], Path(sys.argv[2])
    repetitions = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    rows = []
    with tempfile.TemporaryDirectory(prefix="frame-model-solve-") as scratch:
        folder = Path(scratch)
        largest = int(os.environ.get("LARGEST", "110000"))
        for family, bays, storeys in (s for s in SIZES if members_of(s[1], s[2]) <= largest):
            print(f"running frame-model solve, {family}, {members_of(bays, storeys)} members ...", file=sys.stderr)
            rows.append(measure(program, folder, family, bays, storeys, repetitions, ["--json", "out.json"],
                                "json"))
        for family, bays, storeys in (("towers", 10, 30), ("three storeys", 33, 3)):
            if members_of(bays, storeys) <= largest:
                rows.append(measure(program, folder, family, bays, storeys, repetitions, [], "no files"))
    fits = {}
    for family in sorted({r["family"] for r in rows}):
        series = [r for r in rows if r["family"] == family and r["label"] == "json"]
        last = [r for r in series if r["members"] >= series[-1]["members"] / 10.5]
        fits[family] = {"time": fit([(r["members"], r["median_s"]) for r in series]),
                        "time_last_decade": fit([(r["members"], r["median_s"]) for r in last]),
                        "memory": fit([(r["members"], r["peak_mib"]) for r in series]),
                        "memory_last_decade": fit([(r["members"], r["peak_mib"]) for r in last])}
    output.write_text(json.dumps({"rows": rows, "fits": fits, "target_s": TARGET_SECONDS}, indent=1))
    print(f"{'family':14} {'members':>8} {'files':>8} {'median s':>9} {'spread s':>17} {'peak MiB':>9} {'JSON MB':>8}")
    for r in rows:
        print(f"{r['family']:14} {r['members']:8d} {r['label']:>8} {r['median_s']:9.3f} "
              f"{r['low_s']:8.3f}..{r['high_s']:<8.3f} {r['peak_mib']:9.0f} {r['json_bytes'] / 1e6:8.0f}")
    for family, f in fits.items():
        print(f"{family}: time ~ members^{f['time']:.2f} (last decade {f['time_last_decade']:.2f}), "
              f"memory ~ members^{f['memory']:.2f} (last decade {f['memory_last_decade']:.2f})")


if __name__ == "__main__":
    main()
