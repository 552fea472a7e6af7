#!/usr/bin/env python3
"""Prints the benchmark table from the JSON results of bench/run.

Usage: table.py DIR, where DIR holds band.json, band_haswell.json,
format.json, runs.json and animation.json. Every figure is the median over the
repetitions. The ratio is ours / peer; where a case has no peer it is ours /
the target's limit. For the band solver each repetition times all solvers
interleaved and gives its own ratio; the table shows the median ratio and, in
brackets, the lowest and highest over the repetitions.
"""
import statistics
import json
import sys
from pathlib import Path

TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def medians(path):
    """Median entries of a result file, by run name."""
    data = json.loads(Path(path).read_text())
    for b in data["benchmarks"]:
        if b.get("error_occurred"):
            sys.exit(f"{path.name}: {b['name']}: {b.get('error_message', 'failed')}")
    return {b["run_name"]: b for b in data["benchmarks"] if b.get("aggregate_name") == "median"}


def repetitions(path):
    """The single repetitions of a result file, by run name, and its context."""
    data = json.loads(Path(path).read_text())
    runs = {}
    for b in data["benchmarks"]:
        if b.get("error_occurred"):
            sys.exit(f"{path.name}: {b['name']}: {b.get('error_message', 'failed')}")
        if b.get("run_type") == "iteration":
            runs.setdefault(b["run_name"], []).append(b)
    return runs, data["context"]


def spread(values):
    """median [lowest, highest]"""
    return statistics.median(values), min(values), max(values)


def ms(entry):
    return entry["real_time"] * TO_MS[entry["time_unit"]]


class Table:
    def __init__(self):
        self.rows = []

    def add(self, case, ours, peer, ratio, target, met):
        self.rows.append((case, ours, peer, f"{ratio:.2f}", target, met))

    def compare(self, case, ours, peer, unit, limit_ratio=1.0):
        """ours and peer in the same unit; target: ours <= limit_ratio x peer."""
        ratio = ours / peer
        self.add(case, f"{ours:.3g} {unit}", f"{peer:.3g} {unit}", ratio, f"<= {limit_ratio:g} x peer",
                 "yes" if ratio <= limit_ratio else "no")

    def limit(self, case, ours, peer, unit, limit, strict):
        """Target: ours below (strict) or at most the limit; peer shown for reference."""
        ok = ours < limit if strict else ours <= limit
        ratio = ours / peer if peer else ours / limit
        self.add(case, f"{ours:.3g} {unit}", f"{peer:.3g} {unit}" if peer else "-", ratio,
                 f"{'<' if strict else '<='} {limit:g} {unit}", "yes" if ok else "no")

    def share(self, case, part, whole):
        self.add(case, f"{part:.3g} ms", f"{whole:.3g} ms (whole run)", part / whole, "reported", "-")

    def print(self):
        header = ("case", "ours", "peer", "ratio", "target", "met")
        print("| " + " | ".join(header) + " |")
        print("|" + "|".join("---" for _ in header) + "|")
        for row in self.rows:
            print("| " + " | ".join(row) + " |")
        print()
        print("ratio: ours / peer; for a case without a peer, ours / the target's limit.")


def band_rows(table, band, haswell):
    runs, context = band
    runs_haswell, context_haswell = haswell
    kernel = context.get("OpenBLAS kernel", "?")
    kernel_haswell = context_haswell.get("OpenBLAS kernel", "?")
    peers = (("lapack", runs, "reference LAPACK spbtrf+spbtrs"),
             ("openblas", runs, f"OpenBLAS spbtrf+spbtrs, own kernel choice ({kernel}), 1 thread"),
             ("openblas", runs_haswell, f"OpenBLAS spbtrf+spbtrs, {kernel_haswell} kernel forced, 1 thread"))
    for n, jh in ((500, 111), (270, 111), (100, 50), (500, 9)):
        for key, source, label in peers:
            reps = source[next(name for name in source if name.startswith(f"BM_BandSolve/N:{n}/JH:{jh}/"))]
            ours = statistics.median(r["ours_us"] for r in reps)
            peer = statistics.median(r[f"{key}_us"] for r in reps)
            ratio, low, high = spread([r[f"ours_vs_{key}"] for r in reps])
            limit = 1.0
            table.rows.append((f"BAND_SOLVE N={n} JH={jh} ({context['BAND_SOLVE routines']}) vs {label}",
                               f"{ours:.3g} us", f"{peer:.3g} us", f"{ratio:.2f} [{low:.2f}, {high:.2f}]",
                               f"<= {limit:g} x peer", "yes" if ratio <= limit else "no"))


def band_floor_rows(table, haswell):
    """BAND_SOLVE's steps next to their floors (bench/band_floors.h), and the
    sum of the floors next to OpenBLAS with the Haswell kernel, all in the
    same loop; median and spread of each repetition's ratio."""
    runs, context = haswell
    kernel = context.get("OpenBLAS kernel", "?")
    steps = (("factorise", "factorisation vs its floor (its products, no order)"),
             ("forward", "forward substitution vs its floor (its chain of additions)"),
             ("back", "back substitution vs its floor (its chain of additions)"))
    for n, jh in ((500, 111), (270, 111)):
        name = next((r for r in runs if r.startswith(f"BM_BandFloors/N:{n}/JH:{jh}/")), None)
        if name is None:
            continue
        reps = runs[name]
        for key, label in steps:
            ours = statistics.median(r[f"{key}_us"] for r in reps)
            floor = statistics.median(r[f"{key}_floor_us"] for r in reps)
            ratio, low, high = spread([r[f"{key}_vs_floor"] for r in reps])
            table.rows.append((f"BAND_SOLVE N={n} JH={jh} {label}", f"{ours:.3g} us", f"{floor:.3g} us",
                               f"{ratio:.2f} [{low:.2f}, {high:.2f}]", "reported", "-"))
        floors = statistics.median(r["floors_us"] for r in reps)
        peer = statistics.median(r["openblas_us"] for r in reps)
        ratio, low, high = spread([r["floors_vs_openblas"] for r in reps])
        table.rows.append((f"BAND_SOLVE N={n} JH={jh} sum of the three floors vs OpenBLAS spbtrf+spbtrs, "
                           f"{kernel} kernel forced, 1 thread", f"{floors:.3g} us", f"{peer:.3g} us",
                           f"{ratio:.2f} [{low:.2f}, {high:.2f}]", "reported", "-"))


def format_rows(table, fmt):
    """The writer and snprintf run one after the other: repetition i of each
    gives a ratio, the table shows their median and spread."""
    runs, _ = fmt
    ours = [ms(r) for r in runs["BM_RecordWriter_ours"]]
    peer = [ms(r) for r in runs["BM_RecordWriter_peer"]]
    ratio, low, high = spread([o / p for o, p in zip(ours, peer)])
    limit = 0.25
    table.rows.append(("10^6 reals through (1X,10E12.4) vs snprintf(\"%12.4E\")",
                       f"{statistics.median(ours):.3g} ms", f"{statistics.median(peer):.3g} ms",
                       f"{ratio:.2f} [{low:.2f}, {high:.2f}]", f"<= {limit:g} x peer",
                       "yes" if ratio <= limit else "no"))


def run_rows(table, runs, runs_reps):
    start = runs["BM_ProcessStart/manual_time"]
    examples = {"torsion": "torsion strip250x4 (378 nodes, JH 127)", "frame": "frame grid30 (30 rods, 96 unknowns)"}
    # What is left of a whole run beyond an empty process is process start-up:
    # the rows guard it.
    limits = {"torsion": 2.5, "frame": 2}
    for program, label in examples.items():
        limit = limits[program]
        whole = runs[f"BM_WholeRun/{program}/manual_time"]
        reps = runs_reps[0][f"BM_WholeRun/{program}/manual_time"]
        ratio, low, high = spread([r["whole_vs_empty"] for r in reps])
        empty = statistics.median(r["empty_ms"] for r in reps)
        table.rows.append((f"{label}: wall time, peer = empty process started after each run", f"{ms(whole):.3g} ms",
                           f"{empty:.3g} ms", f"{ratio:.2f} [{low:.2f}, {high:.2f}]", f"<= {limit:g} x peer",
                           "yes" if ratio <= limit else "no"))
        table.limit(f"{label}: peak memory, peer = empty process", whole["peak_MB"], start["peak_MB"], "MB", 16,
                    True)
        table.share(f"{label}: BAND_SOLVE alone", ms(runs[f"BM_Solve/{program}/manual_time"]), ms(whole))
        table.share(f"{label}: whole job in-process", ms(runs[f"BM_InProcessJob/{program}/manual_time"]),
                    ms(whole))


def animation_rows(table, anim, start):
    mesh = "plotter, 500 nodes, 8 levels, 100 value sets"
    table.limit(f"{mesh}: one frame (clear, fill, isolines, bands)", ms(anim["BM_PlotterFrame"]), None, "ms", 5,
                False)
    table.limit(f"{mesh}: animation, per frame", anim["BM_PlotterAnimation"]["per_frame"] * 1e3, None, "ms", 5,
                False)
    run = anim["BM_PlotterScriptedRun/manual_time"]
    table.add(f"{mesh}: whole scripted run as a process (peak {run['peak_MB']:.3g} MB), peer = empty process",
              f"{ms(run):.3g} ms", f"{ms(start):.3g} ms", ms(run) / ms(start), "reported", "-")


def processor():
    """The processor's model name, family and model, as the system reports them."""
    fields = {}
    try:
        for line in Path("/proc/cpuinfo").read_text().splitlines():
            key, _, value = line.partition(":")
            fields.setdefault(key.strip(), value.strip())
    except OSError:
        return "unknown processor"
    return f"{fields.get('model name', '?')} (family {fields.get('cpu family', '?')}, model {fields.get('model', '?')})"


def print_setting(context):
    load = ", ".join(f"{x:.1f}" for x in context.get("load_avg", []))
    print(f"Measured {context['date']} on {processor()} ({context['num_cpus']} CPUs, "
          f"{context['mhz_per_cpu']} MHz), load average {load} when the band benchmark started; "
          f"peers: {context.get('reference LAPACK library', '?')} with {context.get('reference LAPACK BLAS', '?')}, "
          f"{context.get('OpenBLAS library', '?')}.")
    print()


def frame_model_rows(table, results):
    """frame-model deck on the 30-member grillage as a process, when measured."""
    path = results / "frame_model.json"
    if not path.exists():
        return
    fm = medians(path)
    table.limit("frame-model deck grillage30 (30 members, 96 unknowns): wall time, peer = empty process",
                ms(fm["BM_FrameModelDeck/manual_time"]), ms(fm["BM_ProcessStart/manual_time"]), "ms", 20, True)


def picture_rows(table, results):
    """section-results' and frame-model's pictures as processes, when measured."""
    path = results / "pictures.json"
    if not path.exists():
        return
    reps, _ = repetitions(path)
    start = statistics.median(ms(b) for b in reps["BM_ProcessStart/manual_time"])
    cases = (("BM_SectionResultsPicture/png", "section-results --picture p.png (circle example)", 20),
             ("BM_SectionResultsPicture/svg", "section-results --picture p.svg (circle example)", 20),
             ("BM_FrameModelDraw/png", "frame-model draw portal -o f.png", 10),
             ("BM_FrameModelDraw/svg", "frame-model draw portal -o f.svg", 10))
    for name, case, limit in cases:
        median, low, high = spread([ms(b) for b in reps[name + "/manual_time"]])
        table.limit(f"{case}: wall time (repetitions {low:.3g} to {high:.3g} ms), peer = empty process",
                    median, start, "ms", limit, False)


def section_props_rows(table, results):
    """section-props on IPE 200, every property to 1e-4, as a process, when measured."""
    path = results / "section_props.json"
    if not path.exists():
        return
    reps, _ = repetitions(path)
    times = [ms(b) for b in reps["BM_SectionPropsIpe200/iterations:10/manual_time"]]
    start = statistics.median(ms(b) for b in reps["BM_ProcessStart/iterations:10/manual_time"])
    median, low, high = spread(times)
    table.limit(f"section-props I 200 100 5.6 8.5 12, every property to 1e-4: wall time (repetitions "
                f"{low:.3g} to {high:.3g} ms), peer = empty process", median, start, "ms", 300, False)
    one = [ms(b) for b in reps["BM_SectionPropsIpe200Sets/1/iterations:5/manual_time"]]
    hundred = [ms(b) for b in reps["BM_SectionPropsIpe200Sets/100/iterations:5/manual_time"]]
    m1, lo1, hi1 = spread(one)
    m100, lo100, hi100 = spread(hundred)
    table.limit(f"section-props IPE 200 under 100 sets of actions, the time beyond one set's (100 sets "
                f"{m100:.4g} ms, {lo100:.4g} to {hi100:.4g}; 1 set {m1:.4g} ms, {lo1:.4g} to {hi1:.4g}), "
                f"peer = the run with one set", m100 - m1, m1, "ms", 100, False)


def frame_model_solve_rows(table, results):
    """frame-model solve (bench/frame_model_solve_rows.py), when measured: the
    10 000-member frames against the target, without files, and the growth."""
    path = results / "frame_model_solve.json"
    if not path.exists():
        return
    data = json.loads(path.read_text())
    target = data["target_s"]
    rows = data["rows"]
    for r in rows:
        if not 10000 <= r["members"] <= 11000:
            continue
        spread_text = f"{r['median_s']:.3g} s [{r['low_s']:.3g}, {r['high_s']:.3g}]"
        frame = f"frame-model solve, {r['members']} members ({r['family']}), 4 cases + 5 combinations"
        if r["label"] == "json":
            table.add(f"{frame}, JSON with 11 stations ({r['json_bytes'] / 1e6:.0f} MB): whole process",
                      spread_text, "-", r["median_s"] / target, f"<= {target:g} s",
                      "yes" if r["median_s"] <= target else "no")
        else:
            table.add(f"{frame}, no files (--summary): whole process", spread_text, "-", r["median_s"] / target,
                      "reported", "-")
    for family, fit in data["fits"].items():
        series = [r for r in rows if r["family"] == family and r["label"] == "json"]
        largest = series[-1]
        table.add(f"frame-model solve, {family}, {series[0]['members']} to {largest['members']} members: time ~ "
                  f"members^b, memory ~ members^c (b, c; last decade)",
                  f"b {fit['time']:.2f} ({fit['time_last_decade']:.2f}), c {fit['memory']:.2f} "
                  f"({fit['memory_last_decade']:.2f})",
                  f"{largest['median_s']:.3g} s, {largest['peak_mib']:.0f} MiB at {largest['members']}",
                  fit["memory_last_decade"], "memory linear (c <= 1.1 over the last decade)",
                  "yes" if fit["memory_last_decade"] <= 1.1 else "no")


def main():
    results = Path(sys.argv[1])
    table = Table()
    print_setting(json.loads((results / "band.json").read_text())["context"])
    band_rows(table, repetitions(results / "band.json"), repetitions(results / "band_haswell.json"))
    band_floor_rows(table, repetitions(results / "band_haswell.json"))
    format_rows(table, repetitions(results / "format.json"))
    runs = medians(results / "runs.json")
    run_rows(table, runs, repetitions(results / "runs.json"))
    animation_rows(table, medians(results / "animation.json"), runs["BM_ProcessStart/manual_time"])
    frame_model_rows(table, results)
    picture_rows(table, results)
    section_props_rows(table, results)
    frame_model_solve_rows(table, results)
    table.print()


if __name__ == "__main__":
    main()
