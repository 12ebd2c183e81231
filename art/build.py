"""Makes the pictures and sounds under data/ from the sources under art/.

An asset set is a folder under art/ with an assets.py that offers jobs(); the set is named after the folder.
"""

import argparse
import fnmatch
import importlib
import sys

from pipeline import ART, contact, runner


def find_sets():
    return {path.parent.name: ".".join(path.relative_to(ART).with_suffix("").parts)
            for path in sorted(ART.rglob("assets.py"))}


def set_tasks(sets):
    return [runner.Task(name, job) for name, module in sets.items() for job in importlib.import_module(module).jobs()]


def select_tasks(names):
    """The tasks that the names pick. Previews are made only when asked for by their own name."""
    sets = find_sets()
    if names and all(name.split("/")[0] in sets for name in names):
        sets = {name: module for name, module in sets.items() if name in {n.split("/")[0] for n in names}}
    tasks = set_tasks(sets)
    if not names:
        return [task for task in tasks if not task.job.is_preview]

    def picks(name, task):
        if name == task.set_name:
            return not task.job.is_preview
        return fnmatch.fnmatch(task.job.name, name) or fnmatch.fnmatch(task.title, name)

    for name in names:
        if not any(picks(name, task) for task in tasks):
            sys.exit(f"There is no set or job called {name}; --list shows them.")
    return [task for task in tasks if any(picks(name, task) for name in names)]


def write_contact_sheets(tasks):
    """One for each set touched, of the whole set, so that making one job leaves the set's sheet whole. Previews that
    were asked for join their set's sheet."""
    touched = {task.set_name for task in tasks}
    sets = {name: module for name, module in find_sets().items() if name in touched}
    shown = [task for task in set_tasks(sets) if not task.job.is_preview] + [t for t in tasks if t.job.is_preview]
    for name in sorted(touched):
        contact.write_for_files(name, [path for task in shown if task.set_name == name for path in task.job.outputs])


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("names", nargs="*", metavar="NAME", help="a set, a job or set/job; wildcards are allowed")
    parser.add_argument("-j", "--jobs", type=int, default=3, help="how many cores to use")
    parser.add_argument("--force", action="store_true", help="rebuild even what is up to date")
    parser.add_argument("--accept", action="store_true", help="build nothing; take the present files as up to date")
    parser.add_argument("--list", action="store_true", help="show the jobs and which are out of date")
    options = parser.parse_args()

    tasks = select_tasks(options.names)
    if options.list:
        for task in tasks:
            print(task.title, "" if task.is_fresh() else "(out of date)")
    elif options.accept:
        for task in tasks:
            task.stamp()
    else:
        failures = runner.run(tasks, options.jobs, options.force)
        write_contact_sheets(tasks)
        if failures:
            sys.exit("Failed: " + ", ".join(task.title for task in failures))


if __name__ == "__main__":
    main()
