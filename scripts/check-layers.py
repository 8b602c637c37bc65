#!/usr/bin/env python3
"""Fails on an include that goes against the layers.

Each folder of src/ is one library whose CMakeLists.txt names the libraries it may use (the DEPS and
PRIVATE_DEPS of dyx_module, or target_link_libraries for a folder that builds its libraries itself); DEPS are
followed transitively, PRIVATE_DEPS serve their folder alone. A file of src/<folder>/ may include its own folder
and what it may use; src/main.cpp what the program links; a test in tests/<folder>/ what its module and the DEPS
of its dyx_module_tests may use, its own folder and tests/support. Prints file:line: include for every offence.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SRC = os.path.join(ROOT, "src")
TESTS = os.path.join(ROOT, "tests")
SUPPORT = "support"

INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')
NAMED_DEPS = r"{}\s*\(\s*{}\b[^)]*?\bDEPS\b([^)]*)\)"
PRIVATE_DEPS = "PRIVATE_DEPS"


def cmake_text(folder):
    path = os.path.join(folder, "CMakeLists.txt")
    if not os.path.isfile(path):
        return ""
    with open(path, encoding="utf-8") as f:
        return re.sub(r"#.*", "", f.read())


def our_libraries(words):
    """The folders named by the dyx_<folder> libraries of a dependency list; other libraries are outside."""
    return {w[len("dyx_"):] for w in words.split() if w.startswith("dyx_")}


def declared_deps():
    """Each folder's dependencies as (passed on, its own alone): the DEPS and PRIVATE_DEPS of its dyx_module, or
    for a folder that builds its libraries itself, what its target_link_libraries give them. None for a folder
    with sources that declares neither."""
    deps = {}
    for name in sorted(os.listdir(SRC)):
        folder = os.path.join(SRC, name)
        if not os.path.isdir(folder):
            continue
        text = cmake_text(folder)
        found = re.search(NAMED_DEPS.format("dyx_module", re.escape(name)), text)
        links = re.findall(r"target_link_libraries\s*\(\s*dyx_{}\w*\b([^)]*)\)".format(re.escape(name)), text)
        if found or links:
            public, _, private = (found.group(1) if found else "").partition(PRIVATE_DEPS)
            deps[name] = (our_libraries(" ".join([public] + links)), our_libraries(private))
        elif any(source_files(folder)):
            deps[name] = None
    return deps


def main_deps():
    found = re.search(r"target_link_libraries\s*\(\s*dyx-tui\b([^)]*)\)", cmake_text(SRC))
    return our_libraries(found.group(1)) if found else set()


def closure(start, deps):
    """What the folders in `start` may use: themselves, and what their dependencies pass on."""
    seen, todo = set(), list(start)
    for name in start:
        todo.extend(deps.get(name, ((), ()))[1])
    while todo:
        name = todo.pop()
        if name not in seen:
            seen.add(name)
            todo.extend(deps.get(name, ((), ()))[0])
    return seen


def all_deps(deps):
    """Every folder a folder uses directly, passed on or not."""
    return {name: public | private for name, (public, private) in deps.items()}


def cycle(deps):
    """A dependency cycle as a list of folders, or None."""
    state = {}

    def visit(name, path):
        if state.get(name) == "open":
            return path[path.index(name):] + [name]
        if state.get(name) == "done":
            return None
        state[name] = "open"
        for dep in sorted(deps.get(name, ())):
            found = visit(dep, path + [name])
            if found:
                return found
        state[name] = "done"
        return None

    for name in sorted(deps):
        found = visit(name, [])
        if found:
            return found
    return None


def source_files(folder):
    for directory, _, files in os.walk(folder):
        for f in sorted(files):
            if f.endswith((".cpp", ".hpp", ".h")):
                yield os.path.join(directory, f)


def generated_headers():
    """Headers configured from tests/support/*.in into the build tree."""
    support = os.path.join(TESTS, SUPPORT)
    return {f[:-3] for f in os.listdir(support) if f.endswith(".in")} if os.path.isdir(support) else set()


def offences(path, allowed, roots, extra_names=frozenset()):
    """Includes of `path` that name a project folder outside `allowed`. `roots` are the folders a path may
    start with (src/ folders, and for tests also tests/ folders)."""
    here = os.path.dirname(path)
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            quoted, angled = match.groups()
            target = quoted or angled
            if quoted and os.path.isfile(os.path.join(here, target)):
                continue  # beside the including file
            first = target.split("/", 1)[0]
            if "/" not in target:
                if quoted and target not in extra_names:
                    yield number, target, "not a header of this folder"
                continue
            if first in roots and first not in allowed:
                yield number, target, f"{first}/ is not among the folders this one may use"


def main():
    deps = declared_deps()
    undeclared = sorted(name for name, used in deps.items() if used is None)
    if undeclared:
        print("check-layers: no dependencies declared in src/" + "/CMakeLists.txt, src/".join(undeclared) +
              "/CMakeLists.txt (dyx_module DEPS or target_link_libraries)")
        return 1
    loop = cycle(all_deps(deps))
    if loop:
        print("check-layers: the folders depend on each other in a circle: " + " -> ".join(loop))
        return 1
    for name, used in sorted(all_deps(deps).items()):
        unknown = sorted(u for u in used if not os.path.isdir(os.path.join(SRC, u)))
        if unknown:
            print(f"check-layers: src/{name}/CMakeLists.txt names no folder: {', '.join(unknown)}")
            return 1

    modules = set(deps)
    test_roots = modules | {d for d in os.listdir(TESTS) if os.path.isdir(os.path.join(TESTS, d))}
    problems = []

    def report(path, allowed, roots, extra=frozenset()):
        for number, target, why in offences(path, allowed, roots, extra):
            problems.append(f"{os.path.relpath(path, ROOT)}:{number}: #include {target} ({why})")

    for name in sorted(modules):
        allowed = closure({name}, deps)
        for path in source_files(os.path.join(SRC, name)):
            report(path, allowed, modules)
    for entry in sorted(os.listdir(SRC)):
        path = os.path.join(SRC, entry)
        if os.path.isfile(path) and entry.endswith(".cpp"):
            report(path, closure(main_deps(), deps), modules)

    generated = generated_headers()
    for name in sorted(os.listdir(TESTS)):
        folder = os.path.join(TESTS, name)
        if not os.path.isdir(folder) or name == SUPPORT:
            continue
        found = re.search(NAMED_DEPS.format("dyx_module_tests", re.escape(name)), cmake_text(folder))
        allowed = closure(our_libraries(found.group(1)) if found else set(), deps) | {name}
        if name in modules:
            allowed |= closure({name}, deps)
        for path in source_files(folder):
            report(path, allowed | {SUPPORT}, test_roots, generated)
    # Shared by the tests of every folder, so it may use any folder; each test still links only its own.
    for path in source_files(os.path.join(TESTS, SUPPORT)):
        report(path, modules | {SUPPORT}, test_roots, generated)

    for problem in problems:
        print(problem)
    if problems:
        print(f"check-layers: {len(problems)} include(s) against the layers; the DEPS of src/<folder>/CMakeLists.txt "
              "say which folders each may use")
        return 1
    print(f"check-layers: {len(modules)} folders, every include follows the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
