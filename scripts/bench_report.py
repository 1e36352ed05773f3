"""Prints the benchmark figures against their goals, from Google Benchmark JSON files."""
import json
import statistics
import sys

FRAME_NS = 1e9 / 60  # one frame at 60 Hz

# (figure, kind, benchmarks, goal[, unit])
#   time:    median of one benchmark, goal a limit in ns
#   ratio:   median of the first over the median of the second, goal a limit
#   counter: a user counter of one benchmark (median), goal a limit in its
#            unit ("x", a ratio, unless given)
#   time_vs: median of the first, goal a limit in ns, shown also as a ratio
#            to the median of the second (a reference measured in the same run)
#   reference: median of one benchmark that others are set against; no goal
FIGURES = [
    ("Bar change with its nested synchronisation", "time", ["BM_BarChange"], 0.01 * FRAME_NS),
    ("Deferred parse of a hex field", "time", ["BM_DeferredParse"], 0.01 * FRAME_NS),
    ("DrawCol against one fill of the field", "ratio", ["BM_DrawCol", "BM_FieldFillOnce"], 20),
    ("Field pick during a drag", "time", ["BM_FieldPickDuringDrag"], 0.01 * FRAME_NS),
    ("Start-up to the first complete frame, no session bus, against a bare window", "ratio",
     ["BM_FirstFrame_NoBus_Program", "BM_FirstFrame_NoBus_Bare"], 1.1),
    ("Start-up to the first complete frame, a private session bus, against a bare window",
     "ratio", ["BM_FirstFrame_PrivateBus_Program", "BM_FirstFrame_PrivateBus_Bare"], 1.1),
    ("Start-up to the first complete frame, the accessibility registry on the bus, against a "
     "bare window", "ratio",
     ["BM_FirstFrame_AccessibilityBus_Program", "BM_FirstFrame_AccessibilityBus_Bare"], 1.1),
    ("Start-up to the first complete frame, after a GTK program on that bus, against a bare "
     "window", "ratio",
     ["BM_FirstFrame_AfterGtkProgram_Program", "BM_FirstFrame_AfterGtkProgram_Bare"], 1.1),
    ("Screen pick from the command line to the loupe's first complete frame, no session bus, "
     "against a bare window", "ratio", ["BM_FirstFrame_NoBus_Pick", "BM_FirstFrame_NoBus_Bare"], 1.2),
    ("Screen pick from the command line to the loupe's first complete frame, a private session "
     "bus, against a bare window", "ratio",
     ["BM_FirstFrame_PrivateBus_Pick", "BM_FirstFrame_PrivateBus_Bare"], 1.2),
    ("Contrast check from the command line, start to end, against a bare QCoreApplication that "
     "prints one line", "ratio", ["BM_Contrast_Program", "BM_Contrast_Bare"], 1.2),
    ("Processes the program leaves behind, started without a session bus", "counter",
     ["BM_FirstFrame_NoBus_Program", "left_behind"], 0, ""),
    ("Opening a 24-megapixel JPEG, against QImageReader alone", "counter",
     ["BM_OpenRatio", "ratio"], 1.1),
    ("Peak memory showing it, against the decoded image's size", "counter",
     ["BM_PeakMemory", "peak_ratio"], 1.3),
    ("Image pick during a drag over it", "time", ["BM_PickDuringDrag"], 0.01 * FRAME_NS),
    ("Bar change with the extended view shown, against without it", "ratio",
     ["BM_BarChangePanelShown", "BM_BarChangePanelHidden"], 1.2),
    ("Opening a 24-megapixel JPEG tagged Display P3, against QImageReader alone", "counter",
     ["BM_OpenTaggedRatio", "ratio"], 1.25),
    ("Opening an untagged 24-megapixel JPEG, against QImageReader alone", "counter",
     ["BM_OpenUntaggedRatio", "ratio"], 1.05),
    ("A screen pick's conversion through a display profile", "time",
     ["BM_ScreenPickConversion"], 0.01 * FRAME_NS),
    ("A screen pick's conversion through a table display profile", "time",
     ["BM_ScreenPickConversionTable"], 0.01 * FRAME_NS),
    ("Screen picker: pointer move with the loupe over a 4K picture", "time", ["BM_LoupeMove"], 1e6),
    ("Screen picker, X server 3840x2160 (reference): a bare window's full-screen frame shown",
     "reference", ["BM_XvfbFullScreenFrame"], None),
    ("Screen picker, X server 3840x2160: click on 画面から取得 to the loupe's first frame shown",
     "time_vs", ["BM_PickStartToLoupe", "BM_XvfbFullScreenFrame"], 50e6),
    ("Screen picker, X server 3840x2160: pick's click to the colour in the model (no copy on pick)",
     "time_vs", ["BM_PickClickToColour", "BM_XvfbFullScreenFrame"], 1e6),
    ("Screen picker, X server 3840x2160: loupe step with an 11x11 mean, to its frame shown",
     "time_vs", ["BM_LoupeMoveMean11", "BM_XvfbFullScreenFrame"], 1e6),
    ("Screen picker, X server 3840x2160: loupe step with an 11x11 mean, against the plain step",
     "ratio", ["BM_LoupeMoveMean11", "BM_LoupeMoveOnePixel"], 2.0),
    ("Contrast table of 40 colours built and shown", "time", ["BM_ContrastTableBuiltAndShown"], FRAME_NS),
    ("Contrast table after a slot changed", "time", ["BM_ContrastTableAfterASlotChanged"], FRAME_NS),
    ("Screen picker: memory after a 4K pick above before it", "counter",
     ["BM_MemoryAroundPick", "after_over_before_MiB"], 1.0, " MiB"),
    ("Screen picker: memory after 10 4K picks above before them", "counter",
     ["BM_MemoryTenPicks", "left_behind_MiB"], 2.0, " MiB"),
    ("Memory after opening and replacing a 24-megapixel JPEG, above before", "counter",
     ["BM_MemoryAfterReplace", "left_behind_MiB"], 2.0, " MiB"),
    ("CSS colour read and painted: a declaration with oklch()", "time", ["BM_CssDeclaration"],
     0.01 * FRAME_NS),
    ("CSS colour read and painted: outside sRGB, gamut-mapped", "time", ["BM_CssGamutMapped"],
     0.01 * FRAME_NS),
]


def load(paths):
    """Per benchmark name: the list of per-run results."""
    runs = {}
    for path in paths:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        for b in data.get("benchmarks", []):
            if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
                continue
            name = b.get("run_name", b["name"]).split("/")[0]
            runs.setdefault(name, []).append(b)
    return runs


def median(runs, name, field="real_time"):
    values = []
    for b in runs.get(name, []):
        if b.get("error_occurred"):
            continue
        scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b.get("time_unit", "ns")]
        values.append(b[field] * (scale if field == "real_time" else 1))
    return statistics.median(values) if values else None


def show_time(ns):
    return f"{ns / 1e3:.1f} µs ({ns / FRAME_NS:.2%} of a frame)" if ns < 1e6 else f"{ns / 1e6:.1f} ms"


def main(paths):
    runs = load(paths)
    rows = []
    for title, kind, names, goal, *unit in FIGURES:
        if kind == "reference":
            ref = median(runs, names[0])
            rows.append((title, show_time(ref) if ref is not None else "-", "-",
                         "reference" if ref is not None else "not measured"))
            continue
        if kind == "time":
            v = median(runs, names[0])
            shown = show_time(v) if v is not None else None
            goal_text = f"< {show_time(goal)}"
        elif kind == "time_vs":
            v, ref = median(runs, names[0]), median(runs, names[1])
            shown = None
            if v is not None:
                shown = show_time(v)
                if ref:
                    shown += f", {v / ref:.2f}x the reference"
            goal_text = f"< {show_time(goal)}"
        elif kind == "ratio":
            a, b = median(runs, names[0]), median(runs, names[1])
            v = a / b if a is not None and b else None
            shown = f"{v:.2f}x" if v is not None else None
            goal_text = f"<= {goal}x"
        else:
            u = unit[0] if unit else "x"
            v = median(runs, names[0], names[1])
            shown = f"{v:.2f}{u}" if v is not None else None
            goal_text = f"<= {goal}{u}"
        met = "not measured" if v is None else ("met" if v <= goal else "NOT MET")
        rows.append((title, shown or "-", goal_text, met))
    widths = [max(len(r[i]) for r in rows + [("Figure", "Measured", "Goal", "")]) for i in range(4)]
    line = "  ".join(f"{{:<{w}}}" for w in widths)
    print(line.format("Figure", "Measured", "Goal", "Result"))
    print(line.format(*("-" * w for w in widths)))
    for r in rows:
        print(line.format(*r))
    return 0 if all(r[3] != "NOT MET" for r in rows) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
