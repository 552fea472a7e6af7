#!/usr/bin/env python3
"""Prints the section-mesh row of the benchmark table from bench-section-mesh's
JSON results (medians over the repetitions; spread from the minimum and
maximum repetition). Usage: section_mesh_row.py FILE"""
import json
import sys

data = json.load(open(sys.argv[1]))
runs = {}
for b in data["benchmarks"]:
    if b.get("error_occurred"):
        sys.exit(f"{b['name']}: {b.get('error_message', 'failed')}")
    if b.get("run_type") == "iteration":
        runs.setdefault(b["run_name"], []).append(b["real_time"])
    elif b.get("aggregate_name") == "median":
        runs.setdefault(b["run_name"] + ":median", b)
ours = runs["BM_SectionMeshISection/iterations:10/manual_time:median"]
peer = runs["BM_EmptyProcess/iterations:10/manual_time:median"]
reps = runs["BM_SectionMeshISection/iterations:10/manual_time"]
limit = 200.0
print("| case | ours | peer | ratio | target | met |")
print("|---|---|---|---|---|---|")
print(f"| section-mesh --no-converged I 200 100 5.6 8.5 12, default size: whole process (repetitions {min(reps):.3g} to "
      f"{max(reps):.3g} ms, peak {ours['peak_MB']:.3g} MB), peer = empty process | {ours['real_time']:.3g} ms "
      f"| {peer['real_time']:.3g} ms | {ours['real_time'] / limit:.2f} | < {limit:g} ms "
      f"| {'yes' if ours['real_time'] < limit else 'no'} |")
conv = runs["BM_SectionMeshISectionConverged/iterations:10/manual_time:median"]
conv_reps = runs["BM_SectionMeshISectionConverged/iterations:10/manual_time"]
print(f"| the same with the converged torsion constant beside the deck's (the default; the row above is "
      f"--no-converged; repetitions {min(conv_reps):.3g} to {max(conv_reps):.3g} ms) | {conv['real_time']:.3g} ms "
      f"| {ours['real_time']:.3g} ms | {conv['real_time'] / ours['real_time']:.2f} | reported | - |")
# The runs whose cost is mostly starting the process: the target is met
# without loading gmsh (the check, the rectangle on graded grids alone); the
# rectangle at the default size asks gmsh for a uniform mesh and is reported.
starts = (("BM_SectionMeshCheck", "section-mesh check VORLP1.DAT (the 40 x 10 example; nothing meshed)", 10.0),
          ("BM_SectionMeshRectangleGridsOnly",
           "section-mesh --no-converged --triangles 100 rect 40 10 (graded grids alone: gmsh never loaded)", 40.0),
          ("BM_SectionMeshRectangle",
           "section-mesh --no-converged rect 40 10, default size (gmsh's uniform mesh competes: gmsh loaded)", None))
for name, case, target in starts:
    run = runs[name + "/iterations:10/manual_time:median"]
    times = runs[name + "/iterations:10/manual_time"]
    median = run["real_time"]
    met = "-" if target is None else ("yes" if median <= target else "no")
    ratio = median / target if target else median / peer["real_time"]
    print(f"| {case}: whole process (repetitions {min(times):.3g} to {max(times):.3g} ms), peer = empty process "
          f"| {median:.3g} ms | {peer['real_time']:.3g} ms | {ratio:.2f} | "
          f"{'reported' if target is None else f'<= {target:g} ms'} | {met} |")
print()
print("ratio: ours / the target's limit (ours / the empty process where only reported); for the converged "
      "line, ours / the deck alone.")
