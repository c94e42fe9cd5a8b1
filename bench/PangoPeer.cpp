// The peer of the pages benchmark: the same labels on the same 5160 sheets drawn the plain way,
// a pango layout a line, into a cairo PDF. Reads the benchmark's CSV (no quoted commas) and draws
// name, street and "city, state zip" at 10 points.
//   bench_pango_peer FILE.csv OUT.pdf
#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_pango_peer FILE.csv OUT.pdf\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    std::string row;
    std::getline(in, row);  // the header
    cairo_surface_t* surface = cairo_pdf_surface_create(argv[2], 612, 792);
    cairo_t* cr = cairo_create(surface);
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans Mono 10");
    int place = 0;
    while (std::getline(in, row)) {
        std::vector<std::string> fields;
        std::stringstream split(row);
        for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
        fields.resize(5);
        const std::string lines[] = {fields[0], fields[1], fields[2] + ", " + fields[3] + " " + fields[4]};
        const double x = 11.25 + (place % 3) * 200.25 + 4.5, y = 36 + (place / 3) * 72 + 4.5;
        for (int i = 0; i < 3; ++i) {
            PangoLayout* layout = pango_cairo_create_layout(cr);
            pango_layout_set_font_description(layout, font);
            pango_layout_set_text(layout, lines[i].c_str(), -1);
            cairo_move_to(cr, x, y + i * 11.64);
            pango_cairo_show_layout(cr, layout);
            g_object_unref(layout);
        }
        if (++place == 30) {
            cairo_show_page(cr);
            place = 0;
        }
    }
    if (place > 0) cairo_show_page(cr);
    pango_font_description_free(font);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return 0;
}
