#pragma once

// The pages read back with poppler's own tools and a PNG reader of the tests' own, never with the
// code that made them.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace sw::test {

inline std::string commandOutput(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
        pclose(pipe);
    }
    return output;
}

inline std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

struct Word {
    int page = 0;  // from 1
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    std::string text;
};

// Every word pdftotext finds, page by page in reading order, with its box in points.
inline std::vector<Word> pdfWords(const std::filesystem::path& pdf) {
    const std::string xhtml = commandOutput("pdftotext -bbox " + quoted(pdf) + " - 2>/dev/null");
    std::vector<Word> words;
    int page = 0;
    static const std::regex pattern(
        R"re(<page |<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
    for (std::sregex_iterator at(xhtml.begin(), xhtml.end(), pattern), end; at != end; ++at) {
        const std::smatch& match = *at;
        if (match[1].length() == 0) {
            ++page;
            continue;
        }
        words.push_back(
            {page, std::stod(match[1]), std::stod(match[2]), std::stod(match[3]), std::stod(match[4]), match[5]});
    }
    return words;
}

// pdfinfo's "Pages:" and the first page's "Page size:" in points.
struct PdfInfo {
    int pages = 0;
    double width = 0, height = 0;
    std::string rotation;
};
inline PdfInfo pdfInfo(const std::filesystem::path& pdf) {
    const std::string text = commandOutput("pdfinfo " + quoted(pdf) + " 2>/dev/null");
    PdfInfo info;
    std::smatch match;
    if (std::regex_search(text, match, std::regex(R"(Pages:\s+(\d+))"))) info.pages = std::stoi(match[1]);
    if (std::regex_search(text, match, std::regex(R"(Page size:\s+([0-9.]+) x ([0-9.]+) pts)")))
        info.width = std::stod(match[1]), info.height = std::stod(match[2]);
    if (std::regex_search(text, match, std::regex(R"(Page rot:\s+(\d+))"))) info.rotation = match[1];
    return info;
}

// A PNG's width, height and the grey level (0 black, 255 white) of one pixel, read by the
// python3 of the tests' machine; a pixel near the top reads fast.
struct PngPixel {
    int width = 0, height = 0, grey = -1;
};
inline PngPixel pngPixel(const std::filesystem::path& png, int x, int y) {
    const std::string program = R"PY(
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'\x89PNG\r\n\x1a\n'
at, chunks = 8, {}
while at < len(data):
    length, kind = struct.unpack('>I4s', data[at:at + 8])
    chunks.setdefault(kind, b'')
    chunks[kind] += data[at + 8:at + 8 + length]
    at += 12 + length
width, height, depth, colour = struct.unpack('>IIBB', chunks[b'IHDR'][:10])
channels = {0: 1, 2: 3, 4: 2, 6: 4}[colour]
stride, raw = width * channels, zlib.decompress(chunks[b'IDAT'])
x, y = int(sys.argv[2]), int(sys.argv[3])
rows, previous = [], bytearray(stride)
for r in range(y + 1):  # the rows above the pixel's alone: the filters look only upwards
    kind, line = raw[r * (stride + 1)], bytearray(raw[r * (stride + 1) + 1:(r + 1) * (stride + 1)])
    for i in range(stride):
        left = line[i - channels] if i >= channels else 0
        up, corner = previous[i], previous[i - channels] if i >= channels else 0
        if kind == 1: line[i] = (line[i] + left) & 255
        elif kind == 2: line[i] = (line[i] + up) & 255
        elif kind == 3: line[i] = (line[i] + (left + up) // 2) & 255
        elif kind == 4:
            p = left + up - corner
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
            line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
    rows.append(line)
    previous = line
pixel = rows[y][x * channels:x * channels + min(channels, 3)]
print(width, height, sum(pixel) // len(pixel))
)PY";
    const std::filesystem::path script = png.parent_path() / "pixel.py";
    std::ofstream(script) << program;
    std::istringstream answer(commandOutput("python3 " + quoted(script) + " " + quoted(png) + " " + std::to_string(x) +
                                            " " + std::to_string(y)));
    PngPixel pixel;
    answer >> pixel.width >> pixel.height >> pixel.grey;
    return pixel;
}

}  // namespace sw::test
