// The processes a test starts (the program, the phone simulator) end with the test process,
// however that ends: also when ctest ends it at its time limit and no destructor runs. Left
// running, a simulator would stay on its desk's serial pair and answer the next test's commands
// beside that test's own simulator (Wine lets two processes open one serial port), and a
// program would take over the next test's start by the single-instance rule.
#pragma once

#include <windows.h>

// The job that holds the test's processes; the system ends them all when the test process's
// handle to it closes, which is when the test process ends. It is never closed before.
inline HANDLE TestProcessJob() {
    static const HANDLE job = [] {
        HANDLE created = CreateJobObjectW(nullptr, nullptr);
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        SetInformationJobObject(created, JobObjectExtendedLimitInformation, &limits, sizeof limits);
        return created;
    }();
    return job;
}

// Puts a process that was created suspended (CREATE_SUSPENDED) into the test's job and lets it
// run; in the job before its first instruction, nothing it starts escapes.
inline void RunInTestProcessJob(const PROCESS_INFORMATION& started) {
    AssignProcessToJobObject(TestProcessJob(), started.hProcess);
    ResumeThread(started.hThread);
}
