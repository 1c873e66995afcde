"""One career: a fresh data folder, one game process, N bot runs in a row.

This module uses the standard library only: it is shipped by value to Dask workers, which need the game's
build and content at the same paths but not this checkout.
"""
import json
import os
import shlex
import shutil
import subprocess
import tempfile
import time


class CareerFailed(Exception):
    pass


def career_command(plan, runs, data_folder):
    """The game's command line for the first `runs` runs of the career `plan` (a dict)."""
    command = [plan["executable"], "--headless", "--bot", "--runs", str(runs), "--seed", str(plan["seed"]),
               "--data-dir", data_folder]
    if plan.get("content"):
        command += ["--content", plan["content"]]
    if plan.get("upgrades", "preferences") != "preferences":
        command += ["--bot-upgrades", plan["upgrades"]]
    return command


def reproduce_command(plan, run):
    """A shell command that replays run `run` of a career: the career's runs up to it on a fresh data
    folder (earlier runs bought the permanent upgrades it played with); its last line is that run."""
    command = career_command(plan, run, "\"$folder\"")
    quoted = " ".join(part if part == "\"$folder\"" else shlex.quote(part) for part in command)
    return "folder=$(mktemp -d) && %s | tail -n 1; rm -rf \"$folder\"" % quoted


def run_career(plan, on_run=None):
    """Plays the career and returns its run lines (dicts), each tagged with the tuning, career and seed,
    and the process's wall-clock seconds.
    `on_run` is called with each line as the game prints it. Raises CareerFailed with the game's own
    message when the process fails or prints fewer runs than asked."""
    folder = tempfile.mkdtemp(prefix="balance-lab-career-")
    try:
        command = career_command(plan, plan["runs"], os.path.join(folder, "data"))
        start = time.monotonic()
        # The game's log goes to a file: a pipe read only at the end would fill up and stall the game.
        with open(os.path.join(folder, "log.txt"), "w+") as log:
            process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=log, text=True,
                                       stdin=subprocess.DEVNULL)
            lines = []
            for text in process.stdout:
                if not text.startswith("{"):
                    continue
                line = json.loads(text)
                line.update({"tuning": plan["tuning"], "career": plan["career"], "seed": plan["seed"]})
                line["reproduce"] = reproduce_command(plan, line["run"])
                lines.append(line)
                if on_run:
                    on_run(line)
            status = process.wait()
            log.seek(0)
            errors = log.read()
        if status != 0 or len(lines) != plan["runs"]:
            what = "broken content" if status == 2 else "exit status %d" % status
            raise CareerFailed("career %d of tuning %s (seed %d) failed: %s, %d of %d runs\n%s\ncommand: %s" % (
                plan["career"], plan["tuning"], plan["seed"], what, len(lines), plan["runs"],
                errors.strip()[-2000:], " ".join(shlex.quote(part) for part in command)))
        return lines, time.monotonic() - start
    finally:
        shutil.rmtree(folder, ignore_errors=True)
