#!/usr/bin/python3
"""Starts a program and reads its accessible objects from outside over AT-SPI.

    atspi_expect.py [--timeout S] [--expect NAME=DESCRIPTION]... [--expect-name NAME]...
                    [--expect-count NAME=N]... [--expect-state NAME=STATE]...
                    [--expect-no-state NAME=STATE]... [--click NAME]...
                    [--double-click NAME]... [--dump] -- PROGRAM [ARGS...]

Waits until the program's application appears on the accessibility bus (found
by its process id), presses what --click and --double-click name (in their
order, each once the object named is there: the pointer is moved to its middle
with xdotool), and then until every expectation holds: some object is named
NAME (and, for --expect, has DESCRIPTION as its description); exactly N
objects are named NAME; the object named NAME has (or has not) the state STATE
("selected", "showing", ...). Exits 0 when all hold, 1 with what it found when
they do not by the deadline or the program ended.
Run it inside with-atspi.sh with Debian's own /usr/bin/python3, which has
pyatspi.
"""

import argparse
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


def unmet(found, nodes, expect, expect_name, counts=(), states=(), no_states=()):
    pairs = {(name, description) for _, name, description in found}
    names = {name for _, name, _ in found}
    missing = [f"{n}={d}" for n, d in expect if (n, d) not in pairs]
    missing += [n for n in expect_name if n not in names]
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
    parser.add_argument("--dump", action="store_true")
    parser.add_argument("command", nargs="+")
    args = parser.parse_args()
    expect = []
    for item in args.expect:
        name, sep, description = item.partition("=")
        if not sep:
            parser.error(f"--expect needs NAME=DESCRIPTION: {item}")
        expect.append((name, description))

    def pairs_of(items, convert=str):
        result = []
        for item in items:
            name, sep, value = item.rpartition("=")
            if not sep:
                parser.error(f"needs NAME=VALUE: {item}")
            result.append((name, convert(value)))
        return result

    counts = pairs_of(args.expect_count, int)
    states = pairs_of(args.expect_state)
    no_states = pairs_of(args.expect_no_state)
    # In the order given on the command line.
    presses = []
    for i, arg in enumerate(sys.argv):
        if arg == "--":
            break
        for flag, times in (("--click", 1), ("--double-click", 2)):
            if arg == flag and i + 1 < len(sys.argv):
                presses.append((sys.argv[i + 1], times))
            elif arg.startswith(flag + "="):
                presses.append((arg[len(flag) + 1:], times))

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
                    name, times = presses[0]
                    missing = [f"{name}, to press"]
                    if nodes.get(name):
                        press(nodes[name][0], times)
                        presses.pop(0)
                        time.sleep(0.5)
                    time.sleep(0.2)
                    continue
                missing = unmet(found, nodes, expect, args.expect_name, counts, states, no_states)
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
    total = len(expect) + len(args.expect_name) + len(counts) + len(states) + len(no_states)
    print(f"atspi_expect: {total} expectations met "
          f"among {len(found)} objects")
    return 0


if __name__ == "__main__":
    sys.exit(main())
