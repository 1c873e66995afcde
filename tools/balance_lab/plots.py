"""The report's plots, drawn headless with matplotlib into PNG files."""
import os

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as pyplot  # noqa: E402  (the backend must be chosen first)
import numpy  # noqa: E402
from matplotlib.ticker import MaxNLocator  # noqa: E402

from balance_lab import aggregate  # noqa: E402

COLOURS = {"A": "tab:blue", "B": "tab:orange"}


def whole_numbers(*all_axes):
    """Floors and run numbers on the x axis are whole numbers."""
    for axes in all_axes:
        axes.xaxis.set_major_locator(MaxNLocator(integer=True))


def save(figure, folder, name):
    figure.tight_layout()
    figure.savefig(os.path.join(folder, name), dpi=100)
    pyplot.close(figure)
    return name


def floor_by_run(tunings, folder):
    """How a career progresses: the floors its N-th runs reached, as boxes per run number."""
    figure, axes = pyplot.subplots(figsize=(8, 4.5))
    width = 0.8 / len(tunings)
    for index, (tuning, lines) in enumerate(tunings.items()):
        runs = max(line["run"] for line in lines)
        data = [[line["floor"] for line in lines if line["run"] == run] for run in range(1, runs + 1)]
        positions = numpy.arange(1, runs + 1) + (index - (len(tunings) - 1) / 2) * width
        boxes = axes.boxplot(data, positions=positions, widths=width * 0.9, patch_artist=True, manage_ticks=False)
        for box in boxes["boxes"]:
            box.set_facecolor(COLOURS[tuning])
            box.set_alpha(0.6)
        axes.plot(positions, [numpy.mean(values) for values in data], "o-", color=COLOURS[tuning], label="%s mean" % tuning)
    axes.set_xlabel("run number in the career")
    axes.set_ylabel("floor reached")
    axes.set_xticks(range(1, runs + 1))
    axes.set_title("Floor reached per run number")
    axes.legend()
    return save(figure, folder, "floor-by-run.png")


def survival(tunings, folder):
    """The share of runs that reached each floor."""
    figure, axes = pyplot.subplots(figsize=(8, 4.5))
    top = max(aggregate.highest_floor(lines) for lines in tunings.values())
    for tuning, lines in tunings.items():
        rows = aggregate.by_floor(lines, top)
        axes.step([row["floor"] for row in rows], [row["reached"] for row in rows], where="post",
                  color=COLOURS[tuning], label=tuning)
    axes.set_ylim(0, 1.05)
    axes.set_xlabel("floor")
    axes.set_ylabel("share of runs reaching it")
    axes.set_title("Survival per floor")
    whole_numbers(axes)
    axes.grid(alpha=0.3)
    axes.legend()
    return save(figure, folder, "survival.png")


def floor_time(tunings, folder):
    figure, axes = pyplot.subplots(figsize=(8, 4.5))
    top = max(aggregate.highest_floor(lines) for lines in tunings.values())
    width = 0.8 / len(tunings)
    for index, (tuning, lines) in enumerate(tunings.items()):
        rows = aggregate.by_floor(lines, top)
        positions = numpy.array([row["floor"] for row in rows]) + (index - (len(tunings) - 1) / 2) * width
        axes.bar(positions, [row["secondsMean"] for row in rows], width=width, color=COLOURS[tuning], label=tuning)
    axes.set_xlabel("floor")
    axes.set_ylabel("game seconds on the floor (mean)")
    axes.set_title("Time spent per floor")
    whole_numbers(axes)
    axes.legend()
    return save(figure, folder, "floor-time.png")


def causes(tunings, folder):
    """Causes of death by enemy kind, and on which floors each kind ends runs."""
    figure, (by_kind, by_floor) = pyplot.subplots(1, 2, figsize=(12, 4.5))
    kinds = sorted({name for lines in tunings.values() for name in aggregate.causes(lines)})
    height = 0.8 / len(tunings)
    for index, (tuning, lines) in enumerate(tunings.items()):
        counted = aggregate.causes(lines)
        positions = numpy.arange(len(kinds)) + (index - (len(tunings) - 1) / 2) * height
        by_kind.barh(positions, [counted[kind] / len(lines) for kind in kinds], height=height,
                     color=COLOURS[tuning], label=tuning)
    by_kind.set_yticks(range(len(kinds)), kinds)
    by_kind.set_xlabel("share of runs ended")
    by_kind.set_title("Causes of death by enemy kind")
    by_kind.legend()
    first = next(iter(tunings))
    lines = tunings[first]
    counted = aggregate.causes_by_floor(lines)
    floors = range(1, aggregate.highest_floor(lines) + 1)
    bottom = numpy.zeros(len(floors))
    for kind in kinds:
        heights = numpy.array([counted[(floor, kind)] for floor in floors], dtype=float)
        by_floor.bar(list(floors), heights, bottom=bottom, label=kind)
        bottom += heights
    by_floor.set_xlabel("floor the run ended on")
    by_floor.set_ylabel("runs")
    by_floor.set_title("Causes of death by floor (%s)" % first)
    whole_numbers(by_floor)
    by_floor.legend(fontsize="small")
    return save(figure, folder, "causes.png")


def coins(tunings, folder):
    """Coins earned per run, and the purse each career starts its runs with."""
    figure, (earned, purse) = pyplot.subplots(1, 2, figsize=(12, 4.5))
    for tuning, lines in tunings.items():
        rows = aggregate.by_run(lines)
        earned.plot([row["run"] for row in rows], [row["coinsMean"] for row in rows], "o-", color=COLOURS[tuning],
                    label="%s mean" % tuning)
        for row in rows:
            values = [line["coins"] for line in lines if line["run"] == row["run"]]
            earned.scatter([row["run"]] * len(values), values, color=COLOURS[tuning], alpha=0.25, s=10)
        if not any("purse" in line for line in lines):
            continue
        matrix = aggregate.floor_matrix(lines, "purse")
        runs = numpy.arange(1, matrix.shape[1] + 1)
        for career in matrix:
            purse.plot(runs, career, color=COLOURS[tuning], alpha=0.2, linewidth=0.8)
        purse.plot(runs, numpy.nanmean(matrix, axis=0), "o-", color=COLOURS[tuning], label="%s mean" % tuning)
    earned.set_xlabel("run number")
    earned.set_ylabel("coins earned")
    earned.set_title("Coins earned per run")
    earned.legend()
    purse.set_xlabel("run number")
    purse.set_ylabel("purse at the run's start (after buying)")
    purse.set_title("Purse over a career")
    whole_numbers(earned, purse)
    if purse.get_legend_handles_labels()[0]:
        purse.legend()
    return save(figure, folder, "coins.png")


def upgrade_levels(tunings, folder):
    figure, axes = pyplot.subplots(figsize=(8, 4.5))
    styles = {"A": "-", "B": "--"}
    # A colour per kind, a line style per tuning.
    kinds = sorted({kind for lines in tunings.values() for kind in aggregate.upgrade_levels(lines)[0]})
    colours = {kind: "C%d" % index for index, kind in enumerate(kinds)}
    for tuning, lines in tunings.items():
        for kind in aggregate.upgrade_levels(lines)[0]:
            rows = aggregate.upgrade_levels(lines)[1]
            axes.plot([row["run"] for row in rows], [row[kind] for row in rows], styles[tuning], marker="o",
                      color=colours[kind], label="%s %s" % (tuning, kind))
    axes.set_xlabel("run number")
    axes.set_ylabel("level at the run's start (mean)")
    axes.set_title("Permanent upgrade levels over a career")
    whole_numbers(axes)
    if axes.get_legend_handles_labels()[0]:
        axes.legend(fontsize="small", ncol=2)
    return save(figure, folder, "upgrade-levels.png")


def upgrade_picks(tunings, folder):
    """Pick and win rates of in-run upgrades; None when no run line names its picks."""
    tables = {tuning: aggregate.upgrade_picks(lines) for tuning, lines in tunings.items()}
    names = sorted({row["upgrade"] for rows in tables.values() for row in rows})
    if not names:
        return None
    figure, (picks, wins) = pyplot.subplots(1, 2, figsize=(12, max(4.5, 0.3 * len(names))))
    height = 0.8 / len(tunings)
    for index, (tuning, rows) in enumerate(tables.items()):
        found = {row["upgrade"]: row for row in rows}
        positions = numpy.arange(len(names)) + (index - (len(tunings) - 1) / 2) * height
        rate = [(found[name]["pickRate"] if found[name]["pickRate"] is not None else
                 found[name]["runs"] / len(tunings[tuning])) if name in found else 0 for name in names]
        picks.barh(positions, rate, height=height, color=COLOURS[tuning], label=tuning)
        wins.barh(positions, [found[name]["winRate"] if name in found else 0 for name in names], height=height,
                  color=COLOURS[tuning], label=tuning)
    for axes in (picks, wins):
        axes.set_yticks(range(len(names)), names)
        axes.legend()
    picks.set_xlabel("pick rate (picked / offered; share of runs when offers are not known)")
    wins.set_xlabel("win rate (share of its runs beyond their run number's median floor)")
    wins.axvline(0.5, color="grey", linewidth=0.8)
    picks.set_title("In-run upgrades picked")
    wins.set_title("In-run upgrade win rates")
    return save(figure, folder, "upgrade-picks.png")


def against(rows, folder):
    """B minus A with 95% bootstrap intervals: floor per run number and survival per floor."""
    figure, (per_run, per_floor) = pyplot.subplots(1, 2, figsize=(12, 4.5))
    for axes, prefix, label in ((per_run, "floor mean, run ", "run number"),
                                (per_floor, "reached floor ", "floor")):
        chosen = [row for row in rows if row["measure"].startswith(prefix)]
        keys = [int(row["measure"][len(prefix):]) for row in chosen]
        differences = numpy.array([row["difference"] for row in chosen])
        errors = numpy.array([[row["difference"] - row["low"] for row in chosen],
                              [row["high"] - row["difference"] for row in chosen]])
        axes.errorbar(keys, differences, yerr=errors, fmt="o", capsize=3, color="tab:purple")
        axes.axhline(0, color="grey", linewidth=0.8)
        axes.set_xlabel(label)
        if len(keys) < 12:
            axes.set_xticks(keys)
    per_run.set_ylabel("B - A, floors (95% interval)")
    per_run.set_title("Floor reached: B minus A")
    per_floor.set_ylabel("B - A, share of runs (95% interval)")
    per_floor.set_title("Survival: B minus A")
    return save(figure, folder, "against.png")
