"""The report folder: the raw run lines, a CSV of the aggregate, an HTML page of plots and the balance
targets as a Markdown table."""
import csv
import html
import json
import os

from balance_lab import aggregate, plots, targets


def aggregate_rows(tunings, comparison):
    """The CSV's rows (tuning, table, key, statistic, value), every number of the report in one table."""
    rows = []
    for tuning, lines in tunings.items():
        def add(table, key, values):
            rows.extend((tuning, table, key, name, value) for name, value in values.items())

        for row in aggregate.by_run(lines):
            add("run", row["run"], {name: value for name, value in row.items() if name != "run"})
        for row in aggregate.by_floor(lines, aggregate.highest_floor(lines)):
            add("floor", row["floor"], {name: value for name, value in row.items() if name != "floor"})
        for cause, count in sorted(aggregate.causes(lines).items()):
            add("cause", cause, {"runs": count})
        for (floor, cause), count in sorted(aggregate.causes_by_floor(lines).items()):
            add("causeByFloor", "%d/%s" % (floor, cause), {"runs": count})
        kinds, levels = aggregate.upgrade_levels(lines)
        for row in levels:
            add("permanentUpgradeLevel", row["run"], {kind: row[kind] for kind in kinds})
        for row in aggregate.upgrade_picks(lines):
            add("upgradePick", row["upgrade"], {name: value for name, value in row.items() if name != "upgrade"})
        for row in aggregate.bosses(lines):
            add("boss", row["boss"], {name: value for name, value in row.items() if name not in ("boss", "floors")})
        names, extra = aggregate.extras(lines)
        for row in extra:
            add("extra", row["run"], {name: row[name] for name in names})
    for row in comparison or []:
        rows.extend(("B-A", "against", row["measure"], name, row[name])
                    for name in ("a", "b", "difference", "low", "high"))
    return rows


def number(value):
    if value is None:
        return ""
    if isinstance(value, float):
        return "%.3g" % value if abs(value) < 1000 else "%.0f" % value
    return str(value)


def table(headers, rows):
    head = "".join("<th>%s</th>" % html.escape(str(header)) for header in headers)
    body = "".join("<tr>%s</tr>" % "".join("<td>%s</td>" % html.escape(number(cell)) for cell in row) for row in rows)
    return "<table><tr>%s</tr>%s</table>" % (head, body)


def notable_runs(lines):
    """The runs a designer may want to watch again: the best and worst, and every timed-out one."""
    ordered = sorted(lines, key=lambda line: (line["floor"], -line["duration"]))
    chosen = [("lowest floor", ordered[0]), ("highest floor", ordered[-1])]
    chosen += [("timed out", line) for line in lines if line["causeOfDeath"] == "timeout"]
    return chosen


def targets_table(rows, tunings):
    names = list(tunings)
    body = []
    for row in rows:
        cells = [row["target"], row["goal"]]
        if "A-B" in row["sides"]:
            figure, met = row["sides"]["A-B"]
            cells += [figure, targets.met_text(met)] + ["", ""] * (len(names) - 1)
        else:
            for name in names:
                figure, met = row["sides"].get(name, ("-", None))
                cells += [figure, targets.met_text(met)]
        body.append(cells)
    return table(["target", "goal"] + [part for name in names for part in (name, "met")], body)


def page(title, settings, tunings, images, comparison, target_rows=None):
    parts = ["<!doctype html><html><head><meta charset='utf-8'><title>%s</title>" % html.escape(title),
             "<style>body{font-family:sans-serif;margin:2em;max-width:1250px}table{border-collapse:collapse;"
             "margin:0.5em 0 1.5em}td,th{border:1px solid #ccc;padding:2px 8px;text-align:right}"
             "img{max-width:100%}code{font-size:85%;word-break:break-all}</style></head><body>",
             "<h1>%s</h1>" % html.escape(title),
             table(["setting", "value"], settings)]
    if target_rows:
        parts.append("<h2>Balance targets</h2><p>Also in <code>summary.md</code>. Where two sides were "
                     "played at different sizes, the comparison of picks uses only the careers and run "
                     "numbers both played.</p>")
        parts.append(targets_table(target_rows, tunings))
    parts.append("<h2>Summary</h2>")
    summary = []
    for tuning, lines in tunings.items():
        floors = [line["floor"] for line in lines]
        summary.append([tuning, len({line["career"] for line in lines}), len(lines), sum(floors) / len(floors),
                        aggregate.percentile(floors, 50), max(floors),
                        sum(line["duration"] for line in lines) / len(lines),
                        sum(1 for line in lines if line["causeOfDeath"] == "timeout")])
    parts.append(table(["tuning", "careers", "runs", "floor mean", "floor median", "best floor",
                        "game seconds a run", "timeouts"], summary))
    if comparison:
        parts.append("<h2>B against A</h2><p>B minus A, with 95% bootstrap intervals over careers (the two "
                     "tunings play the same seeds, career by career). An interval that holds 0 is no "
                     "evidence of a difference.</p>")
        parts.append(table(["measure", "A", "B", "B - A", "low", "high"],
                           [[row["measure"], row["a"], row["b"], row["difference"], row["low"], row["high"]]
                            for row in comparison]))
    for heading, image in images:
        parts.append("<h2>%s</h2><img src='%s' alt='%s'>" % (html.escape(heading), html.escape(image),
                                                            html.escape(heading)))
    for tuning, lines in tunings.items():
        picks = aggregate.upgrade_picks(lines)
        if picks:
            parts.append("<h3>In-run upgrades (%s)</h3>" % html.escape(tuning))
            parts.append(table(["upgrade", "picked", "offered", "pick rate", "runs", "win rate", "floor mean",
                                "floor mean without"],
                               [[row[name] for name in ("upgrade", "picked", "offered", "pickRate", "runs",
                                                         "winRate", "floorMean", "floorMeanWithout")]
                                for row in picks]))
        choices = targets.upgrade_choices(lines)
        if choices:
            parts.append("<h3>Upgrade offers (%s)</h3><p>The mean floor of runs that took an upgrade, and of "
                         "runs that were offered it and never took it.</p>" % html.escape(tuning))
            parts.append(table(["upgrade", "offers", "picks", "pick share", "floor when taken",
                                "floor when passed over"],
                               [[row[name] for name in ("upgrade", "offers", "picks", "pickShare", "floorTaken",
                                                         "floorPassed")] for row in choices]))
        bands = targets.band_shares(lines)
        if bands:
            parts.append("<h3>Deaths per band of %d floors (%s)</h3>" % (targets.BAND_FLOORS, html.escape(tuning)))
            parts.append(table(["floors", "deaths", "kinds, largest share first"],
                               [["%d-%d" % band, deaths, ", ".join("%s %.0f%%" % (kind, 100 * share)
                                                                   for kind, share in shares)]
                                for band, (deaths, shares) in bands.items()]))
        fights = aggregate.bosses(lines)
        if fights:
            parts.append("<h3>Bosses (%s)</h3>" % html.escape(tuning))
            parts.append(table(["boss", "fights", "wins", "win rate", "floors"],
                               [[row["boss"], row["fights"], row["wins"], row["winRate"],
                                 " ".join(str(floor) for floor in row["floors"])] for row in fights]))
        names, extra = aggregate.extras(lines)
        if names:
            parts.append("<h3>Other numbers in the run lines, mean per run number (%s)</h3>" % html.escape(tuning))
            parts.append(table(["run"] + names, [[row["run"]] + [row[name] for name in names] for row in extra]))
    parts.append("<h2>Watching a run again</h2><p>Every line of <code>runs.jsonl</code> carries the command "
                 "that replays it (<code>reproduce</code>): the career's runs up to that one, on a fresh data "
                 "folder, with the career's seed; the last line it prints is the run.</p>")
    parts.append(table(["", "tuning", "career", "run", "floor", "cause", "command"],
                       [[why, line["tuning"], line["career"], line["run"], line["floor"], line["causeOfDeath"],
                         line["reproduce"]] for tuning, lines in tunings.items()
                        for why, line in notable_runs(lines)]))
    parts.append("</body></html>")
    return "\n".join(parts)


def write(folder, settings, tunings, target_rows=None, legend=()):
    """Writes runs.jsonl, aggregate.csv, the plots, index.html and (with `target_rows`) summary.md into
    `folder`; `tunings` maps "A" (and "B") to its run lines, `legend` pairs each with what it is. Returns
    the comparison rows (None with one tuning)."""
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "runs.jsonl"), "w") as opened:
        for lines in tunings.values():
            for line in lines:
                opened.write(json.dumps(line, sort_keys=True) + "\n")
    # A stored report played at another size is compared on the careers and runs both sides have.
    common = targets.common_runs(tunings["A"], tunings["B"]) if "B" in tunings else None
    comparison = aggregate.comparison(*common) if common and common[0] and common[1] else None
    if target_rows:
        with open(os.path.join(folder, "summary.md"), "w") as opened:
            opened.write(targets.markdown(target_rows, tunings, legend))
    with open(os.path.join(folder, "aggregate.csv"), "w", newline="") as opened:
        writer = csv.writer(opened)
        writer.writerow(["tuning", "table", "key", "statistic", "value"])
        writer.writerows(aggregate_rows(tunings, comparison))
    images = [("Floor reached per run number", plots.floor_by_run(tunings, folder)),
              ("Survival per floor", plots.survival(tunings, folder)),
              ("Time spent per floor", plots.floor_time(tunings, folder)),
              ("Causes of death", plots.causes(tunings, folder)),
              ("Coins and purse", plots.coins(tunings, folder)),
              ("Permanent upgrades", plots.upgrade_levels(tunings, folder))]
    picks = plots.upgrade_picks(tunings, folder)
    if picks:
        images.append(("In-run upgrades", picks))
    if comparison:
        images.insert(0, ("B minus A", plots.against(comparison, folder)))
    with open(os.path.join(folder, "index.html"), "w") as opened:
        opened.write(page("Balance lab report", settings, tunings, images, comparison, target_rows))
    return comparison
