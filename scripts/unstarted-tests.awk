# Reads ctest's log of a run (Testing/Temporary/LastTest.log) after a list of tests
# ("number:name" lines, as ctest's LastTestsFailed.log has them), for run_tests in lib.sh.
#
# mode "unstarted" (the list: the run's failed tests): prints the listed tests that ran a
# GoogleTest program (--gtest_filter=) whose output lacks the marker, the line the test's main
# prints first, so that never reached it; each one's first try is written to
# <folder>/<road>-<number>.txt.
# mode "outcome" (the list: the tests run again): adds to each one's file how its retry ended.
#
#     awk -v mode=unstarted -v marker=... -v road=x64 -v folder=... -f this list LastTest.log

FNR == NR {
    split_at = index($0, ":")
    if (split_at > 0) {
        listed[substr($0, split_at + 1)] = substr($0, 1, split_at - 1)
    }
    next
}

# A test's own output comes first: a line of it may look like any line of the log.
in_output && $0 == "<end of output>" {
    in_output = 0
    if (mode == "unstarted" && name in listed && command ~ /--gtest_filter=/ && !reached) {
        print listed[name] ":" name
        record = folder "/" road "-" listed[name] ".txt"
        printf "-- %s (the %s build): the first try never reached the test's main; it said:\n",
            name, road > record
        printf "%s", (output == "" ? "   (nothing)\n" : output) > record
        close(record)
    }
    next
}

in_output {
    output = output "   | " $0 "\n"
    if (index($0, marker) > 0) {
        reached = 1
    }
    next
}

/^[0-9]+\/[0-9]+ Test: / {
    name = substr($0, index($0, " Test: ") + 7)
    command = ""
    output = ""
    in_output = 0
    reached = 0
    next
}

/^Command: / {
    command = $0
    next
}

/^Output:$/ {
    # The line of dashes under it.
    getline
    in_output = 1
    next
}

mode == "outcome" && name in listed && /^Test [A-Za-z ]+\.$/ {
    record = folder "/" road "-" listed[name] ".txt"
    printf "   the retry: %s\n", ($0 == "Test Passed." ? "passed" : "FAILED") >> record
    close(record)
    delete listed[name]
}
