"""Runs the frame engine's benchmark rows one process each and prints a table:
members, unknowns, median time with its spread, peak memory; and the fitted
exponents of time and memory over members per family of structures."""
import json
import math
import resource
import subprocess
import sys
import tempfile


def rows(program, pattern):
    listing = subprocess.run([program, "--benchmark_list_tests", "--benchmark_filter=" + pattern],
                             capture_output=True, text=True, check=True).stdout.split()
    return [name for name in listing if name]


def run_once(program, name):
    """One process: (seconds, members, unknowns, label, peak MiB of that process)."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run([program, "--benchmark_filter=^" + name + "$", "--benchmark_out=" + out.name,
                        "--benchmark_out_format=json"], capture_output=True, check=True)
        result = json.load(open(out.name))["benchmarks"][0]
    peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    seconds = result["real_time"] / 1000.0  # the rows are in milliseconds
    # ru_maxrss of the children is the largest of them so far: a process
    # smaller than an earlier one shows as None
    return seconds, result["members"], result["unknowns"], result.get("label", ""), \
        (peak / 1024.0 if peak > before else None)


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
    """Towers have three storeys per bay; the others three storeys."""
    bays, storeys = sizes(name)
    solver = name.split("/")[1] + " " if name.startswith("BM_Factorise") else ""
    return solver + ("towers" if storeys == 3 * bays else "three storeys")


def members_of(name):
    """(b + 1)² columns and 2 b (b + 1) beams a storey."""
    bays, storeys = sizes(name)
    return storeys * ((bays + 1) ** 2 + 2 * bays * (bays + 1))


def main():
    program, pattern, repetitions = sys.argv[1], sys.argv[2], int(sys.argv[3])
    # smallest first, so that each process's peak memory exceeds the earlier ones'
    names = sorted(rows(program, pattern), key=members_of)
    table, families = [], {}
    for name in names:
        runs = [run_once(program, name) for _ in range(repetitions)]
        times = sorted(r[0] for r in runs)
        peaks = [r[4] for r in runs if r[4] is not None]
        median = times[len(times) // 2]
        members, unknowns, label = runs[0][1], runs[0][2], runs[0][3]
        table.append((name, members, unknowns, median, times[0], times[-1], max(peaks) if peaks else None, label))
        families.setdefault(family(name), []).append((members, median, max(peaks) if peaks else None))
    print(f"{'row':46} {'members':>8} {'unknowns':>9} {'median s':>9} {'spread s':>17} {'peak MiB':>9}")
    for name, members, unknowns, median, low, high, peak, label in table:
        peak_text = f"{peak:9.0f}" if peak is not None else f"{'':>9}"
        print(f"{name.replace('/iterations:1', ''):46} {members:8.0f} {unknowns:9.0f} {median:9.3f} "
              f"{low:8.3f}..{high:<8.3f} {peak_text} {label}")
    for name, points in families.items():
        if len(points) < 2:
            continue
        time_exponent = fit([(m, t) for m, t, _ in points])
        memory = [(m, p) for m, _, p in points if p is not None]
        memory_text = f", memory ~ members^{fit(memory):.2f}" if len(memory) > 1 else ""
        print(f"{name}: time ~ members^{time_exponent:.2f}{memory_text}")


main()
