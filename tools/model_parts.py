"""What the fighter and enemy generators build their poses and models from: rotations as the engine reads them
(Euler degrees [x, y, z], applied x first, then y, then z) worked as quaternions, and the primitive parts of a
segmented model (meshes, capsules, objects) in the content's JSON form. Colours are sRGB."""

import math


def quat_from_euler(degrees):
    hx, hy, hz = (math.radians(a) / 2 for a in degrees)
    cx, cy, cz = math.cos(hx), math.cos(hy), math.cos(hz)
    sx, sy, sz = math.sin(hx), math.sin(hy), math.sin(hz)
    return (cx * cy * cz + sx * sy * sz,
            sx * cy * cz - cx * sy * sz,
            cx * sy * cz + sx * cy * sz,
            cx * cy * sz - sx * sy * cz)


def quat_mul(a, b):
    aw, ax, ay, az = a
    bw, bx, by, bz = b
    return (aw * bw - ax * bx - ay * by - az * bz,
            aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw)


def rotate(q, v):
    w, x, y, z = q
    p = quat_mul(quat_mul(q, (0.0, v[0], v[1], v[2])), (w, -x, -y, -z))
    return (p[1], p[2], p[3])


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def angle_between(a, b):
    """Degrees between two rotations, the short way round."""
    dot = abs(sum(p * q for p, q in zip(a, b)))
    return math.degrees(2 * math.acos(min(1.0, dot)))


def colour(rgb):
    return [rgb[0], rgb[1], rgb[2], 1]


def mesh(shape, rgb, offset=(0, 0, 0), **sizes):
    m = {"type": "MeshRenderer", "shape": shape}
    m.update({k: (list(v) if isinstance(v, tuple) else v) for k, v in sizes.items()})
    if any(offset):
        m["offset"] = list(offset)
    m["material"] = {"color": colour(rgb)}
    return m


def capsule(rgb, length, radius, offset):
    return mesh("Capsule", rgb, offset, radius=radius, height=round(length + radius, 4))


def obj(name, position=(0, 0, 0), components=(), children=(), rotation=None, scale=None):
    o = {"name": name}
    if any(position):
        o["position"] = list(position)
    if rotation:
        o["rotation"] = list(rotation)
    if scale:
        o["scale"] = list(scale)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o
