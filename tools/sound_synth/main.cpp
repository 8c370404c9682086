// sound_synth: writes one synthesised sound of the game as a WAV file.
//
//   sound_synth NAME OUT.wav      (NAME: dirt, rock, ..., bckMenu, bckGame, bckShop)
#include "SoundRecipes.h"
#include "WavWriter.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: sound_synth NAME OUT.wav\n");
        return 1;
    }
    const auto sound = tools::synthesise(argv[1]);
    if (!sound) {
        std::fprintf(stderr, "sound_synth: no sound called %s\n", argv[1]);
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << tools::wavBytes(*sound);
    if (!out.flush()) {
        std::fprintf(stderr, "sound_synth: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
