// soundrender: plays a module or an effect through libmikmod's file driver
// with the game's mixer settings and writes what the player would hear.
//   soundrender <in.mod|in.wav> <out.wav> [volume percent] [seconds]
// A module plays once through (or for the given seconds, starting over at its
// end); an effect plays to its end. Prints the length of the sound.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <mikmod.h>

int main(int argc, char** argv) {
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr, "usage: soundrender <in.mod|in.wav> <out.wav> [volume] [seconds]\n");
        return 2;
    }
    std::string in = argv[1];
    int volume = argc > 3 ? std::atoi(argv[3]) : 75;
    double seconds = argc > 4 ? std::atof(argv[4]) : 0.0;

    MikMod_RegisterDriver(&drv_wav);
    MikMod_RegisterLoader(&load_mod);
    MikMod_RegisterLoader(&load_s3m);
    md_mode = DMODE_16BITS | DMODE_STEREO | DMODE_SOFT_SNDFX | DMODE_SOFT_MUSIC;
    md_mixfreq = 44100;
    md_device = MikMod_DriverFromAlias("wav");
    std::string params = std::string("file=") + argv[2];
    if (MikMod_Init(params.c_str())) {
        std::fprintf(stderr, "soundrender: %s\n", MikMod_strerror(MikMod_errno));
        return 1;
    }
    MikMod_SetNumVoices(-1, 4);
    MikMod_EnableOutput();
    md_musicvolume = volume * 128 / 100;

    bool isModule = in.size() > 4 && in.compare(in.size() - 4, 4, ".mod") == 0;
    // The file driver mixes a fixed 8192 frames per update.
    const double updateSeconds = 8192.0 / md_mixfreq;
    double played = 0.0;
    if (isModule) {
        MODULE* module = Player_Load(in.c_str(), 32, 0);
        if (!module) {
            std::fprintf(stderr, "soundrender: cannot load %s\n", in.c_str());
            MikMod_Exit();
            return 1;
        }
        module->wrap = seconds > 0;
        Player_Start(module);
        while (Player_Active() && (seconds <= 0 || played < seconds)) {
            MikMod_Update();
            played += updateSeconds;
        }
        double songSeconds = module->sngtime / 1024.0;
        Player_Stop();
        Player_Free(module);
        std::printf("%.3f\n", seconds > 0 ? seconds : songSeconds);
    } else {
        SAMPLE* sample = Sample_Load(in.c_str());
        if (!sample) {
            std::fprintf(stderr, "soundrender: cannot load %s\n", in.c_str());
            MikMod_Exit();
            return 1;
        }
        SBYTE voice = Sample_Play(sample, 0, 0);
        Voice_SetVolume(voice, volume * 256 / 100);
        // A voice only counts as playing once it has been mixed, so feed the
        // mixer for the sample's whole length rather than asking the voice.
        double length = double(sample->length) / sample->speed;
        while (played < length) {
            MikMod_Update();
            played += updateSeconds;
        }
        std::printf("%.3f\n", length);
        Sample_Free(sample);
    }
    MikMod_Exit();
    return 0;
}
