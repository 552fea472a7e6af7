#!/usr/bin/env python3
"""Prints the section engine's benchmark rows from bench-section-engine's JSON
results: medians over the repetitions, spread from the lowest and highest
repetition; the exponent of time against unknowns for the three-cell box by
a least-squares fit of log time on log nodes; the FreeFem++ peer beside
IPE 200, both J against the converged one; IPE 200's stresses under 100 sets
of actions against 1.
Usage: section_engine_row.py FILE"""
import json
import math
import sys

data = json.load(open(sys.argv[1]))
medians, reps, counters = {}, {}, {}
for b in data["benchmarks"]:
    if b.get("error_occurred"):
        sys.exit(f"{b['name']}: {b.get('error_message', 'failed')}")
    name = b["run_name"]
    if b.get("run_type") == "iteration":
        reps.setdefault(name, []).append(b["real_time"])
        counters[name] = b
    elif b.get("aggregate_name") == "median":
        medians[name] = b["real_time"]


def spread(name):
    r = reps[name]
    return f"{min(r):.3g} to {max(r):.3g} ms"


ipe = "BM_Ipe200Process/iterations:10/manual_time"
load = "BM_LoadOnlyProcess/iterations:10/manual_time"
limit = 300.0
print("| case | ours | target | met |")
print("|---|---|---|---|")
print(f"| IPE 200, every property to 1e-4, whole process (repetitions {spread(ipe)}, "
      f"peak {counters[ipe]['peak_MB']:.3g} MB) | {medians[ipe]:.3g} ms | <= {limit:g} ms "
      f"| {'yes' if medians[ipe] <= limit else 'no'} |")
print(f"| the same program loading its libraries only (repetitions {spread(load)}) | {medians[load]:.3g} ms | | |")
print()
peer = "BM_FreeFemIpe200Process/iterations:5/manual_time"
converged = counters["BM_Ipe200ConvergedJ/iterations:1/repeats:1"]["J"]
print(f"IPE 200 torsion constant, converged (the engine at tol 1e-7): {converged:.3f} mm^4\n")
print("| IPE 200, J to 1e-4, whole process | J, mm^4 | off the converged | time | ours / peer | target | met |")
print("|---|---|---|---|---|---|---|")
ours_j = counters[ipe]["J"]
print(f"| ours (six-node, adaptive) | {ours_j:.2f} | {ours_j / converged - 1:+.1e} | {medians[ipe]:.3g} ms ({spread(ipe)}) | | | |")
if peer in medians:
    peer_j = counters[peer]["J"]
    ratio = medians[ipe] / medians[peer]
    print(f"| FreeFem++ P2, Prandtl function, meshes halved until J settles to 1e-4 | {peer_j:.2f} | "
          f"{peer_j / converged - 1:+.1e} | {medians[peer]:.3g} ms ({spread(peer)}) | {ratio:.2f} | <= 0.5 | "
          f"{'yes' if ratio <= 0.5 and abs(peer_j / converged - 1) <= 1e-4 and abs(ours_j / converged - 1) <= 1e-4 else 'no'} |")
print()
one, hundred = ("BM_Ipe200ActionsProcess/1/iterations:10/manual_time", "BM_Ipe200ActionsProcess/100/iterations:10/manual_time")
extra = medians[hundred] - medians[one]
print("| IPE 200 stresses, whole process | time | target | met |")
print("|---|---|---|---|")
print(f"| 1 set of actions | {medians[one]:.3g} ms ({spread(one)}) | | |")
print(f"| 100 sets of actions | {medians[hundred]:.3g} ms ({spread(hundred)}) | | |")
print(f"| 100 sets beyond 1 | {extra:+.3g} ms | <= 100 ms | {'yes' if extra <= 100 else 'no'} |")
print()
points = []
print("| three-cell box, tol | nodes | time |")
print("|---|---|---|")
for name in sorted(n for n in medians if n.startswith("BM_ThreeCellBox/")):
    k = int(name.split("/")[1])
    nodes = counters[name]["nodes"]
    points.append((math.log(nodes), math.log(medians[name])))
    print(f"| 1e-{k} | {nodes:.0f} | {medians[name]:.4g} ms ({spread(name)}) |")
n = len(points)
mx = sum(p[0] for p in points) / n
my = sum(p[1] for p in points) / n
slope = sum((x - mx) * (y - my) for x, y in points) / sum((x - mx) ** 2 for x, _ in points)
print(f"\ntime grows as nodes^{slope:.2f} (least squares over the {n} tolerances)\n")
print("| factorisation and 3 solves, IPE 200 mesh | unknowns | Eigen SimplicialLLT | CHOLMOD simplicial | CHOLMOD supernodal |")
print("|---|---|---|---|---|")
for k in range(4):
    row = [f"BM_Factorise<{s}>/{k}" for s in ("Eigen::SimplicialLLT<Matrix>", "Eigen::CholmodSimplicialLLT<Matrix>",
                                             "Eigen::CholmodSupernodalLLT<Matrix>")]
    if not all(r in medians for r in row):
        continue
    print(f"| element size {3 / 2 ** k:g} mm | {counters[row[0]]['unknowns']:.0f} | "
          + " | ".join(f"{medians[r]:.3g} ms" for r in row) + " |")
