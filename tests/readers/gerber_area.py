# Renders Gerber files with gerbv at a known resolution and measures them:
# prints JSON with gerbv's own messages, the dark area in mm^2 and whether
# the drawing encloses the image's centre (a closed outline keeps a flood
# fill from the centre off the image's border) and the area it encloses.
import json
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw

DPI = 1000
path = sys.argv[1]
with tempfile.TemporaryDirectory() as tmp:
    png = tmp + "/layer.png"
    run = subprocess.run(
        ["gerbv", "-x", "png", "-D", str(DPI), "-B", "5", "-b", "#ffffff",
         "-f", "#000000ff", "-o", png, path],
        capture_output=True, text=True)
    image = Image.open(png).convert("L")
    dark = sum(image.histogram()[:128])
    mm = 25.4 / DPI
    w, h = image.size
    ImageDraw.floodfill(image, (w // 2, h // 2), 128)
    inside = image.histogram()[128]
    reached = any(image.getpixel((x, y)) == 128
                  for x in range(w) for y in (0, h - 1)) or any(
        image.getpixel((x, y)) == 128 for y in range(h) for x in (0, w - 1))
print(json.dumps({
    "status": run.returncode,
    "messages": (run.stdout + run.stderr).strip(),
    "dark_mm2": dark * mm * mm,
    "width_mm": w * mm,
    "height_mm": h * mm,
    "enclosed": not reached,
    "enclosed_mm2": inside * mm * mm,
}))
