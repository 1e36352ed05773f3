"""The manual page documents exactly what the program offers, read from the
program itself: the options `tintelo --help` lists (each under オプション,
none more), the --format names and --require levels the help names (after
"形式:" and "基準:" in those options' paragraphs, in the same order), the exit
statuses the help names (under 終了ステータス), and the methods the window's
session-bus object exports (under セッションバス).

    check-manual-options.py PROGRAM PAGE WINDOW_OBJECT_HEADER
"""
import os
import re
import subprocess
import sys


def help_text(program):
    env = dict(os.environ, LANG="C.UTF-8", LC_ALL="", DISPLAY="", WAYLAND_DISPLAY="")
    out = subprocess.run([program, "--help"], env=env, capture_output=True, check=True, timeout=30)
    return out.stdout.decode("utf-8")


def help_options(text):
    """Every option of the help's option list, short and long."""
    options = []
    for line in text.splitlines():
        m = re.match(r"^  ((?:-[A-Za-z], )?--[a-z][a-z0-9-]*)", line)
        if m:
            options += [o.strip() for o in m.group(1).split(",")]
    return options


def help_list(text, option):
    """The names an option's help lists after its first ":", up to "（" or "。".
    Wrapped lines are joined as they stand: the help breaks only between
    words, and the names are separated by "、"."""
    joined = "".join(line.strip() for line in text.splitlines())
    m = re.search(re.escape(option) + r" <[^>]*>[^:]*:\s*([^（。]*)", joined)
    if not m:
        sys.exit(f"the help lists no names for {option}")
    return [n.strip() for n in m.group(1).split("、") if n.strip()]


def help_statuses(text):
    m = re.search(r"終了コード:\s*(.*)", text)
    if not m:
        sys.exit("the help names no exit statuses")
    return re.findall(r"(?:^|、)\s*(\d+)\s", m.group(1))


def unescape(roff):
    return roff.replace("\\-", "-").replace("\\(aq", "'")


def sections(page):
    """Per section heading: its lines."""
    out, name = {}, None
    for line in page.splitlines():
        if line.startswith(".SH "):
            name = line[4:].strip().strip('"')
            out[name] = []
        elif name is not None:
            out[name].append(line)
    return out


def tagged(lines):
    """The tagged paragraphs of a section: (tag line, body lines)."""
    out = []
    it = iter(lines)
    for line in it:
        if line.startswith(".TP"):
            out.append((next(it, ""), []))
        elif out:
            out[-1][1].append(line)
    return out


def page_options(tag):
    return re.findall(r"(?<![\w-])(--?[a-z][a-z0-9-]*)", unescape(tag))


def page_list(body, lead):
    for line in body:
        text = unescape(line)
        if text.startswith(lead):
            return [n.strip() for n in text[len(lead):].strip().rstrip("。").split("、") if n.strip()]
    return None


def main(program, page_path, header_path):
    text = help_text(program)
    with open(page_path, encoding="utf-8") as f:
        page = sections(f.read())
    with open(header_path, encoding="utf-8") as f:
        methods = re.findall(r"Q_SCRIPTABLE\s+\w+\s+(\w+)\(", f.read())
    status = 0

    def check(what, program_side, page_side):
        nonlocal status
        if program_side == page_side:
            print(f"ok {what}: {' '.join(program_side)}")
        else:
            print(f"{what} differ: the program has {program_side}, the page {page_side}")
            status = 1

    options = tagged(page.get("オプション", []))
    documented = [o for tag, _ in options for o in page_options(tag)]
    check("options", sorted(help_options(text)), sorted(documented))
    bodies = {o: body for tag, body in options for o in page_options(tag)}
    for option, lead in (("--format", "形式:"), ("--require", "基準:")):
        check(f"{option} names", help_list(text, option), page_list(bodies.get(option, []), lead))
    statuses = [unescape(tag).split()[-1] for tag, _ in tagged(page.get("終了ステータス", []))]
    check("exit statuses", help_statuses(text), statuses)
    bus = [re.match(r"\.B\s+(\w+)\(", tag) for tag, _ in tagged(page.get("セッションバス", []))]
    check("bus methods", sorted(methods), sorted(m.group(1) for m in bus if m))
    return status


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
