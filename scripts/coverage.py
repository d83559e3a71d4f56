#!/usr/bin/env python3
"""Runs tests of a build made for coverage and tells which code of the folders no test runs.

    scripts/coverage.py [FOLDER...] [--tests REGEX] [--all-functions]

With no folder, every folder's tests are run and every folder is reported. The tests of each folder named are run in
build/coverage (./check coverage builds it first), their counts merged, and for each folder's library a table is
written to build/coverage/report/FOLDER.txt: per file the share of lines and functions run, and below it each function
that no test ran, with its file and line (--all-functions lists every function with its share). The summary printed
gives, per folder, the lines run and the functions never run. A function that nothing runs cannot have a fault that a
test catches: that list is where tests are wanting.

Counts accumulate over runs in build/coverage/profiles; they are cleared at the start of each run.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
BUILD = ROOT / "build" / "coverage"
PROFILES = BUILD / "profiles"
REPORTS = BUILD / "report"


def tool(name: str) -> str:
    for candidate in (f"{name}-16", name):
        if shutil.which(candidate):
            return candidate
    sys.exit(f"{name} is not installed")


def folders_with_tests() -> list[str]:
    return sorted(p.name for p in (BUILD / "tests").iterdir() if (p / "CTestTestfile.cmake").exists())


def run_tests(folder: str, regex: str) -> bool:
    env = dict(os.environ)
    # A pool of files per module that the processes merge into as they end, so that thousands of test processes leave
    # a few files and not one each.
    env["LLVM_PROFILE_FILE"] = str(PROFILES / "%8m.profraw")
    jobs = os.environ.get("CTEST_PARALLEL_LEVEL", str(os.cpu_count() or 4))
    result = subprocess.run(["ctest", "--test-dir", str(BUILD / "tests" / folder), "-R", regex, "-j", jobs,
                             "--no-tests=ignore"], env=env, stdout=subprocess.DEVNULL)
    return result.returncode == 0


FUNCTION_LINE = re.compile(r"^(?P<name>.+?)\s+(?P<regions>\d+)\s+(?P<rmiss>\d+)\s+(?P<rcover>[\d.]+%|-)"
                           r"\s+(?P<lines>\d+)\s+(?P<lmiss>\d+)\s+(?P<lcover>[\d.]+%|-)")


def report(folder: str, profile: Path, all_functions: bool) -> tuple[int, int, int, int]:
    """Writes the folder's report; answers lines, lines run, functions and functions never run."""
    library = BUILD / "lib" / f"libquillon_{folder.replace('/', '_')}.so"
    sources = sorted(str(p) for p in (ROOT / "src" / folder).rglob("*.cpp"))
    if not library.exists() or not sources:
        return 0, 0, 0, 0
    cov = tool("llvm-cov")
    common = [f"-instr-profile={profile}", str(library), "-Xdemangler=c++filt"]
    summary = subprocess.run([cov, "report", *common, *sources], capture_output=True, text=True).stdout
    functions = subprocess.run([cov, "report", "-show-functions", *common, *sources], capture_output=True,
                               text=True).stdout
    never: list[str] = []
    listed: list[str] = []
    current = ""
    total_functions = 0
    for line in functions.splitlines():
        if line.startswith("File '"):
            current = line[6:line.index("'", 6)].removeprefix(str(ROOT) + "/")
            continue
        match = FUNCTION_LINE.match(line)
        if not match or match["name"] in ("Name", "TOTAL") or match["name"].startswith("-"):
            continue
        total_functions += 1
        entry = f"{current}  {match['name']}  ({match['lines']} lines, {match['lcover']} run)"
        listed.append(entry)
        if match["lcover"] == "0.00%":
            never.append(entry)
    lines = run = 0
    for line in summary.splitlines():
        if line.startswith("TOTAL"):
            fields = line.split()
            # TOTAL, regions, missed, cover, functions, missed, cover, lines, missed, cover, ...
            lines, missed = int(fields[7]), int(fields[8])
            run = lines - missed
    REPORTS.mkdir(parents=True, exist_ok=True)
    text = summary.replace(str(ROOT) + "/", "")
    text += f"\nFunctions no test runs ({len(never)} of {total_functions}):\n" + "\n".join(never) + "\n"
    if all_functions:
        text += "\nAll functions:\n" + "\n".join(listed) + "\n"
    (REPORTS / f"{folder.replace('/', '_')}.txt").write_text(text)
    return lines, run, total_functions, len(never)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("folders", nargs="*")
    parser.add_argument("--tests", default=".", help="run only the tests whose name matches")
    parser.add_argument("--all-functions", action="store_true", help="list every function with its share")
    args = parser.parse_args()
    if not (BUILD / "build.ninja").exists():
        sys.exit("build/coverage is not built: ./check coverage builds it and runs this")
    folders = args.folders or folders_with_tests()
    shutil.rmtree(PROFILES, ignore_errors=True)
    PROFILES.mkdir(parents=True)
    failed = [folder for folder in folders if not run_tests(folder, args.tests)]
    raws = sorted(str(p) for p in PROFILES.glob("*.profraw"))
    if not raws:
        sys.exit("The tests left no counts")
    merged = PROFILES / "merged.profdata"
    subprocess.run([tool("llvm-profdata"), "merge", "-sparse", "-o", str(merged), *raws], check=True)
    print(f"{'folder':16} {'lines run':>16} {'functions never run':>22}")
    for folder in folders:
        lines, run, functions, never = report(folder, merged, args.all_functions)
        if lines:
            print(f"{folder:16} {run:7}/{lines:<7} {100 * run / lines:3.0f}% {never:9}/{functions:<6}")
    print(f"Reports: {REPORTS.relative_to(ROOT)}/FOLDER.txt")
    if failed:
        print("Tests failed in: " + ", ".join(failed) + " (the counts of the tests that ran are reported)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
