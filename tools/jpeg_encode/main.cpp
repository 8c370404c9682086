// jpeg_encode: re-encodes a rasterised picture as JPEG, for the pictures the game loads as .jpg.
// Usage: jpeg_encode IN.png OUT.jpg [QUALITY]; transparent parts are flattened onto black.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: jpeg_encode IN.png OUT.jpg [QUALITY 1-100]\n");
        return 2;
    }
    const int quality = argc == 4 ? std::atoi(argv[3]) : 90;
    if (quality < 1 || quality > 100) {
        std::fprintf(stderr, "jpeg_encode: quality %s is not within 1-100\n", argv[3]);
        return 2;
    }
    using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
    SurfacePtr in(IMG_Load(argv[1]), SDL_FreeSurface);
    if (!in) {
        std::fprintf(stderr, "jpeg_encode: %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    SurfacePtr rgb(SDL_CreateRGBSurfaceWithFormat(0, in->w, in->h, 24, SDL_PIXELFORMAT_RGB24), SDL_FreeSurface);
    if (!rgb || SDL_BlitSurface(in.get(), nullptr, rgb.get(), nullptr) != 0) {
        std::fprintf(stderr, "jpeg_encode: %s: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    if (IMG_SaveJPG(rgb.get(), argv[2], quality) != 0) {
        std::fprintf(stderr, "jpeg_encode: %s: %s\n", argv[2], IMG_GetError());
        return 1;
    }
    return 0;
}
