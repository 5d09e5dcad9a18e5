#!/usr/bin/env python3
"""Applies one-line faults to the code, one at a time, and runs the tests
that should catch each; the file is restored after every fault.

    python3 tests/mutation/mutate.py [FAULTS_FILE] [--build build] [--only N,M]

FAULTS_FILE (default: faults.txt beside this script) holds one fault a
block: a line "== path/in/the/tree | tst_a tst_b", then the original text
on "- " lines and its replacement on "+ " lines; "#" starts a comment. The original text must
occur exactly once in its file. Prints, for every fault, whether a test
failed (caught), all passed (survived) or the build broke (no build), and
the totals at the end. Not part of the test suite: it takes a while.
"""
import argparse
import pathlib
import re
import subprocess
import sys
import time

ROOT = pathlib.Path(__file__).resolve().parents[2]


def read_faults(path):
    faults, current = [], None
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        if line.startswith("== "):
            file, _, tests = line[3:].partition("|")
            current = {"file": file.strip(), "tests": tests.split(), "line": number}
            faults.append(current)
        elif line.startswith("- "):
            # Several "-" (or "+") lines make one fault of several lines.
            current["original"] = current["original"] + "\n" + line[2:] if "original" in current else line[2:]
        elif line.startswith("+ ") or line == "+":
            current["replacement"] = (current["replacement"] + "\n" + line[2:] if "replacement" in current
                                      else line[2:])
        else:
            sys.exit(f"{path}:{number}: cannot read '{line}'")
    return faults


def run(command, timeout=None):
    return subprocess.run(command, cwd=ROOT, capture_output=True, text=True, timeout=timeout)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("faults", nargs="?", default=str(pathlib.Path(__file__).with_name("faults.txt")))
    parser.add_argument("--build", default="build")
    parser.add_argument("--only", default="")
    arguments = parser.parse_args()
    faults = read_faults(pathlib.Path(arguments.faults))
    only = {int(n) for n in arguments.only.split(",") if n}
    counts = {"caught": 0, "survived": 0, "no build": 0}
    survivors = []
    for index, fault in enumerate(faults, 1):
        if only and index not in only:
            continue
        path = ROOT / fault["file"]
        text = path.read_text(encoding="utf-8")
        if text.count(fault["original"]) != 1:
            print(f"{index:3} SKIPPED: the original occurs {text.count(fault['original'])} times in {fault['file']}")
            continue
        started = time.monotonic()
        try:
            path.write_text(text.replace(fault["original"], fault["replacement"]), encoding="utf-8")
            built = run(["cmake", "--build", arguments.build, "-j2", "--target", *fault["tests"]])
            if built.returncode != 0:
                outcome, detail = "no build", ""
            else:
                pattern = "^(" + "|".join(fault["tests"]) + ")$"
                tested = run(["ctest", "--test-dir", arguments.build, "-R", pattern, "--timeout", "180",
                              "--output-on-failure"])
                failed = [match.group(1) for match in re.finditer(r"Test +#\d+: (\S+) \.*\s*(\S+)",
                                                                     tested.stdout)
                          if match.group(2) != "Passed"]
                outcome = "caught" if tested.returncode != 0 else "survived"
                detail = " ".join(failed)
        finally:
            path.write_text(text, encoding="utf-8")
        counts[outcome] += 1
        if outcome == "survived":
            survivors.append(index)
        print(f"{index:3} {outcome:8} {time.monotonic() - started:5.0f} s  {fault['file']}:"
              f" {fault['original'].strip()[:60]} -> {fault['replacement'].strip()[:40]}  {detail}", flush=True)
    run(["cmake", "--build", arguments.build, "-j2"])
    judged = counts["caught"] + counts["survived"]
    print(f"\n{counts['caught']} of {judged} caught ({100 * counts['caught'] / max(judged, 1):.0f} %),"
          f" {counts['no build']} did not build; survivors: {survivors}")


if __name__ == "__main__":
    main()
