#!/usr/bin/python3
"""Starts a program and reads its accessible objects from outside over AT-SPI.

    atspi_expect.py [--timeout S] [--expect NAME=DESCRIPTION]... [--expect-name NAME]...
                    [--dump] -- PROGRAM [ARGS...]

Waits until the program's application appears on the accessibility bus (found
by its process id) and every expectation holds: some object is named NAME
(and, for --expect, has DESCRIPTION as its description). Exits 0 when all hold,
1 with what it found when they do not by the deadline or the program ended.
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


def objects(app):
    """(role, name, description) of every object under the application."""
    found = []
    stack = [app]
    while stack and len(found) < MAX_OBJECTS:
        node = stack.pop()
        try:
            found.append((node.getRoleName(), node.name or "", node.description or ""))
            for i in range(node.childCount):
                child = node.getChildAtIndex(i)
                if child is not None:
                    stack.append(child)
        except Exception:  # an object that went away while we looked
            continue
    return found


def unmet(found, expect, expect_name):
    pairs = {(name, description) for _, name, description in found}
    names = {name for _, name, _ in found}
    missing = [f"{n}={d}" for n, d in expect if (n, d) not in pairs]
    missing += [n for n in expect_name if n not in names]
    return missing


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--timeout", type=float, default=60)
    parser.add_argument("--expect", action="append", default=[])
    parser.add_argument("--expect-name", action="append", default=[])
    parser.add_argument("--dump", action="store_true")
    parser.add_argument("command", nargs="+")
    args = parser.parse_args()
    expect = []
    for item in args.expect:
        name, sep, description = item.partition("=")
        if not sep:
            parser.error(f"--expect needs NAME=DESCRIPTION: {item}")
        expect.append((name, description))

    program = subprocess.Popen(args.command)
    found, missing = [], ["the application on the accessibility bus"]
    try:
        deadline = time.monotonic() + args.timeout
        while time.monotonic() < deadline and program.poll() is None:
            app = application_of(program.pid)
            if app is not None:
                found = objects(app)
                missing = unmet(found, expect, args.expect_name)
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
    print(f"atspi_expect: {len(expect) + len(args.expect_name)} expectations met "
          f"among {len(found)} objects")
    return 0


if __name__ == "__main__":
    sys.exit(main())
