#!/usr/bin/env python3
"""Prints the benchmark table from the JSON results of bench/run.

Usage: table.py DIR, where DIR holds band.json, format.json, runs.json and
animation.json. Every figure is the median over the repetitions. The ratio is
ours / peer; where a case has no peer it is ours / the target's limit.
"""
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


def band_rows(table, band):
    for n, jh in ((500, 111), (100, 50), (500, 9)):
        ours = band[f"BM_BandSolve_ours/N:{n}/JH:{jh}/manual_time"]
        peer = band[f"BM_BandSolve_peer/N:{n}/JH:{jh}/manual_time"]
        case = f"BAND_SOLVE N={n} JH={jh} vs spbtrf+spbtrs (results agree to {ours['rel_diff']:.1e})"
        table.compare(case, ms(ours) * 1e3, ms(peer) * 1e3, "us")


def format_rows(table, fmt):
    table.compare("10^6 reals through (1X,10E12.4) vs snprintf(\"%12.4E\")",
                  ms(fmt["BM_RecordWriter_ours"]), ms(fmt["BM_RecordWriter_peer"]), "ms")


def run_rows(table, runs):
    start = runs["BM_ProcessStart/manual_time"]
    examples = {"torsion": "torsion strip250x4 (378 nodes, JH 127)", "frame": "frame grid30 (30 rods, 96 unknowns)"}
    for program, label in examples.items():
        whole = runs[f"BM_WholeRun/{program}/manual_time"]
        table.limit(f"{label}: wall time, peer = empty process", ms(whole), ms(start), "ms", 20, True)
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


def frame_model_rows(table, results):
    """frame-model deck on the 30-member grillage as a process, when measured."""
    path = results / "frame_model.json"
    if not path.exists():
        return
    fm = medians(path)
    table.limit("frame-model deck grillage30 (30 members, 96 unknowns): wall time, peer = empty process",
                ms(fm["BM_FrameModelDeck/manual_time"]), ms(fm["BM_ProcessStart/manual_time"]), "ms", 20, True)


def main():
    results = Path(sys.argv[1])
    table = Table()
    band_rows(table, medians(results / "band.json"))
    format_rows(table, medians(results / "format.json"))
    runs = medians(results / "runs.json")
    run_rows(table, runs)
    animation_rows(table, medians(results / "animation.json"), runs["BM_ProcessStart/manual_time"])
    frame_model_rows(table, results)
    table.print()


if __name__ == "__main__":
    main()
