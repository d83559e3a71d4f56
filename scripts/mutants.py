#!/usr/bin/env python3
"""Plants small faults in one folder's sources, one at a time, and tells which of them no test catches.

    scripts/mutants.py FOLDER [COUNT] [--seed N] [--users N] [--tests REGEX] [--timeout SECONDS] [--keep]

FOLDER is a folder of src/, or one below it (editors/security), whose library's tests are then the ones run.

Each fault is one change of a kind that a user would notice: a relational, arithmetic or logical operator turned into
its neighbour, a bound moved by one, a boolean constant flipped, a condition negated, a call or a return removed, two
arguments swapped. The faults are drawn at random (the seed makes a draw repeatable) from the folder's .cpp files,
outside comments and literals; a fault that does not compile is put back and another is drawn. For each one the
folder's library is rebuilt and the tests of the folder, and of up to --users folders that name it directly under
USES, are run until the first failure (only those whose name matches --tests, where it is given). A fault under which every test passes survives and is printed with its file,
line and change.

All of it happens in a worktree of its own below build/mutants, made from HEAD with the checkout's uncommitted changes
on top, so the checkout is never changed; --keep leaves the worktree and its build for the next run. Builds and tests
run CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL jobs at a time, where they are set.
"""

import argparse
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import time
from dataclasses import dataclass
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
WORK = ROOT / "build" / "mutants"
TREE = WORK / "tree"
# The build sits where a checkout's own does, so that the compiler cache, which keys on paths relative to the checkout,
# serves the unchanged sources from the builds of other checkouts.
BUILD = TREE / "build" / "debug"


@dataclass
class Mutant:
    file: Path  # relative to the tree
    line: int  # 1-based
    start: int  # offset in the file
    end: int
    replacement: str
    rule: str

    def describe(self, text: str) -> str:
        return f"{self.file}:{self.line}: {self.rule}: '{text[self.start:self.end]}' -> '{self.replacement}'"


# Each rule: a name, a pattern over code with comments and literals blanked, and what a match becomes. A callable
# answers the replacement from the match, or None to pass over it.
RELATIONAL = {"<": "<=", "<=": "<", ">": ">=", ">=": ">", "==": "!=", "!=": "=="}
ARITHMETIC = {"+": "-", "-": "+", "*": "/", "/": "*"}


def swap_arguments(match: re.Match) -> str | None:
    first, second = match.group(2), match.group(3)
    if first == second:
        return None
    return f"{match.group(1)}{second}, {first})"


RULES = [
    # a < b, but not a template's angle brackets, a shift or an arrow
    ("relational operator", re.compile(r"(?<=[\w)\]] )(<=|>=|==|!=|<|>)(?= [\w(!-])"),
     lambda m: RELATIONAL[m.group(1)]),
    ("arithmetic operator", re.compile(r"(?<=[\w)\]] )([-+*/])(?= [\w(])"), lambda m: ARITHMETIC[m.group(1)]),
    ("logical operator", re.compile(r"(?<= )(&&|\|\|)(?= )"), lambda m: "||" if m.group(1) == "&&" else "&&"),
    ("boolean constant", re.compile(r"\b(true|false)\b"), lambda m: "false" if m.group(1) == "true" else "true"),
    ("bound moved by one", re.compile(r"(?<=[<>=] )(\d+)\b(?!\.)"), lambda m: str(int(m.group(1)) + 1)),
    ("bound moved by one", re.compile(r"(?<=[<>=] )(\d+)\b(?!\.)"),
     lambda m: str(int(m.group(1)) - 1) if int(m.group(1)) > 0 else None),
    ("condition negated", re.compile(r"\b(?:if|while) \((?!constexpr)"), None),
    ("early return removed", re.compile(r"^[ \t]+return( [^;]*)?;$", re.M), lambda m: None if m.group(1) else ";"),
    ("call removed", re.compile(r"^[ \t]+(?:[\w:]+(?:\.|->))*[A-Z]\w*\((?:[^;()]|\([^;()]*\))*\);$", re.M),
     lambda m: ";"),
    ("arguments swapped", re.compile(r"(\b[A-Z]\w*\()([\w.]+), ([\w.]+)\)"), swap_arguments),
]


def blank_comments_and_literals(text: str) -> str:
    """The text with every comment and string or character literal turned into blanks, offsets kept."""
    out = list(text)
    i, n = 0, len(text)

    def blank(a: int, b: int) -> None:
        for k in range(a, b):
            if out[k] != "\n":
                out[k] = " "

    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            blank(i, j)
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            blank(i, j)
            i = j
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            open_end = text.find("(", i)
            delimiter = text[i + 2:open_end]
            j = text.find(")" + delimiter + '"', open_end)
            j = n if j < 0 else j + len(delimiter) + 2
            blank(i, j)
            i = j
        elif c in "\"'":
            if c == "'" and i > 0 and text[i - 1].isdigit():  # a digit separator
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            blank(i, min(j + 1, n))
            i = j + 1
        else:
            i += 1
    return "".join(out)


def matching_parenthesis(code: str, opening: int) -> int | None:
    """The offset of the parenthesis that closes the one at the offset, in code without comments and literals."""
    depth = 0
    for k in range(opening, len(code)):
        if code[k] == "(":
            depth += 1
        elif code[k] == ")":
            depth -= 1
            if depth == 0:
                return k
        elif code[k] in ";{":
            return None
    return None


def candidates(tree: Path, folder: str) -> list[Mutant]:
    found = []
    for path in sorted((tree / "src" / folder).rglob("*.cpp")):
        text = path.read_text(encoding="utf-8")
        code = blank_comments_and_literals(text)
        relative = path.relative_to(tree)
        for rule, pattern, replace in RULES:
            for match in pattern.finditer(code):
                line_start = text.rfind("\n", 0, match.start()) + 1
                if code[line_start:match.start()].lstrip().startswith("#"):
                    continue  # a preprocessor line
                if rule == "condition negated":
                    close = matching_parenthesis(code, match.end() - 1)
                    if close is None:
                        continue
                    condition = text[match.end():close]
                    found.append(Mutant(relative, text.count("\n", 0, match.start()) + 1, match.end(), close,
                                        f"!({condition})", rule))
                    continue
                replacement = replace(match)
                if replacement is None:
                    continue
                span = match.span(1) if rule in {"relational operator", "arithmetic operator", "logical operator",
                                                 "boolean constant", "bound moved by one"} else match.span()
                if rule in {"early return removed", "call removed"}:
                    span = (match.start() + len(match.group()) - len(match.group().lstrip()), match.end())
                line = text.count("\n", 0, span[0]) + 1
                found.append(Mutant(relative, line, span[0], span[1], replacement, rule))
    return found


def run(command: list[str], cwd: Path, timeout: float | None = None) -> bool:
    """Whether the command succeeded within the time; one that runs over is ended with everything it started."""
    process = subprocess.Popen(command, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               start_new_session=True)
    try:
        return process.wait(timeout) == 0
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()
        return False


def prepare_tree() -> None:
    """A worktree of HEAD with the checkout's uncommitted changes, made anew or brought up to date."""
    head = subprocess.check_output(["git", "-C", str(ROOT), "rev-parse", "HEAD"], text=True).strip()
    if TREE.exists():
        subprocess.run(["git", "-C", str(TREE), "checkout", "-q", "--force", "--detach", head], check=True)
        subprocess.run(["git", "-C", str(TREE), "clean", "-q", "-f", "-d"], check=True)
    else:
        WORK.mkdir(parents=True, exist_ok=True)
        subprocess.run(["git", "-C", str(ROOT), "worktree", "add", "-q", "--detach", str(TREE), head], check=True)
    diff = subprocess.run(["git", "-C", str(ROOT), "diff", "HEAD", "--binary"], capture_output=True, check=True).stdout
    if diff:
        subprocess.run(["git", "-C", str(TREE), "apply", "--whitespace=nowarn"], input=diff, check=True)


def users_of(folder: str) -> list[str]:
    """The folders whose library names this one under USES, nearest first (those that use the fewest others)."""
    users = []
    for lists in sorted((ROOT / "src").glob("*/CMakeLists.txt")):
        call = re.search(r"quillon_library\(\s*(\w+)(.*?)\)", lists.read_text(), re.S)
        if not call:
            continue
        words = call.group(2).split()
        uses = []
        if "USES" in words:
            for word in words[words.index("USES") + 1:]:
                if not word.islower():
                    break  # the next keyword
                uses.append(word)
        if folder in uses:
            users.append((len(uses), call.group(1)))
    return [name for _, name in sorted(users)]


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("folder")
    parser.add_argument("count", nargs="?", type=int, default=20)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--users", type=int, default=2, help="folders that use this one whose tests also run")
    parser.add_argument("--timeout", type=float, default=600, help="seconds for the tests of one fault")
    parser.add_argument("--tests", default=None, metavar="REGEX",
                        help="only the tests whose name matches, such as those of the windows of a sub-folder")
    parser.add_argument("--keep", action="store_true", help="keep the worktree and its build")
    args = parser.parse_args()
    if not (ROOT / "src" / args.folder).is_dir():
        print(f"No folder src/{args.folder}", file=sys.stderr)
        return 2
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", str(os.cpu_count() or 4))
    test_jobs = os.environ.get("CTEST_PARALLEL_LEVEL", jobs)
    # A folder below a library's own (editors/security) draws its faults there and runs the library's tests.
    library = Path(args.folder).parts[0]
    folders = [library] + users_of(library)[: args.users]

    print(f"Preparing a worktree and its build in {WORK.relative_to(ROOT)} (seed {seed}; tests of "
          f"{', '.join(folders)}{f' matching {args.tests}' if args.tests else ''})", flush=True)
    prepare_tree()
    if not (BUILD / "build.ninja").exists():
        subprocess.run(["cmake", "-S", str(TREE), "-B", str(BUILD), "--preset", "debug"], check=True,
                       stdout=subprocess.DEVNULL)
    targets = [f"{folder}_tests" for folder in folders]
    if subprocess.run(["cmake", "--build", str(BUILD), "-j", jobs, "--target", *targets]).returncode != 0:
        print("The unchanged tree does not build.", file=sys.stderr)
        return 1
    test_dirs = [BUILD / "tests" / folder for folder in folders]
    chosen = ["-R", args.tests] if args.tests else []
    for test_dir in test_dirs:
        if not run(["ctest", "-j", test_jobs, "--no-tests=error", *chosen], test_dir, args.timeout):
            print(f"The tests in {test_dir.relative_to(ROOT)} fail on the unchanged tree.", file=sys.stderr)
            return 1

    pool = candidates(TREE, args.folder)
    random.Random(seed).shuffle(pool)
    print(f"{len(pool)} possible faults in src/{args.folder}; drawing {args.count}.", flush=True)
    caught, survivors, discarded = 0, [], 0
    started = time.monotonic()
    for mutant in pool:
        if caught + len(survivors) >= args.count:
            break
        path = TREE / mutant.file
        original = path.read_text(encoding="utf-8")
        description = mutant.describe(original)
        path.write_text(original[: mutant.start] + mutant.replacement + original[mutant.end:], encoding="utf-8")
        try:
            if not run(["cmake", "--build", str(BUILD), "-j", jobs, "--target", *targets], TREE):
                discarded += 1
                continue
            killed = any(not run(["ctest", "-j", test_jobs, "--stop-on-failure", "--no-tests=error", *chosen],
                                 test_dir, args.timeout) for test_dir in test_dirs)
        finally:
            path.write_text(original, encoding="utf-8")
        if killed:
            caught += 1
            print(f"caught    {description}", flush=True)
        else:
            survivors.append(description)
            print(f"SURVIVED  {description}", flush=True)

    drawn = caught + len(survivors)
    minutes = (time.monotonic() - started) / 60
    print(f"\n{args.folder}: {drawn} faults drawn ({discarded} more did not compile), {caught} caught, "
          f"{len(survivors)} survived, in {minutes:.1f} min; seed {seed}")
    for description in survivors:
        print(f"  {description}")
    if args.keep:
        # Built once more unchanged, so that the next run starts from a build of the true sources.
        run(["cmake", "--build", str(BUILD), "-j", jobs, "--target", *targets], TREE)
    else:
        subprocess.run(["git", "-C", str(ROOT), "worktree", "remove", "--force", str(TREE)], check=False)
        shutil.rmtree(WORK, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
