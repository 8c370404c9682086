// atlas_pack: packs PNG frames into one page PNG and the property list that names them.
//
//   atlas_pack --page OUT.png --plist OUT.plist [--padding N] FRAME...
//   atlas_pack --page OUT.png [--plist OUT.plist] --grid COLUMNS --cell WxH
//              [--margin M] [--spacing S] [--extrude E] [--rows R] FRAME...
//
// FRAME is "[cell:]name=picture.png[@x,y,w,h]". Free packing places frames in shelves with
// padding between them; grid mode puts frame `cell` at column cell % COLUMNS, row cell / COLUMNS
// (the layout of a Tiled tileset) and can extrude each frame's edge pixels into the gaps so that
// smooth filtering never mixes in a neighbour.
#include "FrameArgument.h"
#include "PlistWriter.h"
#include "ShelfPacker.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Runs as a straight line: parseArgs fills Options, loadFrame turns each frame argument into an
// RGBA surface, main chooses positions by grid or by packShelves, then blits, extrudes and saves.
// The frame arguments, the pictures and the pack items are parallel vectors, so index i must mean
// the same frame in all three. Errors travel back as text and end in fail, whose result becomes
// the exit code. The page is saved before the property list that refers to it.
struct Options {
    std::string page;
    std::string plist;
    int padding = 2;
    int gridColumns = 0;
    int gridRows = 0;
    int cellW = 0, cellH = 0;
    int margin = 0, spacing = 0, extrude = 0;
    std::vector<tools::FrameArgument> frames;
};

// Returns the exit code, so main can report and leave in one statement.
int fail(const std::string& message)
{
    std::fprintf(stderr, "atlas_pack: %s\n", message.c_str());
    return 1;
}

bool parseArgs(int argc, char** argv, Options& o, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read the value again as an option or a frame.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        // Shares the missing-value check with value; atoi then reads the leading digits.
        auto number = [&](int& out) {
            std::string v;
            if (!value(v))
                return false;
            out = std::atoi(v.c_str());
            return true;
        };
        bool ok = true;
        if (a == "--page") ok = value(o.page);
        else if (a == "--plist") ok = value(o.plist);
        else if (a == "--padding") ok = number(o.padding);
        else if (a == "--grid") ok = number(o.gridColumns);
        else if (a == "--rows") ok = number(o.gridRows);
        else if (a == "--margin") ok = number(o.margin);
        else if (a == "--spacing") ok = number(o.spacing);
        else if (a == "--extrude") ok = number(o.extrude);
        else if (a == "--cell") {
            std::string v;
            ok = value(v) && std::sscanf(v.c_str(), "%dx%d", &o.cellW, &o.cellH) == 2;
            // Replaces the message from value too, so a missing size and a malformed one read the
            // same.
            if (!ok) error = "--cell wants WxH";
        } else if (a.rfind("--", 0) == 0) {
            error = "unknown option " + a;
            return false;
        } else {
            auto spec = tools::parseFrameArgument(a);
            if (!spec) {
                error = "bad frame argument \"" + a + "\"";
                return false;
            }
            o.frames.push_back(*spec);
        }
        if (!ok)
            return false;
    }
    if (o.page.empty()) {
        error = "--page is required";
        return false;
    }
    // A column count above zero is what selects grid mode, here and again in main.
    if (o.gridColumns > 0) {
        if (o.cellW <= 0 || o.cellH <= 0) {
            error = "grid mode needs --cell";
            return false;
        }
        // Two neighbours share one gap, so each may fill at most half of it, while the outer
        // frames spread into the margin. With spacing 4 and margin 2, extrude 2 passes (4 > 4 is
        // false) and 3 fails (6 > 4).
        if (o.extrude * 2 > o.spacing || o.extrude > o.margin) {
            error = "--extrude must fit in half the spacing and in the margin";
            return false;
        }
    } else if (o.plist.empty()) {
        // Packed positions follow from the frame sizes, so without the list nobody could find a
        // frame; a grid position can be computed from the cell number.
        error = "--plist is required when packing freely";
        return false;
    }
    return true;
}

// Returns the whole picture or its crop as a new surface owned by the caller, or a null pointer
// with error filled in.
SurfacePtr loadFrame(const tools::FrameArgument& spec, std::string& error)
{
    SurfacePtr loaded(IMG_Load(spec.path.c_str()), SDL_FreeSurface);
    if (!loaded) {
        error = spec.path + ": " + IMG_GetError();
        return {nullptr, SDL_FreeSurface};
    }
    // One common format with 4 bytes per pixel lets pixelAt address the pixels as 32-bit integers,
    // whatever the PNG held.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) {
        error = spec.path + ": " + SDL_GetError();
        return {nullptr, SDL_FreeSurface};
    }
    if (!spec.cropped)
        return rgba;
    // parseFrameArgument has already ruled out negative corners and empty sizes, which leaves the
    // right and bottom edges. A crop of 32,0,33,16 on a 64x64 picture fails, since 32 + 33 = 65.
    if (spec.cropX + spec.cropW > rgba->w || spec.cropY + spec.cropH > rgba->h) {
        error = spec.path + ": the crop reaches outside the picture";
        return {nullptr, SDL_FreeSurface};
    }
    SurfacePtr part(SDL_CreateRGBSurfaceWithFormat(0, spec.cropW, spec.cropH, 32, SDL_PIXELFORMAT_RGBA32),
                    SDL_FreeSurface);
    SDL_Rect src{spec.cropX, spec.cropY, spec.cropW, spec.cropH};
    // Copies the pixels with their alpha as they are; blending onto the empty surface would darken
    // the half-transparent ones.
    SDL_SetSurfaceBlendMode(rgba.get(), SDL_BLENDMODE_NONE);
    SDL_BlitSurface(rgba.get(), &src, part.get(), nullptr);
    return part;
}

// The row step is in bytes, because pitch may include padding at the end of a row; x is added
// after the cast and so counts pixels. Needs a 32-bit surface and coordinates inside it, as
// nothing is checked here.
std::uint32_t* pixelAt(SDL_Surface* s, int x, int y)
{
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch) + x;
}

// Repeats the outermost pixels of the frame at (x, y, w, h) `by` pixels outwards, corners included.
void extrude(SDL_Surface* page, int x, int y, int w, int h, int by)
{
    for (int e = 1; e <= by; ++e) {
        // The source is the frame's own first and last row, which this loop does not write to.
        for (int i = 0; i < w; ++i) {
            *pixelAt(page, x + i, y - e) = *pixelAt(page, x + i, y);
            *pixelAt(page, x + i, y + h - 1 + e) = *pixelAt(page, x + i, y + h - 1);
        }
        for (int j = -by; j < h + by; ++j) {
            *pixelAt(page, x - e, y + j) = *pixelAt(page, x, y + j);
            *pixelAt(page, x + w - 1 + e, y + j) = *pixelAt(page, x + w - 1, y + j);
        }
    }
}

// Drops the directories, so "out/ui.png" gives "ui.png"; only '/' counts as a separator.
std::string baseName(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    std::string error;
    if (!parseArgs(argc, argv, o, error))
        return fail(error);

    // All pictures are loaded first, because both layouts depend on their final sizes after
    // cropping.
    std::vector<SurfacePtr> pictures;
    for (const tools::FrameArgument& spec : o.frames) {
        pictures.push_back(loadFrame(spec, error));
        if (!pictures.back())
            return fail(error);
    }

    std::vector<tools::PackItem> items;
    for (std::size_t i = 0; i < o.frames.size(); ++i)
        items.push_back({o.frames[i].name, pictures[i]->w, pictures[i]->h});

    int pageW = 0;
    int pageH = 0;
    if (o.gridColumns > 0) {
        // The requested row count is a minimum; a frame in a lower row raises it.
        int rows = o.gridRows;
        std::set<int> taken;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const int cell = o.frames[i].cell;
            if (cell < 0)
                return fail("frame \"" + o.frames[i].path + "\" has no cell index in grid mode");
            // insert reports false when the cell is already in the set, which catches duplicates
            // before one frame is drawn over another.
            if (!taken.insert(cell).second)
                return fail("two frames want cell " + std::to_string(cell));
            if (items[i].width != o.cellW || items[i].height != o.cellH)
                return fail(o.frames[i].path + " is " + std::to_string(items[i].width) + "x" +
                            std::to_string(items[i].height) + ", not the cell size");
            // With 4 columns, cell 9 lies in column 1 of row 2, so at least 3 rows are needed. For
            // 32x32 cells, margin 2 and spacing 4 its corner is x = 2 + 1 * 36 = 38, y = 2 + 2 *
            // 36 = 74.
            rows = std::max(rows, cell / o.gridColumns + 1);
            items[i].x = o.margin + (cell % o.gridColumns) * (o.cellW + o.spacing);
            items[i].y = o.margin + (cell / o.gridColumns) * (o.cellH + o.spacing);
        }
        // Gaps lie only between cells, one fewer than the cells: 4 columns of 32 with margin 2 and
        // spacing 4 give 4 + 128 + 12 = 144.
        pageW = 2 * o.margin + o.gridColumns * o.cellW + (o.gridColumns - 1) * o.spacing;
        pageH = 2 * o.margin + rows * o.cellH + (rows - 1) * o.spacing;
    } else {
        const tools::PackedPage page = tools::packShelves(items, o.padding);
        // Width 0 is how packShelves reports failure; an empty frame list gives a 1x1 page
        // instead.
        if (page.width == 0)
            return fail("a frame is wider than the largest page");
        pageW = page.width;
        pageH = page.height;
    }

    SurfacePtr page(SDL_CreateRGBSurfaceWithFormat(0, pageW, pageH, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    if (!page)
        return fail(SDL_GetError());
    // Whatever no frame covers stays fully transparent.
    SDL_FillRect(page.get(), nullptr, 0);
    for (std::size_t i = 0; i < items.size(); ++i) {
        SDL_Rect dst{items[i].x, items[i].y, items[i].width, items[i].height};
        // Stores colour and alpha unchanged instead of mixing them with the page.
        SDL_SetSurfaceBlendMode(pictures[i].get(), SDL_BLENDMODE_NONE);
        if (SDL_BlitSurface(pictures[i].get(), nullptr, page.get(), &dst) != 0)
            return fail(SDL_GetError());
        // Has to follow the blit, because it reads the edge pixels back from the page.
        if (o.extrude > 0)
            extrude(page.get(), items[i].x, items[i].y, items[i].width, items[i].height, o.extrude);
    }
    if (IMG_SavePNG(page.get(), o.page.c_str()) != 0)
        return fail(o.page + ": " + IMG_GetError());

    if (!o.plist.empty()) {
        // Frames given by cell alone have no name; they are on the page but get no entry here.
        std::vector<tools::PlistFrame> frames;
        for (const tools::PackItem& item : items)
            if (!item.name.empty())
                frames.push_back({item.name, item.x, item.y, item.width, item.height});
        std::ofstream out(o.plist, std::ios::binary | std::ios::trunc);
        // The texture is named without its directory, even when the two files are written to
        // different places.
        out << tools::atlasPlist(frames, baseName(o.page), pageW, pageH);
        // Flushing pushes buffered text out now, so a failed open or write shows in the stream
        // state before success is returned.
        if (!out.flush())
            return fail(o.plist + ": cannot write");
    }
    return 0;
}
