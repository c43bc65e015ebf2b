#!/usr/bin/env bash
# Rewrites the reference outputs under tests/data/reference from the build's
# merivant-calc, one folder per deck of the table in
# tests/core/cli/reference_outputs_test.cpp.
#   scripts/update_references.sh [build folder]
# Only for a change of a number that is meant: look at `git diff` of the
# references, commit them with the change, and say in the note why they moved.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-"$here/build"}
cmake --build "$build" --target core_tests merivant-calc
MERIVANT_UPDATE_REFERENCES=1 "$build/tests/core_tests" --gtest_filter='Decks/ReferenceOutputs.*'
git -C "$here" status --short -- tests/data/reference
