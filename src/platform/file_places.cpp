/*
 * Decides whether the game runs from its own folder or as an installed copy, and turns the game's
 * relative paths into real ones. StartFilePlaces gathers facts from the arguments, environment and
 * disk, DecideFilePlaces turns them into folders without touching the disk, and the result is kept
 * in filePlaces. PlaceOf reads that global on each call, so it must be set before paths are looked
 * up. PreparePlayerFolders then creates the player's folders and first settings file.
 */
#include "platform/file_places.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/comforts.h"
#include "platform/read_file.h"
#include "platform/storage.h"

// Until StartFilePlaces has run, installed is 0 and PlaceOf returns paths unchanged.
FilePlaces filePlaces = {0, "", "", "", ""};

namespace {

const char DataPrefix[] = "./data/";
const char PlayerPrefix[] = "./player/";
const char SettingsName[] = "delvo.ini";

bool StartsWith(const char* text, const char* prefix) {
    return strncmp(text, prefix, strlen(prefix)) == 0;
}

// XDG: a variable unset, empty or not absolute counts as unset.
std::string XdgFolder(const char* value, const char* home, const char* fallback) {
    // "/x" gives "/x/delvo/"; without it, home "/home/a" and ".config" give
    // "/home/a/.config/delvo/". An empty result means the player has no such folder.
    if (value && value[0] == '/') return std::string(value) + "/delvo/";
    if (home && home[0]) return std::string(home) + "/" + fallback + "/delvo/";
    return "";
}

std::string WithSlash(const char* folder) {
    std::string text = folder ? folder : "";
    if (!text.empty() && text[text.size() - 1] != '/') text += '/';
    return text;
}

bool Exists(const std::string& path) {
    struct stat info;
    // lstat does not follow links, so a link whose target is gone still counts as the player's
    // file and is not replaced by the shipped one.
    return lstat(path.c_str(), &info) == 0;
}

// The player's file when there is one, else the shipped one.
std::string Either(const std::string& own, const std::string& shipped, int use) {
    if (use == PlaceForWriting || Exists(own)) return own;
    return shipped;
}

// Each folder of path in turn, private to the player as the XDG folders are.
int MakeFolders(const std::string& path) {
    // Starting at 1 skips the root slash: "/a/b/" tries "/a", "/a/b" and then the whole path.
    // Folders that exist already are no error.
    for (size_t at = 1; at <= path.size(); ++at) {
        if (at < path.size() && path[at] != '/') continue;
        const std::string folder = path.substr(0, at);
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return -1;
    }
    // EEXIST also comes back when a plain file has the name, so the end result must prove to be a
    // folder.
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) ? 0 : -1;
}

std::string ProgramFolder(const char* argv0) {
    char path[4096];
    // readlink adds no terminating zero; one byte is held back for it.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    std::string program;
    if (length > 0) {
        path[length] = '\0';
        program = path;
    } else if (argv0) {
        program = argv0;
    }
    const size_t slash = program.rfind('/');
    // A bare name gives ".". "/delvo" gives an empty string, which still becomes "/data" when the
    // caller adds that.
    return slash == std::string::npos ? "." : program.substr(0, slash);
}

bool WritableFolder(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && access(path.c_str(), W_OK) == 0;
}

}  // namespace

FilePlaces DecideFilePlaces(const FilePlacesFacts& facts) {
    FilePlaces places = {0, "", "", "", ""};
    // Unless installation is asked for, a writable data folder beside the program wins, and so
    // does the run folder when the install holds no data.
    if (!facts.installedAsked && (facts.besideWritableData || !facts.installFolderHasData)) return places;
    places.installed = 1;
    places.shippedFolder = WithSlash(facts.installFolder);
    places.configFolder = XdgFolder(facts.xdgConfigHome, facts.home, ".config");
    places.savesFolder = XdgFolder(facts.xdgDataHome, facts.home, ".local/share");
    if (!places.savesFolder.empty()) places.playerFolder = places.savesFolder + "player/";
    return places;
}

int PreparePlayerFolders(const FilePlaces& places) {
    if (!places.installed) return 0;
    int result = 0;
    const std::string folders[3] = {places.configFolder, places.savesFolder, places.playerFolder};
    for (const std::string& folder : folders) {
        // A failure is remembered but does not stop the loop, so the other folders are still made.
        if (folder.empty() || MakeFolders(folder) != 0) result = -1;
    }
    // The player's settings start as the shipped ones; only the player's
    // changes are written into them afterwards, as in a run folder.
    const std::string own = places.configFolder + SettingsName;
    // Settings that exist are never overwritten, so later starts keep the player's changes.
    if (places.configFolder.empty() || Exists(own)) return result;
    const std::string shipped = places.shippedFolder + "data/" + SettingsName;
    FILE* file = OpenFileForReading(shipped.c_str(), TextFileMaxBytes);
    if (!file) return -1;
    std::string text;
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
    const bool read = ferror(file) == 0;
    fclose(file);
    // After a read error the text may be cut short, and writing it would leave a partial file that
    // later starts accept as the player's own.
    if (!read || ReplaceFileSafely(own.c_str(), text) != 0) return -1;
    return result;
}

void StartFilePlaces(int& argc, char**& argv) {
    FilePlacesFacts facts = {};
    if (argc >= 2 && strcmp(argv[1], "--installed") == 0) {
        facts.installedAsked = 1;
        // The program's name moves up one place, so "delvo --installed x" becomes "delvo x" for
        // whoever reads the arguments next. The option counts only in first place.
        argv[1] = argv[0];
        --argc;
        ++argv;
    }
    // The handheld keeps its run folder, whatever is asked.
    if (!platformComforts.installable) return;
    // The build's own choice and its install's shipped folder, from its prefix.
    if (DELVO_ALWAYS_INSTALLED) facts.installedAsked = 1;
    facts.besideWritableData = WritableFolder(ProgramFolder(argc > 0 ? argv[0] : nullptr) + "/data");
    facts.installFolder = DELVO_INSTALL_FOLDER;
    struct stat info;
    facts.installFolderHasData =
        stat((WithSlash(facts.installFolder) + "data/" + SettingsName).c_str(), &info) == 0;
    facts.home = getenv("HOME");
    // With HOME unset or empty, the user database supplies the folder.
    if (!facts.home || !facts.home[0]) {
        const passwd* user = getpwuid(getuid());
        facts.home = user ? user->pw_dir : nullptr;
    }
    facts.xdgConfigHome = getenv("XDG_CONFIG_HOME");
    facts.xdgDataHome = getenv("XDG_DATA_HOME");
    filePlaces = DecideFilePlaces(facts);
}

std::string PlaceOf(const char* path, int use) {
    if (!filePlaces.installed || !path) return path ? path : "";
    if (StartsWith(path, DataPrefix)) {
        const char* name = path + strlen(DataPrefix);
        const std::string shipped = filePlaces.shippedFolder + "data/" + name;
        // The shipped art, music and lists in data's folders are only read.
        if (strchr(name, '/')) return shipped;
        const std::string& own =
            StartsWith(name, SettingsName) ? filePlaces.configFolder : filePlaces.savesFolder;
        // Without a home there is nowhere of the player's to write.
        if (own.empty()) return use == PlaceForWriting ? "" : shipped;
        return Either(own + name, shipped, use);
    }
    if (StartsWith(path, PlayerPrefix) && !filePlaces.playerFolder.empty()) {
        const char* name = path + strlen(PlayerPrefix);
        return Either(filePlaces.playerFolder + name, filePlaces.shippedFolder + "player/" + name, use);
    }
    // Other paths, and player paths when there is no player folder, stay relative to the current
    // folder.
    return path;
}

int RemoveFile(const char* path) {
    // For a file directly in data, an installed copy removes the player's own, and the next read
    // finds the shipped one again.
    return remove(PlaceOf(path, PlaceForWriting).c_str());
}
