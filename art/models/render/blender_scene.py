"""Runs inside Blender: builds the scene that studio.py pickled, and renders it."""

import pickle
import sys

import bpy
from mathutils import Matrix, Vector

# finish: (metallic, roughness, specular)
FINISHES = {"enamel": (0, 0.3, 0.45), "metal": (0.4, 0.28, 0.9), "matte": (0, 0.8, 0.1), "ground": (0, 1, 0)}


def node(tree, kind, inputs=None, **settings):
    """A shader node whose inputs are given as values, or as the outputs of other nodes."""
    result = tree.nodes.new("ShaderNode" + kind)
    for name, value in settings.items():
        setattr(result, name, value)
    for name, value in (inputs or {}).items():
        if isinstance(value, bpy.types.NodeSocket):
            tree.links.new(value, result.inputs[name])
        else:
            result.inputs[name].default_value = value
    return result


def ground_colour(tree, ground):
    """The ground's picture, laid flat over the world."""
    left, near, width, depth = ground["area"]
    mapping = node(tree, "Mapping", {"Vector": node(tree, "NewGeometry").outputs["Position"],
                                     "Location": (left, near, 0), "Scale": (width, depth, 1)}, vector_type="TEXTURE")
    return node(tree, "TexImage", {"Vector": mapping.outputs[0]}, image=bpy.data.images.load(ground["picture"]),
                extension="EXTEND").outputs["Color"]


def with_haze(tree, shader, haze):
    distance = node(tree, "CameraData").outputs["View Z Depth"]
    amount = node(tree, "MapRange", {0: distance, 1: haze["start"], 2: haze["end"], 4: haze["most"]}).outputs[0]
    seen = node(tree, "Math", {0: amount, 1: node(tree, "LightPath").outputs["Is Camera Ray"]}, operation="MULTIPLY")
    air = node(tree, "Emission", {"Color": (*haze["colour"], 1)})
    return node(tree, "MixShader", {0: seen.outputs[0], 1: shader, 2: air.outputs[0]}).outputs[0]


def make_material(finish, scene):
    """One material serves all pieces of a finish; each piece brings its own colour."""
    material = bpy.data.materials.new(finish)
    material.use_nodes = True
    tree = material.node_tree
    colour = ground_colour(tree, scene["ground"]) if finish == "ground" else node(tree, "ObjectInfo").outputs["Color"]
    if finish == "glow":
        # Hottest where it faces the eye, which keeps a glowing thing round.
        facing = node(tree, "LayerWeight", {"Blend": 0.6}).outputs["Facing"]
        heat = node(tree, "MapRange", {0: facing, 3: 1.75, 4: 0.7}).outputs[0]
        shader = node(tree, "Emission", {"Color": colour, "Strength": heat})
    else:
        metallic, roughness, specular = FINISHES[finish]
        shader = node(tree, "BsdfPrincipled", {"Base Color": colour, "Metallic": metallic, "Roughness": roughness,
                                               "Specular": specular}, distribution="GGX")
    surface = with_haze(tree, shader.outputs[0], scene["haze"]) if scene["haze"] else shader.outputs[0]
    tree.links.new(surface, tree.nodes["Material Output"].inputs["Surface"])
    material.cycles.sample_as_light = False
    return material


def link(data):
    thing = bpy.data.objects.new(data.name, data)
    bpy.context.collection.objects.link(thing)
    return thing


def make_meshes(scene):
    """The meshes with their bevels applied, so that any number of pieces can share each."""
    materials = {finish: make_material(finish, scene) for finish in {mesh["finish"] for mesh in scene["meshes"]}}
    blanks = []
    for index, source in enumerate(scene["meshes"]):
        mesh = bpy.data.meshes.new(f"blank{index}")
        mesh.from_pydata(source["vertices"], [], source["faces"])
        mesh.polygons.foreach_set("use_smooth", [True] * len(mesh.polygons))
        mesh.use_auto_smooth, mesh.auto_smooth_angle = source["finish"] != "ground", 1.2
        mesh.materials.append(materials[source["finish"]])
        blanks.append(link(mesh))
        if source["bevel"]:
            bevel = blanks[-1].modifiers.new("bevel", "BEVEL")
            bevel.width, bevel.angle_limit = source["bevel"], source["crease"]
            bevel.segments, bevel.harden_normals = 2, True
    graph = bpy.context.evaluated_depsgraph_get()
    meshes = [bpy.data.meshes.new_from_object(blank.evaluated_get(graph)) for blank in blanks]
    bpy.data.batch_remove(blanks)
    return meshes


def add_pieces(scene):
    meshes = make_meshes(scene)
    for number, (index, colour, matrix) in enumerate(scene["pieces"]):
        piece = bpy.data.objects.new(f"{number:07}", meshes[index])
        bpy.context.collection.objects.link(piece)
        piece.matrix_world, piece.color = Matrix(matrix), (*colour, 1)
        piece.visible_shadow = scene["meshes"][index]["finish"] != "glow"


def add_lights(scene):
    for source in scene["suns"]:
        sun = bpy.data.lights.new("sun", "SUN")
        sun.energy, sun.color, sun.angle = source["strength"], source["colour"], source["softness"]
        link(sun).rotation_euler = Vector(source["towards"]).to_track_quat("Z", "Y").to_euler()

    world = bpy.context.scene.world = bpy.data.worlds.new("sky")
    world.use_nodes = True
    world.cycles.sampling_method = "NONE"
    tree = world.node_tree
    height = node(tree, "SeparateXYZ", {0: node(tree, "TexCoord").outputs["Generated"]}).outputs["Z"]
    blend = node(tree, "MapRange", {0: height, 1: -0.5, 2: 0.3}).outputs[0]
    sky = node(tree, "MixRGB", {0: blend, 1: (*scene["light_below"], 1), 2: (*scene["light_above"], 1)})
    tree.links.new(sky.outputs[0], tree.nodes["Background"].inputs["Color"])


def add_camera(source):
    camera = bpy.data.cameras.new("camera")
    camera.sensor_fit, camera.clip_start, camera.clip_end = "HORIZONTAL", 10, 100000
    if source["lens"]:
        camera.lens = source["lens"]
        camera.dof.use_dof, camera.dof.focus_distance = True, source["distance"]
        camera.dof.aperture_fstop = source["lens"] / 1000 / max(source["aperture"], 1e-6)
    else:
        camera.type, camera.ortho_scale = "ORTHO", source["width"]
    bpy.context.scene.camera = link(camera)
    bpy.context.scene.camera.matrix_world = Matrix(source["matrix"])


def render(scene):
    settings, cycles = bpy.context.scene.render, bpy.context.scene.cycles
    settings.engine, settings.film_transparent, settings.filepath = "CYCLES", True, scene["output"]
    settings.resolution_x, settings.resolution_y = scene["size"]
    settings.image_settings.compression, settings.dither_intensity = 5, 0
    cycles.samples, cycles.use_denoising, cycles.use_adaptive_sampling = scene["samples"], False, False
    cycles.max_bounces, cycles.diffuse_bounces, cycles.glossy_bounces = 2, 2, 1
    cycles.caustics_reflective, cycles.sample_clamp_indirect, cycles.filter_width = False, 2, 1.2
    cycles.use_auto_tile = False
    bpy.context.scene.view_settings.view_transform = "Standard"
    bpy.ops.render.render(write_still=True)


def main():
    with open(sys.argv[-1], "rb") as file:
        scene = pickle.load(file)
    bpy.data.batch_remove(list(bpy.data.objects))
    add_pieces(scene)
    add_lights(scene)
    add_camera(scene["camera"])
    render(scene)


main()
