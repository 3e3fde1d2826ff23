// varnel-contact-sheet: lays every built tileset, sprite sheet and picture
// side by side at 3x, with cell grids and names, in one PNG for review.
// Key-coloured pixels are shown as a grey checkerboard.

#include "Canvas.h"
#include "Palette.h"

#include <CLI/CLI.hpp>
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Entry {
    const char* path; // relative to the data folder
    int cellW, cellH; // grid; 0 for none
    bool numbered;    // print tile codes
};

constexpr Entry kEntries[] = {
    {"tilesets/outdoors.bmp", 16, 16, true}, {"tilesets/indoors.bmp", 16, 16, true},
    {"tilesets/base.bmp", 16, 16, true},     {"tilesets/map.bmp", 16, 16, true},
    {"sprites/till.bmp", 16, 32, false},     {"sprites/soldiers.bmp", 16, 32, false},
    {"sprites/till_map.bmp", 16, 16, false}, {"sprites/robots.bmp", 12, 12, false},
    {"sprites/items.bmp", 16, 16, true},     {"sprites/misc.bmp", 16, 16, false},
    {"sprites/effects.bmp", 16, 16, false},  {"splash.bmp", 0, 0, false},
    {"title.bmp", 0, 0, false},              {"pictures/war.bmp", 0, 0, false},
    {"pictures/resistance.bmp", 0, 0, false}, {"pictures/till.bmp", 0, 0, false},
    {"pictures/datadisk.bmp", 0, 0, false},  {"pictures/till_radio.bmp", 0, 0, false},
    {"pictures/till_running.bmp", 0, 0, false},
};

constexpr int kMaxWidth = 2200;
constexpr int kGap = 24;
constexpr int kLabel = 12;

Uint32 rgb(SDL_Surface* s, int r, int g, int b)
{
    return SDL_MapRGB(s->format, static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b));
}

void put(SDL_Surface* s, int x, int y, Uint32 c)
{
    if (x >= 0 && y >= 0 && x < s->w && y < s->h)
        static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = c;
}

// Draws text with the painters' 5 x 7 font.
void label(SDL_Surface* out, int x, int y, const std::string& text, Uint32 colour)
{
    std::string upper;
    for (char ch : text)
        upper += (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 32) : (ch == '/' || ch == '_' ? ' ' : ch);
    Canvas c(Canvas::textWidth(upper) + 1, 8);
    c.text(0, 0, upper, 'w');
    for (int j = 0; j < c.height(); ++j)
        for (int i = 0; i < c.width(); ++i)
            if (c.at(i, j) == 'w')
                put(out, x + i, y + j, colour);
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"varnel-contact-sheet: render the game's built pictures into one review PNG.\n"
                 "Reads the BMPs under DATA (tilesets/, sprites/, pictures/, splash.bmp, title.bmp) and\n"
                 "writes OUTPUT, a PNG showing each at 3x with its cell grid and tile codes. The key\n"
                 "colour shows as a grey checkerboard."};
    std::string data = "data";
    std::string output = "contact_sheet.png";
    app.add_option("--data", data, "data folder to read")->capture_default_str();
    app.add_option("--out", output, "PNG to write")->capture_default_str();
    int kScale = 3;
    std::string only;
    app.add_option("--scale", kScale, "enlargement")->capture_default_str()->check(CLI::Range(1, 8));
    app.add_option("--only", only, "show only the pictures whose path contains this text");
    CLI11_PARSE(app, argc, argv);

    std::vector<SDL_Surface*> pictures;
    std::vector<Entry> entries;
    for (const Entry& e : kEntries)
        if (std::string(e.path).find(only) != std::string::npos)
            entries.push_back(e);
    if (entries.empty()) {
        std::fprintf(stderr, "--only %s: no picture matches\n", only.c_str());
        return 1;
    }
    for (const Entry& e : entries) {
        const std::string path = data + "/" + e.path;
        SDL_Surface* s = SDL_LoadBMP(path.c_str());
        if (!s) {
            std::fprintf(stderr, "%s: cannot load: %s\n", path.c_str(), SDL_GetError());
            return 1;
        }
        SDL_Surface* rgbSurface = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB888, 0);
        SDL_FreeSurface(s);
        pictures.push_back(rgbSurface);
    }

    // Shelf layout: left to right, a new shelf when the width runs out.
    struct Place {
        int x, y;
    };
    std::vector<Place> places;
    int x = kGap, y = kGap, shelf = 0, width = 0;
    for (SDL_Surface* s : pictures) {
        const int w = s->w * kScale, h = s->h * kScale + kLabel;
        if (x + w + kGap > kMaxWidth && x > kGap) {
            x = kGap;
            y += shelf + kGap;
            shelf = 0;
        }
        places.push_back({x, y});
        x += w + kGap;
        width = std::max(width, x);
        shelf = std::max(shelf, h);
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, y + shelf + kGap, 32, SDL_PIXELFORMAT_RGB888);
    SDL_FillRect(out, nullptr, rgb(out, 24, 24, 28));
    const Uint32 key = SDL_MapRGB(pictures[0]->format, 0, 128, 128);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        SDL_Surface* s = pictures[i];
        const Entry& e = entries[i];
        label(out, places[i].x, places[i].y, e.path, rgb(out, 230, 230, 230));
        const int ox = places[i].x, oy = places[i].y + kLabel;
        for (int py = 0; py < s->h; ++py)
            for (int px = 0; px < s->w; ++px) {
                Uint32 c = static_cast<Uint32*>(s->pixels)[py * (s->pitch / 4) + px];
                for (int j = 0; j < kScale; ++j)
                    for (int k = 0; k < kScale; ++k) {
                        Uint32 shown = c;
                        if (c == key)
                            shown = (((px * kScale + k) / 6 + (py * kScale + j) / 6) & 1) ? rgb(out, 90, 90, 96)
                                                                                       : rgb(out, 120, 120, 126);
                        put(out, ox + px * kScale + k, oy + py * kScale + j, shown);
                    }
            }
        if (e.cellW > 0) {
            const Uint32 grid = rgb(out, 255, 0, 255);
            for (int gx = 0; gx <= s->w; gx += e.cellW)
                for (int py = 0; py < s->h * kScale; ++py)
                    if (py % 3 != 1)
                        put(out, ox + gx * kScale, oy + py, grid);
            for (int gy = 0; gy <= s->h; gy += e.cellH)
                for (int px = 0; px < s->w * kScale; ++px)
                    if (px % 3 != 1)
                        put(out, ox + px, oy + gy * kScale, grid);
        }
        if (e.numbered) {
            const int columns = s->w / e.cellW;
            for (int t = 0; t < columns * (s->h / e.cellH); ++t) {
                const int tx = ox + (t % columns) * e.cellW * kScale + 2;
                const int ty = oy + (t / columns) * e.cellH * kScale + 2;
                Canvas c(13, 7, 'k');
                c.smallDigits(1, 1, std::to_string(t), 'w');
                for (int j = 0; j < 7; ++j)
                    for (int k = 0; k < 13; ++k)
                        put(out, tx + k, ty + j,
                            c.at(k, j) == 'w' ? rgb(out, 255, 255, 255) : rgb(out, 0, 0, 0));
            }
        }
    }
    const std::string temp = output + ".tmp";
    if (IMG_SavePNG(out, temp.c_str()) != 0) {
        std::fprintf(stderr, "%s: cannot write: %s\n", temp.c_str(), IMG_GetError());
        return 1;
    }
    std::filesystem::rename(temp, output);
    std::printf("wrote %s (%dx%d)\n", output.c_str(), out->w, out->h);
    for (SDL_Surface* s : pictures)
        SDL_FreeSurface(s);
    SDL_FreeSurface(out);
    return 0;
}
