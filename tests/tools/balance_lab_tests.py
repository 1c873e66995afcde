"""The balance lab end to end: a small lab run on the game's build, its report against its own run lines,
two identical tunings compared, and the same careers played through a local Dask cluster.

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


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--source", required=True)
    arguments, rest = parser.parse_known_args()
    BUILD, SOURCE = os.path.abspath(arguments.build), os.path.abspath(arguments.source)
    unittest.main(argv=[sys.argv[0]] + rest)
