#!/usr/bin/env python3
"""frame-model modes and buckle as whole processes on the two 10 000-member
space frames of bench/space_frame_model.py (the tower of 10 x 10 bays and 30
storeys, 10 230 members; the building of 33 x 33 bays and 3 storeys, 10 200
members): the 10 lowest natural modes, and the 10 lowest critical load
factors of the case "dead", each with the JSON document of its factors or
frequencies and mode shapes at the joints, as
`frame-model modes MODEL --modes 10 --json out.json`. Each run a process of
its own, timed on the wall clock with its own peak memory; the median of
the repetitions with the lowest and highest.

Usage: frame_model_modes_rows.py FRAME_MODEL OUTPUT.json [REPETITIONS]
Writes the rows to OUTPUT.json for bench/table.py and prints them.
"""
import json
import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

GENERATOR = Path(__file__).with_name("space_frame_model.py")
FRAMES = [("towers", 10, 30), ("three storeys", 33, 3)]
RUNS = [("modes", ["--modes", "10"]), ("buckle", ["--case", "dead", "--modes", "10"])]
TARGET_SECONDS = 2.0


def members_of(bays, storeys):
    return storeys * ((bays + 1) ** 2 + 2 * bays * (bays + 1))


def run_once(program, command, model, folder, extra):
    """(seconds, peak MiB) of one whole process, spawned so that its peak
    memory is its own."""
    null = os.open(os.devnull, os.O_WRONLY)
    start = time.perf_counter()
    pid = os.posix_spawn(program, [program, command, str(model), "--json", str(folder / "out.json"), *extra],
                         os.environ, file_actions=[(os.POSIX_SPAWN_DUP2, null, 1), (os.POSIX_SPAWN_DUP2, null, 2)])
    _, status, usage = os.wait4(pid, 0)
    seconds = time.perf_counter() - start
    os.close(null)
    if status != 0:
        sys.exit(f"{model.name}: frame-model {command} failed (status {status})")
    (folder / "out.json").unlink()
    return seconds, usage.ru_maxrss / 1024.0


def main():
    program, output = sys.argv[1], Path(sys.argv[2])
    repetitions = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    rows = []
    with tempfile.TemporaryDirectory(prefix="frame-model-modes-") as scratch:
        folder = Path(scratch)
        for family, bays, storeys in FRAMES:
            model = folder / f"frame_{bays}_{storeys}.toml"
            model.write_text(subprocess.run([sys.executable, str(GENERATOR), str(bays), str(storeys)],
                                            capture_output=True, text=True, check=True).stdout)
            for command, extra in RUNS:
                print(f"running frame-model {command}, {family}, {members_of(bays, storeys)} members ...",
                      file=sys.stderr)
                runs = [run_once(program, command, model, folder, extra) for _ in range(repetitions)]
                times = sorted(r[0] for r in runs)
                rows.append({"command": command, "family": family, "members": members_of(bays, storeys),
                             "median_s": times[len(times) // 2], "low_s": times[0], "high_s": times[-1],
                             "peak_mib": max(r[1] for r in runs), "repetitions": repetitions})
    output.write_text(json.dumps({"rows": rows, "target_s": TARGET_SECONDS}, indent=1))
    print(f"{'command':8} {'family':14} {'members':>8} {'median s':>9} {'spread s':>17} {'peak MiB':>9}")
    for r in rows:
        print(f"{r['command']:8} {r['family']:14} {r['members']:8d} {r['median_s']:9.3f} "
              f"{r['low_s']:8.3f}..{r['high_s']:<8.3f} {r['peak_mib']:9.0f}")


if __name__ == "__main__":
    main()
