# Reads a DXF file with ezdxf and prints what a test checks, as JSON: the
# units, the layers, and per entity its type, layer and geometry (polyline
# vertices with their bulges, arcs exploded from the bulges).
import json
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
out = {
    "units": doc.header.get("$INSUNITS", 0),
    "layers": sorted(layer.dxf.name for layer in doc.layers),
    "entities": [],
}
for e in doc.modelspace():
    item = {"type": e.dxftype(), "layer": e.dxf.layer}
    if e.dxftype() == "LINE":
        item["points"] = [list(e.dxf.start)[:2], list(e.dxf.end)[:2]]
    elif e.dxftype() == "POLYLINE":
        item["closed"] = e.is_closed
        item["points"] = [list(v.dxf.location)[:2] for v in e.vertices]
        item["bulges"] = [v.dxf.bulge for v in e.vertices]
        item["arcs"] = [
            {"radius": a.dxf.radius, "centre": list(a.dxf.center)[:2]}
            for a in e.virtual_entities()
            if a.dxftype() == "ARC"
        ]
    elif e.dxftype() == "ARC":
        item["radius"] = e.dxf.radius
        item["centre"] = list(e.dxf.center)[:2]
    elif e.dxftype() == "TEXT":
        item["text"] = e.dxf.text
    out["entities"].append(item)
print(json.dumps(out))
