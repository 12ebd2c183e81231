"""Run from art/ with the system's Python: python3 -m unittest discover tests"""

import contextlib
import io
import json
import multiprocessing
import plistlib
import random
import re
import shutil
import tempfile
import unittest
from collections import Counter
from concurrent.futures import ProcessPoolExecutor
from unittest import mock
from xml.etree import ElementTree
from pathlib import Path

import numpy as np
from PIL import Image, ImageDraw
from scipy import ndimage

import build
import palette
from aprons import apron
from audio import effects, master, music
from audio.synth import RATE
from aprons import assets as aprons
from avatars import make as avatar_maker
from interface import cards as card_pieces
from maps import assets as map_assets
from maps import buildings, grid, painter
from maps.landscape import GATE_SET_BACK, TURF_APART, Landscape
from maps.level import TO_GROUND, Level, curve, headings
from maps.props import PROPS
from maps.regions import REGIONS
from maps.terrain import BATTLE_AREA, ROAD_MARGIN, Terrain
from models import assets as model_assets
from models.kit import catalogue, rig, shapes
from models.kit import fittings as f
from models.kit.parts import Part, Pose, glow, matte, place
from models.render import portraits, sprites, studio
from models.units import robot
from pipeline import BUILD, DATA, ROOT, Job, runner, sheets, skeletons
from worldmap import assets as world_assets


# An apron's rim under its map's edge is compared with the map in stretches of this many of its pixels; the two
# differ in no channel of a stretch by as much as SEAM_MOST, which a cut house or a mirrored roof exceeds.
SEAM_STRETCH, SEAM_MOST = 16, 32


class InTemporaryFolder(unittest.TestCase):
    def setUp(self):
        BUILD.mkdir(parents=True, exist_ok=True)
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory(dir=BUILD)))


FIXTURES = Path(__file__).with_name("fixtures")


class SheetTest(InTemporaryFolder):
    def test_trimmed_frames_keep_their_place_and_pixels(self):
        pictures = {f"{left}.png": Image.new("RGBA", (61, 50)) for left in range(0, 40, 3)}
        for left, picture in zip(range(0, 40, 3), pictures.values()):
            picture.paste((255, left, 0, 200), (left, 3, left + 10, 9 + left))
        path = self.folder / "sheet.plist"
        sheets.write_sheet(path, pictures)
        self.assertEqual(sheets.read_sheet(path), pictures)
        # Up and to the left of the centre, with y up.
        self.assertEqual(plistlib.loads(path.read_bytes())["frames"]["3.png"]["offset"], "{-22.5,17.5}")


class SkeletonTest(InTemporaryFolder):
    def test_a_region_put_back_where_the_rig_says_covers_its_own_pixels(self):
        pictures = {name: Image.new("RGBA", (40, 30)) for name in ("arm", "hat")}
        pictures["arm"].paste((200, 10, 10, 255), (25, 5, 31, 9))
        pictures["hat"].paste((10, 10, 200, 128), (0, 20, 12, 30))
        figure = skeletons.Skeleton()
        figure.bone("body", (10, 20))
        figure.bone("head", (-4, 6), parent="body")
        figure.attach("arm", "body", pictures["arm"])
        figure.attach("hat", "head", pictures["hat"])
        path = self.folder / "figure.json"
        figure.write(path)

        rig, atlas = json.loads(path.read_text()), path.with_suffix(".atlas").read_text().splitlines()
        page = Image.open(path.with_suffix(".png"))
        rest = {"root": (0, 0)}
        for bone in rig["bones"][1:]:
            rest[bone["name"]] = tuple(np.add(rest[bone["parent"]], (bone["x"], bone["y"])))
        for slot in rig["slots"]:
            region = rig["skins"]["default"][slot["name"]][slot["attachment"]]
            x, y = map(int, atlas[atlas.index(region["path"]) + 2].split(":")[1].split(","))
            crop = page.crop((x, y, x + region["width"], y + region["height"]))
            # The figure's origin is the middle of the picture, with y up.
            centre = np.add(rest[slot["bone"]], (region["x"], region["y"]))
            left, top = 20 + centre[0] - crop.width / 2, 15 - centre[1] - crop.height / 2
            rebuilt = Image.new("RGBA", (40, 30))
            rebuilt.paste(crop, (round(left), round(top)))
            self.assertEqual(rebuilt.tobytes(), pictures[slot["name"]].tobytes(), slot["name"])


class RunnerTest(InTemporaryFolder):
    def test_builds_in_order_only_what_changed_and_reports_failures(self):
        source, middle, end, log = (self.folder / name for name in ("source", "middle", "end", "log"))

        def copy(origin, target):
            def make():
                target.write_text(str(int(origin.read_text())))
                log.write_text(log.read_text() + target.name + " ")
            return runner.Task("test", Job(target.name, [origin], [target], make))

        tasks = [copy(middle, end), copy(source, middle)]
        for text, made, failed in (("1", "middle end ", 0), ("1", "", 0), ("01", "middle ", 0), ("bad", "", 2)):
            source.write_text(text)
            log.write_text("")
            with contextlib.redirect_stderr(io.StringIO()):
                failures = runner.run(tasks, cores=1)
            self.assertEqual((log.read_text(), len(failures)), (made, failed), text)

    def test_every_shipped_asset_is_as_its_sources_make_it(self):
        """A source shared by many jobs, edited for one of them, leaves the others out of date unless they are made
        again, or taken as they are where the change leaves them alone: a fresh clone has nothing to remake."""
        stale = [task.title for task in build.select_tasks([]) if not task.is_fresh()]
        self.assertEqual(stale, [], "./run assets NAME remakes them; --accept takes ones that the change leaves alone")


class LevelTest(InTemporaryFolder):
    def test_writing_back_is_repeatable_and_keeps_the_rest(self):
        path = self.folder / "level.xml"
        path.write_text('<level>\n<!-- kept -->\n<scenery region="ash"/>\n<routes><route via="0x0 200x0"/></routes>\n'
                        '</level>\n')
        Level(path).write_back('<grid grid="01"/>')
        once = path.read_text()
        Level(path).write_back('<grid grid="01"/>')
        self.assertEqual(path.read_text(), once)
        for text in ("<!-- kept -->", '<p x="200" y="0"/>', '<p x="200" y="-12"/>', '<grid grid="01"/>'):
            self.assertIn(text, once)

    def test_levels_drawn_on_one_picture_share_its_roads_and_places(self):
        def level(name, place):
            path = self.folder / name
            path.write_text(f'<level bg="m.jpg"><towerplaces><place x="{place}" y="400"/></towerplaces><routes>'
                            '<route via="0x300 700x300"/></routes>' + ("<scenery/>" * (name == "a.xml")) + "</level>")
            return Level(path)

        painted = level("a.xml", 100)
        map_assets.check_twins(painted, map_assets.twins_of(painted, [painted, level("b.xml", 100)]))
        with self.assertRaisesRegex(ValueError, "b.xml is drawn on m.jpg"):
            map_assets.check_twins(painted, [level("b.xml", 101)])

        shipped = list(map(Level, (DATA / "ini/maps").glob("*.xml")))
        for painted in filter(lambda level: level.is_painted, shipped):
            map_assets.check_twins(painted, map_assets.twins_of(painted, shipped))

    def test_an_apron_runs_on_the_roads_and_streams_that_leave_the_map_and_drops_what_is_built(self):
        path = self.folder / "level.xml"
        path.write_text('<level><scenery region="meadow"><river at="600x840 650x400 700x200"/>'
                        '<river at="100x100 200x200"/><prop name="tent" at="300x300"/><cliff at="0x0 50x0 50x50"/>'
                        '</scenery><routes>'
                        '<route via="1430x300 900x300 400x250"/><route via="300x500 300x700"/></routes></level>')
        level = Level(path)
        land = apron.land_of(level)
        left, near, width, depth = apron.area()

        def past_the_apron(point):
            return not (left < point[0] < left + width and near < point[1] < near + depth)

        (entering, ran_on), (on_the_map, kept) = ((route.lanes, land_route.lanes)
                                                  for route, land_route in zip(level.routes, land.routes))
        for lane, lane_on in zip(entering, ran_on):
            self.assertTrue(past_the_apron(lane_on[0]))
            np.testing.assert_array_equal(lane_on[-len(lane):], lane)
        for lane, lane_kept in zip(on_the_map, kept):
            np.testing.assert_array_equal(lane_kept, lane)
        self.assertEqual([feature.kind for feature in land.features], ["river", "river", "cliff", "river"])
        reach = land.features[-1].points
        self.assertEqual(len(reach), 2)
        np.testing.assert_allclose(reach[0], level.features[0].points[0], atol=1)
        self.assertTrue(past_the_apron(reach[1]))
        self.assertEqual((land.tower_places, land.has_gates), ([], False))

    def test_an_apron_meets_its_map_without_a_seam_darkens_outwards_and_keeps_only_a_rim_under_it(self):
        grey = (200, 200, 200)
        with mock.patch.object(painter, "VIGNETTE", 0):
            even = np.array(apron.shade(Image.new("RGB", apron.SIZE, grey)), float)
        across, down = (margin // apron.SCALE for margin in apron.MARGIN)
        column, row = (side // 2 for side in apron.SIZE)
        brightness = even[row, :across + 1].sum(axis=1)
        self.assertTrue(np.all(np.diff(brightness) >= -3), "darker towards the outer edge")
        self.assertLess(brightness[0], brightness[across - 1] * 0.5)
        np.testing.assert_allclose(even[0, column], even[row, 0], atol=2, err_msg="as dark at every outer edge")
        np.testing.assert_allclose(even[row, across:across + apron.RIM], 200, atol=1, err_msg="its own land in the rim")
        rim = apron.RIM + 1
        under = even[down + rim:-down - rim, across + rim:-across - rim]
        self.assertEqual(len(np.unique(under.reshape(-1, 3), axis=0)), 1, "one colour where the map covers it")
        # Every shipped apron shows what its map shows in the rim under the map's edge, where the game blends the two,
        # along the whole of each edge: a house, a courtyard or a cliff that the edge cuts runs on into it, and no
        # stretch of it is lighter or darker than the map there. Past the edge it carries on as bright.
        for level in filter(lambda level: level.is_painted, map(Level, sorted((DATA / "ini/maps").glob("*.xml")))):
            path = aprons.path_of(level)
            land = np.array(Image.open(path).convert("RGB"), float)
            with Image.open(DATA / level.picture) as shipped:
                at_its_resolution = tuple(side // apron.SCALE for side in shipped.size)
                edge = np.array(shipped.convert("RGB").resize(at_its_resolution, Image.BOX), float)
            height, width = edge.shape[:2]
            rows, columns = slice(down, down + height), slice(across, across + width)
            below, right = down + height, across + width
            sides = {"top": (land[down:down + 2, columns], edge[:2], land[down - 2:down, columns]),
                     "bottom": (land[below - 2:below, columns], edge[-2:], land[below:below + 2, columns]),
                     "left": (land[rows, across:across + 2], edge[:, :2], land[rows, across - 2:across]),
                     "right": (land[rows, right - 2:right], edge[:, -2:], land[rows, right:right + 2])}
            for side, (rim_of_it, map_edge, past) in sides.items():
                along = (0, 1, 2) if side in ("top", "bottom") else (1, 0, 2)
                count = map_edge.shape[along[1]] // SEAM_STRETCH
                apron_stretches, map_stretches = (pixels.transpose(along)[:, :count * SEAM_STRETCH]
                                                  .reshape(2, count, SEAM_STRETCH, 3).mean(axis=(0, 2))
                                                  for pixels in (rim_of_it, map_edge))
                differ = np.abs(apron_stretches - map_stretches)
                with self.subTest(path.name, side=side):
                    self.assertLess(differ.max(), SEAM_MOST, "a stretch of the rim that is not the map's")
                    np.testing.assert_allclose(past.mean(axis=(0, 1)), map_edge.mean(axis=(0, 1)), rtol=0.08)

    def test_an_apron_carries_on_the_maps_scene_and_grows_its_own_land_past_it(self):
        """A tent that the map's edge cuts stands whole on the map's own ground; past the map's battle area the land
        is the apron's own, and the tent is not in it twice."""
        path = self.folder / "level.xml"
        path.write_text('<level><scenery region="canyon" seed="4"><prop name="tent" at="1340x520"/></scenery>'
                        '<routes/></level>')
        level = Level(path)
        seen = {}

        def render(pieces, camera, samples, rim_light, ground):
            seen.update(pieces=pieces, ground=np.array(ground[0]), area=ground[1])
            return Image.new("RGBA", [side * studio.OVERSAMPLE for side in camera.size], (120, 120, 120, 255))

        with mock.patch.object(studio, "render", render):
            apron.paint(level)
        scene = Landscape(Terrain(level))
        near_ground = np.array(scene.terrain.picture())

        def near_the_tent(piece):
            return np.hypot(*(piece.points()[:, :2].mean(axis=0) - (1340, 1040))) < PROPS["tent"].radius

        shown = Counter(piece.matrix.tobytes() for piece in seen["pieces"])
        tent = Counter(piece.matrix.tobytes() for piece in filter(near_the_tent, scene.pieces()[1:]))
        self.assertGreater(tent.total(), 3)
        self.assertEqual({piece: shown[piece] for piece in tent}, tent, "the tent stands whole, once")
        own = [piece for piece in seen["pieces"][1:] if not apron.in_the_scene(piece)]
        self.assertGreater(len(own), 100, "the apron's own land past the map's battle area")

        def ground_at(picture, area, x, y):
            return picture[area[1] + area[3] - 1 - y, x - area[0]]

        for x, y in ((1340, 1040), (700, 20), (-10, 1500)):
            np.testing.assert_array_equal(ground_at(seen["ground"], seen["area"], x, y),
                                          ground_at(near_ground, BATTLE_AREA, x, y), f"the map's ground at {x}x{y}")

    def test_an_apron_cuts_its_maps_scene_between_things_and_ends_a_cut_wall_on_a_post(self):
        """Where the apron's own land takes over from the map's scene, a tent that stands across the line is shown
        whole or not at all; a wall that runs out past it ends there on a post, every panel shown between two posts,
        and nothing of it runs on past the line or turns back along its courtyard; and the apron's own trees keep
        clear of what the scene has standing beside the line."""
        path = self.folder / "level.xml"
        path.write_text('<level><scenery region="meadow" seed="9"><prop name="tent" at="-72x300"/>'
                        '<wall at="-160x500 60x510 200x520"/><yard at="-100x560 200x560 200x700 -100x700"/>'
                        '<woods at="1380x200 1560x200 1560x500 1380x500"/></scenery><routes/></level>')
        level = Level(path)
        seen = {}

        def render(pieces, camera, samples, rim_light, ground):
            seen["pieces"] = pieces
            return Image.new("RGBA", [side * studio.OVERSAMPLE for side in camera.size], (120, 120, 120, 255))

        with mock.patch.object(studio, "render", render):
            apron.paint(level)
        shown = Counter(piece.matrix.tobytes() for piece in seen["pieces"])
        scene = apron._Scene(Terrain(level))
        for thing in apron.things(scene):
            count = sum(shown[piece.matrix.tobytes()] > 0 for piece in thing)
            self.assertIn(count, (0, len(thing)), "a thing of the map's scene cut in two")

        wall = np.array([panel._matrix[:2, 3] for panel in scene.walls[0]])
        plaster = [at for at in (piece.points()[:, :2].mean(axis=0) for piece in seen["pieces"]
                                 if piece.paint == buildings.PLASTER)
                   if np.hypot(*(wall - at).T).min() < 4 * buildings.WALL_PANEL]

        def posts_at(point):
            return [at for at in plaster if np.hypot(*(at - point)) < 4]

        panels = [panel._matrix for panel in scene.walls[0] if apron.in_the_scene(*panel.pieces())]
        self.assertLess(len(panels), len(scene.walls[0]), "the wall runs out past the scene")
        ends = [at[:2, 3] + side * at[:2, 1] * buildings.WALL_PANEL / 2 for at in panels for side in (-1, 1)]
        for end in ends:
            self.assertTrue(posts_at(end), f"no post at {end.round()}")
        # Every post of the wall is at one of its shown panels' ends: none stands past the cut or off along the yard.
        for at in plaster:
            self.assertLess(min(np.hypot(*(at - end)) for end in ends), buildings.WALL_PANEL / 2, f"{at.round()}")

        planted = []

        def put(landscape, name, point, turn=None, scale=1):
            planted.append((*point, PROPS[name].radius * scale))
            Landscape._put(landscape, name, point, turn, scale)

        with mock.patch.object(apron._OwnLand, "_put", put):
            apron._OwnLand(Terrain(apron.land_of(level), apron.area()), scene.standing())
        left, near, width, depth = BATTLE_AREA
        inset = apron.SPLICE / 2
        own = [(x, y, radius) for x, y, radius in planted
               if radius and not (left + inset <= x < left + width - inset and y < near + depth - inset)]
        self.assertGreater(len(own), 10, "the apron's own woods")
        circles = scene.standing()
        for x, y, radius in own:
            gap = (np.hypot(circles[:, 0] - x, circles[:, 1] - y) - circles[:, 2]).min()
            self.assertGreater(gap, radius * 0.5, f"the apron's own {x:.0f}x{y:.0f} grows into the scene's")

    def test_a_cut_walls_courtyard_ends_its_paving_at_the_walls_post(self):
        """Past the post that ends a wall cut at the scene's edge, the courtyard behind it is paved no further, on the
        map's scene and on the apron's own land alike, or the paving spills out past the wall's end; the yard on the
        map's side of the post stays paved, and the ground in front of the wall is as it was."""
        path = self.folder / "level.xml"
        path.write_text('<level><scenery region="canyon" seed="9"><wall at="-400x500 60x510 200x520"/>'
                        '<yard at="-380x560 200x560 200x700 -380x700"/></scenery><routes>'
                        '<route via="1430x300 300x300"/></routes></level>')
        level = Level(path)
        scene = apron._Scene(Terrain(level))
        ends = scene.yard_ends()
        self.assertEqual(len(ends), 1)
        post = ends[0][0][0]
        own = Terrain(apron.land_of(level), apron.area())
        for side, terrain, past in (("the map's scene", scene.terrain, post - 30), ("the apron's own", own, -300)):
            spots = {"past the post": (past, 1260), "the map's side": (post + 40, 1260), "the map": (100, 1260),
                     "in front": (past, 800)}
            before = {name: float(terrain.at(terrain.yard, spot)) for name, spot in spots.items()}
            apron.end_yards(terrain, ends)
            after = {name: float(terrain.at(terrain.yard, spot)) for name, spot in spots.items()}
            with self.subTest(side):
                self.assertLess(before["past the post"], 0)
                self.assertGreater(after["past the post"], 0, "paved past the wall's end")
                for name in ("the map's side", "the map"):
                    self.assertLess(after[name], -14, f"{name} is paved as before")
                self.assertEqual(after["in front"], before["in front"])

    def test_no_two_overlapping_turfs_of_a_cliffs_rim_lie_at_one_height(self):
        """Where two lie at one height the renderer cannot tell which is on top, each shuts off the other's light,
        and their overlap shows as a black hole in the rim. Laid at the lowest of their chance, all would."""
        path = self.folder / "level.xml"
        path.write_text('<level><scenery region="canyon" seed="4"><cliff height="56" at="300x300 700x280 760x420 '
                        '320x440"/></scenery><routes><route via="1430x100 900x100 300x100"/></routes></level>')
        with mock.patch.object(random.Random, "uniform", lambda self, low, high: low):
            landscape = Landscape(Terrain(Level(path)))
        turf = matte(palette.mix(*REGIONS["canyon"].ground[1:], 0.1))
        turfs = np.array([(*piece.matrix[:3, 3], piece.matrix[0, 0]) for piece in landscape._scene.pieces()
                          if piece.paint == turf and piece.shape.bevel == 0])
        self.assertGreater(len(turfs), 20)
        for index, (x, y, top, radius) in enumerate(turfs):
            others = turfs[index + 1:]
            overlapping = np.hypot(others[:, 0] - x, others[:, 1] - y) < others[:, 3] + radius
            self.assertGreaterEqual(np.abs(others[overlapping, 2] - top).min(initial=1), TURF_APART, f"at {x:.0f}x{y:.0f}")

    def test_what_grows_keeps_out_of_a_courtyard_its_walls_and_the_room_of_what_is_built(self):
        """Woods that reach a courtyard stop at its walls: seen over them a tree stands in the yard, and in a wall's
        line it grows through it. Nothing that grows stands in the room of a tent that the level puts there, and the
        woods around are as thick as before."""
        path = self.folder / "level.xml"
        scenery = ('<scenery region="snowfield" seed="4"><woods at="-100x420 1000x420 1000x900 -100x900"/>'
                   '<wall at="100x560 300x570 500x590"/><yard at="150x650 480x650 480x800 150x800"/>'
                   '<prop name="tent" at="800x520"/></scenery>')
        path.write_text(f'<level>{scenery}<routes><route via="1430x200 300x200"/></routes></level>')
        land = Landscape(Terrain(Level(path)))
        grown = [(point, PROPS[name], radius) for part, point, name, radius in land._grown]
        self.assertTrue(all(any(part is child for child in land._scene._children) for part, *_ in land._grown))
        tall = [(point, radius) for point, prop, radius in grown if prop.height >= 50]
        self.assertGreater(len(tall), 40, "the woods")
        wall_x, wall_y = np.array([(100, 1120), (300, 1140), (500, 1180)]).T
        for (x, y), radius in tall:
            self.assertFalse(150 < x < 480 and np.interp(x, wall_x, wall_y) < y < 1600, f"{x:.0f}x{y:.0f} in the yard")
            if 100 < x < 500:
                self.assertGreater(abs(y - np.interp(x, wall_x, wall_y)), radius + 10, f"{x:.0f}x{y:.0f} in the wall")
        for (x, y), prop, radius in grown:
            gap = np.hypot(x - 800, y - 1040) - PROPS["tent"].radius
            self.assertGreaterEqual(gap, radius, f"{x:.0f}x{y:.0f} in the tent")

    def road_across(self, region):
        """A level of the region whose one road runs straight across the map and on out past its right edge: the
        map's scene, the apron's own land beyond it, and the road's height."""
        path = self.folder / "level.xml"
        path.write_text(f'<level><scenery region="{region}" seed="5"/><routes>'
                        '<route via="1430x300 900x300 300x300"/></routes></level>')
        level = Level(path)
        scene = apron._Scene(Terrain(level))
        land = apron._OwnLand(Terrain(apron.land_of(level), apron.area()), scene.standing())
        return scene, land, level.routes[0].lanes[0][0][1]

    def test_an_aprons_road_is_dressed_as_the_maps(self):
        """Past the map its road carries kerb stones and setts as often and as large as the map's, snow on them where
        the map's have it, so that the road runs on past the edge as it was and not as gravel or a streaked band."""
        for region in ("canyon", "snowfield"):
            scene, land, road_y = self.road_across(region=region)
            snow = REGIONS[region].snow and matte(REGIONS[region].snow)

            def on_the_road(landscape, start, end):
                """Small things within the road's width, counted per 100 points of its length, their mean size, and
                the share of them with snow on."""
                sizes, capped = [], []
                for thing in apron.things(landscape):
                    points = np.vstack([piece.points() for piece in thing])
                    x, y = points[:, :2].mean(axis=0)
                    extent = np.ptp(points[:, :2], axis=0).max()
                    if start < x < end and abs(y - road_y) < 52 and extent < 30 and points[:, 2].max() < 8:
                        sizes.append(extent)
                        capped.append(any(piece.paint == snow for piece in thing))
                return len(sizes) * 100 / (end - start), np.mean(sizes), np.mean(capped)

            # The apron's own land is dressed under the map's scene too, which gives it as long a stretch to count.
            left, _, width, _ = apron.area()
            (map_count, map_size, map_snow), (own_count, own_size, own_snow) = (
                on_the_road(scene, 300, 1300), on_the_road(land, 300, left + width - 30))
            with self.subTest(region):
                self.assertLess(abs(own_count / map_count - 1), 0.2, "as many")
                self.assertLess(abs(own_size / map_size - 1), 0.15, "as large")
                self.assertAlmostEqual(own_snow, map_snow, delta=0.1)

    def test_a_courtyard_on_sand_or_ash_is_packed_earth_and_not_the_roads_pale_dust(self):
        path = self.folder / "level.xml"
        for region in ("canyon", "ash"):
            path.write_text(f'<level><scenery region="{region}" seed="3"><yard at="300x500 700x500 700x700 300x700"/>'
                            '</scenery><routes><route via="1430x300 900x300 300x300"/></routes></level>')
            terrain = Terrain(Level(path))
            picture = np.array(terrain.picture(), float)[::-1]
            plaza, road = picture[terrain.yard < -30], picture[terrain.road < -12]
            with self.subTest(region):
                self.assertLess(plaza.mean(axis=0).sum(), road.mean(axis=0).sum() - 40, "paler than packed earth")
                np.testing.assert_allclose(plaza.mean(axis=0), palette.rgb(REGIONS[region].yard), atol=18)
                self.assertGreater((plaza @ (0.2126, 0.7152, 0.0722)).std(), 3, "no grain")

    def test_a_plaza_on_the_world_map_is_one_even_tone(self):
        """At the world's scale a battle courtyard's blotches of wear, darkened further by a cliff's shadow, read as
        a patch of dirt: the world's plazas keep their grain but not the blotches, and are a little lighter."""
        path = self.folder / "level.xml"
        for region in ("canyon", "ash"):
            path.write_text(f'<level><scenery region="{region}" seed="3"><yard at="300x500 700x500 700x700 300x700"/>'
                            '</scenery><routes><route via="1430x300 900x300 300x300"/></routes></level>')
            blotches, tone = {}, {}
            for kind in (Terrain, world_assets._Ground):
                terrain = kind(Level(path))
                picture = np.array(terrain.picture(), float)[::-1]
                plaza = terrain.yard < -30
                blotches[kind] = ndimage.gaussian_filter(picture @ (0.2126, 0.7152, 0.0722), 6)[plaza].std()
                tone[kind] = picture[plaza].mean()
            with self.subTest(region):
                self.assertLess(blotches[world_assets._Ground], blotches[Terrain] * 0.5)
                self.assertGreater(tone[world_assets._Ground], tone[Terrain] + 5)

    def test_an_apron_is_darkened_as_its_map_is_at_the_nearest_point_of_its_edge(self):
        """Whatever the map's finish does to its edges, so that the two cannot drift apart."""
        grey = (200, 200, 200)
        row, far = apron.SIZE[1] // 2, apron.MARGIN[0] // apron.SCALE - 20
        with mock.patch.object(apron, "BEYOND", (0, 0, 0)):
            shaded = {}
            for strength in (0, 0.5):
                with mock.patch.object(painter, "VIGNETTE", strength):
                    field = painter.finish(Image.new("RGB", (1366, 768), grey))
                    shaded[strength] = np.array(apron.shade(Image.new("RGB", apron.SIZE, grey)), float)
        edge = np.array(field, float)[384, 0] / 200
        np.testing.assert_allclose(shaded[0.5][row, far] / shaded[0][row, far], edge, atol=0.02)

    def test_every_shipped_map_is_made_from_its_level_as_it_stands(self):
        """The grid is written with the picture, from one landscape: a level edited without remaking its picture, or
        a change to the seed, the props or the grid's rule, leaves it on another, with towers and heroes off the
        ground that the picture shows. Its stamp may have been taken by hand, so the grid is made again."""
        levels = [level.path for level in map(Level, sorted((DATA / "ini/maps").glob("*.xml"))) if level.is_painted]
        with ProcessPoolExecutor(4, multiprocessing.get_context("fork")) as pool:
            for path, (shipped, made) in zip(levels, pool.map(_grid_now_and_made, levels)):
                with self.subTest(path.name):
                    differ = sum(a != b for a, b in zip(shipped, made)) + abs(len(shipped) - len(made))
                    self.assertEqual(differ, 0, "cells that differ")

    def test_no_shipped_wall_is_seen_end_on_nor_a_building_stands_on_a_road(self):
        """Seen along its length, a wall is a thin column striped with its posts' knobs and reads as a pillar: the
        camera looks along the ground's y, so no wall on the map runs that way for more than a few panels. A ruin, a
        tent or a house keeps its middle well off the road that raiders walk. A wall that starts on the map rises
        from a gate's tower, and its first panels run well across the screen: steep there, beside the tower, they
        stack into a cliff face."""
        for level in filter(lambda level: level.is_painted, map(Level, sorted((DATA / "ini/maps").glob("*.xml")))):
            with self.subTest(level.path.name):
                for wall in level.find("wall"):
                    line = curve(wall.points, buildings.WALL_PANEL - 1)
                    middles, runs = (line[1:] + line[:-1]) / 2, np.diff(line, axis=0)
                    seen = (0 < middles[:, 0]) & (middles[:, 0] < 1366) & (middles[:, 1] < 768 * TO_GROUND[1])
                    steepness = np.degrees(np.arctan2(np.abs(runs[:, 1]), np.abs(runs[:, 0])))
                    end_on = seen & (steepness > 75)
                    longest = max(map(len, "".join("x" if flag else " " for flag in end_on).split()), default=0)
                    self.assertLessEqual(longest, 6, f"a wall at {wall.attributes['at']} seen end-on")
                    if seen[0]:
                        self.assertLessEqual(steepness[:3].max(), 60, f"a wall at {wall.attributes['at']} rises steep")
                lanes = np.vstack([curve(lane, 4) for route in level.routes_on("earth") for lane in route.lanes])
                for prop in level.find("prop"):
                    radius = PROPS[prop.attributes["name"]].radius * prop.number("scale", 1)
                    for point in prop.points if radius >= 30 else []:
                        off_the_road = np.hypot(*(lanes - point).T).min() - ROAD_MARGIN
                        self.assertGreaterEqual(off_the_road, radius / 2, f"{prop.attributes['name']} at {point}")

    def test_every_shipped_road_can_be_walked_from_end_to_end(self):
        """Up to its gate, which closes its own cells to heroes: a raider goes in at the gate by its lane alone."""
        centres = np.array([grid.cell_centre(*cell) for cell in np.ndindex(grid.SIDE, grid.SIDE)])
        for level in filter(lambda level: level.is_painted, map(Level, sorted((DATA / "ini/maps").glob("*.xml")))):
            flags = [flag == "1" for flag in level.path.read_text().split(' grid="')[1].split('"')[0]]
            areas = ndimage.label(np.reshape(flags, (grid.SIDE, grid.SIDE)))[0].ravel()
            # Where the landscape puts them, just past the ends of the roads.
            gates = [route.lanes[0][-1] + headings(route.lanes[0])[-1] * GATE_SET_BACK
                     for route in level.routes_on("earth")] if level.has_gates else []
            for route in level.routes_on("earth"):
                outside = [p for p in route.lanes[0] if all(np.hypot(*(p - gate)) > PROPS["gate"].radius
                                                             for gate in gates)]
                seen = [p for p in np.reshape(outside, (-1, 2)) / TO_GROUND if 32 < p[0] < 1334 and 16 < p[1] < 752]
                crossed = {areas[np.argmin(((centres - point) ** 2).sum(axis=1))] for point in seen}
                with self.subTest(level.path.name):
                    self.assertTrue(len(crossed) == 1 and 0 not in crossed)


def _grid_now_and_made(path):
    level = Level(path)
    shipped = path.read_text().split('<grid ')[1].split('/>')[0]
    return shipped, grid.element(Landscape(Terrain(level))).split('<grid ')[1].split('/>')[0]


class HeroTest(unittest.TestCase):
    def test_a_base_ability_has_a_sign_of_its_own_beside_each_heros_abilities(self):
        bases = [sign for sign, _, _ in card_pieces.BASE_ABILITIES.values()]
        self.assertEqual(len(set(bases)), len(bases))
        for hero, abilities in card_pieces.HERO_ABILITIES.items():
            for sign, _ in abilities:
                self.assertNotIn(sign, bases, hero)

    def test_a_head_that_glances_shows_its_face_on_every_side_and_keeps_to_the_way_it_goes(self):
        for degrees, facing in ((degrees, facing) for degrees in (50, 65) for facing in catalogue.FACINGS):
            head = place(turn=-facing) @ rig.glance(degrees)(Pose("move", 0.25, facing))
            ahead, walking = head[:3, 0], place(turn=-facing)[:3, 0]
            with self.subTest(degrees=degrees, facing=facing):
                # The camera looks along +y: the face is never turned from it, nor back across the way it goes.
                self.assertLessEqual(ahead[1], 0)
                self.assertGreater(ahead[0] * walking[0], 0)
                if walking[1] < 0:
                    np.testing.assert_allclose(ahead, walking)


class PortraitTest(unittest.TestCase):
    def test_the_militias_card_shows_as_many_villagers_as_its_first_level_sends(self):
        """A player meets the card at its first level, whose details count the fighters that it sends: its picture
        shows that many villagers, each one of the battle's."""
        militia = ElementTree.parse(DATA / "ini/cards/cards.xml").find(".//ability[@name='ability_militia']")
        sent = int(militia.find("cardlevels/level").get("unitcount"))
        models = catalogue.models()
        villager = len(models["guard_militia"].pieces())
        self.assertEqual(len(models["ability_militia"].pieces()), sent * villager)

    def test_a_part_shown_whole_fits_its_portrait_with_room_for_its_shadow(self):
        """A card's details show its portrait uncut: the part is no taller than a portrait shows whole, and its foot
        sits high enough above the picture's bottom for the shadow under it."""
        models = catalogue.models()
        for name, drop in robot.WHOLE.items():
            with self.subTest(name):
                model = models[name]
                self.assertEqual(model.kind.portrait_drop, drop)
                points = np.concatenate([piece.points() for piece in model.pieces(model_assets._portrait_pose(model))])
                width, height = np.ptp(studio.project(points, portraits.PITCH), axis=0)
                self.assertLessEqual(height, width * portraits.TALLEST)
                zoom = portraits.SIZE * portraits.FILL / max(width, height)
                self.assertLessEqual(portraits.SIZE / 2 + height * zoom / 2 + drop, portraits.SIZE - 12)

    def test_the_servers_avatars_show_the_portraits_as_they_stand(self):
        """The server's avatars are cut from card portraits but are not made with them: a portrait made again leaves
        the game server showing the old face until art/avatars/make.py is run."""
        for name, made in avatar_maker.avatars():
            with self.subTest(name):
                shipped = np.array(Image.open(avatar_maker.OUT / name).convert("RGBA")).astype(int)
                self.assertLessEqual(np.abs(shipped - np.array(made).astype(int)).max(), 2)


    def test_every_human_heros_eyes_catch_the_light_on_his_card(self):
        """On the hero button a dark dot of an eye is lifeless: each eye of a hero with a face of skin holds a small
        white light, inside the eye's own outline, on its side turned to the portrait's camera."""
        towards_camera = place(turn=(90 - portraits.PITCH, 0, 0))[:3, 2]
        for name, model in sorted(catalogue.models().items()):
            if not name.startswith("hero_"):
                continue
            pose = model_assets._portrait_pose(model)
            pieces = model.pieces(pose)
            if not any(piece.paint == matte(palette.SKIN) for piece in pieces):
                continue
            with self.subTest(name):
                for eye in model.root.marks("eye", pose):
                    own = next(piece for piece in pieces if np.allclose(piece.matrix[:3, 3], eye))
                    radius = np.linalg.norm(own.matrix[:3, 0])
                    lights = [piece.matrix[:3, 3] - eye for piece in pieces if piece.paint == glow(palette.WHITE)]
                    self.assertTrue(any(np.linalg.norm(light) < radius and light @ towards_camera > 0
                                        for light in lights), "an eye without a light")

    def test_every_heros_portrait_shows_his_eyes_in_the_open(self):
        """A hero is known by his face, from the hero room down to the battle's hero button: his eyes face the
        portrait's camera with nothing before them (one of them, for a beast seen from the side). A face in a helmet
        that closes over it, eyes sunk in a hood, a head turned so far that its eyes sit on its outline, where they
        merge with it on the smallest card, or a helmet without a face fails."""
        def head(turn):
            helmet = Part()
            face = helmet.part(turn=turn)
            face.ball(6, matte("#f5bd92"))
            for side in (1, -1):
                # The camera looks along +y.
                eye = np.array((side * 2.3, -5.3, 0.7))
                face.ball(1, "#1d2233", at=eye)
                face.mark("eye", eye)
                face.mark("gaze", eye * 7 / 6)
            return helmet

        # Turned away by 30 degrees, both eyes sit inside the face; by 40, the far eye's rim reaches the outline, and
        # by 100 both eyes are on it.
        for turn, seen in ((0, 2), (30, 2), (40, 1), (-40, 1), (55, 1), (100, 0), (-100, 0)):
            with self.subTest(turn=turn):
                helmet = head(turn)
                self.assertEqual(_eyes_in_the_open(helmet.pieces(), helmet.marks("eye"), helmet.marks("gaze")), seen)
        helmet = head(0)
        helmet.ball(9, "#8fd6f5")
        self.assertEqual(_eyes_in_the_open(helmet.pieces(), helmet.marks("eye"), helmet.marks("gaze")), 0)
        for name, model in sorted(catalogue.models().items()):
            if name.startswith("hero_"):
                pose = model_assets._portrait_pose(model)
                with self.subTest(name):
                    eyes, gazes = model.root.marks("eye", pose), model.root.marks("gaze", pose)
                    self.assertEqual(len(eyes), len(gazes))
                    shown = 1 if name in SEEN_FROM_THE_SIDE else max(len(eyes), 1)
                    self.assertGreaterEqual(_eyes_in_the_open(model.pieces(pose), eyes, gazes), shown)


    def test_a_rim_light_parts_a_figure_from_a_ground_as_light_as_it_on_its_side_away_from_the_sun(self):
        """On a small card a figure about as light as the backdrop behind it runs into it: a light rim inside its
        outline on its edges that face away from the sun parts the two. A figure that stands apart by itself, its side
        towards the sun, its middle and its shadow keep their paint."""
        size, radius = 96, 30
        y, x = np.mgrid[:size, :size] - size / 2
        disc = np.hypot(x, y) <= radius
        away = np.array(portraits.RIM_FACING) * (radius - portraits.OUTLINE - 2) + size / 2
        towards = size - away
        for paint, ground, lit in (("#7a7f88", "#80858e", True), ("#2a2f38", "#dde3ea", False)):
            figure = np.zeros((size, size, 4), np.uint8)
            figure[disc] = (*palette.rgb(paint), 255)
            # A shadow beside it, translucent, on the same ground.
            figure[(x > radius + 4) & (np.abs(y) < 6)] = (0, 0, 0, 120)
            before = Image.fromarray(figure, "RGBA")
            after = np.array(portraits.rim_lit(before, Image.new("RGB", (size, size), ground))).astype(int)
            with self.subTest(paint=paint, ground=ground):
                change = np.abs(after - figure.astype(int)).sum(axis=-1)
                at = tuple(np.round(away[::-1]).astype(int))
                self.assertEqual(change[at] > 60, lit, "the edge away from the sun")
                self.assertGreater(after[at][:3].mean(), figure[at][:3].mean() - 1)
                self.assertEqual(change[tuple(np.round(towards[::-1]).astype(int))], 0, "the edge towards the sun")
                self.assertEqual(change[size // 2, size // 2], 0, "the middle")
                self.assertEqual(change[~disc].max(), 0, "the shadow and the clear ground")

    def test_every_heros_portrait_frames_him_as_the_others_are(self):
        """Side by side on the hero shelf, the heroes' eyes sit on one line and each is shown from the knees up, his
        knees on the picture's bottom row, however big or small he is, so that none is shot closer or from further off
        than the rest, and nothing of any of them touches the picture's top or sides, where the card's frame would cut
        a fist or a spear's tip. A beast too wide for that is shown smaller, whole. His head's width is measured on the
        outline of its shell, as the portrait lays it: its pixels along the row of the eyes."""
        for name, model in sorted(catalogue.models().items()):
            if not name.startswith("hero_"):
                continue
            pose = model_assets._portrait_pose(model)
            pieces, (head, eyes) = model.pieces(pose), model_assets._portrait_face(model)
            knees = model_assets._portrait_knees(model)
            zoom, foot = portraits.placement(pieces, face=(head, eyes), knees=knees)

            def on_picture(points):
                return foot + studio.project(points, portraits.PITCH) * zoom * (1, -1)

            outline = Image.new("1", (portraits.SIZE * 2, portraits.SIZE * 2))
            pen = ImageDraw.Draw(outline)
            eye = on_picture(np.mean(eyes, axis=0))
            shell = portraits.skull(head, studio.project(np.mean(eyes, axis=0), portraits.PITCH)[1])
            corners = on_picture(shell.points()) + portraits.SIZE / 2
            for face in shell.shape.faces:
                pen.polygon([tuple(corners[index]) for index in face], fill=1)
            row = np.array(outline)[int(round(eye[1] + portraits.SIZE / 2))]
            across, _ = ndimage.label(row)
            width = np.sum(across == across[int(round(eye[0] + portraits.SIZE / 2))])
            shown = on_picture(np.concatenate([piece.points() for piece in pieces]))
            shown = shown[shown[:, 1] < portraits.SIZE]
            with self.subTest(name):
                self.assertLessEqual(abs(eye[1] - portraits.EYE_LINE), 8, "eye line")
                if name not in SEEN_FROM_THE_SIDE:
                    knee = on_picture(np.mean(knees, axis=0))[1]
                    self.assertLessEqual(abs(knee - portraits.SIZE), 3, "knees on the bottom row")
                # His proportions are his own, but no head is shot as close as a face alone, nor lost in the picture.
                least = 0 if name in SEEN_FROM_THE_SIDE else 58
                self.assertTrue(least <= width <= 92, f"head {width} px wide")
                # Nothing of him reaches into the frame's edge, but his body may run out of the picture's bottom.
                self.assertGreaterEqual(shown[:, 0].min(), CLEAR_OF_THE_EDGE, "left")
                self.assertGreaterEqual(shown[:, 1].min(), CLEAR_OF_THE_EDGE, "top")
                self.assertLessEqual(shown[:, 0].max(), portraits.SIZE - CLEAR_OF_THE_EDGE, "right")


# An eye that looks further than this from the portrait's camera reaches its head's outline: an eye a sixth of its
# head's radius across, set into the head's surface, touches the outline from 59 degrees.
EYE_AWAY_AT_MOST = 58
# How near a hero's portrait lets him come to its top, left and right, in pixels: a card's frame covers a few.
CLEAR_OF_THE_EDGE = 7.5
# Beasts whose eyes sit on the two sides of the head, so that their cards show one.
SEEN_FROM_THE_SIDE = {"hero_bugay", "hero_dino"}


def _eyes_in_the_open(pieces, eyes, gazes):
    """How many of the eyes, each a ball centred on its mark, look out towards the portrait's camera, no further from
    it than EYE_AWAY_AT_MOST degrees along the gaze that leads out of the head, and show their nearest point to it:
    no other piece lies before it along the camera's line of sight."""
    towards_camera = place(turn=(90 - portraits.PITCH, 0, 0))[:3, 2]
    seen = 0
    for eye, gaze in zip(eyes, gazes):
        look = (gaze - eye) / np.linalg.norm(gaze - eye)
        if look @ towards_camera < np.cos(np.radians(EYE_AWAY_AT_MOST)):
            continue
        own = [piece for piece in pieces if np.allclose(piece.matrix[:3, 3], eye)]
        others = [piece for piece in pieces if not any(piece is mine for mine in own)]
        surface = min(_hits(own, eye, towards_camera), default=0)
        seen += all(distance <= surface for distance in _hits(others, eye, towards_camera))
    return seen


def _hits(pieces, start, direction):
    """The distances along the ray at which it crosses the pieces' faces, split into triangles."""
    triangles = np.array([[points[face[0]], points[face[index]], points[face[index + 1]]]
                          for piece in pieces for points in [piece.points()] for face in piece.shape.faces
                          for index in range(1, len(face) - 1)]).reshape(-1, 3, 3)
    first, second = triangles[:, 1] - triangles[:, 0], triangles[:, 2] - triangles[:, 0]
    across = np.cross(direction, second)
    determinant = (first * across).sum(axis=1)
    usable = np.abs(determinant) > 1e-9
    inverse = np.where(usable, 1 / np.where(usable, determinant, 1), 0)
    offset = start - triangles[:, 0]
    u = (offset * across).sum(axis=1) * inverse
    upward = np.cross(offset, first)
    v = (upward @ direction) * inverse
    distance = (second * upward).sum(axis=1) * inverse
    return distance[usable & (u >= 0) & (v >= 0) & (u + v <= 1) & (distance > 0)]


class ToolPackTest(unittest.TestCase):
    def test_the_hammers_head_keeps_apart_from_the_spanner_in_a_warmer_steel(self):
        """At the hangar's size two grey heads side by side run together into one shape: seen from behind, as the
        hangar shows the pack, a gap parts the hammer's head from the spanner, and its steel is warm where the
        spanner's is cool."""
        pack = Part()
        robot.pack_1(pack)
        *_, shank, jaw, _, head = pack.pieces()
        behind = [piece.points()[:, 1:] for piece in (head, shank, jaw)]
        gap = min(np.hypot(*(behind[0][:, None] - spanner[None]).transpose(2, 0, 1)).min() for spanner in behind[1:])
        self.assertGreater(gap, 14)
        (red, _, blue), (steel_red, _, steel_blue) = (palette.rgb(piece.paint.colour) for piece in (head, jaw))
        self.assertGreater(red, blue)
        self.assertLess(steel_red, steel_blue)


class ShadowTest(unittest.TestCase):
    def test_nothing_casts_a_shadow_above_its_reach_and_a_long_piece_keeps_its_lower_part(self):
        def leaning_pole(length):
            pole = Part()
            pole.cylinder(1, length, "#808080", turn=(0, 30, 0))
            return pole

        gun = leaning_pole(100)
        gun.ball(3, "#808080", at=(50, 0, 90))
        whole, cut = (sprites._shadow_shapes(gun.pieces(), studio.PITCH, reach) for reach in (None, 40))
        self.assertEqual((len(whole), len(cut)), (2, 1))
        # What is left of the pole is the shadow of the pole up to the reach, and no longer.
        expected = sprites._shadow_shapes(leaning_pole(40 / np.cos(np.radians(30))).pieces(), studio.PITCH)[0]
        np.testing.assert_allclose(cut[0].min(axis=0), expected.min(axis=0), atol=1.5)
        np.testing.assert_allclose(cut[0].max(axis=0), expected.max(axis=0), atol=1.5)
        self.assertGreater(np.ptp(whole[0], axis=0).max(), np.ptp(cut[0], axis=0).max() * 2)


def _flush_balls(pieces):
    """The pairs of paints whose balls or domes lie face to face, at several of one's corners within a facet's depth
    of the other's surface: the renderer's flat facets then show specks of the one through the other."""
    rounds = [piece for piece in pieces if piece.shape is shapes.sphere() or piece.shape is shapes.sphere(0)]
    flush = set()
    for inner in rounds:
        corners = inner.points()
        to_inner = np.linalg.inv(inner.matrix[:3, :3])
        facing = (corners - inner.matrix[:3, 3]) @ to_inner.T @ to_inner
        facing /= np.linalg.norm(facing, axis=1)[:, None]
        for outer in rounds:
            if outer.paint == inner.paint:
                continue
            to_outer = np.linalg.inv(outer.matrix[:3, :3])
            local = (corners - outer.matrix[:3, 3]) @ to_outer.T
            reach = np.linalg.norm(local, axis=1)
            # How far each corner is off the outer surface, along the line from its middle.
            off = (reach - 1) * np.linalg.norm(local / reach[:, None] @ outer.matrix[:3, :3].T, axis=1)
            normals = local @ to_outer
            normals /= np.linalg.norm(normals, axis=1)[:, None]
            on_shell = local[:, 2] > 0.05 if outer.shape is shapes.sphere(0) else True
            sag = np.linalg.svd(outer.matrix[:3, :3], compute_uv=False).min() * (1 - np.cos(np.radians(7.5)))
            close = on_shell & (np.abs(off) < sag * 1.4) & ((facing * normals).sum(axis=1) > np.cos(np.radians(10)))
            if close.sum() > 3:
                flush.add((inner.paint.colour, outer.paint.colour))
    return flush


class SurfaceTest(unittest.TestCase):
    def test_no_unit_has_two_paints_flush_enough_to_show_specks_of_one_through_the_other(self):
        # A hair dome whose top is the top of the head, as Ironhand's was, shows his skin through his hair.
        head = Part()
        head.ball(7.6, "#f5bd92")
        head.dome((7.8, 7.8, 5), "#c4500e", at=(-0.8, 0, 2.6))
        self.assertEqual(_flush_balls(head.pieces()), {("#f5bd92", "#c4500e"), ("#c4500e", "#f5bd92")})
        for name, model in sorted(catalogue.models().items()):
            for pose in {Pose(), model_assets._portrait_pose(model)}:
                with self.subTest(name, clip=pose.clip):
                    self.assertEqual(_flush_balls(model.pieces(pose)), set())


class LegTest(unittest.TestCase):
    def test_a_knee_stands_out_round_the_shin_that_comes_out_of_it(self):
        """Two surfaces that meet as near as level show the renderer's facets of one through the other in a torn
        seam, as a beetle's knee as thick as its shin did."""
        legs = Part()
        f.insect_legs(legs, (90,), 0, 10, 14, 2, "#808080", "#404040")
        for _, knee, shin in np.reshape(legs.pieces(), (-1, 3)):
            middle = knee.matrix[:3, 3]
            knee_radius = np.linalg.svd(knee.matrix[:3, :3], compute_uv=False).min()
            shin_radius = np.linalg.norm(shin.points() - middle, axis=1).min()
            self.assertGreater(knee_radius, shin_radius * 1.2)


def _hot_pink(picture):
    """The pixels of a hot pink, near magenta, that no paint of ours comes near, lit or shaded."""
    red, green, blue, alpha = np.moveaxis(np.array(picture.convert("RGBA")).astype(int), -1, 0)
    return (alpha > 100) & (red > 200) & (green < 50) & (blue > 80)


class ColourTest(unittest.TestCase):
    def test_fewer_colours_keep_every_pixel_near_its_own(self):
        # A patch of a glowing orange mane, for which the quantizer alone hands back specks of hot pink.
        picture = Image.open(FIXTURES / "mane.png").convert("RGBA")
        before = np.array(picture).astype(int)
        after = np.array(model_assets.reduced_colours(picture).convert("RGBA")).astype(int)
        opaque = before[..., 3] > 200
        self.assertLess(np.abs(after - before)[opaque].max(), 40)
        self.assertFalse(_hot_pink(model_assets.reduced_colours(picture)).any())

    def test_no_unit_sheet_holds_specks_of_hot_pink(self):
        for texture in sorted((DATA / "images/units").glob("*.png")):
            with self.subTest(texture.name):
                self.assertEqual(_hot_pink(Image.open(texture)).sum(), 0)


def _decibels(level):
    return 20 * np.log10(max(level, 1e-9))


@unittest.skipUnless(shutil.which("mpg123"), "the game's decoder measures the sounds")
class SoundTest(unittest.TestCase):
    """The shipped sounds as the game's decoder hands them to the loudspeaker."""

    def test_every_effect_is_short_unclipped_centred_and_starts_and_ends_without_a_click(self):
        millisecond = round(RATE / 1000)
        for effect in (effect for members in effects.FAMILIES.values() for effect in members if not effect.loops):
            with self.subTest(effect.name):
                sound = master.decode(DATA / "audio/sound" / f"{effect.name}.mp3").mean(axis=1)
                peak = _decibels(np.abs(sound).max())
                self.assertLess(len(sound) / RATE, 3)
                self.assertLess(peak, master.HIGHEST_PEAK_DB)
                self.assertGreater(peak, -30, "it is all but silent")
                self.assertLess(abs(sound.mean()), 1e-4, "it stands off centre")
                # A step out of silence, or into it, is heard as a click however soft the rest is.
                self.assertLess(_decibels(np.abs(sound[:millisecond]).max()), peak - 15, "it starts with a click")
                self.assertLess(_decibels(np.abs(sound[-millisecond:]).max()), peak - 40, "it ends with a click")

    def test_every_loop_meets_its_start_at_its_loudness(self):
        loops = [(DATA / "audio/music" / f"{name}.mp3", master.overall_loudness, -23) for name in music.LOOPS]
        loops += [(DATA / "audio/sound" / f"{effect.name}.mp3", master.loudest_moment, effect.loudness)
                  for members in effects.FAMILIES.values() for effect in members if effect.loops]
        self.assertGreater(len(loops), 5)
        for path, meter, loudness in loops:
            with self.subTest(path.stem):
                found = master.measure(path, meter, True)
                self.assertLessEqual(found.seam, 1)
                self.assertLess(abs(found.loudness - loudness), master.LOUDNESS_TOLERANCE)

    def test_every_sound_that_the_code_or_data_names_is_shipped(self):
        effects_named, music_named, unlisted = _sounds_named()
        effect_names = {effect.name for members in effects.FAMILIES.values() for effect in members}
        self.assertEqual(unlisted, set(), "the sound list gives these no file")
        self.assertGreater(len(effects_named), 50)
        self.assertEqual(sorted(effects_named - effect_names), [], "no recipe makes these")
        self.assertEqual(sorted(name for name in effects_named if not (DATA / f"audio/sound/{name}.mp3").exists()), [])
        self.assertEqual(sorted(music_named - set(music.LOOPS) - set(music.JINGLES)), [])

    def test_every_shipped_sound_is_played_by_something(self):
        effects_named = _sounds_named()[0]
        shipped = {path.stem for path in (DATA / "audio/sound").glob("*.mp3")}
        shipped |= {effect.name for members in effects.FAMILIES.values() for effect in members}
        self.assertEqual(sorted(shipped - effects_named), [], "nothing plays these")


def _sounds_named():
    """The effects and music that the code, the data and the cut-scenes name, and the sound-list macros that the list
    lacks. Names come whole, through a macro of the sound list, or as the last piece of one: a robot's "shot:gun"
    fires "shot_gun", and a raider's "death:death_raider" fills in its death cry."""
    listed = dict(re.findall(r"<(\w+)>([^<]*)</\1>", (DATA / "ini/sounds.xml").read_text()))
    texts = [*(DATA / "ini").rglob("*.xml"), *(DATA / "cutscenes").rglob("*.csb"), *(ROOT / "src").rglob("*.cpp"),
             *(ROOT / "src").rglob("*.h")]
    effects_named, music_named, unlisted = set(), set(), set()
    for path in texts:
        text = path.read_text(errors="replace")
        for macro in re.findall(r"##((?:sound|music)_(?!dir##|ext##)\w+)##", text):
            if macro not in listed:
                unlisted.add(f"{macro} in {path.name}")
        text = re.sub(r"##((?:sound|music)_\w+)##", lambda name: listed.get(name[1], name[0]), text)
        for whole, path_name in re.findall(r"##sound_dir##(\w+)##sound_ext##|audio/sound/(\w+)\.mp3", text):
            effects_named.add(whole or path_name)
        effects_named |= {f"shot_{kind}" for kind in re.findall(r"\bshot:(\w+)", text)}
        effects_named |= set(re.findall(r"\b(?:blow|death|noise):(\w+)", text))
        effects_named |= set(re.findall(r'"sound:(\w+)', text))
        music_named |= set(re.findall(r"##music_dir##(\w+)##music_ext##", text))
    return effects_named, music_named, unlisted
