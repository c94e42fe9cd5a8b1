// The codes on page labels: 10,000 addresses on Avery 5163 sheets drawn by the page module into
// a PDF held in memory, plain, with an Intelligent Mail barcode each and with a QR code of 30 to
// 60 characters each, every label fitted and drawn as a merge does it (fit, then label). The
// three are timed in turn within each run, so that each figure stands beside its peer; a run's
// setup (the addresses, the module) is outside the timing.
//   bench_codes MODULE [LABELS [RUNS [KIND]]]
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "pages/PageMaker.h"

namespace {

using sw::pages::CodeKind;

// Counts the bytes and keeps none.
class CountingSink : public sw::pages::Sink {
public:
    bool startPage(std::size_t) override { return true; }
    bool write(const unsigned char*, std::size_t size) override {
        bytes += size;
        return true;
    }
    std::size_t bytes = 0;
};

struct Address {
    std::string name, street, town, imb, qr;
};

std::vector<Address> addresses(std::size_t count) {
    const char* first[] = {"Jane", "John", "Maria", "Ahmed", "Li", "Olga", "Peter", "Sven", "Anna", "Carlos"};
    const char* last[] = {"Doe", "Smith", "Garcia", "Khan", "Wang", "Ivanova", "Miller", "Larsen", "Rossi", "Lopez"};
    const char* streets[] = {"High Street", "Main St", "Oak Avenue", "Station Road", "Church Lane"};
    const char* towns[] = {"Springfield", "Riverside", "Fairview", "Greenville", "Madison"};
    const char* states[] = {"IL", "CA", "NY", "TX"};
    std::vector<Address> all;
    char text[160];
    for (std::size_t i = 0; i < count; ++i) {
        Address a;
        a.name = std::string(first[i % 10]) + " " + last[i / 10 % 10];
        a.street = std::to_string(i % 9999 + 1) + " " + streets[i % 5];
        const unsigned zip = static_cast<unsigned>(i * 7919 % 100000), plus4 = static_cast<unsigned>(i % 10000);
        std::snprintf(text, sizeof text, "%s %s %05u-%04u", towns[i / 7 % 5], states[i % 4], zip, plus4);
        a.town = text;
        std::snprintf(text, sizeof text, "00270123456%09zu-%05u%04u", i + 1, zip, plus4);
        a.imb = text;
        // 30 to 60 characters.
        std::snprintf(text, sizeof text, "https://example.org/r/%zu%s", i * 104729 % 100000000,
                      std::string(i % 23, 'q').c_str());
        a.qr = text;
        all.push_back(a);
    }
    return all;
}

struct Result {
    double seconds = 0;
    std::size_t bytes = 0;
};

Result draw(sw::pages::Maker& maker, const std::vector<Address>& all, CodeKind kind) {
    // Avery 5163 as the built-in stocks give it: 4 x 2 in, 2 across and 5 down, 1/8 in margins.
    std::vector<sw::pages::Point> places;
    for (int d = 0; d < 5; ++d)
        for (int a = 0; a < 2; ++a) places.push_back({11.7 + a * 301.5, 36 + d * 144.0});
    sw::pages::Settings settings;
    settings.sheet = {612, 792, 288, 144, 9, 9, 9, places.data(), places.size()};
    settings.fitEach = true;
    settings.code = kind;
    settings.title = "codes";
    CountingSink sink;
    const auto start = std::chrono::steady_clock::now();
    sw::pages::Document* document = maker.start(settings, sink);
    if (!document) {
        std::fprintf(stderr, "bench_codes: %s\n", maker.error());
        std::exit(1);
    }
    for (const Address& a : all) {
        const sw::pages::Line lines[] = {
            {a.name.data(), a.name.size()}, {a.street.data(), a.street.size()}, {a.town.data(), a.town.size()}};
        const std::string& value = kind == CodeKind::imb ? a.imb : a.qr;
        const sw::pages::Code code =
            kind == CodeKind::none ? sw::pages::Code{} : sw::pages::Code{value.data(), value.size()};
        sw::pages::Fit fit;
        if (!maker.fit(settings, lines, 3, code, fit) || fit.codeProblem[0] || !document->label(lines, 3, code)) {
            std::fprintf(stderr, "bench_codes: %s%s\n", fit.codeProblem, document->error());
            std::exit(1);
        }
    }
    if (!document->finish()) std::exit(1);
    delete document;
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), sink.bytes};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_codes MODULE [LABELS [RUNS [KIND]]]\n");
        return 2;
    }
    void* module = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    auto entry = module ? reinterpret_cast<StickerwritePagesEntry>(dlsym(module, "stickerwrite_pages_maker")) : nullptr;
    sw::pages::Maker* maker = entry ? entry(sw::pages::boundaryVersion) : nullptr;
    if (!maker) {
        std::fprintf(stderr, "bench_codes: no page module at %s\n", argv[1]);
        return 1;
    }
    const std::size_t count = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 10000;
    const int runs = argc > 3 ? std::atoi(argv[3]) : 3;
    const std::vector<Address> all = addresses(count);
    if (argc > 4) {  // one kind alone, for a profiler: none, imb or qr
        const std::string only = argv[4];
        draw(*maker, all, only == "imb" ? CodeKind::imb : only == "qr" ? CodeKind::qr : CodeKind::none);
        return 0;
    }
    draw(*maker, all, CodeKind::qr);  // the faces and the module's first pages made once, untimed
    const CodeKind kinds[] = {CodeKind::none, CodeKind::imb, CodeKind::qr};
    const char* names[] = {"plain", "with an Intelligent Mail barcode", "with a QR code of 30-60 characters"};
    double best[3] = {1e9, 1e9, 1e9}, total[3] = {};
    std::size_t bytes[3] = {};
    for (int run = 0; run < runs; ++run)
        for (int k = 0; k < 3; ++k) {
            const Result result = draw(*maker, all, kinds[k]);
            best[k] = std::min(best[k], result.seconds);
            total[k] += result.seconds;
            bytes[k] = result.bytes;
        }
    const double n = static_cast<double>(count);
    std::printf("codes: %zu addresses on Avery 5163 into a PDF through the page module, %d runs\n", count, runs);
    for (int k = 0; k < 3; ++k)
        std::printf("  %s: %.0f ms on average, %.0f ms at best; %zu bytes, %.1f bytes a label\n", names[k],
                    total[k] / runs * 1e3, best[k] * 1e3, bytes[k], bytes[k] / n);
    const double ratio = total[1] / total[0], more = (static_cast<double>(bytes[1]) - bytes[0]) / n;
    const double qr = bytes[2] / n;
    std::printf("  the barcodes take %.2f times as long (goal 2x: %s) and add %.1f bytes a label (goal 100: %s)\n",
                ratio, ratio <= 2 ? "met" : "MISSED", more, more <= 100 ? "met" : "MISSED");
    std::printf("  the QR codes' labels: %.1f bytes a label in all (goal 600: %s), %.2f times the plain time\n", qr,
                qr <= 600 ? "met" : "MISSED", total[2] / total[0]);
    return 0;
}
