"""How the fighter and enemy generators lay out their JSON: clips one key a line, a controller one record a line,
object trees one key a line with components, vectors and colours on one line each. Numbers are rounded to four
places and whole ones written without a fraction, so a small change in a pose changes few lines of the files.

A clip is an object with `length`, `loop`, `keys` ([(time, pose)], a pose with `rotations` {bone: euler degrees}
and `shift`) and `events` ([(time, operation, argument)]); a controller is the dictionary the content loader
reads.
"""

import json

import generated_content


def number(v):
    v = round(float(v), 4)
    if v == 0:
        return 0  # no "-0.0"
    return int(v) if v == int(v) else v


def tidy(value):
    if isinstance(value, dict):
        return {k: tidy(v) for k, v in value.items()}
    if isinstance(value, (list, tuple)):
        return [tidy(v) for v in value]
    if isinstance(value, float) or (isinstance(value, int) and not isinstance(value, bool)):
        return number(value)
    return value


class Writer:
    """Lays out one generator's files. `ascii_only` escapes every character outside ASCII in the values
    (the enemy generator's files have always been written that way, so they keep their bytes)."""

    def __init__(self, tool_file, ascii_only=False):
        self.tool_file = tool_file
        self.ascii_only = ascii_only

    def one_line(self, value):
        return json.dumps(tidy(value), separators=(", ", ": "), ensure_ascii=self.ascii_only)

    def clip_json(self, clip, bones, hips_height):
        """`bones` maps a bone's short name to its path in the model; `hips_height(pose)` is where the pose puts
        the hips. A bone that holds still through the clip gets one key."""
        one_line = self.one_line
        lines = ["{", generated_content.note_line(self.tool_file), f'  "length": {one_line(clip.length)},',
                 f'  "loop": {one_line(clip.loop)},', '  "bones": {']
        bone_blocks = []
        for bone, path in bones.items():
            keys = []
            constant = all(p.rotations[bone] == clip.keys[0][1].rotations[bone] for _, p in clip.keys)
            if bone == "Hips":
                constant = constant and len({(hips_height(p), p.shift[0], p.shift[2]) for _, p in clip.keys}) == 1
            for t, pose in (clip.keys[:1] if constant else clip.keys):
                key = {"time": t}
                if bone == "Hips":
                    key["position"] = [pose.shift[0], hips_height(pose), pose.shift[2]]
                key["rotation"] = list(pose.rotations[bone])
                keys.append("      " + one_line(key))
            bone_blocks.append(f'    "{path}": [\n' + ",\n".join(keys) + "\n    ]")
        lines.append(",\n".join(bone_blocks))
        lines.append("  }" + ("," if clip.events else ""))
        if clip.events:
            events = []
            for t, op, arg in clip.events:
                e = {"time": t, "operation": op}
                if isinstance(arg, str):
                    e["string"] = arg
                elif isinstance(arg, float):
                    e["float"] = arg
                events.append("    " + one_line(e))
            lines.append('  "events": [\n' + ",\n".join(events) + "\n  ]")
        lines.append("}")
        return "\n".join(lines) + "\n"

    def controller_json(self, controller):
        parts = ["{", generated_content.note_line(self.tool_file)]
        for i, key in enumerate(("parameters", "states", "defaultState", "transitions")):
            value = controller[key]
            end = "," if i < 3 else ""
            if isinstance(value, list):
                body = ",\n".join("    " + self.one_line(v) for v in value)
                parts.append(f'  "{key}": [\n{body}\n  ]{end}')
            else:
                parts.append(f'  "{key}": {self.one_line(value)}{end}')
        parts.append("}")
        return "\n".join(parts) + "\n"

    def tree_json(self, value, indent=0):
        """Objects one key per line; components, vectors and colours on one line each."""
        pad = "  " * indent
        if isinstance(value, dict) and "type" not in value:
            items = []
            for k, v in value.items():
                if k == "components":
                    body = ",\n".join(pad + "    " + self.one_line(c) for c in v)
                    items.append(f'{pad}  "{k}": [\n{body}\n{pad}  ]')
                elif k == "children":
                    body = ",\n".join(pad + "    " + self.tree_json(c, indent + 2).lstrip() for c in v)
                    items.append(f'{pad}  "{k}": [\n{body}\n{pad}  ]')
                else:
                    items.append(f'{pad}  "{k}": {self.one_line(v)}')
            return pad + "{\n" + ",\n".join(items) + "\n" + pad + "}"
        return pad + self.one_line(value)
