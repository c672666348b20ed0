#!/bin/bash
# The command-line task sampler: stable output for a fixed seed, one valid JSON object per line,
# exit code 2 for invalid arguments. Arguments: the program (unused here), the build folder.
set -u
build=$2
sampler=$build/tools/sampler/kommaflink-tasks
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

[ -x "$sampler" ] || { echo "FAIL: no sampler at $sampler"; exit 1; }

# The kinds and their layouts come from the sampler's own kind table.
"$sampler" --list-kinds >"$work/kinds.jsonl" || fail "--list-kinds: exit $?"
python3 -m json.tool --json-lines "$work/kinds.jsonl" >/dev/null || fail "--list-kinds: invalid JSON"
kinds=$(python3 -c 'import json, re, sys
codes = []
for line in open(sys.argv[1], encoding="utf-8"):
    kind = json.loads(line)
    assert set(kind) == {"code", "title", "layout", "menuKeys"} and kind["title"], kind
    assert kind["menuKeys"] and all(re.fullmatch(r"alt\+[a-z]( [a-z]){1,2}", k) for k in kind["menuKeys"]), kind
    codes.append(kind["code"])
assert len(codes) == len(set(codes)), codes
print(*codes)' "$work/kinds.jsonl") || fail "--list-kinds: fields"
[ -n "$kinds" ] || fail "--list-kinds: no kinds"
for kind in $kinds; do
    args=(--kind "$kind" --level 2 --negative --correct 12 --wrong 3 --count 40 --seed 4711)
    "$sampler" "${args[@]}" >"$work/a.jsonl" 2>"$work/err" || fail "kind $kind: exit $? ($(cat "$work/err"))"
    "$sampler" "${args[@]}" >"$work/b.jsonl" || fail "kind $kind: second call failed"
    cmp -s "$work/a.jsonl" "$work/b.jsonl" || fail "kind $kind: output differs between two calls with one seed"
    [ "$(wc -l <"$work/a.jsonl")" -eq 40 ] || fail "kind $kind: expected 40 lines"
    python3 -m json.tool --json-lines "$work/a.jsonl" >/dev/null || fail "kind $kind: invalid JSON"
    # Fields, and consecutive tasks that follow each other as in a run.
    python3 - "$kind" "$work/a.jsonl" "$work/kinds.jsonl" <<'PY' || fail "kind $kind: fields"
import json, sys
kind = int(sys.argv[1])
lines = [json.loads(l) for l in open(sys.argv[2], encoding="utf-8")]
layout = {k["code"]: k["layout"] for k in map(json.loads, open(sys.argv[3], encoding="utf-8"))}[kind]
fields = ["kind", "drawnKind", "taskLevel", "gapPosition", "leftText", "rightText", "correctAnswer",
          "solutionText", "helpText", "numberText", "questionText", "spoken"]
for task in lines:
    missing = [f for f in fields if f not in task]
    assert not missing, missing
    assert task["kind"] == kind and task["taskLevel"] == 3, task
    assert task["helpText"] in ("Rechne schriftlich untereinander!", "Hierfür ist keine Hilfe verfügbar!"), task
    # Read aloud: every number in words, so no digit is left for the engine to misread.
    assert task["spoken"] and not any(ch.isdigit() for ch in task["spoken"]), task
    assert ("numberLine" in task) == layout.startswith("numberLine"), task
    assert ("fraction" in task) == (layout == "fraction"), task
    if layout.startswith("numberLine"):
        assert set(task["numberLine"]) == {"startLabel", "labelExponent", "targetSteps", "stepWidth"}, task
    if layout == "fraction":
        assert set(task["fraction"]) == {"whole", "numerator", "denominator"}, task
if kind != 503:
    for before, after in zip(lines, lines[1:]):
        assert before["leftText"] != after["leftText"], (before, after)
PY
done

# --answers: the same tasks, each line with the typed answer, how the program judges it, the mistake
# patterns and the hint. Line i of the file answers task i; tasks after the last line get no fields.
"$sampler" --kind 101 --level 3 --seed 99 --count 8 >"$work/plain.jsonl"
python3 - "$work/plain.jsonl" "$work/answers.txt" <<'PY'
import json, sys
tasks = [json.loads(l) for l in open(sys.argv[1], encoding="utf-8")]
right = tasks[0]["correctAnswer"]
with open(sys.argv[2], "w", encoding="utf-8", newline="") as f:
    # right as shown; right with a leading zero and CR LF; far off; empty; 5,4 + 6,13 style
    f.write(right + "\n" + "0" + tasks[1]["correctAnswer"] + "\r\n" + "99999\n" + "\n")
PY
"$sampler" --kind 101 --level 3 --seed 99 --count 8 --answers "$work/answers.txt" >"$work/answered.jsonl" ||
    fail "--answers: exit $?"
python3 - "$work/plain.jsonl" "$work/answered.jsonl" <<'PY' || fail "--answers: fields"
import json, sys
plain = [json.loads(l) for l in open(sys.argv[1], encoding="utf-8")]
answered = [json.loads(l) for l in open(sys.argv[2], encoding="utf-8")]
extra = {"answer", "right", "patterns", "hint"}
assert len(plain) == len(answered)
for p, a in zip(plain, answered):
    assert {k: v for k, v in a.items() if k not in extra} == p, (p, a)
expected = [(True, []), (True, []), (False, []), (False, [])]
for task, (right, patterns) in zip(answered, expected):
    assert task["right"] is right and task["patterns"] == patterns and task["hint"] == "", task
assert answered[1]["answer"] == "0" + plain[1]["correctAnswer"], answered[1]
assert answered[3]["answer"] == "", answered[3]
assert all(extra.isdisjoint(task) for task in answered[4:]), answered[4:]
PY
"$sampler" --kind 520 --seed 5 --count 3 >"$work/cmp.jsonl"
python3 -c 'import json,sys; [print(json.loads(l)["correctAnswer"]) for l in open(sys.argv[1])]' "$work/cmp.jsonl" \
    >"$work/signs.txt"
"$sampler" --kind 520 --seed 5 --count 3 --answers "$work/signs.txt" | grep -c '"right":true' | grep -qx 3 ||
    fail "--answers: the right signs of comparisons are not judged right"
"$sampler" --kind 101 --answers "$work/none/such" >"$work/out" 2>"$work/err"
[ $? -eq 1 ] && [ -s "$work/err" ] && [ ! -s "$work/out" ] || fail "--answers with a missing file: exit 1 and a message"

# A different seed gives different tasks.
"$sampler" --kind 101 --seed 1 --count 20 >"$work/s1.jsonl"
"$sampler" --kind 101 --seed 2 --count 20 >"$work/s2.jsonl"
cmp -s "$work/s1.jsonl" "$work/s2.jsonl" && fail "seeds 1 and 2 give the same tasks"

# Invalid arguments: one line on stderr, exit code 2, nothing on stdout.
invalid=(
    ""
    "--kind"
    "--kind 603"
    "--kind 999"
    "--kind abc"
    "--kind 101 --level 0"
    "--kind 101 --level 5"
    "--kind 101 --level"
    "--kind 101 --correct -1"
    "--kind 101 --wrong -2"
    "--kind 101 --count -1"
    "--kind 101 --count 100000000"
    "--kind 101 --seed x"
    "--kind 101 --count 3x"
    "--kind 101 --verbose"
    "--kind 101 --answers"
    "101"
)
for line in "${invalid[@]}"; do
    # shellcheck disable=SC2086
    "$sampler" $line >"$work/out" 2>"$work/err"
    rc=$?
    [ "$rc" -eq 2 ] || fail "\"$line\": exit code $rc, expected 2"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "\"$line\": expected one line on stderr"
    [ -s "$work/out" ] && fail "\"$line\": wrote to stdout"
done

"$sampler" --kind 520 --count 0 >"$work/out" || fail "--count 0 failed"
[ -s "$work/out" ] && fail "--count 0 printed tasks"

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "sampler: all checks passed"
