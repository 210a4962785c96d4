#!/usr/bin/env bash
# tests/persist/ovchart_staff_list.sh <ovchart> <source dir>: `ovchart convert --id --manager` on the
# 5,000-person sample and on a list with problems, and the refusals with their exit codes.
set -euo pipefail
ovchart=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() { # description, then the command; the command's status must be 0
  local what=$1
  shift
  if ! "$@"; then
    echo "FAIL: $what"
    failures=$((failures + 1))
  fi
}
status() { # the exit code of a command, its output dropped
  set +e
  "$@" >/dev/null 2>&1
  echo $?
  set -e
}

"$ovchart" convert "$source/examples/staff.csv" "$work/staff.ovc" --id "Employee ID" --manager "Manager ID" \
  2>"$work/err.txt"
info=$("$ovchart" info "$work/staff.ovc")
check "5,000 boxes" grep -q "^boxes: 5000$" <<<"$info"
check "six levels" grep -q "^levels: 6$" <<<"$info"
check "the columns became fields" grep -q "^fields: Name, Position, Department, Location, Hire Date$" <<<"$info"
check "no problems told" test ! -s "$work/err.txt"

# The manager column guessed; an unknown manager and a ring are told on stderr, the chart written.
printf 'id,name,reports to\n1,Ann,\n2,Bob,9\n3,Cid,4\n4,Dee,3\n' >"$work/list.csv"
"$ovchart" convert "$work/list.csv" "$work/list.ovc" --id id 2>"$work/err.txt"
check "the unknown manager told" grep -q "names the manager 9, who is not in the list" "$work/err.txt"
check "the ring told" grep -q "lead round in a ring; 3 is put at the top" "$work/err.txt"
check "everyone in the chart" grep -q "^boxes: 4$" <<<"$("$ovchart" info "$work/list.ovc")"

check "a column that is not there: 2" test "$(status "$ovchart" convert "$work/list.csv" "$work/x.ovc" --id nope)" = 2
check "the same column twice: 2" test "$(status "$ovchart" convert "$work/list.csv" "$work/x.ovc" --id 1 --manager id)" = 2
check "an option twice: 1" test "$(status "$ovchart" convert "$work/list.csv" "$work/x.ovc" --id 1 --id 1)" = 1
check "a chart is no staff list: 1" test "$(status "$ovchart" convert "$work/list.ovc" "$work/x.ovc" --id 1)" = 1
check "an option without value: 1" test "$(status "$ovchart" convert "$work/list.csv" "$work/x.ovc" --id)" = 1
exit $((failures > 0))
