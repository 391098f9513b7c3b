#!/usr/bin/python3
# The stroked lines of one page of a PDF as poppler draws them (pdftocairo
# -svg), in the page's points as read (y down, as pdftotext -bbox gives its
# words): one segment a line, "WIDTH DASHES GREY CURVE x0 y0 x1 y1" (DASHES
# "none" or the dash lengths joined by "/", GREY 0 for black to 1 for white,
# CURVE 1 for a piece of a Bezier curve, which is given by its end and
# control points).
#   pdf_lines.py FILE PAGE
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

pdf, page = sys.argv[1], sys.argv[2]
svg = subprocess.run(["pdftocairo", "-svg", "-origpagesizes", "-f", page, "-l", page, pdf, "-"],
                     capture_output=True, check=True).stdout
root = ET.fromstring(svg)
NS = "{http://www.w3.org/2000/svg}"


def mul(m, n):
    a, b, c, d, e, f = m
    a2, b2, c2, d2, e2, f2 = n
    return (a * a2 + c * b2, b * a2 + d * b2, a * c2 + c * d2, b * c2 + d * d2,
            a * e2 + c * f2 + e, b * e2 + d * f2 + f)


def parse_transform(t):
    m = (1, 0, 0, 1, 0, 0)
    for name, args in re.findall(r"(\w+)\(([^)]*)\)", t or ""):
        v = [float(x) for x in re.split(r"[ ,]+", args.strip()) if x]
        if name == "matrix":
            n = tuple(v)
        elif name == "translate":
            n = (1, 0, 0, 1, v[0], v[1] if len(v) > 1 else 0)
        elif name == "scale":
            n = (v[0], 0, 0, v[1] if len(v) > 1 else v[0], 0, 0)
        else:
            continue
        m = mul(m, n)
    return m


def apply(m, x, y):
    a, b, c, d, e, f = m
    return a * x + c * y + e, b * x + d * y + f


def walk(node, m, out):
    if node.tag in (NS + "defs", NS + "clipPath", NS + "symbol", NS + "mask"):
        return
    m = mul(m, parse_transform(node.get("transform")))
    if node.tag == NS + "path":
        style = dict(kv.split(":", 1) for kv in (node.get("style") or "").split(";") if ":" in kv)
        if style.get("stroke", "none") != "none" and style.get("fill", "") == "none":
            width = float(style.get("stroke-width", "1")) * (abs(m[0]) + abs(m[1]))
            dashes = style.get("stroke-dasharray", "none").replace(",", "/")
            grey = re.findall(r"[\d.]+", style.get("stroke", "rgb(0%,0%,0%)"))
            grey = float(grey[0]) / 100.0 if grey else 0.0
            toks = re.findall(r"[MLCZmlcz]|-?[\d.]+(?:e-?\d+)?", node.get("d", ""))
            pts, cur, start, i, op = [], None, None, 0, None
            while i < len(toks):
                t = toks[i]
                if t in "MLCZ":
                    op = t
                    i += 1
                    if op == "Z" and cur and start:
                        out.append((width, dashes, grey, 0, cur, start))
                        cur = start
                    continue
                if op == "M":
                    cur = start = apply(m, float(toks[i]), float(toks[i + 1]))
                    i += 2
                    op = "L"
                elif op == "L":
                    p = apply(m, float(toks[i]), float(toks[i + 1]))
                    out.append((width, dashes, grey, 0, cur, p))
                    cur = p
                    i += 2
                elif op == "C":
                    q = [apply(m, float(toks[i + k]), float(toks[i + k + 1])) for k in (0, 2, 4)]
                    for p in q:
                        out.append((width, dashes, grey, 1, cur, p))
                        cur = p
                    i += 6
                else:
                    i += 1
    for child in node:
        walk(child, m, out)


segs = []
walk(root, (1, 0, 0, 1, 0, 0), segs)
for w, d, g, curve, a, b in segs:
    print("%.4f %s %.3f %d %.3f %.3f %.3f %.3f" % (w, d, g, curve, a[0], a[1], b[0], b[1]))
