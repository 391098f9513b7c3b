# Loads a footprint with KiCad's own module and prints, as JSON, its pads
# (position and size, mm, KiCad's y downwards) and the area of its copper
# polygons on F.Cu.
import json
import os
import sys

import pcbnew

fp = pcbnew.FootprintLoad(os.path.dirname(sys.argv[1]),
                          os.path.splitext(os.path.basename(sys.argv[1]))[0])
mm = pcbnew.ToMM
pads = [{"x": mm(p.GetPosition().x), "y": mm(p.GetPosition().y),
         "w": mm(p.GetSize().x), "h": mm(p.GetSize().y),
         "layer": p.GetLayerName()} for p in fp.Pads()]
copper = 0.0
for item in fp.GraphicalItems():
    if item.GetLayer() == pcbnew.F_Cu and item.GetShape() == pcbnew.SHAPE_T_POLY:
        copper += item.GetPolyShape().Area() / 1e12
print(json.dumps({"pads": pads, "copper_mm2": copper}))
