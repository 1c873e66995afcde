"""The balance targets: each computed from the run lines, with its figure and whether it is met."""
import collections
import glob
import json
import os

import numpy

# A band of floors whose deaths are shared out among the enemy kinds, and the fewest deaths in a band
# for its largest share to count: with a handful of deaths one kind is "dominant" by chance.
BAND_FLOORS = 5
BAND_MINIMUM_DEATHS = 10
# Component types of an enemy template's root that make it a kind that may kill; the treasure chest
# is an enemy that never attacks.
ATTACKER_SUFFIXES = ("Enemy", "Boss", "EnemyCharging")
HARMLESS_TYPES = {"TreasureEnemy"}


def enemy_kinds(content):
    """The names of the enemy kinds a content folder places (a killing blow names its enemy so)."""
    kinds = set()
    for path in glob.glob(os.path.join(content, "templates", "enemies", "*.json")):
        try:
            with open(path) as opened:
                root = json.load(opened)
        except (OSError, ValueError):
            continue
        types = [component.get("type", "") for component in root.get("components", [])
                 if isinstance(component, dict)]
        if any(kind.endswith(ATTACKER_SUFFIXES) and kind not in HARMLESS_TYPES for kind in types):
            kinds.add(root.get("name", os.path.basename(path)))
    return sorted(kinds)


def is_death(line):
    return line["causeOfDeath"] != "timeout"


def floor_kinds(lines):
    """Floor -> "boss", "treasure" or "ordinary", as the run lines saw them; a floor is a boss floor
    when any run met a boss on it."""
    seen = collections.defaultdict(set)
    for line in lines:
        for (floor, _), kind in zip(line.get("floorTimes", []), line.get("floorKinds", [])):
            seen[floor].add(kind)
    return {floor: "boss" if "boss" in kinds else "treasure" if "treasure" in kinds else "ordinary"
            for floor, kinds in seen.items()}


def median(values):
    return float(numpy.median(values)) if len(values) else None


def by_run_number(lines):
    runs = collections.defaultdict(list)
    for line in lines:
        runs[line["run"]].append(line)
    return dict(sorted(runs.items()))


def early_deaths(lines, floors=2):
    """Per run number, the share of runs that died on floors 1..`floors`; the worst (share, run)."""
    worst = None
    for run, these in by_run_number(lines).items():
        share = sum(1 for line in these if is_death(line) and line["floor"] <= floors) / len(these)
        if worst is None or share > worst[0]:
            worst = (share, run)
    return worst


def median_falls(lines):
    """The largest fall of the median floor from one run number to the next: (fall, run it fell at)."""
    medians = [(run, median([line["floor"] for line in these])) for run, these in by_run_number(lines).items()]
    worst = (0.0, None)
    for (_, before), (run, after) in zip(medians, medians[1:]):
        if before - after > worst[0]:
            worst = (before - after, run)
    return worst


def second_boss_share(lines, by_run):
    """The share of careers with a run up to `by_run` that got past the second boss floor; None when no
    run met a second boss (its floor is then unknown, and nobody passed it)."""
    bosses = sorted(floor for floor, kind in floor_kinds(lines).items() if kind == "boss")
    careers = {line["career"] for line in lines}
    if len(bosses) < 2:
        return 0.0, None
    passed = {line["career"] for line in lines if line["run"] <= by_run and line["floor"] > bosses[1]}
    return len(passed) / len(careers), bosses[1]


def band_shares(lines):
    """Per band of floors (first floor, last floor): deaths, and the kinds' shares of them, largest first."""
    bands = collections.defaultdict(collections.Counter)
    for line in lines:
        if is_death(line):
            first = (line["floor"] - 1) // BAND_FLOORS * BAND_FLOORS + 1
            bands[(first, first + BAND_FLOORS - 1)][line["causeOfDeath"] or "unknown"] += 1
    return {band: (sum(counts.values()), [(kind, count / sum(counts.values())) for kind, count in counts.most_common()])
            for band, counts in sorted(bands.items())}


def dominant_kind(lines):
    """The largest share of one kind in a band with enough deaths: (share, kind, band, deaths) or None."""
    worst = None
    for band, (deaths, shares) in band_shares(lines).items():
        if deaths >= BAND_MINIMUM_DEATHS and (worst is None or shares[0][1] > worst[0]):
            worst = (shares[0][1], shares[0][0], band, deaths)
    return worst


def survival_drops(lines):
    """The largest drop of the survival curve (share of runs reaching floor f) on one floor, in points,
    for boss floors and for the others: {"boss": (points, floor), "other": (points, floor)}."""
    kinds = floor_kinds(lines)
    reached = collections.Counter()
    for line in lines:
        reached[line["floor"]] += 1
    total = len(lines)
    drops = {"boss": (0.0, None), "other": (0.0, None)}
    for floor, ended in reached.items():
        points = 100 * ended / total
        side = "boss" if kinds.get(floor) == "boss" else "other"
        if points > drops[side][0]:
            drops[side] = (points, floor)
    return drops


def ordinary_floor_seconds(lines):
    """Game seconds of each ordinary floor left through its gateway (a run's last floor was cut short)."""
    seconds = []
    for line in lines:
        times, kinds = line.get("floorTimes", []), line.get("floorKinds", [])
        for index, ((floor, spent), kind) in enumerate(zip(times, kinds)):
            if kind == "ordinary" and index + 1 < len(times):
                seconds.append(spent)
    return seconds


def offers_of(line):
    """(offered titles, picked title) of each offer of a run, from "upgradeOffers"."""
    return [(entry["offered"], entry["picked"]) for entry in line.get("upgradeOffers") or []
            if isinstance(entry, dict) and "offered" in entry and "picked" in entry]


def upgrade_choices(lines):
    """Per upgrade offered: offers, picks, the pick share, and the mean floor of runs that took it against
    runs that were offered it and never took it."""
    offered, picked = collections.Counter(), collections.Counter()
    taken_floors, passed_floors = collections.defaultdict(list), collections.defaultdict(list)
    for line in lines:
        offers = offers_of(line)
        seen = {title for titles, _ in offers for title in titles}
        took = {pick for _, pick in offers}
        for titles, pick in offers:
            offered.update(set(titles))
            picked[pick] += 1
        for title in seen:
            (taken_floors if title in took else passed_floors)[title].append(line["floor"])
    rows = []
    for title in sorted(offered):
        rows.append({"upgrade": title, "offers": offered[title], "picks": picked[title],
                     "pickShare": picked[title] / offered[title],
                     "floorTaken": float(numpy.mean(taken_floors[title])) if taken_floors[title] else None,
                     "floorPassed": float(numpy.mean(passed_floors[title])) if passed_floors[title] else None})
    return rows


def favoured_without_gain(lines, share=0.6):
    """Upgrades picked in more than `share` of their offers whose runs reached no further than runs that
    passed them over."""
    return [row for row in upgrade_choices(lines) if row["pickShare"] > share and row["floorTaken"] is not None
            and row["floorPassed"] is not None and row["floorTaken"] <= row["floorPassed"]]


def percent(share):
    return "%.1f %%" % (100 * share)


def side_targets(lines, kinds):
    """The targets of one tuning's run lines, in report order: dicts of target, goal, figure (text) and
    met (True, False, or None when the lines cannot tell)."""
    rows = []

    def add(target, goal, figure, met):
        rows.append({"target": target, "goal": goal, "figure": figure, "met": met})

    runs = by_run_number(lines)
    first = runs.get(1, [])
    first_median = median([line["floor"] for line in first])
    add("first run: median floor", "4 to 7", "%g" % first_median if first_median is not None else "no first runs",
        None if first_median is None else 4 <= first_median <= 7)
    share, run = early_deaths(lines)
    add("deaths on floors 1-2, worst run number", "at most 5 %", "%s (run %d)" % (percent(share), run),
        share <= 0.05)
    tenth = median([line["floor"] for line in runs.get(10, [])])
    add("run 10: median floor", "at least 10", "%g" % tenth if tenth is not None else "careers end before run 10",
        None if tenth is None else tenth >= 10)
    fall, at = median_falls(lines)
    add("median floor by run number: largest fall", "none (it grows)",
        "%g (at run %d)" % (fall, at) if at else "never falls", fall == 0)
    last_run = max(runs)
    share, boss_floor = second_boss_share(lines, 30)
    played = "by run %d" % min(30, last_run)
    add("careers past the second boss by run 30", "at least 50 %",
        "%s %s (floor %s)" % (percent(share), played, boss_floor) if boss_floor
        else "no run met a second boss", share >= 0.5 if last_run >= 30 or share >= 0.5 else None)
    worst = dominant_kind(lines)
    add("one kind's share of a band's deaths (bands of %d floors, %d+ deaths)" % (BAND_FLOORS, BAND_MINIMUM_DEATHS),
        "at most 35 %",
        "%s: %s, floors %d-%d of %d deaths" % (percent(worst[0]), worst[1], worst[2][0], worst[2][1], worst[3])
        if worst else "no band has enough deaths", None if worst is None else worst[0] <= 0.35)
    killers = {line["causeOfDeath"] for line in lines if is_death(line)}
    harmless = [kind for kind in kinds if kind not in killers]
    add("enemy kinds that never kill", "none", ", ".join(harmless) if harmless else "none",
        not harmless if kinds else None)
    drops = survival_drops(lines)
    for side, target, goal, limit in (("other", "survival drop on an ordinary or treasure floor", "at most 25 points", 25),
                                      ("boss", "survival drop on a boss floor", "at most 45 points", 45)):
        points, floor = drops[side]
        add(target, goal, "%.1f points (floor %d)" % (points, floor) if floor else "no such floor ended a run",
            points <= limit if floor or side == "other" else None)
    seconds = ordinary_floor_seconds(lines)
    ordinary = median(seconds)
    add("ordinary floor: median game seconds", "20 to 60",
        "%.1f s of %d floors" % (ordinary, len(seconds)) if ordinary is not None else "no ordinary floor left",
        None if ordinary is None else 20 <= ordinary <= 60)
    timeouts = sum(1 for line in lines if not is_death(line))
    add("timeout runs", "none", "%d of %d runs" % (timeouts, len(lines)), timeouts == 0)
    if any("upgradeOffers" in line for line in lines):
        favoured = favoured_without_gain(lines)
        add("upgrades picked in over 60 % of offers without reaching further", "none",
            ", ".join("%s (%s, floor %.1f vs %.1f)" % (row["upgrade"], percent(row["pickShare"]), row["floorTaken"],
                                                       row["floorPassed"]) for row in favoured) or "none",
            not favoured)
    return rows


def common_runs(lines_a, lines_b):
    """Both sides cut to the careers (by seed) and run numbers they both played, so that paired figures
    compare like with like when one side was played at another size."""
    seeds = {line["seed"] for line in lines_a} & {line["seed"] for line in lines_b}
    runs = min(max(line["run"] for line in lines_a), max(line["run"] for line in lines_b))
    keep = lambda lines: [line for line in lines if line["seed"] in seeds and line["run"] <= runs]  # noqa: E731
    return keep(lines_a), keep(lines_b)


def picks_of_side(lines):
    kinds = {line.get("botUpgrades", "preferences") for line in lines}
    return kinds.pop() if len(kinds) == 1 else "mixed"


def pick_comparison(lines_a, lines_b):
    """Preferences against random picks, when one side played each: the target row, else None."""
    picks = {"A": picks_of_side(lines_a), "B": picks_of_side(lines_b)}
    if sorted(picks.values()) != ["preferences", "random"]:
        return None
    common_a, common_b = common_runs(lines_a, lines_b)
    if not common_a or not common_b:
        return {"target": "preferences - random picks: mean floor", "goal": "at least 2",
                "figure": "the sides share no seeds", "met": None}
    preferred, random = (common_a, common_b) if picks["A"] == "preferences" else (common_b, common_a)
    difference = float(numpy.mean([line["floor"] for line in preferred]) -
                       numpy.mean([line["floor"] for line in random]))
    return {"target": "preferences - random picks: mean floor", "goal": "at least 2",
            "figure": "%+.2f floors (%d careers x %d runs)" % (
                difference, len({line["seed"] for line in preferred}), max(line["run"] for line in preferred)),
            "met": difference >= 2}


def table(tunings, kinds):
    """The targets of every tuning side by side: rows of target, goal and per tuning (figure, met)."""
    rows = {}
    for tuning, lines in tunings.items():
        for row in side_targets(lines, kinds):
            entry = rows.setdefault(row["target"], {"target": row["target"], "goal": row["goal"], "sides": {}})
            entry["sides"][tuning] = (row["figure"], row["met"])
    rows = list(rows.values())
    if "B" in tunings:
        compared = pick_comparison(tunings["A"], tunings["B"])
        if compared:
            rows.append({"target": compared["target"], "goal": compared["goal"],
                         "sides": {"A-B": (compared["figure"], compared["met"])}})
    return rows


def met_text(met):
    return {True: "met", False: "NOT met", None: "-"}[met]


def markdown(rows, tunings, legend):
    """The targets as a Markdown table: target, goal, then figure and met per tuning; `legend` lines
    say what each tuning is."""
    names = list(tunings)
    head = ["target", "goal"] + [part for name in names for part in (name, "met")]
    out = ["| " + " | ".join(head) + " |", "|" + "---|" * len(head)]
    for row in rows:
        cells = [row["target"], row["goal"]]
        if "A-B" in row["sides"]:
            figure, met = row["sides"]["A-B"]
            cells += [figure, met_text(met)] + ["", ""] * (len(names) - 1)
        else:
            for name in names:
                figure, met = row["sides"].get(name, ("-", None))
                cells += [figure, met_text(met)]
        out.append("| " + " | ".join(cell.replace("|", "/") for cell in cells) + " |")
    return "\n".join(out + [""] + ["%s: %s  " % (name, text) for name, text in legend] + [""])


def plain_text(rows, tunings):
    lines = []
    for row in rows:
        sides = row["sides"]
        names = ["A-B"] if "A-B" in sides else list(tunings)
        parts = ["%s: %s [%s]" % (name, sides.get(name, ("-", None))[0], met_text(sides.get(name, ("-", None))[1]))
                 for name in names]
        lines.append("%s (goal %s): %s" % (row["target"], row["goal"], "; ".join(parts)))
    return "\n".join(lines)
