// Lists a queue's jobs on the spooler CUPS_SERVER names, completed and cancelled ones too, one a
// line: its number, its state (pending, held, processing, stopped, canceled, aborted, completed)
// and its title; or, given a job's number and attributes' names, their values, one a line
// (NAME=VALUE). For the shell tests, which have no other way to see a job.
#include <cups/cups.h>

#include <cstdio>
#include <cstdlib>

// The attributes of job `id` as the spooler keeps them.
int showAttributes(int id, int count, char** names) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    char uri[256];
    std::snprintf(uri, sizeof uri, "ipp://localhost/jobs/%d", id);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", count, nullptr, names);
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    if (!response || cupsLastError() > IPP_STATUS_OK_CONFLICTING) {
        std::fprintf(stderr, "cups_jobs: %s\n", cupsLastErrorString());
        return 1;
    }
    for (int n = 0; n < count; ++n) {
        char value[1024] = "";
        if (ipp_attribute_t* attribute = ippFindAttribute(response, names[n], IPP_TAG_ZERO))
            ippAttributeString(attribute, value, sizeof value);
        std::printf("%s=%s\n", names[n], value);
    }
    ippDelete(response);
    return 0;
}

int main(int argc, char** argv) {
    if (argc >= 4) return showAttributes(std::atoi(argv[2]), argc - 3, argv + 3);
    if (argc != 2) {
        std::fprintf(stderr, "usage: cups_jobs QUEUE [JOB ATTRIBUTE...]\n");
        return 2;
    }
    static const char* const states[] = {"pending",  "held",    "processing", "stopped",
                                         "canceled", "aborted", "completed"};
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
