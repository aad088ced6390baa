#!/usr/bin/env python3
"""Draws every picture of the built-in bundle as SVG and rasterizes it to PNG
with rsvg-convert (librsvg).

    make_art.py                      writes the PNGs into content/bundle/
    make_art.py --png-dir DIR        writes them under DIR instead (the build does)
    make_art.py --svg-dir DIR        also keeps the SVG sources there, to look at or edit
    make_art.py --slot-dir DIR --slot-size 96 --slot-inset 4 --slot-background 2B3A55
                                     also draws one item of each family at slot size
                                     over the slot colour (the pixel test's references)

A picture's file is its sprite address plus ".png". After writing into the
bundle, run content/update_catalog.py to refresh the catalog's hashes.
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import frames  # noqa: E402
import items  # noqa: E402
import people  # noqa: E402
import places  # noqa: E402

BUNDLE = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "bundle")

# One item of each family, drawn at slot size for the pixel test.
SLOT_ITEMS = ["Sprites/Items/ReedBasket", "Sprites/Items/WaterJug", "Sprites/Items/Candle",
              "Sprites/Items/StormLantern", "Sprites/Items/OilFlask", "Sprites/Items/CoinPurse",
              "Sprites/Items/LogbookPage", "Sprites/Items/FireflyJar", "Sprites/Producers/ReedBed2",
              "Sprites/Producers/ClayBank1", "Sprites/Producers/Beehive2"]


def all_pictures():
    pictures = {}
    for part in (items.items(), items.producers(), items.currencies(), items.board(), people.customers(),
                 people.speakers(), places.areas(), places.sites(), places.tasks(), places.festival(),
                 frames.frames()):
        for address in part:
            if address in pictures:
                raise SystemExit("two pictures at " + address)
        pictures.update(part)
    return pictures


def on_slot(source, size, inset, background):
    """The picture drawn inside a slot of the given size, over its colour."""
    inner = size - 2 * inset
    nested = re.sub(r'^<svg [^>]*>', '<svg x="%d" y="%d" width="%d" height="%d" viewBox="0 0 128 128">'
                    % (inset, inset, inner, inner), source, count=1)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '<rect width="%d" height="%d" fill="%s"/>\n%s</svg>\n'
            % (size, size, size, size, size, size, background, nested))


def rasterize(jobs, workers):
    """jobs: (svg text, svg path or None, png path)."""
    def run(job):
        source, svg_path, png_path = job
        os.makedirs(os.path.dirname(png_path), exist_ok=True)
        if svg_path:
            os.makedirs(os.path.dirname(svg_path), exist_ok=True)
            with open(svg_path, "w", encoding="utf-8") as f:
                f.write(source)
        result = subprocess.run(["rsvg-convert", "--format=png", "-o", png_path], input=source.encode("utf-8"),
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        if result.returncode != 0:
            raise RuntimeError("%s: %s" % (png_path, result.stderr.decode("utf-8", "replace")))

    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        for future in [pool.submit(run, job) for job in jobs]:
            future.result()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--png-dir", default=BUNDLE)
    parser.add_argument("--svg-dir")
    parser.add_argument("--slot-dir")
    parser.add_argument("--slot-size", type=int, default=96)
    parser.add_argument("--slot-inset", type=int, default=4)
    parser.add_argument("--slot-background", default="2B3A55", help="RRGGBB")
    parser.add_argument("--stamp", help="a file to touch when everything is written")
    parser.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args()

    pictures = all_pictures()
    jobs = []
    for address, source in sorted(pictures.items()):
        svg_path = os.path.join(args.svg_dir, address + ".svg") if args.svg_dir else None
        jobs.append((source, svg_path, os.path.join(args.png_dir, address + ".png")))
    if args.slot_dir:
        for address in SLOT_ITEMS:
            name = address.rsplit("/", 1)[1]
            background = "#" + args.slot_background.lstrip("#")
            jobs.append((on_slot(pictures[address], args.slot_size, args.slot_inset, background), None,
                         os.path.join(args.slot_dir, name + ".png")))
    rasterize(jobs, args.jobs)
    if args.stamp:
        with open(args.stamp, "w", encoding="utf-8") as f:
            f.write("%d pictures\n" % len(pictures))
    print("art: %d pictures into %s" % (len(pictures), args.png_dir), file=sys.stderr)


if __name__ == "__main__":
    main()
