#!/usr/bin/python3
"""Starts a program and reads its accessible objects from outside over AT-SPI.

    atspi_expect.py [--timeout S] [--expect NAME=DESCRIPTION]... [--expect-name NAME]...
                    [--expect-count NAME=N]... [--expect-state NAME=STATE]...
                    [--expect-no-state NAME=STATE]... [--expect-role NAME=ROLE]...
                    [--expect-file PATH=LINE]... [--click NAME]...
                    [--double-click NAME]... [--do NAME=ACTION]...
                    [--type TEXT]... [--key KEYS]... [--wait NAME=DESCRIPTION]...
                    [--dump] -- PROGRAM [ARGS...]

Waits until the program's application appears on the accessibility bus (found
by its process id), presses what --click and --double-click name and does
what --do names (in their order, each once the object named is there: a press
moves the pointer to its middle with xdotool; --do does the action named
ACTION of the first object named NAME that has it, as a screen reader's user
would; --type types TEXT and --key presses KEYS, "ctrl+a" say, with xdotool
where the keyboard focus is; --wait waits until an object named NAME has the
description DESCRIPTION before the next step), and then until every expectation holds: some object is named NAME
(and, for --expect, has DESCRIPTION as its description; for --expect-role,
has the role ROLE as AT-SPI names it, "link" say); exactly N objects are named
NAME; the object named NAME has (or has not) the state STATE ("selected",
"showing", ...); the file PATH holds the line LINE (PATH is removed first).
Exits 0 when all hold, 1 with what it found when they do not by the deadline
or the program ended.
Run it inside with-atspi.sh with Debian's own /usr/bin/python3, which has
pyatspi.
"""

import argparse
import os
import subprocess
import sys
import time

import pyatspi

MAX_OBJECTS = 20000


def application_of(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def objects(app, nodes=None):
    """(role, name, description) of every object under the application; with
    nodes, also each object by its name."""
    found = []
    stack = [app]
    while stack and len(found) < MAX_OBJECTS:
        node = stack.pop()
        try:
            found.append((node.getRoleName(), node.name or "", node.description or ""))
            if nodes is not None:
                nodes.setdefault(node.name or "", []).append(node)
            for i in range(node.childCount):
                child = node.getChildAtIndex(i)
                if child is not None:
                    stack.append(child)
        except Exception:  # an object that went away while we looked
            continue
    return found


def has_state(node, state):
    wanted = getattr(pyatspi, "STATE_" + state.upper().replace("-", "_"))
    return node.getState().contains(wanted)


def file_lines(path):
    try:
        with open(path, encoding="utf-8") as f:
            return f.read().splitlines()
    except OSError:
        return []


def unmet(found, nodes, expect, expect_name, counts=(), states=(), no_states=(), roles=(),
          files=()):
    pairs = {(name, description) for _, name, description in found}
    names = {name for _, name, _ in found}
    named_roles = {(name, role) for role, name, _ in found}
    missing = [f"{n}={d}" for n, d in expect if (n, d) not in pairs]
    missing += [n for n in expect_name if n not in names]
    missing += [f"{n} as {r}" for n, r in roles if (n, r) not in named_roles]
    missing += [f"{line} in {path}" for path, line in files if line not in file_lines(path)]
    for name, count in counts:
        have = sum(1 for _, n, _ in found if n == name)
        if have != count:
            missing.append(f"{count} objects named {name} (there are {have})")
    for name, state, wanted in [(n, s, True) for n, s in states] + [(n, s, False) for n, s in no_states]:
        try:
            held = [has_state(node, state) for node in nodes.get(name, [])]
        except Exception:
            held = []
        if not held or any(h != wanted for h in held):
            missing.append(f"{name} {'with' if wanted else 'without'} the state {state}")
    return missing


def do_action(candidates, action):
    """Does the action of the first object that has it; whether one did."""
    for node in candidates:
        try:
            actions = node.queryAction()
        except Exception:  # no action interface, or gone
            continue
        for i in range(actions.nActions):
            if actions.getName(i) == action:
                return bool(actions.doAction(i))
    return False


def press(node, times):
    """Clicks the middle of the object with the real pointer."""
    x, y, w, h = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", "--sync", str(x + w // 2), str(y + h // 2),
                    "click", "--repeat", str(times), "--delay", "80", "1"], check=False)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--timeout", type=float, default=60)
    parser.add_argument("--expect", action="append", default=[])
    parser.add_argument("--expect-name", action="append", default=[])
    parser.add_argument("--expect-count", action="append", default=[])
    parser.add_argument("--expect-state", action="append", default=[])
    parser.add_argument("--expect-no-state", action="append", default=[])
    parser.add_argument("--click", action="append", default=[])
    parser.add_argument("--double-click", action="append", default=[])
    parser.add_argument("--do", action="append", default=[])
    parser.add_argument("--type", action="append", default=[])
    parser.add_argument("--key", action="append", default=[])
    parser.add_argument("--wait", action="append", default=[])
    parser.add_argument("--expect-role", action="append", default=[])
    parser.add_argument("--expect-file", action="append", default=[])
    parser.add_argument("--dump", action="store_true")
    parser.add_argument("command", nargs="+")
    args = parser.parse_args()

    def pairs_of(items, convert=str, first=False, usage="NAME=VALUE"):
        # Split at the first "=" where what follows may hold one, else at the last.
        result = []
        for item in items:
            name, sep, value = item.partition("=") if first else item.rpartition("=")
            if not sep:
                parser.error(f"needs {usage}: {item}")
            result.append((name, convert(value)))
        return result

    expect = pairs_of(args.expect, first=True, usage="NAME=DESCRIPTION")
    counts = pairs_of(args.expect_count, int)
    states = pairs_of(args.expect_state)
    no_states = pairs_of(args.expect_no_state)
    roles = pairs_of(args.expect_role)
    files = pairs_of(args.expect_file, first=True, usage="PATH=LINE")
    for path, _ in files:
        if os.path.exists(path):
            os.remove(path)
    # In the order given on the command line: (name, clicks) for a press,
    # (name, action) for an action, (kind, text) for typing, keys and waits.
    presses = []
    for i, arg in enumerate(sys.argv):
        if arg == "--":
            break
        for flag in ("--type", "--key", "--wait"):
            value = None
            if arg == flag and i + 1 < len(sys.argv):
                value = sys.argv[i + 1]
            elif arg.startswith(flag + "="):
                value = arg[len(flag) + 1:]
            if value is not None:
                presses.append((flag, value))
        for flag, times in (("--click", 1), ("--double-click", 2), ("--do", None)):
            value = None
            if arg == flag and i + 1 < len(sys.argv):
                value = sys.argv[i + 1]
            elif arg.startswith(flag + "="):
                value = arg[len(flag) + 1:]
            if value is None:
                continue
            if times is None:
                name, sep, action = value.rpartition("=")
                if not sep:
                    parser.error(f"--do needs NAME=ACTION: {value}")
                presses.append((name, action))
            else:
                presses.append((value, times))

    program = subprocess.Popen(args.command)
    found, missing = [], ["the application on the accessibility bus"]
    try:
        deadline = time.monotonic() + args.timeout
        while time.monotonic() < deadline and program.poll() is None:
            app = application_of(program.pid)
            if app is not None:
                nodes = {}
                found = objects(app, nodes)
                if presses:
                    name, how = presses[0]
                    if name in ("--type", "--key"):
                        command = ["type", "--delay", "80", how] if name == "--type" else ["key", how]
                        subprocess.run(["xdotool"] + command, check=False)
                        presses.pop(0)
                        time.sleep(0.5)
                    elif name == "--wait":
                        wanted, _, description = how.partition("=")
                        missing = [f"{wanted}={description}, to wait for"]
                        if (wanted, description) in {(n, d) for _, n, d in found}:
                            presses.pop(0)
                    elif isinstance(how, int):
                        missing = [f"{name}, to press"]
                        if nodes.get(name):
                            press(nodes[name][0], how)
                            presses.pop(0)
                            time.sleep(0.5)
                    else:
                        missing = [f"{name} with the action {how}"]
                        if do_action(nodes.get(name, []), how):
                            presses.pop(0)
                    time.sleep(0.2)
                    continue
                missing = unmet(found, nodes, expect, args.expect_name, counts, states, no_states,
                                roles, files)
                if not missing:
                    break
            time.sleep(0.2)
    finally:
        ended = program.poll()
        program.terminate()
        try:
            program.wait(timeout=10)
        except subprocess.TimeoutExpired:
            program.kill()
            program.wait()

    if args.dump or missing:
        for role, name, description in sorted(found):
            print(f"{role}\t{name}\t{description}")
    if missing:
        if ended is not None:
            print(f"atspi_expect: the program ended with status {ended}", file=sys.stderr)
        for item in missing:
            print(f"atspi_expect: not found: {item}", file=sys.stderr)
        return 1
    total = (len(expect) + len(args.expect_name) + len(counts) + len(states) + len(no_states)
             + len(roles) + len(files))
    print(f"atspi_expect: {total} expectations met "
          f"among {len(found)} objects")
    return 0


if __name__ == "__main__":
    sys.exit(main())
