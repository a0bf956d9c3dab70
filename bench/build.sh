#!/bin/sh
# Builds the benchmarks against the libraries of a main build directory.
set -e
build=${1:-build}
here=$(dirname "$0")
c++ -std=c++17 -O2 -Wall -Wextra -Wpedantic -Wshadow -I"$here/../src" \
  "$here/sort_bench.cpp" "$build/libvnt_posix.a" "$build/libvnt_common.a" \
  -o "$build/sort_bench"
