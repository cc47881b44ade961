# Reads what ctest printed in a round of scripts/repeat-tests (with --output-on-failure) and prints
# each test that failed with the lines where its cases failed: GoogleTest's failures with their
# messages and a case over its time limit; for a test without such lines, the last lines it wrote.
# Run from report_rounds in scripts/lib.sh.

function end_test(   i) {
    if (name != "" && !shown) {
        if (kept == 0) {
            print "   | (it wrote nothing)"
        }
        for (i = kept > 5 ? kept - 4 : 1; i <= kept; i++) {
            print "   | " last[i % 5]
        }
    }
    name = ""
}

{ sub(/\r$/, "") }

/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / || /^ +Start +[0-9]+: / || /^[0-9]+% tests passed/ {
    end_test()
    if ($0 ~ /\*\*\*/) {
        name = $0
        sub(/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: /, "", name)
        how = name
        sub(/ +\.*\*\*\*.*$/, "", name)
        sub(/^.*\*\*\*/, "", how)
        sub(/  +.*$/, "", how)
        print "   " name " (" how ")"
        shown = 0
        kept = 0
        failing = 0
    }
    next
}

name != "" && $0 != "" {
    last[++kept % 5] = $0
    if ($0 ~ /: Failure$/ || $0 ~ /still runs after its time limit/) {
        failing = 1
        shown = 1
    } else if ($0 ~ /^\[/) {
        failing = 0
    }
    if (failing) {
        print "   | " $0
    }
}

END { end_test() }
