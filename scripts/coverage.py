#!/usr/bin/env python3
"""Runs tests of a build made for coverage and tells which code of the folders no test runs.

    scripts/coverage.py [FOLDER...] [--tests REGEX] [--all-functions] [--lines]

With no folder, every folder's tests are run and every folder is reported. The tests of each folder named are run in
build/coverage (./check coverage builds it first), their counts merged, and for each folder's library a table is
written to build/coverage/report/FOLDER.txt: per file the share of lines and functions run, and below it each function
that no test ran, with its file and line (--all-functions lists every function with its share). --lines adds, for the
functions that did run, each stretch of code in them that no test reached (a branch never taken, an early return never
made) and each condition that was only ever true or only ever false, with its line and its text. The summary printed
gives, per folder, the lines run and the functions never run. Code that nothing runs cannot have a fault that a test
catches, and a condition that went one way only cannot have its other way checked: those lists are where tests are
wanting.

Counts accumulate over runs in build/coverage/profiles; they are cleared at the start of each run.
"""

import argparse
import json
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


CODE_REGION, BRANCH_REGION = 0, 4


def unreached(cov: str, common: list[str], sources: list[str]) -> str:
    """The stretches never run inside functions that ran, and the conditions that went one way only, per file."""
    exported = subprocess.run([cov, "export", "-format=text", "-skip-expansions", *common, *sources],
                              capture_output=True, text=True).stdout
    texts: dict[str, list[str]] = {}

    def source(path: str, line: int) -> str:
        if path not in texts:
            try:
                texts[path] = Path(path).read_text(errors="replace").splitlines()
            except OSError:
                texts[path] = []
        lines = texts[path]
        return lines[line - 1].strip() if 0 < line <= len(lines) else ""

    # A template or an inline function is made once per use, and each copy has its own counts: code counts as run
    # if any copy that ran ran it, and a condition as going a way if any copy took that way.
    regions: dict[tuple[str, int, int, int, int], int] = {}
    ways: dict[tuple[str, int, int], list[int]] = {}
    wanted = set(sources)
    for data in json.loads(exported or '{"data": []}')["data"]:
        for function in data.get("functions", []):
            if function["count"] == 0:
                continue
            files = function["filenames"]
            for start, column, end, end_column, count, file_id, _, kind in function["regions"]:
                if kind == CODE_REGION and files[file_id] in wanted:
                    key = (files[file_id], start, column, end, end_column)
                    regions[key] = max(regions.get(key, 0), count)
            for start, column, _, _, true_count, false_count, file_id, _, kind in function.get("branches", []):
                if kind == BRANCH_REGION and files[file_id] in wanted:
                    taken = ways.setdefault((files[file_id], start, column), [0, 0])
                    taken[0] += true_count
                    taken[1] += false_count
    # A region that did not run may hold later regions that did (the cases after it in a switch): only its lines
    # that none of those covers are listed.
    ran: dict[str, list[tuple[int, int, int, int]]] = {}
    for (path, start, column, end, end_column), count in regions.items():
        if count > 0:
            ran.setdefault(path, []).append((start, column, end, end_column))
    stretches: dict[str, set[tuple[int, int]]] = {}
    for (path, start, column, end, end_column), count in regions.items():
        if count:
            continue
        lines = set(range(start + 1, end + 1))
        for r_start, r_column, r_end, _ in ran.get(path, ()):
            if (r_start, r_column) > (start, column) and r_start <= end:
                lines -= set(range(r_start, r_end + 1))
        stretches.setdefault(path, set()).add((start, start))
        for line in lines:
            stretches[path].add((line, line))
    one_way: dict[str, set[tuple[int, str]]] = {}
    for (path, line, _), (true_count, false_count) in ways.items():
        if (true_count == 0) != (false_count == 0):
            one_way.setdefault(path, set()).add((line, "never false" if false_count == 0 else "never true"))
    out: list[str] = []
    for path in sorted(set(stretches) | set(one_way)):
        name = path.removeprefix(str(ROOT) + "/")
        merged: list[list[int]] = []
        for start, end in sorted(stretches.get(path, ())):
            if merged and start <= merged[-1][1] + 1:
                merged[-1][1] = max(merged[-1][1], end)
            else:
                merged.append([start, end])
        for start, end in merged:
            where = f"{start}" if start == end else f"{start}-{end}"
            out.append(f"{name}:{where}  not run  {source(path, start)}")
        for line, way in sorted(one_way.get(path, ())):
            out.append(f"{name}:{line}  {way}  {source(path, line)}")
    return "\n".join(out)


def report(folder: str, profile: Path, all_functions: bool, lines_too: bool) -> tuple[int, int, int, int]:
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
    if lines_too:
        text += "\nIn the functions that ran, code not run and conditions that went one way only:\n"
        text += unreached(cov, common, sources) + "\n"
    (REPORTS / f"{folder.replace('/', '_')}.txt").write_text(text)
    return lines, run, total_functions, len(never)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("folders", nargs="*")
    parser.add_argument("--tests", default=".", help="run only the tests whose name matches")
    parser.add_argument("--all-functions", action="store_true", help="list every function with its share")
    parser.add_argument("--lines", action="store_true",
                        help="list the code not run and the one-way conditions inside the functions that ran")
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
        lines, run, functions, never = report(folder, merged, args.all_functions, args.lines)
        if lines:
            print(f"{folder:16} {run:7}/{lines:<7} {100 * run / lines:3.0f}% {never:9}/{functions:<6}")
    print(f"Reports: {REPORTS.relative_to(ROOT)}/FOLDER.txt")
    if failed:
        print("Tests failed in: " + ", ".join(failed) + " (the counts of the tests that ran are reported)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
