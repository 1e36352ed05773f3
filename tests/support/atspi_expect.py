#!/usr/bin/python3
"""Starts a program and reads its accessible objects from outside over AT-SPI.

    atspi_expect.py [--timeout S] [--do NAME=ACTION]... [--expect NAME=DESCRIPTION]...
                    [--expect-name NAME]... [--expect-role NAME=ROLE]...
                    [--expect-file PATH=LINE]... [--dump] -- PROGRAM [ARGS...]

Waits until the program's application appears on the accessibility bus (found
by its process id), does each --do in turn (the action named ACTION of the
first object named NAME that has it, as a screen reader's user would), and
then waits until every expectation holds: some object is named NAME (and, for
--expect, has DESCRIPTION as its description; for --expect-role, has the role
ROLE as AT-SPI names it, "link" say), and the file PATH holds the line LINE
(PATH is removed first). Exits 0 when all hold, 1 with what it found when they
do not by the deadline or the program ended.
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


def nodes(app):
    """Every object under the application."""
    found = []
    stack = [app]
    while stack and len(found) < MAX_OBJECTS:
        node = stack.pop()
        try:
            found.append(node)
            for i in range(node.childCount):
                child = node.getChildAtIndex(i)
                if child is not None:
                    stack.append(child)
        except Exception:  # an object that went away while we looked
            continue
    return found


def objects(app):
    """(role, name, description) of every object under the application."""
    found = []
    for node in nodes(app):
        try:
            found.append((node.getRoleName(), node.name or "", node.description or ""))
        except Exception:
            continue
    return found


def do_action(app, name, action):
    """Does the action of the first object so named that has it; whether one did."""
    for node in nodes(app):
        try:
            if node.name != name:
                continue
            actions = node.queryAction()
        except Exception:  # no action interface, or gone
            continue
        for i in range(actions.nActions):
            if actions.getName(i) == action:
                return bool(actions.doAction(i))
    return False


def file_lines(path):
    try:
        with open(path, encoding="utf-8") as f:
            return f.read().splitlines()
    except OSError:
        return []


def unmet(found, expect, expect_name, expect_role=(), expect_file=()):
    pairs = {(name, description) for _, name, description in found}
    names = {name for _, name, _ in found}
    roles = {(name, role) for role, name, _ in found}
    missing = [f"{n}={d}" for n, d in expect if (n, d) not in pairs]
    missing += [n for n in expect_name if n not in names]
    missing += [f"{n} as {r}" for n, r in expect_role if (n, r) not in roles]
    missing += [f"{line} in {path}" for path, line in expect_file if line not in file_lines(path)]
    return missing


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--timeout", type=float, default=60)
    parser.add_argument("--expect", action="append", default=[])
    parser.add_argument("--expect-name", action="append", default=[])
    parser.add_argument("--expect-role", action="append", default=[])
    parser.add_argument("--expect-file", action="append", default=[])
    parser.add_argument("--do", action="append", default=[])
    parser.add_argument("--dump", action="store_true")
    parser.add_argument("command", nargs="+")
    args = parser.parse_args()
    expect = []
    for item in args.expect:
        name, sep, description = item.partition("=")
        if not sep:
            parser.error(f"--expect needs NAME=DESCRIPTION: {item}")
        expect.append((name, description))
    pairs = {}
    for option in ("expect_role", "expect_file", "do"):
        pairs[option] = []
        for item in getattr(args, option):
            left, sep, right = item.partition("=")
            if not sep:
                parser.error(f"--{option.replace('_', '-')} needs two parts joined by '=': {item}")
            pairs[option].append((left, right))
    for path, _ in pairs["expect_file"]:
        if os.path.exists(path):
            os.remove(path)
    to_do = list(pairs["do"])

    program = subprocess.Popen(args.command)
    found, missing = [], ["the application on the accessibility bus"]
    try:
        deadline = time.monotonic() + args.timeout
        while time.monotonic() < deadline and program.poll() is None:
            app = application_of(program.pid)
            if app is not None and to_do:
                name, action = to_do[0]
                if do_action(app, name, action):
                    to_do.pop(0)
                else:
                    missing = [f"{name} with the action {action}"]
                    time.sleep(0.2)
                    continue
            if app is not None and not to_do:
                found = objects(app)
                missing = unmet(found, expect, args.expect_name, pairs["expect_role"],
                                pairs["expect_file"])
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
    print(f"atspi_expect: {len(args.do)} actions done, "
          f"{len(expect) + len(args.expect_name) + len(args.expect_role) + len(args.expect_file)}"
          f" expectations met "
          f"among {len(found)} objects")
    return 0


if __name__ == "__main__":
    sys.exit(main())
