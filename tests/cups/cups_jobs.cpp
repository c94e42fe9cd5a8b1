// Lists a queue's jobs on the spooler CUPS_SERVER names, completed and cancelled ones too, one a
// line: its number, its state (pending, held, processing, stopped, canceled, aborted, completed)
// and its title. For the shell tests, which have no other way to see a job's title.
#include <cups/cups.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: cups_jobs QUEUE\n");
        return 2;
    }
    static const char* const states[] = {"pending", "held", "processing", "stopped", "canceled", "aborted", "completed"};
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, argv[1], 0, CUPS_WHICHJOBS_ALL);
    if (count < 0) {
        std::fprintf(stderr, "cups_jobs: %s\n", cupsLastErrorString());
        return 1;
    }
    for (int i = 0; i < count; ++i) {
        const int state = jobs[i].state - IPP_JSTATE_PENDING;
        std::printf("%d %s %s\n", jobs[i].id, state >= 0 && state < 7 ? states[state] : "unknown",
                    jobs[i].title ? jobs[i].title : "");
    }
    cupsFreeJobs(count, jobs);
    return 0;
}
