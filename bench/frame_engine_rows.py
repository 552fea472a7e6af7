"""Runs the frame engine's benchmark rows one process each and prints a table:
members, unknowns, median time with its spread, peak memory; and the fitted
exponents of time and memory over members per family of structures."""
import json
import math
import os
import subprocess
import sys
import tempfile


def rows(program, pattern):
    listing = subprocess.run([program, "--benchmark_list_tests", "--benchmark_filter=" + pattern],
                             capture_output=True, text=True, check=True).stdout.split()
    return [name for name in listing if name]


def run_once(program, name):
    """One process: (seconds, members, unknowns, label, peak MiB of that process)."""
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        child = subprocess.Popen([program, "--benchmark_filter=^" + name + "$", "--benchmark_out=" + out.name,
                                  "--benchmark_out_format=json"], stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(child.pid, 0)
        if status != 0:
            sys.exit(f"{name}: the benchmark failed")
        result = json.load(open(out.name))["benchmarks"][0]
    seconds = result["real_time"] / 1000.0  # the rows are in milliseconds
    return seconds, result["members"], result["unknowns"], result.get("label", ""), usage.ru_maxrss / 1024.0


def fit(points):
    """The exponent b of y = a x^b, least squares on log y against log x."""
    xs = [math.log(x) for x, _ in points]
    ys = [math.log(y) for _, y in points]
    mx, my = sum(xs) / len(xs), sum(ys) / len(ys)
    return sum((x - mx) * (y - my) for x, y in zip(xs, ys)) / sum((x - mx) ** 2 for x in xs)


def sizes(name):
    """(bays, storeys) of a row's structure; a factorisation row starts with its solver."""
    args = name.split("/")
    return int(args[-3]), int(args[-2])


def family(name):
    """Towers have three storeys per bay; the others three storeys; per
    benchmark, and per solver of a factorisation row."""
    bays, storeys = sizes(name)
    benchmark = name.split("/")[0]
    solver = " " + name.split("/")[1] if benchmark == "BM_Factorise" else ""
    return benchmark + solver + " " + ("towers" if storeys == 3 * bays else "three storeys")


def members_of(name):
    """(b + 1)² columns and 2 b (b + 1) beams a storey."""
    bays, storeys = sizes(name)
    return storeys * ((bays + 1) ** 2 + 2 * bays * (bays + 1))


def main():
    program, pattern, repetitions = sys.argv[1], sys.argv[2], int(sys.argv[3])
    names = sorted(rows(program, pattern), key=members_of)
    table, families = [], {}
    for name in names:
        runs = [run_once(program, name) for _ in range(repetitions)]
        times = sorted(r[0] for r in runs)
        median = times[len(times) // 2]
        peak = max(r[4] for r in runs)
        members, unknowns, label = runs[0][1], runs[0][2], runs[0][3]
        table.append((name, members, unknowns, median, times[0], times[-1], peak, label))
        families.setdefault(family(name), []).append((members, median, peak))
    print(f"{'row':46} {'members':>8} {'unknowns':>9} {'median s':>9} {'spread s':>17} {'peak MiB':>9}")
    for name, members, unknowns, median, low, high, peak, label in table:
        print(f"{name.replace('/iterations:1', ''):46} {members:8.0f} {unknowns:9.0f} {median:9.3f} "
              f"{low:8.3f}..{high:<8.3f} {peak:9.0f} {label}")
    # the fit over all sizes, and the slope of the last decade alone
    for name, points in families.items():
        if len(points) < 2:
            continue
        last = points[-2:]
        print(f"{name}: time ~ members^{fit([(m, t) for m, t, _ in points]):.2f} "
              f"(last decade {fit([(m, t) for m, t, _ in last]):.2f}), "
              f"memory ~ members^{fit([(m, p) for m, _, p in points]):.2f} "
              f"(last decade {fit([(m, p) for m, _, p in last]):.2f})")


main()
