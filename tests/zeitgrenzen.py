#!/usr/bin/env python3
"""Every ctest test of a build folder has a time limit of its own: a test
without one that hangs holds the whole run until CI gives up on it.

    tests/zeitgrenzen.py CTEST BUILDORDNER
"""
import json
import subprocess
import sys


def ohne_zeitgrenze(tests):
    """The names of the tests without a positive TIMEOUT property."""
    fehlend = []
    for t in tests:
        zeit = next((p.get("value") for p in t.get("properties", []) if p.get("name") == "TIMEOUT"), None)
        if not zeit or float(zeit) <= 0:
            fehlend.append(t["name"])
    return fehlend


def main():
    ctest, ordner = sys.argv[1:3]
    aus = subprocess.run([ctest, "--test-dir", ordner, "--show-only=json-v1"], capture_output=True, text=True,
                         timeout=120, check=True).stdout
    tests = json.loads(aus).get("tests", [])
    fehlend = ohne_zeitgrenze(tests)
    for n in fehlend:
        print(f"ohne Zeitgrenze: {n}")
    print(f"{len(tests)} Tests, {len(fehlend)} ohne Zeitgrenze")
    return 1 if fehlend or not tests else 0


if __name__ == "__main__":
    sys.exit(main())
