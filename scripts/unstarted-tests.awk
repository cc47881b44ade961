# Reads ctest's log of a run (Testing/Temporary/LastTest.log) after a list of tests
# ("number:name" lines, as ctest's LastTestsFailed.log has them), for run_tests in lib.sh.
#
# mode "unstarted" (the list: the run's failed tests): prints the listed tests that ran a
# GoogleTest program (--gtest_filter=) whose output lacks the marker, the start mark that every
# test program writes first thing (testing/startmark), so that never ran any of its own code, and
# that did not run out of time (a test that hung before its output reached the log says nothing
# either); each one's first try is written to <folder>/<road>-<round>-<number>.txt. Which tests
# ran out of time only ctest's own words say (the file `said`: its summary marks them
# "(Timeout)"); its log calls them failed like any other.
# mode "outcome" (the list: the tests run again): adds to each one's file how its retry ended.
# The round (1 where the tests run once) and the words that name it in a record ("", or
# ", round 2") come with the road.
#
#     awk -v mode=unstarted -v marker=... -v road=x64 -v round=1 -v round_words= -v folder=... \
#         -v said=... -f this list LastTest.log

# The tests that ran out of time, from the summary at the end of what ctest said: the lines after
# its last "The following tests FAILED:", such as "	  3 - Suite.* (Timeout)". The tests' own
# output comes before it.
BEGIN {
    if (mode == "unstarted" && said != "") {
        while ((getline line < said) > 0) {
            if (index(line, "The following tests FAILED:") > 0) {
                delete timed_out
            } else if (line ~ /^[ \t]*[0-9]+ - .* \(Timeout\)$/) {
                sub(/^[ \t]*[0-9]+ - /, "", line)
                sub(/ \(Timeout\)$/, "", line)
                timed_out[line] = 1
            }
        }
        close(said)
    }
}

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
    if (mode == "unstarted" && name in listed && command ~ /--gtest_filter=/ && !reached &&
        !(name in timed_out)) {
        print listed[name] ":" name
        record = folder "/" road "-" round "-" listed[name] ".txt"
        printf "-- %s (the %s build%s): the first try never started; it said:\n",
            name, road, round_words > record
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
    record = folder "/" road "-" round "-" listed[name] ".txt"
    printf "   the retry: %s\n", ($0 == "Test Passed." ? "passed" : "FAILED") >> record
    close(record)
    delete listed[name]
}
