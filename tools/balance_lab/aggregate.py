"""The report's numbers, computed from the run lines alone."""
import collections

import numpy

# Fields of a run line that are read by name; any other number in a line is summed up as an extra.
KNOWN_FIELDS = {"run", "floor", "coins", "causeOfDeath", "tutorial", "duration", "floorTimes", "purse",
                "permanentUpgrades", "tuning", "career", "seed", "reproduce", "upgradePicks", "upgrades",
                "bosses", "floorKinds", "upgradeOffers", "botUpgrades"}
BOOTSTRAP_SAMPLES = 2000
CONFIDENCE = 0.95


def runs_of(lines, tuning):
    return [line for line in lines if line["tuning"] == tuning]


def floor_matrix(lines, field="floor"):
    """careers x run numbers of one field; careers in career order."""
    careers = sorted({line["career"] for line in lines})
    runs = max(line["run"] for line in lines)
    matrix = numpy.full((len(careers), runs), numpy.nan)
    row = {career: index for index, career in enumerate(careers)}
    for line in lines:
        matrix[row[line["career"]], line["run"] - 1] = float(line.get(field) or 0)
    return matrix


def percentile(values, share):
    return float(numpy.percentile(values, share)) if len(values) else float("nan")


def by_run(lines):
    """One row per run number: how far the careers' N-th runs got, and what they earned."""
    rows = []
    for run in range(1, max(line["run"] for line in lines) + 1):
        these = [line for line in lines if line["run"] == run]
        floors = [line["floor"] for line in these]
        rows.append({
            "run": run, "runs": len(these),
            "floorMean": float(numpy.mean(floors)), "floorMedian": percentile(floors, 50),
            "floorP10": percentile(floors, 10), "floorP90": percentile(floors, 90),
            "coinsMean": float(numpy.mean([line["coins"] for line in these])),
            "durationMean": float(numpy.mean([line["duration"] for line in these])),
            "purseMean": float(numpy.mean([line["purse"] for line in these if "purse" in line]))
            if any("purse" in line for line in these) else None,
            "timeouts": sum(1 for line in these if line["causeOfDeath"] == "timeout"),
        })
    return rows


def highest_floor(lines):
    return max(line["floor"] for line in lines)


def by_floor(lines, floors):
    """One row per floor 1..floors: the share of runs that reached it, deaths on it, seconds spent on it."""
    rows = []
    for floor in range(1, floors + 1):
        seconds = [spent for line in lines for on, spent in line.get("floorTimes", []) if on == floor]
        rows.append({
            "floor": floor,
            "reached": sum(1 for line in lines if line["floor"] >= floor) / len(lines),
            "deaths": sum(1 for line in lines if line["floor"] == floor and line["causeOfDeath"] != "timeout"),
            "timeouts": sum(1 for line in lines if line["floor"] == floor and line["causeOfDeath"] == "timeout"),
            "secondsMean": float(numpy.mean(seconds)) if seconds else float("nan"),
            "secondsSamples": len(seconds),
        })
    return rows


def cause_name(line):
    return line["causeOfDeath"] or "unknown"


def causes(lines):
    return collections.Counter(cause_name(line) for line in lines)


def causes_by_floor(lines):
    return collections.Counter((line["floor"], cause_name(line)) for line in lines)


def upgrade_levels(lines):
    """Mean permanent upgrade level of each kind at the start of each run number."""
    kinds = sorted({kind for line in lines for kind in line.get("permanentUpgrades", {})})
    rows = []
    for run in range(1, max(line["run"] for line in lines) + 1):
        these = [line for line in lines if line["run"] == run and "permanentUpgrades" in line]
        if these:
            rows.append({"run": run, **{kind: float(numpy.mean([line["permanentUpgrades"].get(kind, 1)
                                                                 for line in these])) for kind in kinds}})
    return kinds, rows


def picks_of(line):
    """(picked, offered or None) of each in-run upgrade offer of a run, in whichever shape the line has
    them: a list of names, or of objects naming the pick and perhaps the offer."""
    if "upgradeOffers" in line:
        found = line["upgradeOffers"]
    else:
        found = line.get("upgradePicks", line.get("upgrades"))
    if not isinstance(found, list):
        return []
    picks = []
    for entry in found:
        if isinstance(entry, str):
            picks.append((entry, None))
        elif isinstance(entry, dict):
            picked = entry.get("picked", entry.get("name", entry.get("upgrade")))
            offered = entry.get("offered", entry.get("offer", entry.get("choices")))
            if picked is not None:
                picks.append((str(picked), [str(item) for item in offered] if isinstance(offered, list) else None))
    return picks


def upgrade_picks(lines):
    """Per in-run upgrade: how often it was offered and picked, and how far runs that took it got next to
    runs that did not (its win rate: the share of its runs that beat the median floor of their run number)."""
    medians = {row["run"]: row["floorMedian"] for row in by_run(lines)}
    offered, picked, taken_by = collections.Counter(), collections.Counter(), collections.defaultdict(list)
    any_offer = False
    for index, line in enumerate(lines):
        for name, offer in picks_of(line):
            picked[name] += 1
            if offer is not None:
                any_offer = True
                offered.update(set(offer) | {name})
            taken_by[name].append(index)
    rows = []
    for name in sorted(picked):
        taken = set(taken_by[name])
        runs = sorted(taken)
        floors = [lines[index]["floor"] for index in runs]
        others = [line["floor"] for index, line in enumerate(lines) if index not in taken]
        rows.append({
            "upgrade": name, "picked": picked[name], "offered": offered[name] or None,
            "pickRate": picked[name] / offered[name] if any_offer and offered[name] else None,
            "runs": len(runs),
            "winRate": sum(1 for index in runs if lines[index]["floor"] > medians[lines[index]["run"]]) / len(runs),
            "floorMean": float(numpy.mean(floors)),
            "floorMeanWithout": float(numpy.mean(others)) if others else None,
        })
    return rows


def bosses(lines):
    """Per boss (a run line's "bosses": objects with a name or floor, and whether it was beaten): fights,
    wins and the floors it was met on."""
    fights = collections.defaultdict(lambda: {"fights": 0, "wins": 0, "floors": set()})
    for line in lines:
        for boss in line.get("bosses") or []:
            if not isinstance(boss, dict):
                boss = {"name": str(boss), "defeated": True}
            name = str(boss.get("name", boss.get("kind", "floor %s" % boss.get("floor", "?"))))
            entry = fights[name]
            entry["fights"] += 1
            entry["wins"] += 1 if boss.get("defeated", boss.get("killed", boss.get("won", False))) else 0
            if "floor" in boss:
                entry["floors"].add(boss["floor"])
    return [{"boss": name, "fights": entry["fights"], "wins": entry["wins"],
             "winRate": entry["wins"] / entry["fights"], "floors": sorted(entry["floors"])}
            for name, entry in sorted(fights.items())]


def extras(lines):
    """Numbers in the run lines that the report does not know by name: their mean per run number."""
    names = sorted({name for line in lines for name, value in line.items()
                    if name not in KNOWN_FIELDS and isinstance(value, (int, float)) and not isinstance(value, bool)})
    rows = []
    for run in range(1, max(line["run"] for line in lines) + 1):
        these = [line for line in lines if line["run"] == run]
        rows.append({"run": run, **{name: float(numpy.mean([line.get(name, 0) for line in these])) for name in names}})
    return names, rows


def paired_difference(matrix_a, matrix_b, statistic, seed=0):
    """B minus A of `statistic` (a function of a careers x runs matrix), with a bootstrap interval that
    resamples careers: runs of one career depend on each other, careers do not, and the two tunings'
    careers share their seeds, so career k of A is paired with career k of B."""
    value_a, value_b = statistic(matrix_a), statistic(matrix_b)
    random = numpy.random.default_rng(seed)
    careers = matrix_a.shape[0]
    samples = random.integers(0, careers, size=(BOOTSTRAP_SAMPLES, careers))
    differences = numpy.array([statistic(matrix_b[rows]) - statistic(matrix_a[rows]) for rows in samples])
    tail = (1 - CONFIDENCE) / 2 * 100
    return {"a": value_a, "b": value_b, "difference": value_b - value_a,
            "low": float(numpy.percentile(differences, tail)),
            "high": float(numpy.percentile(differences, 100 - tail))}


def comparison(lines_a, lines_b):
    """Rows of (measure, a, b, difference, low, high) for two tunings played with the same seeds."""
    floors_a, floors_b = floor_matrix(lines_a), floor_matrix(lines_b)
    rows = []

    def add(measure, matrix_a, matrix_b, statistic):
        rows.append({"measure": measure, **paired_difference(matrix_a, matrix_b, statistic)})

    add("floor mean", floors_a, floors_b, lambda matrix: float(numpy.mean(matrix)))
    for run in range(floors_a.shape[1]):
        add("floor mean, run %d" % (run + 1), floors_a, floors_b, lambda matrix, run=run: float(numpy.mean(matrix[:, run])))
    for floor in range(1, int(max(numpy.max(floors_a), numpy.max(floors_b))) + 1):
        add("reached floor %d" % floor, floors_a, floors_b, lambda matrix, floor=floor: float(numpy.mean(matrix >= floor)))
    for field, measure in (("coins", "coins mean"), ("duration", "seconds a run")):
        add(measure, floor_matrix(lines_a, field), floor_matrix(lines_b, field), lambda matrix: float(numpy.mean(matrix)))
    return rows
