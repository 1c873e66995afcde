"""A progress bar with an estimate of the time left, on standard error."""
import sys
import threading
import time


def format_seconds(seconds):
    seconds = int(round(seconds))
    if seconds >= 3600:
        return "%dh%02dm" % (seconds // 3600, seconds % 3600 // 60)
    if seconds >= 60:
        return "%dm%02ds" % (seconds // 60, seconds % 60)
    return "%ds" % seconds


class Progress:
    """Counts finished runs and careers. On a terminal it redraws one bar; otherwise (a log, a test) it
    writes a line per finished career."""

    def __init__(self, careers, runs_per_career, stream=sys.stderr):
        self.careers = careers
        self.runs = careers * runs_per_career
        self.careers_done = 0
        self.runs_done = 0
        self.start = time.monotonic()
        self.stream = stream
        self.on_terminal = stream.isatty()
        self.lock = threading.Lock()

    def run_finished(self):
        with self.lock:
            self.runs_done += 1
            if self.on_terminal:
                self.draw()

    def career_finished(self, uncounted_runs=0):
        """`uncounted_runs`: runs not reported one by one (a career played on a cluster reports whole)."""
        with self.lock:
            self.careers_done += 1
            self.runs_done += uncounted_runs
            self.draw()
            if not self.on_terminal:
                self.stream.write("\n")
            elif self.careers_done == self.careers:
                self.stream.write("\n")
            self.stream.flush()

    def text(self):
        elapsed = time.monotonic() - self.start
        share = self.runs_done / self.runs if self.runs else 1
        width = 30
        filled = int(share * width)
        left = "?" if self.runs_done == 0 else format_seconds(elapsed * (self.runs - self.runs_done) / self.runs_done)
        return "[%s%s] %d/%d careers, %d/%d runs, %s elapsed, %s left" % (
            "#" * filled, "." * (width - filled), self.careers_done, self.careers, self.runs_done, self.runs,
            format_seconds(elapsed), left)

    def draw(self):
        self.stream.write(("\r" if self.on_terminal else "") + self.text())
        self.stream.flush()
