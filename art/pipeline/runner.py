"""Runs the jobs that are out of date, several at a time.

Each job's stamp, a hash of its inputs, is a file of its own under art/stamps/ and is committed with its outputs. So a
fresh clone rebuilds nothing, and people who work on different assets never touch the same file.
"""

import hashlib
import multiprocessing
import time
import traceback
from concurrent.futures import ProcessPoolExecutor
from dataclasses import dataclass

from pipeline import ART, BUILD, Job

# Forked workers find their tasks here, which lets a job's function be any closure.
_batch = []
_threads_per_job = 1


@dataclass(frozen=True)
class Task:
    """A job together with the set it belongs to."""

    set_name: str
    job: Job

    @property
    def title(self):
        return f"{self.set_name}/{self.job.name}"

    def is_fresh(self):
        needed = [self._stamp_file(), *self.job.inputs, *self.job.outputs]
        return all(path.exists() for path in needed) and self._stamp_file().read_text() == self.digest()

    def stamp(self, digest=None):
        self._stamp_file().parent.mkdir(parents=True, exist_ok=True)
        self._stamp_file().write_text(digest or self.digest())

    def digest(self):
        digest = hashlib.sha256(self.job.recipe.encode())
        for path in sorted(self.job.inputs):
            digest.update(hashlib.sha256(path.read_bytes()).digest())
        return digest.hexdigest()[:24] + "\n"

    def _stamp_file(self):
        return (BUILD if self.job.is_preview else ART) / "stamps" / self.set_name / self.job.name


def threads_per_job():
    """How many threads the running job may use: the cores that the other jobs leave to it."""
    return _threads_per_job


def run(tasks, cores, force=False):
    """Brings the tasks' outputs up to date and returns the tasks that failed."""
    waiting, failures = list(tasks), []
    while waiting:
        unmade = {path for task in waiting + failures for path in task.job.outputs}
        ready = [task for task in waiting if unmade.isdisjoint(task.job.inputs)]
        if not ready:
            return failures + waiting
        waiting = [task for task in waiting if task not in ready]
        failures += _run_batch([task for task in ready if force or not task.is_fresh()], cores)
    return failures


def _run_batch(tasks, cores):
    global _batch, _threads_per_job
    if not tasks:
        return []
    _batch, _threads_per_job = tasks, max(1, cores // len(tasks))
    with ProcessPoolExecutor(min(cores, len(tasks)), multiprocessing.get_context("fork")) as pool:
        return [task for task, made in zip(tasks, pool.map(_make, range(len(tasks)))) if not made]


def _make(index):
    task, start = _batch[index], time.monotonic()
    try:
        # Taken first, so that a source edited during a long render leaves the job out of date.
        digest = task.digest()
        for path in task.job.outputs:
            path.parent.mkdir(parents=True, exist_ok=True)
        task.job.make()
        for path in task.job.outputs:
            if not path.exists():
                raise FileNotFoundError(f"{task.title} did not write {path}")
    except Exception:
        traceback.print_exc()
        return False
    task.stamp(digest)
    print(f"{task.title} ({time.monotonic() - start:.1f} s)", flush=True)
    return True
