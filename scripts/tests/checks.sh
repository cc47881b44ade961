# Shared by the tests of the runner's scripts (retries-test.sh, rounds-test.sh): lib.sh, a scratch
# folder removed at exit, and expect, which notes a check that failed; end_checks ends the test.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
expect() {
    local what=$1 got=$2 expected=$3
    if [ "$got" != "$expected" ]; then
        printf '%s:\n  got      %q\n  expected %q\n' "$what" "$got" "$expected" >&2
        failures=$((failures + 1))
    fi
}

# end_checks <what>: fails when a check failed, else says that they passed.
end_checks() {
    [ "$failures" = 0 ] || { echo "$failures $1 checks failed" >&2; exit 1; }
    echo "$1 checks passed"
}
