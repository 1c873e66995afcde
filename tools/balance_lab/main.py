"""The balance lab's command line: plays bot careers, then writes the report."""
import argparse
import os
import sys
import time

from balance_lab import careers, pools, progress, report

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def parse(arguments):
    parser = argparse.ArgumentParser(
        prog="tools/balance-lab",
        description="Plays K bot careers of N runs each (a fresh data folder and seed per career, so permanent "
                    "upgrades accumulate as a player's would) and writes a report folder: runs.jsonl, "
                    "aggregate.csv and index.html with plots.")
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
    parser.add_argument("--scheduler", help="a Dask scheduler (tcp://HOST:8786) whose workers play the careers")
    options = parser.parse_args(arguments)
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
    return options


def main(arguments=None):
    options = parse(sys.argv[1:] if arguments is None else arguments)
    tunings = {"A": options.content}
    if options.against:
        tunings["B"] = options.against
    plans = [{"executable": options.executable, "content": content, "tuning": tuning, "career": career,
              "seed": options.seed + career, "runs": options.runs}
             for tuning, content in tunings.items() for career in range(options.careers)]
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
    game_seconds = sum(line["duration"] for career, _ in played for line in career)
    process_seconds = sum(seconds for _, seconds in played)
    speed = ("%.1f careers a minute (%.0f s in all); each game process played %.0f game seconds a wall-clock "
             "second" % (len(plans) / wall * 60, wall, game_seconds / process_seconds))
    settings = [["careers", options.careers], ["runs a career", options.runs], ["seeds", "%d..%d" % (
        options.seed, options.seed + options.careers - 1)], ["game", options.executable],
        ["where played", options.scheduler or "this machine, %d at once" % options.jobs], ["speed", speed]]
    settings += [["content %s" % tuning, content or "the build's own"] for tuning, content in tunings.items()]
    comparison = report.write(options.out, settings, lines)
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
