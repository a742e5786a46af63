#!/bin/sh
# Quick end-to-end check of dump_benchmark on small inputs.
#
#   benchmark_smoke.sh DUMP_BENCHMARK [PYTHON]
#
# Runs the benchmark in a scratch directory, first on a tiny hand-written
# input whose compact text is known, then on a small generated data file,
# and checks that "output.tmp" holds whole copies of the compact text each
# time. Also checks that a missing input and a bad option make it fail.

set -u

if [ $# -lt 1 ]; then
    echo "usage: $0 DUMP_BENCHMARK [PYTHON]" >&2
    exit 2
fi

case $1 in
    /*) benchmark=$1 ;;
    *) benchmark=$(pwd)/$1 ;;
esac
python=${2:-python3}
script_dir=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/dump_benchmark_smoke.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT INT TERM

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cd "$work" || exit 1
mkdir -p files/jeopardy

# 1. A tiny input: the output must be back-to-back copies of its compact text.
printf '%s' '{"b":[1,2.5,"x"],"a":null}' > files/jeopardy/jeopardy.json
"$benchmark" --benchtime=0.05 > report.txt 2> errors.txt \
    || fail "dump_benchmark failed on the tiny input: $(cat errors.txt)"
grep -q '^dump jeopardy\.json  *[0-9][0-9]*  *[0-9][0-9]* ns/op  *[0-9][0-9]*\.[0-9] MB/s$' report.txt \
    || fail "unexpected report: $(cat report.txt)"
[ -s output.tmp ] || fail "output.tmp is empty or missing"
leftover=$(sed 's/{"a":null,"b":\[1,2\.5,"x"\]}//g' output.tmp)
[ -z "$leftover" ] || fail "output.tmp holds more than copies of the compact text: $(head -c 200 output.tmp)"
[ "$(wc -l < output.tmp)" -eq 0 ] || fail "output.tmp contains a line break"
rm -f output.tmp

# 2. A small generated data file: each copy must equal the file's canonical
#    compact form (keys sorted, no whitespace, non-ASCII text as raw UTF-8).
"$python" "$script_dir/generate_jeopardy.py" -n 500 files/jeopardy/jeopardy.json \
    || fail "could not generate the data file"
"$benchmark" --benchtime=0.05 --bench=dump > report.txt 2> errors.txt \
    || fail "dump_benchmark failed on the generated input: $(cat errors.txt)"
grep -q '^dump jeopardy\.json ' report.txt || fail "unexpected report: $(cat report.txt)"
"$python" - <<'EOF' || fail "output.tmp does not match the generated input"
import json
import sys

with open("files/jeopardy/jeopardy.json", encoding="utf-8") as f:
    expected = json.dumps(json.load(f), sort_keys=True, separators=(",", ":"), ensure_ascii=False).encode("utf-8")
with open("output.tmp", "rb") as f:
    actual = f.read()
copies, rest = divmod(len(actual), len(expected))
if copies < 1 or rest != 0 or actual != expected * copies:
    sys.exit("output.tmp: %d bytes, one copy is %d bytes" % (len(actual), len(expected)))
EOF
rm -f output.tmp

# 3. Failures: a missing input ends the run with an error, as does a bad option.
rm -f files/jeopardy/jeopardy.json
if "$benchmark" --benchtime=0.01 > report.txt 2> errors.txt; then
    fail "dump_benchmark succeeded without an input file"
fi
[ -s errors.txt ] || fail "no error message for a missing input file"
if "$benchmark" --no-such-option > report.txt 2> errors.txt; then
    fail "dump_benchmark accepted an unknown option"
fi
[ -s errors.txt ] || fail "no error message for an unknown option"

echo "dump_benchmark smoke test passed"
