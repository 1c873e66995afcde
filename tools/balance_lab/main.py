"""The balance lab's command line: plays bot careers, then writes the report."""
import argparse
import json
import os
import sys
import time

from balance_lab import careers, pools, progress, report, targets

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def parse(arguments):
    parser = argparse.ArgumentParser(
        prog="tools/balance-lab",
        description="Plays K bot careers of N runs each (a fresh data folder and seed per career, so permanent "
                    "upgrades accumulate as a player's would) and writes a report folder: runs.jsonl, "
                    "aggregate.csv, index.html with plots, and summary.md, the balance targets met or not "
                    "(also printed at the end).",
        epilog="Two sides: A is --content played with --upgrades; B is --against (other content), "
               "--against-upgrades (the same content, picked otherwise) or --against-report (runs played "
               "before). Each side's targets are figured from all of its own runs. When the sizes differ "
               "(a stored report of other careers or runs), the paired figures (B minus A, and "
               "preferences against random picks) compare only the careers both sides played (the same "
               "seeds) and the run numbers both reached.")
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "release"),
                        help="the game's build folder (default build/release)")
    parser.add_argument("--careers", type=int, default=20, help="careers to play (default 20)")
    parser.add_argument("--runs", type=int, default=10, help="runs in each career (default 10)")
    parser.add_argument("--out", required=True, help="the report folder to write")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1,
                        help="game processes at once on this machine (default: every core)")
    parser.add_argument("--seed", type=int, default=1, help="seed of the first career; career k plays seed S+k")
    parser.add_argument("--content", help="the content folder to play (default: the build's own)")
    parser.add_argument("--against", help="a second content folder, played with the same seeds and compared")
    parser.add_argument("--upgrades", choices=("preferences", "random"), default="preferences",
                        help="how the bot picks in-run upgrades on side A: by its preferences (default) or a "
                             "random card, drawn from the career's seed")
    parser.add_argument("--against-upgrades", choices=("preferences", "random"),
                        help="play side B with this way of picking upgrades (on --against, else on A's "
                             "content); `--against-upgrades random` measures what the preferences are worth")
    parser.add_argument("--against-report", metavar="DIR",
                        help="side B is the runs of an earlier report (DIR/runs.jsonl, its side A), not "
                             "played again")
    parser.add_argument("--scheduler", help="a Dask scheduler (tcp://HOST:8786) whose workers play the careers")
    options = parser.parse_args(arguments)
    if options.against_report and (options.against or options.against_upgrades):
        parser.error("--against-report is side B already: it cannot go with --against or --against-upgrades")
    for name in ("careers", "runs", "jobs"):
        if getattr(options, name) < 1:
            parser.error("--%s must be at least 1" % name)
    options.executable = os.path.abspath(os.path.join(options.build, "apps", "floorbound"))
    if not os.access(options.executable, os.X_OK):
        parser.error("no game executable at %s (build it: cmake --build --preset release --target floorbound)"
                     % options.executable)
    for name in ("content", "against"):
        folder = getattr(options, name)
        if folder is not None:
            if not os.path.isdir(os.path.join(folder, "settings")):
                parser.error("--%s %s is not a content folder (it has no settings/)" % (name, folder))
            setattr(options, name, os.path.abspath(folder))
    options.kinds_content = options.content or os.path.join(ROOT, "content")
    if options.against_report:
        options.against_lines = stored_runs(options.against_report, parser)
    return options


def stored_runs(folder, parser):
    """Side A of the report in `folder`, tagged as side B."""
    path = os.path.join(folder, "runs.jsonl")
    try:
        with open(path) as opened:
            lines = [json.loads(text) for text in opened if text.strip()]
    except (OSError, ValueError) as failure:
        parser.error("--against-report %s: cannot read %s (%s)" % (folder, path, failure))
    lines = [line for line in lines if line.get("tuning") == "A"]
    if not lines:
        parser.error("--against-report %s: %s holds no runs of side A" % (folder, path))
    for line in lines:
        line["tuning"] = "B"
    return lines


def main(arguments=None):
    options = parse(sys.argv[1:] if arguments is None else arguments)
    tunings = {"A": (options.content, options.upgrades)}
    if options.against or options.against_upgrades:
        tunings["B"] = (options.against or options.content, options.against_upgrades or options.upgrades)
    plans = [{"executable": options.executable, "content": content, "upgrades": upgrades, "tuning": tuning,
              "career": career, "seed": options.seed + career, "runs": options.runs}
             for tuning, (content, upgrades) in tunings.items() for career in range(options.careers)]
    bar = progress.Progress(len(plans), options.runs)
    start = time.monotonic()
    try:
        if options.scheduler:
            played = pools.play_on_cluster(plans, options.scheduler, bar)
        else:
            played = pools.play_locally(plans, options.jobs, bar)
    except careers.CareerFailed as failure:
        sys.exit("balance-lab: %s" % failure)
    wall = time.monotonic() - start
    lines = {tuning: [line for plan, (career, _) in zip(plans, played) if plan["tuning"] == tuning
                      for line in career] for tuning in tunings}
    if options.against_report:
        lines["B"] = options.against_lines
    game_seconds = sum(line["duration"] for career, _ in played for line in career)
    process_seconds = sum(seconds for _, seconds in played)
    speed = ("%.1f careers a minute (%.0f s in all); each game process played %.0f game seconds a wall-clock "
             "second" % (len(plans) / wall * 60, wall, game_seconds / process_seconds))
    settings = [["careers", options.careers], ["runs a career", options.runs], ["seeds", "%d..%d" % (
        options.seed, options.seed + options.careers - 1)], ["game", options.executable],
        ["where played", options.scheduler or "this machine, %d at once" % options.jobs], ["speed", speed]]
    legend = [(tuning, "%s, upgrades picked by %s" % (content or "the build's own content",
                                                       "preference" if upgrades == "preferences" else "random draw"))
              for tuning, (content, upgrades) in tunings.items()]
    if options.against_report:
        legend.append(("B", "the runs of the report %s (%d careers x %d runs)" % (
            os.path.abspath(options.against_report), len({line["seed"] for line in options.against_lines}),
            max(line["run"] for line in options.against_lines))))
    settings += [["side %s" % tuning, text] for tuning, text in legend]
    target_rows = targets.table(lines, targets.enemy_kinds(options.kinds_content))
    comparison = report.write(options.out, settings, lines, target_rows, legend)
    print("report: %s" % os.path.join(os.path.abspath(options.out), "index.html"))
    print(speed)
    for tuning, tuning_lines in lines.items():
        floors = [line["floor"] for line in tuning_lines]
        print("%s: %d runs, mean floor %.2f, best %d" % (tuning, len(floors), sum(floors) / len(floors), max(floors)))
    if comparison:
        overall = comparison[0]
        print("B - A, mean floor: %+.2f (95%% interval %+.2f .. %+.2f)" % (
            overall["difference"], overall["low"], overall["high"]))
    for why, line in report.notable_runs(lines["A"])[:2]:
        print("%s (A, career %d, run %d, floor %d): %s" % (why, line["career"], line["run"], line["floor"],
                                                         line["reproduce"]))
    print("every run's command: the \"reproduce\" field of runs.jsonl")
    print("\nbalance targets (also %s):" % os.path.join(os.path.abspath(options.out), "summary.md"))
    print(targets.plain_text(target_rows, lines))
