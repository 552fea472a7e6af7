#!/usr/bin/env python3
"""Writes the model file of a space frame for the frame-model solve benchmark.

A building of B x B bays (6 m) and S storeys (3.5 m, default 3 B): columns at
every grid point fixed at the ground, beams both ways at every floor; steel
columns HEB 300 and beams IPE 400 in N and m. Four load cases, every kind of
load among them: "dead" the self-weight (density and gravity) and a uniform
floor load on every beam, "live" a partial trapezoidal load and a point load
on every beam along X, "wind" joint loads along X on the windward face,
"settlement" a column foot moved down by 5 mm; five combinations of them.

Usage: space_frame_model.py BAYS [STOREYS] > model.toml
Members: S ((B + 1)^2 + 2 B (B + 1)); B = 10 gives 10 230.
"""
import sys

BAY, STOREY = 6.0, 3.5


def joint(i, j, k):
    return f"J{i}_{j}_{k}"


def main():
    bays = int(sys.argv[1])
    storeys = int(sys.argv[2]) if len(sys.argv) > 2 else 3 * bays
    out = [f'title = "Space frame {bays} x {bays} bays, {storeys} storeys"',
           'units = { force = "N", length = "m" }',
           "[materials.steel]\nE = 2.1e11\nG = 8.1e10\ndensity = 7850.0",
           "[sections.HEB300]\nA = 1.491e-2\nJt = 1.85e-6\nIy = 2.517e-4\nIz = 8.563e-5",
           "[sections.IPE400]\nA = 8.446e-3\nJt = 5.13e-7\nIy = 2.313e-4\nIz = 1.318e-5",
           "[joints]"]
    grid = range(bays + 1)
    for k in range(storeys + 1):
        for j in grid:
            for i in grid:
                out.append(f"{joint(i, j, k)} = [{i * BAY}, {j * BAY}, {k * STOREY}]")
    members, beams_x = [], []
    for k in range(1, storeys + 1):
        for j in grid:
            for i in grid:
                members.append((f"C{i}_{j}_{k}", joint(i, j, k - 1), joint(i, j, k), "HEB300"))
        for j in grid:
            for i in range(bays):
                name = f"BX{i}_{j}_{k}"
                beams_x.append(name)
                members.append((name, joint(i, j, k), joint(i + 1, j, k), "IPE400"))
        for j in range(bays):
            for i in grid:
                members.append((f"BY{i}_{j}_{k}", joint(i, j, k), joint(i, j + 1, k), "IPE400"))
    for name, a, b, section in members:
        out.append(f'[[members]]\nname = "{name}"\nfrom = "{a}"\nto = "{b}"\nsection = "{section}"\n'
                   'material = "steel"')
    out.append("[supports]")
    for j in grid:
        for i in grid:
            out.append(f'{joint(i, j, 0)} = "fixed"')
    beams = [name for name, _, _, section in members if section == "IPE400"]
    out.append('[[cases]]\nname = "dead"\ngravity = [0, 0, -9.81]\nmember_loads = [')
    out.append(",\n".join(f'  {{ member = "{b}", w = [0, 0, -6000] }}' for b in beams) + "\n]")
    out.append('[[cases]]\nname = "live"\nmember_loads = [')
    out.append(",\n".join(f'  {{ member = "{b}", from = 1.0, to = 5.0, w = [0, 0, -2000], w_end = [0, 0, -4000] }}'
                          for b in beams_x) + "\n]")
    out.append("member_point_loads = [")
    out.append(",\n".join(f'  {{ member = "{b}", at = 3.0, F = [0, 0, -10000] }}' for b in beams_x) + "\n]")
    out.append('[[cases]]\nname = "wind"\nloads = [')
    out.append(",\n".join(f'  {{ joint = "{joint(0, j, k)}", F = [8000, 0, 0] }}'
                          for k in range(1, storeys + 1) for j in grid) + "\n]")
    out.append('[[cases]]\nname = "settlement"\nsettlements = [{ joint = "' + joint(bays, bays, 0) +
               '", uz = -0.005 }]')
    for name, factors in (("ULS1", "dead = 1.35, live = 1.5"),
                          ("ULS2", "dead = 1.35, live = 1.05, wind = 1.5"),
                          ("ULS3", "dead = 1.0, wind = 1.5"),
                          ("SLS1", "dead = 1.0, live = 1.0, settlement = 1.0"),
                          ("SLS2", "dead = 1.0, live = 0.5, wind = 0.6, settlement = 1.0")):
        out.append(f'[[combinations]]\nname = "{name}"\nfactors = {{ {factors} }}')
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
