"""The balance lab end to end: a small lab run on the game's build, its report against its own run lines,
two identical tunings compared, a stored report reused as the second side, and the same careers played
through a local Dask cluster; and the balance targets on small fixtures of run lines.

usage: balance_lab_tests.py --build BUILD_FOLDER --source SOURCE_FOLDER
"""
import argparse
import csv
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import unittest

CAREERS, RUNS, SEED = 2, 3, 7
TAGS = ("tuning", "reproduce")


def merge(into, change):
    """Changes fields of a content file in place: objects field by field, lists element by element."""
    if isinstance(change, dict):
        for name, value in change.items():
            into[name] = merge(into[name], value) if name in into and isinstance(value, (dict, list)) else value
        return into
    if isinstance(change, list) and isinstance(into, list):
        for index, value in enumerate(change):
            into[index] = merge(into[index], value)
        return into
    return change


def small_content(source, folder):
    """A copy of the main content with the test tuning's fields changed."""
    shutil.copytree(os.path.join(source, "content"), folder)
    with open(os.path.join(source, "tests", "tools", "balance-lab-small-content.json")) as opened:
        changes = json.load(opened)
    for file, change in changes.items():
        if file == "about":
            continue
        path = os.path.join(folder, file)
        with open(path) as opened:
            content = json.load(opened)
        with open(path, "w") as opened:
            json.dump(merge(content, change), opened, indent=2)
    return folder


def read_lines(report):
    with open(os.path.join(report, "runs.jsonl")) as opened:
        return [json.loads(line) for line in opened]


def read_aggregate(report):
    with open(os.path.join(report, "aggregate.csv")) as opened:
        return {(row["tuning"], row["table"], row["key"], row["statistic"]): row["value"]
                for row in csv.DictReader(opened)}


def untagged(lines):
    return [{name: value for name, value in line.items() if name not in TAGS} for line in lines]


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class BalanceLab(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="balance-lab-test-")
        cls.tuning_a = small_content(SOURCE, os.path.join(cls.folder, "a"))
        cls.tuning_b = small_content(SOURCE, os.path.join(cls.folder, "b"))
        cls.report = os.path.join(cls.folder, "report")
        cls.output = cls.lab("--content", cls.tuning_a, "--against", cls.tuning_b, "--out", cls.report, "--jobs", "4")
        cls.lines = read_lines(cls.report)
        cls.aggregate = read_aggregate(cls.report)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    @classmethod
    def lab(cls, *arguments):
        result = subprocess.run([os.path.join(SOURCE, "tools", "balance-lab"), "--build", BUILD, "--careers",
                                 str(CAREERS), "--runs", str(RUNS), "--seed", str(SEED)] + list(arguments),
                                capture_output=True, text=True)
        if result.returncode != 0:
            raise AssertionError("balance-lab failed (%d):\n%s\n%s" % (result.returncode, result.stdout,
                                                                       result.stderr[-4000:]))
        return result.stdout

    def tuning(self, name):
        return [line for line in self.lines if line["tuning"] == name]

    def test_every_career_plays_its_runs_in_order_on_its_own_seed(self):
        for name in ("A", "B"):
            keys = [(line["career"], line["run"], line["seed"]) for line in self.tuning(name)]
            self.assertEqual(keys, [(career, run, SEED + career) for career in range(CAREERS)
                                    for run in range(1, RUNS + 1)])
        first = self.tuning("A")[0]
        self.assertTrue(first["tutorial"], "a career starts on a fresh data folder")
        later = [line for line in self.tuning("A") if line["run"] > 1]
        self.assertTrue(any(line["purse"] > 0 or sum(line["permanentUpgrades"].values()) > 4 for line in later),
                        "later runs start with what earlier runs earned")

    def test_aggregate_agrees_with_the_run_lines(self):
        lines = self.tuning("A")
        for run in range(1, RUNS + 1):
            these = [line for line in lines if line["run"] == run]
            floors = [line["floor"] for line in these]
            key = ("A", "run", str(run))
            self.assertAlmostEqual(float(self.aggregate[key + ("floorMean",)]), sum(floors) / len(floors))
            self.assertAlmostEqual(float(self.aggregate[key + ("coinsMean",)]),
                                   sum(line["coins"] for line in these) / len(these))
            self.assertEqual(float(self.aggregate[key + ("runs",)]), len(these))
        for floor in range(1, max(line["floor"] for line in lines) + 1):
            reached = sum(1 for line in lines if line["floor"] >= floor) / len(lines)
            self.assertAlmostEqual(float(self.aggregate[("A", "floor", str(floor), "reached")]), reached)
            seconds = [spent for line in lines for on, spent in line["floorTimes"] if on == floor]
            if seconds:
                self.assertAlmostEqual(float(self.aggregate[("A", "floor", str(floor), "secondsMean")]),
                                       sum(seconds) / len(seconds))
        causes = {}
        for line in lines:
            causes[line["causeOfDeath"]] = causes.get(line["causeOfDeath"], 0) + 1
        self.assertEqual({key[2]: int(float(value)) for key, value in self.aggregate.items()
                          if key[:2] == ("A", "cause")}, causes)

    def test_page_shows_every_plot(self):
        with open(os.path.join(self.report, "index.html")) as opened:
            page = opened.read()
        for image in ("against.png", "floor-by-run.png", "survival.png", "floor-time.png", "causes.png",
                      "coins.png", "upgrade-levels.png"):
            self.assertIn("src='%s'" % image, page)
            with open(os.path.join(self.report, image), "rb") as opened:
                self.assertEqual(opened.read(8), b"\x89PNG\r\n\x1a\n", image)

    def test_identical_tunings_show_no_difference(self):
        self.assertEqual(untagged(self.tuning("A")), untagged(self.tuning("B")))
        against = {key: float(value) for key, value in self.aggregate.items() if key[0] == "B-A"}
        self.assertIn(("B-A", "against", "floor mean", "difference"), against)
        for key, value in against.items():
            if key[3] in ("difference", "low", "high"):
                self.assertEqual(value, 0, key)

    def test_printed_command_replays_its_run(self):
        line = self.tuning("A")[-2]
        replayed = subprocess.run(["bash", "-c", line["reproduce"]], capture_output=True, text=True, check=True)
        played = json.loads(replayed.stdout)
        self.assertEqual(played, {name: value for name, value in line.items()
                                  if name not in TAGS + ("career", "seed")})

    def test_stored_report_is_side_b_and_sizes_are_paired_on_what_both_played(self):
        report = os.path.join(self.folder, "against-report")
        output = self.lab("--content", self.tuning_a, "--upgrades", "random", "--careers", "1", "--runs", "2",
                          "--against-report", self.report, "--out", report)
        lines = read_lines(report)
        random_side = [line for line in lines if line["tuning"] == "A"]
        stored = [line for line in lines if line["tuning"] == "B"]
        self.assertEqual(untagged(stored), untagged(self.tuning("A")), "the stored runs are read, not played")
        self.assertEqual({line["botUpgrades"] for line in random_side}, {"random"})
        self.assertIn("--bot-upgrades random", random_side[0]["reproduce"])
        # The paired comparison holds career 0's first two runs of each side, not the stored side's all.
        against = read_aggregate(report)
        paired = [line["floor"] for line in stored if line["seed"] == SEED and line["run"] <= 2]
        self.assertAlmostEqual(float(against[("B-A", "against", "floor mean", "b")]), sum(paired) / len(paired))
        with open(os.path.join(report, "summary.md")) as opened:
            summary = opened.read()
        self.assertIn("| preferences - random picks: mean floor | at least 2 |", summary)
        self.assertIn("(1 careers x 2 runs)", summary)
        self.assertIn("balance targets", output)

    def test_against_report_with_another_side_b_is_refused(self):
        result = subprocess.run([os.path.join(SOURCE, "tools", "balance-lab"), "--build", BUILD, "--out",
                                 os.path.join(self.folder, "refused"), "--against-report", self.report,
                                 "--against-upgrades", "random"], capture_output=True, text=True)
        self.assertEqual(result.returncode, 2)
        self.assertIn("--against-report is side B already", result.stderr)

    def test_cluster_plays_the_same_runs_as_the_local_pool(self):
        port = free_port()
        address = "tcp://127.0.0.1:%d" % port
        started = [subprocess.Popen([sys.executable, "-m", "distributed.cli.dask_scheduler", "--host", "127.0.0.1",
                                     "--port", str(port), "--no-dashboard"],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)]
        try:
            for _ in range(2):
                started.append(subprocess.Popen([sys.executable, "-m", "distributed.cli.dask_worker", address,
                                                 "--nworkers", "1", "--nthreads", "1", "--no-dashboard"],
                                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
            import distributed
            with distributed.Client(address, timeout=60) as client:
                client.wait_for_workers(2, timeout=60)
                self.assertEqual(len(client.scheduler_info()["workers"]), 2)
            report = os.path.join(self.folder, "cluster")
            self.lab("--content", self.tuning_a, "--out", report, "--scheduler", address)
            self.assertEqual(read_lines(report), self.tuning("A"))
        finally:
            for process in reversed(started):
                process.terminate()
            for process in reversed(started):
                try:
                    process.wait(timeout=20)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()


def run_line(career, run, floor, cause="Brute", kinds=None, seconds=None, offers=(), seed=None, picks="preferences"):
    """A run line of the fields the targets read; floors 1..floor, of `kinds` (ordinary by default)."""
    kinds = kinds or {}
    return {"tuning": "A", "career": career, "seed": SEED + career if seed is None else seed, "run": run,
            "floor": floor, "causeOfDeath": cause, "botUpgrades": picks,
            "floorTimes": [[on, (seconds or {}).get(on, 30.0)] for on in range(1, floor + 1)],
            "floorKinds": [kinds.get(on, "ordinary") for on in range(1, floor + 1)],
            "upgradeOffers": [{"offered": offered, "picked": picked} for offered, picked in offers]}


class Targets(unittest.TestCase):
    """The target figures on run lines made to show one fault each."""

    def test_boss_floors_are_the_ones_the_runs_met_and_their_drop_is_judged_apart(self):
        # Floor 4 is the boss here (not a multiple of five): 40 of 100 runs end on it, 20 on floor 2.
        kinds = {4: "boss", 3: "treasure"}
        lines = ([run_line(0, index + 1, 4, kinds=kinds) for index in range(40)] +
                 [run_line(0, index + 41, 2, kinds=kinds) for index in range(20)] +
                 [run_line(0, index + 61, 6, kinds=kinds) for index in range(40)])
        drops = targets.survival_drops(lines)
        self.assertEqual(drops["boss"], (40.0, 4))
        self.assertEqual(drops["other"], (40.0, 6))
        rows = {row["target"]: row for row in targets.side_targets(lines, [])}
        self.assertTrue(rows["survival drop on a boss floor"]["met"], "40 points at a boss is within 45")
        self.assertFalse(rows["survival drop on an ordinary or treasure floor"]["met"])

    def test_ordinary_floor_time_leaves_out_boss_treasure_and_the_floor_a_run_ended_on(self):
        line = run_line(0, 1, 4, kinds={2: "boss", 3: "treasure"}, seconds={1: 25, 2: 500, 3: 400, 4: 900})
        self.assertEqual(targets.ordinary_floor_seconds([line]), [25])

    def test_a_band_with_one_dominant_kind_is_found_and_a_thin_band_is_not_judged(self):
        lines = [run_line(0, index + 1, 2, cause=kind) for index, kind in enumerate(["Brute", "Grunt", "Runner"] * 5)]
        lines += [run_line(0, 100 + index, 7, cause="Rifleman" if index < 8 else "Grunt") for index in range(10)]
        lines += [run_line(0, 200 + index, 12, cause="Titan") for index in range(5)]
        lines.append(run_line(0, 300, 8, cause="timeout"))
        self.assertEqual(targets.dominant_kind(lines), (0.8, "Rifleman", (6, 10), 10))
        self.assertEqual(targets.band_shares(lines)[(11, 15)], (5, [("Titan", 1.0)]))
        rows = {row["target"]: row for row in targets.side_targets(lines, ["Brute", "Jumper", "Titan"])}
        self.assertEqual(rows["enemy kinds that never kill"]["figure"], "Jumper")

    def test_picks_are_weighed_against_their_offers_and_runs_that_passed_them_over(self):
        favoured = ["Heavy Shots", "Vampire", "Keen Eye"]
        lines = [run_line(0, 1, 3, offers=[(favoured, "Heavy Shots"), (favoured, "Heavy Shots")]),
                 run_line(0, 2, 4, offers=[(favoured, "Heavy Shots")]),
                 run_line(0, 3, 8, offers=[(favoured, "Vampire")])]
        choices = {row["upgrade"]: row for row in targets.upgrade_choices(lines)}
        self.assertEqual((choices["Heavy Shots"]["offers"], choices["Heavy Shots"]["picks"]), (4, 3))
        self.assertEqual((choices["Heavy Shots"]["floorTaken"], choices["Heavy Shots"]["floorPassed"]), (3.5, 8))
        self.assertEqual((choices["Keen Eye"]["picks"], choices["Keen Eye"]["floorTaken"]), (0, None))
        self.assertEqual([row["upgrade"] for row in targets.favoured_without_gain(lines)], ["Heavy Shots"])

    def test_early_deaths_are_counted_per_run_number_and_timeouts_are_not_deaths(self):
        lines = [run_line(career, 1, 1 if career == 0 else 5, cause="timeout" if career == 0 else "Brute")
                 for career in range(10)]
        lines += [run_line(career, 2, 2 if career < 2 else 6) for career in range(10)]
        self.assertEqual(targets.early_deaths(lines), (0.2, 2))

    def test_careers_past_the_second_boss_count_once_and_only_by_run_30(self):
        kinds = {5: "boss", 10: "boss"}
        lines = [run_line(0, 3, 11, kinds=kinds), run_line(0, 4, 12, kinds=kinds),
                 run_line(1, 31, 11, kinds=kinds), run_line(2, 1, 10, kinds=kinds)]
        self.assertEqual(targets.second_boss_share(lines, 30), (1 / 3, 10))

    def test_random_picks_are_compared_on_the_careers_and_runs_both_sides_played(self):
        # The preference side played a fourth career and a third run, far better than the rest.
        preferred = [run_line(career, run, 50 if career == 3 or run == 3 else 10) for career in range(4)
                     for run in (1, 2, 3)]
        random = [run_line(career, run, 7, picks="random") for career in range(3) for run in (1, 2)]
        row = targets.pick_comparison(random, preferred)
        self.assertEqual((row["figure"], row["met"]), ("+3.00 floors (3 careers x 2 runs)", True))
        self.assertIsNone(targets.pick_comparison(preferred, preferred), "no random side, no comparison")


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--source", required=True)
    arguments, rest = parser.parse_known_args()
    BUILD, SOURCE = os.path.abspath(arguments.build), os.path.abspath(arguments.source)
    sys.path.insert(0, os.path.join(SOURCE, "tools"))
    from balance_lab import targets  # noqa: E402
    unittest.main(argv=[sys.argv[0]] + rest)
