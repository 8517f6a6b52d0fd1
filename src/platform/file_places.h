#pragma once
// Where the game's files are, decided once at start. The game names every
// file as it lies in its run folder ("./data/delvo.scr", "./player/x.bmp")
// and prints those names; the file calls map them onto the disk here.
//
// Portable (the run folder, the handhelds, the web): data/ and player/ in
// the working folder, everything read and written there, as always.
// Installed (a shared, read-only copy such as /usr/share/games/delvo): the
// shipped files read from the install's folder; each player's settings in
// $XDG_CONFIG_HOME/delvo/, the rankings, replays and other saves in
// $XDG_DATA_HOME/delvo/, and the player's own pictures in its player/.

#include <string>

struct FilePlaces {
    int installed;              // 0: portable, every name taken as it is
    std::string shippedFolder;  // holds the shipped data/ and player/ ("/usr/share/games/delvo/")
    std::string configFolder;   // the settings, delvo.ini ("~/.config/delvo/")
    std::string savesFolder;    // rankings, replays, statistics ("~/.local/share/delvo/")
    std::string playerFolder;   // the player's own pictures, before the shipped ones
};

extern FilePlaces filePlaces;

// What the choice is made from, gathered by StartFilePlaces (a test's own).
struct FilePlacesFacts {
    int installedAsked;         // --installed on the command line, or built so
    int besideWritableData;     // a writable data/ folder beside the program
    const char* installFolder;  // the install's shipped folder, set at build time
    int installFolderHasData;   // that folder holds data/delvo.ini
    const char* home;           // $HOME (or the password file's), may be null
    const char* xdgConfigHome;  // may be null, empty or relative: then ignored
    const char* xdgDataHome;
};

// The places the facts give: installed when asked, or when no writable data/
// stands beside the program and the install's folder holds the data.
FilePlaces DecideFilePlaces(const FilePlacesFacts& facts);

// First thing in main: takes a leading "--installed" off the arguments and
// decides filePlaces. Nothing is written.
void StartFilePlaces(int& argc, char**& argv);

// Installed, before the settings are read: makes the player's folders (only
// the owner may enter them) and gives the player a copy of the shipped
// settings when there is none yet. 0, or -1 when something could not be made.
int PreparePlayerFolders(const FilePlaces& places);

// Where a file the game names lies on the disk: the name itself when
// portable, or for a name outside data/ and player/. Reading, a save or a
// player's picture is taken from the player's folder when it is there, else
// from the shipped one; writing, it always goes to the player's folder.
enum { PlaceForReading = 0, PlaceForWriting = 1 };
std::string PlaceOf(const char* path, int use);

// remove() of the file the game names, where it would be written.
int RemoveFile(const char* path);
