/*
 * Compiles a text score into a Song of samples, patterns and a play order. ReadStatements splits
 * the file into statements, and the Compiler runs them in file order, expanding names from its
 * tables as it goes; a name must therefore be defined above its first use, from instruments
 * through drums, beats and phrases to patterns and the order. SetUp runs once after the last
 * statement to add speed, tempo, panning and the cut at the loop point. The first error ends the
 * work and leaves the song partly filled.
 */
#include "score.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// Tracker effects the score uses.
constexpr int FxArpeggio = 0x0;
constexpr int FxVibrato = 0x4;
constexpr int FxVibratoFade = 0x6;
constexpr int FxPanning = 0x8;
constexpr int FxFade = 0xA;
constexpr int FxVolume = 0xC;
constexpr int FxSpeed = 0xF;
constexpr int FxExtended = 0xE;
constexpr int ExNoteCut = 0xC0;  // with the tick in the low nibble
// The same limit that WriteMod checks; here it guards the extra pattern CutAtLoopPoint may add.
constexpr size_t MaxPatterns = 64;

// One row of a phrase or beat before it is placed in a channel. An inst of 0 means no note starts
// here, and an effect of -1 means the effect slot is free.
struct Row {
    int midi = -1;     // melodic note, true pitch
    int modNote = -1;  // beat note, tracker note index
    int inst = 0;
    int effect = -1;
    int param = 0;
};

struct Instrument {
    int number = 0;
    int baseNote = 0;  // MIDI note that C-2 sounds as
    bool tone = true;
};

// A volume of -1 adds no volume effect, so the hit plays at the sample's own volume.
struct DrumHit {
    std::string inst;
    int modNote = 0;
    int volume = -1;
};

// Beats are stored as phrases too. The flag tells Channel which note field of a Row to read and
// whether a transposition is allowed.
struct Phrase {
    std::vector<Row> rows;
    bool melodic = true;
};

// After continuation lines are joined, the line is that of the statement's first one, so errors
// further down are reported there.
struct Statement {
    int line = 0;
    std::vector<std::string> words;
};

// Holds references to the caller's song and error text, which must outlive it. The line has to be
// set before each statement is run, because Fail puts it in the message; errors from SetUp carry
// the last statement's line.
struct Compiler {
    std::string path;
    Song& song;
    std::string& error;
    std::map<std::string, Instrument> instruments;
    std::map<char, DrumHit> drums;
    std::map<std::string, Phrase> phrases;
    std::map<std::string, int> patternIndex;
    int pan[ModChannels] = {96, 160, 112, 144};
    int line = 0;

    Compiler(const std::string& p, Song& s, std::string& e) : path(p), song(s), error(e) {}

    bool Fail(const std::string& message) {
        error = path + ":" + std::to_string(line) + ": " + message;
        return false;
    }

    // Accepts the text only if all of it is a number. A leading sign is allowed, which Channel
    // relies on for shifts such as "+5".
    static bool ParseInt(const std::string& text, int& out, int base = 10) {
        if (text.empty()) return false;
        char* end = nullptr;
        long v = std::strtol(text.c_str(), &end, base);
        if (*end != '\0') return false;
        out = int(v);
        return true;
    }

    // "C-3", "D#2": a tracker note name.
    static int ParseModNote(const std::string& text) {
        static const char* names[12] = {"C-", "C#", "D-", "D#", "E-", "F-",
                                        "F#", "G-", "G#", "A-", "A#", "B-"};
        // "D#2" gives (2 - 1) * 12 + 3 = 15. Sharps are read but flats are not.
        if (text.size() != 3) return -1;
        for (int i = 0; i < 12; ++i) {
            if (text.compare(0, 2, names[i]) == 0 && text[2] >= '1' && text[2] <= '3')
                return (text[2] - '1') * 12 + i;
        }
        return -1;
    }

    // Expects at least one word, which holds because ReadStatements drops blank lines.
    bool Statement(const std::vector<std::string>& w) {
        const std::string& kind = w[0];
        int n;
        if (kind == "title") {
            std::string t;
            for (size_t i = 1; i < w.size(); ++i) t += (i > 1 ? " " : "") + w[i];
            if (t.size() > 20) return Fail("title longer than 20 characters");
            song.title = t;
        } else if (kind == "tempo") {
            // Tempo and speed share one tracker effect, which reads values below 32 as speed and
            // the rest as tempo. That is why the two ranges do not overlap.
            if (w.size() != 2 || !ParseInt(w[1], n) || n < 32 || n > 255)
                return Fail("tempo takes one number 32..255");
            song.tempo = n;
        } else if (kind == "speed") {
            if (w.size() != 2 || !ParseInt(w[1], n) || n < 1 || n > 31)
                return Fail("speed takes one number 1..31");
            song.speed = n;
        } else if (kind == "pan") {
            if (w.size() != 1 + ModChannels) return Fail("pan takes four numbers");
            for (int c = 0; c < ModChannels; ++c) {
                if (!ParseInt(w[1 + c], pan[c]) || pan[c] < 0 || pan[c] > 255)
                    return Fail("pan values are 0..255");
            }
        } else if (kind == "inst") {
            return InstrumentStatement(w);
        } else if (kind == "drum") {
            return DrumStatement(w);
        } else if (kind == "beat") {
            return BeatStatement(w);
        } else if (kind == "phrase") {
            return PhraseStatement(w);
        } else if (kind == "pattern") {
            return PatternStatement(w);
        } else if (kind == "order") {
            // Several order statements add up, each carrying on where the one before ended.
            for (size_t i = 1; i < w.size(); ++i) {
                auto it = patternIndex.find(w[i]);
                if (it == patternIndex.end()) return Fail("unknown pattern " + w[i]);
                song.order.push_back(it->second);
            }
        } else {
            return Fail("unknown statement " + kind);
        }
        return true;
    }

    bool InstrumentStatement(const std::vector<std::string>& w) {
        int number;
        if (w.size() < 4 || !ParseInt(w[1], number) || number < 1 || number > 31)
            return Fail("inst <1..31> <name> tone|drum key=value..");
        if (instruments.count(w[2])) return Fail("instrument " + w[2] + " defined twice");
        Params params;
        std::string message;
        if (!ParseParams(w, 4, params, message)) return Fail(message);
        ModSample sample;
        if (!BuildInstrument(w[2], w[3], params, sample, message)) return Fail(w[2] + ": " + message);
        // Instruments may come in any number order. Defining number 3 first makes three slots,
        // with the first two empty until they are filled; SetUp refuses a score that leaves one
        // empty.
        if (int(song.samples.size()) < number) song.samples.resize(number);
        if (!song.samples[number - 1].data.empty()) return Fail("sample number used twice");
        song.samples[number - 1] = sample;
        Instrument inst;
        inst.number = number;
        inst.tone = w[3] == "tone";
        // The cycle length decides which true pitch the tracker's C-2 has with this sample.
        // Channel needs it to turn MIDI notes into tracker notes.
        inst.baseNote = inst.tone ? BaseNoteForCycle(int(params.Number("cycle", 32))) : 0;
        instruments[w[2]] = inst;
        return true;
    }

    bool DrumStatement(const std::vector<std::string>& w) {
        if (w.size() < 4 || w.size() > 5 || w[1].size() != 1)
            return Fail("drum <char> <inst> <note> [volume]");
        char c = w[1][0];
        // BeatStatement reads '.' as an empty row and skips '|' as a divider.
        if (c == '.' || c == '|') return Fail("'.' and '|' cannot name a drum");
        if (!instruments.count(w[2])) return Fail("unknown instrument " + w[2]);
        DrumHit hit;
        hit.inst = w[2];
        hit.modNote = ParseModNote(w[3]);
        if (hit.modNote < 0) return Fail("drum note must be C-1 .. B-3");
        if (w.size() == 5 && (!ParseInt(w[4], hit.volume) || hit.volume < 0 || hit.volume > 64))
            return Fail("drum volume is 0..64");
        // A later drum statement may reuse a character. Beats above it keep the old sound, as they
        // were expanded when read.
        drums[c] = hit;
        return true;
    }

    // Each character is one row, and the words simply follow one another: "x..." and "x. .." both
    // give four rows.
    bool BeatStatement(const std::vector<std::string>& w) {
        if (w.size() < 3) return Fail("beat <name> <rows..>");
        // Beats and phrases share one table of names, so that a channel can refer to either in the
        // same way.
        if (phrases.count(w[1])) return Fail("phrase " + w[1] + " defined twice");
        Phrase beat;
        beat.melodic = false;
        for (size_t i = 2; i < w.size(); ++i) {
            for (char c : w[i]) {
                if (c == '|') continue;
                Row row;
                if (c != '.') {
                    auto it = drums.find(c);
                    if (it == drums.end()) return Fail(std::string("no drum for '") + c + "'");
                    row.inst = instruments[it->second.inst].number;
                    row.modNote = it->second.modNote;
                    if (it->second.volume >= 0) {
                        row.effect = FxVolume;
                        row.param = it->second.volume;
                    }
                }
                beat.rows.push_back(row);
            }
        }
        phrases[w[1]] = beat;
        return true;
    }

    // The settings in force while a phrase is read. They start afresh for each phrase and are
    // passed by reference, so a change inside a group still holds after it.
    struct PhraseState {
        int length = 4;
        int volume = -1;
        int vibrato = 0x34;
        int fade = 2;
    };

    // Appends the rows of one note token.
    bool NoteToken(const std::string& t, const Instrument& inst, PhraseState& st, std::vector<Row>& rows) {
        // Semitones above C, indexed by the letter. Tokens has already checked that the first
        // character is a to g.
        static const int pitchOf[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
        size_t i = 0;
        int pc = pitchOf[t[i++] - 'a'];
        // In "bb3" the second b is a flat, giving 10. In "cb4" the pitch class drops to -1, which
        // below lands on 59, the B under c4.
        if (i < t.size() && (t[i] == '#' || t[i] == 'b')) pc += t[i++] == '#' ? 1 : -1;
        if (i >= t.size() || !std::isdigit(static_cast<unsigned char>(t[i])))
            return Fail("note " + t + " needs an octave");
        int octave = t[i++] - '0';
        // Copies of the running settings: ":" and "!" change this note alone.
        int length = st.length, volume = st.volume, arpeggio = -1;
        bool vibrato = false, fade = false;
        while (i < t.size()) {
            char c = t[i++];
            if (c == ':' || c == '!') {
                size_t start = i;
                while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
                int v;
                if (!ParseInt(t.substr(start, i - start), v)) return Fail("bad number in " + t);
                if (c == ':')
                    length = v;
                else
                    volume = v;
            } else if (c == '~') {
                vibrato = true;
            } else if (c == '\\') {
                fade = true;
            } else if (c == '^') {
                if (i + 2 > t.size() || !ParseInt(t.substr(i, 2), arpeggio, 16))
                    return Fail("arpeggio needs two hex digits in " + t);
                i += 2;
            } else {
                return Fail("cannot read note " + t);
            }
        }
        // Zero or overlong lengths are caught here. Volume needs only the upper check, since the
        // digits read after "!" cannot make it negative.
        if (length < 1 || length > ModRows) return Fail("note length 1..64 in " + t);
        if (volume > 64) return Fail("volume above 64 in " + t);
        // A row has a single effect slot, so the order of the tests sets the priority. On the
        // first row a volume wins over an arpeggio; on later rows an arpeggio wins over vibrato
        // and fade. A one-row note therefore gets neither vibrato nor fade.
        for (int r = 0; r < length; ++r) {
            Row row;
            if (r == 0) {
                // MIDI numbering with c4 as 60: 12 * (4 + 1) + 0.
                row.midi = 12 * (octave + 1) + pc;
                row.inst = inst.number;
                if (volume >= 0) {
                    row.effect = FxVolume;
                    row.param = volume;
                } else if (arpeggio >= 0) {
                    row.effect = FxArpeggio;
                    row.param = arpeggio;
                }
            } else if (arpeggio >= 0) {
                row.effect = FxArpeggio;
                row.param = arpeggio;
            } else if (vibrato && (r == 1 || !fade)) {
                row.effect = FxVibrato;
                row.param = st.vibrato;
            } else if (vibrato && fade) {
                // This effect carries on a vibrato already running while it slides the volume, so
                // row 1 has to set the vibrato first. Four rows with "~" and "\" are: start,
                // vibrato, vibrato with fade, vibrato with fade.
                row.effect = FxVibratoFade;
                row.param = st.fade;
            } else if (fade) {
                row.effect = FxFade;
                row.param = st.fade;
            }
            rows.push_back(row);
        }
        return true;
    }

    // Reads tokens from w[i] on and appends their rows. It calls itself for each "[" and shares i
    // with that call, so reading resumes after the matching "]". Groups can be nested.
    bool Tokens(const std::vector<std::string>& w, size_t& i, bool inGroup, const Instrument& inst,
                PhraseState& st, std::vector<Row>& rows) {
        while (i < w.size()) {
            const std::string& t = w[i++];
            int v;
            if (t == "|") continue;
            if (t == "[") {
                std::vector<Row> group;
                if (!Tokens(w, i, true, inst, st, group)) return false;
                // A successful inner call stopped just past the closing word, so that word is at i
                // - 1: "]3" plays the group three times. A bare "]" has no number and is refused.
                const std::string& close = w[i - 1];
                int times;
                if (!ParseInt(close.substr(1), times) || times < 1)
                    return Fail("a group ends with ]n, n at least 1");
                // The finished rows are copied, not read again, so a setting changed late in a
                // group does not affect the start of its repeats.
                for (int k = 0; k < times; ++k) rows.insert(rows.end(), group.begin(), group.end());
                continue;
            }
            if (t[0] == ']') {
                if (!inGroup) return Fail("']' without '['");
                return true;
            }
            if (t[0] == 'L') {
                if (!ParseInt(t.substr(1), v) || v < 1 || v > ModRows) return Fail("bad " + t);
                st.length = v;
            } else if (t == "v-") {
                // Later notes carry no volume effect and start at their sample's own volume.
                st.volume = -1;
            } else if (t[0] == 'v') {
                if (!ParseInt(t.substr(1), v) || v < 0 || v > 64) return Fail("bad " + t);
                st.volume = v;
            } else if (t[0] == 'V') {
                if (t.size() != 3 || !ParseInt(t.substr(1), v, 16)) return Fail("bad " + t);
                st.vibrato = v;
            } else if (t[0] == 'F') {
                if (!ParseInt(t.substr(1), v) || v < 1 || v > 15) return Fail("bad " + t);
                st.fade = v;
            } else if (t[0] == 'r' || t[0] == '-') {
                // "r" silences the channel by setting volume 0 on its first row, while "-" adds
                // empty rows that let the previous note ring on. "r:8" lasts eight rows whatever L
                // says.
                int length = st.length;
                if (t.size() > 1 && (t[1] != ':' || !ParseInt(t.substr(2), length))) return Fail("bad " + t);
                if (length < 1 || length > ModRows) return Fail("bad length in " + t);
                for (int r = 0; r < length; ++r) {
                    Row row;
                    if (t[0] == 'r' && r == 0) {
                        row.effect = FxVolume;
                        row.param = 0;
                    }
                    rows.push_back(row);
                }
            } else if (t[0] >= 'a' && t[0] <= 'g') {
                if (!NoteToken(t, inst, st, rows)) return false;
            } else {
                return Fail("cannot read " + t);
            }
        }
        if (inGroup) return Fail("'[' without ']'");
        return true;
    }

    bool PhraseStatement(const std::vector<std::string>& w) {
        if (w.size() < 4) return Fail("phrase <name> <inst> <tokens..>");
        if (phrases.count(w[1])) return Fail("phrase " + w[1] + " defined twice");
        auto it = instruments.find(w[2]);
        if (it == instruments.end()) return Fail("unknown instrument " + w[2]);
        // Drum instruments have no base note, so a melodic pitch could not be converted for them.
        if (!it->second.tone) return Fail("phrases need a tone instrument; drums go in beats");
        Phrase phrase;
        PhraseState st;
        size_t i = 3;
        if (!Tokens(w, i, false, it->second, st, phrase.rows)) return false;
        phrases[w[1]] = phrase;
        return true;
    }

    // One channel of a pattern: "-" or "a,b+5,c-2".
    bool Channel(const std::string& text, int channel, ModPattern& pattern) {
        // Leaves the channel's cells as a new pattern has them.
        if (text == "-") return true;
        std::vector<ModCell> cells;
        std::stringstream in(text);
        std::string part;
        while (std::getline(in, part, ',')) {
            // "c-2" splits into the name "c" and a shift of -2 semitones, so a phrase with + or -
            // in its name cannot be reached from here.
            size_t sign = part.find_first_of("+-");
            std::string name = part.substr(0, sign);
            int shift = 0;
            if (sign != std::string::npos && !ParseInt(part.substr(sign), shift))
                return Fail("bad transposition in " + part);
            auto it = phrases.find(name);
            if (it == phrases.end()) return Fail("unknown phrase " + name);
            if (!it->second.melodic && shift != 0) return Fail("beats cannot be transposed");
            for (const Row& row : it->second.rows) {
                ModCell cell;
                cell.effect = row.effect;
                cell.param = row.param;
                if (row.inst) {
                    cell.sample = row.inst;
                    if (it->second.melodic) {
                        const Instrument* inst = nullptr;
                        // Numbers are unique and each row's number came from this table, so the
                        // search finds exactly one instrument.
                        for (auto& kv : instruments)
                            if (kv.second.number == row.inst) inst = &kv.second;
                        // C-2 is index 12 in the tracker's range. With a base note of 60, MIDI
                        // note 64 shifted by 5 gives 64 + 5 - 60 + 12 = 21, which is A-2.
                        cell.note = row.midi + shift - inst->baseNote + 12;
                        if (cell.note < 0 || cell.note >= ModNotes)
                            return Fail("a note of " + part + " lies outside the tracker's range");
                    } else {
                        cell.note = row.modNote;
                    }
                }
                cells.push_back(cell);
            }
        }
        // The channel must fill the pattern in whole repeats: 16 rows play four times, while 48
        // are refused. Testing for empty first avoids a remainder by zero.
        if (cells.empty() || ModRows % cells.size() != 0)
            return Fail("channel " + text + " is " + std::to_string(cells.size()) +
                        " rows; 64 must be a multiple of it");
        for (int r = 0; r < ModRows; ++r) pattern[r][channel] = cells[r % cells.size()];
        return true;
    }

    bool PatternStatement(const std::vector<std::string>& w) {
        if (w.size() != 2 + ModChannels) return Fail("pattern <name> and four channels");
        if (patternIndex.count(w[1])) return Fail("pattern " + w[1] + " defined twice");
        ModPattern pattern;
        for (int c = 0; c < ModChannels; ++c) {
            if (!Channel(w[2 + c], c, pattern)) return false;
        }
        // The index is taken before the push, when the size equals the new pattern's position.
        patternIndex[w[1]] = int(song.patterns.size());
        song.patterns.push_back(pattern);
        return true;
    }

    // Tempo, speed and panning go into free effect slots at the top of the
    // first pattern played, which every pass starts from.
    bool SetUp() {
        if (song.order.empty()) return Fail("no order");
        ModPattern& first = song.patterns[song.order[0]];
        std::vector<int> global;
        // Players start a module at speed 6 and tempo 125, so these values need no effect and
        // leave the slots to others.
        if (song.speed != 6) global.push_back(song.speed);
        if (song.tempo != 125) global.push_back(song.tempo);
        for (int value : global) {
            bool placed = false;
            for (int c = 0; c < ModChannels && !placed; ++c) {
                // Speed and tempo must act from the very first row, so they get their slots before
                // the panning, which may move to a later row.
                if (first[0][c].effect < 0) {
                    first[0][c].effect = FxSpeed;
                    first[0][c].param = value;
                    placed = true;
                }
            }
            if (!placed) return Fail("no free effect on the first row for speed and tempo");
        }
        for (int c = 0; c < ModChannels; ++c) {
            bool placed = false;
            // A row that only carries an arpeggio gives it up: one row of the
            // bare note is better than panning that comes late.
            for (int r = 0; r < ModRows && !placed; ++r) {
                if (first[r][c].effect < 0 || first[r][c].effect == FxArpeggio) {
                    first[r][c].effect = FxPanning;
                    first[r][c].param = pan[c];
                    placed = true;
                }
            }
            if (!placed) return Fail("no room for the panning of channel " + std::to_string(c + 1));
        }
        // Slots left empty by the resize in InstrumentStatement show up here, once all instruments
        // have been read.
        for (ModSample& s : song.samples) {
            if (s.data.empty()) return Fail("sample numbers must have no gaps");
        }
        // Has to come last: it may append a pattern, which can move the others in memory and leave
        // the reference "first" dangling. A copy made there also takes along the effects placed
        // above.
        return CutAtLoopPoint();
    }

    // The tune starts over from silence: every note still sounding on the
    // last row of the order is cut on that row's last tick, so nothing from
    // the end rings into the start. The last pattern gets a copy of its own
    // when it also plays earlier, where its notes may carry on.
    bool CutAtLoopPoint() {
        // A reference into the order, so assigning to it below redirects the final position alone;
        // earlier uses keep the original pattern.
        int& last = song.order.back();
        int uses = 0;
        for (int index : song.order) uses += index == last;
        if (uses > 1) {
            if (song.patterns.size() >= MaxPatterns) return Fail("no room for a copy of the last pattern");
            song.patterns.push_back(song.patterns[last]);
            last = int(song.patterns.size()) - 1;
        }
        for (ModCell& cell : song.patterns[last][ModRows - 1]) {
            // Replaces whatever effect the cell had, so a volume or fade on the last row is lost.
            // The note itself stays.
            cell.effect = FxExtended;
            // Ticks count from 0, so speed 6 gives tick 5 and the parameter 0xC5. The tick has one
            // hex digit, hence the limit of 15 at higher speeds.
            cell.param = ExNoteCut | std::min(song.speed - 1, 15);
        }
        return true;
    }
};

// Splits the file into statements, joining continuation lines.
bool ReadStatements(const std::string& path, std::vector<Statement>& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot open";
        return false;
    }
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        // A remark starts with a word that begins with "#"; inside a word it is a sharp.
        for (size_t i = 0; i < text.size(); ++i) {
            // So "f#3" stays whole, while "c4 # low" loses everything from the "#" on.
            if (text[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(text[i - 1])))) {
                text.erase(i);
                break;
            }
        }
        std::stringstream words(text);
        std::string word;
        std::vector<std::string> list;
        while (words >> word) list.push_back(word);
        if (list.empty()) continue;
        // An indented line continues the statement above, even across blank lines and remarks,
        // which were skipped before this point. The text cannot be empty here, as it held at least
        // one word.
        bool continues = std::isspace(static_cast<unsigned char>(text[0]));
        if (continues) {
            if (out.empty()) {
                error = path + ":" + std::to_string(number) + ": continuation with nothing above";
                return false;
            }
            out.back().words.insert(out.back().words.end(), list.begin(), list.end());
        } else {
            out.push_back({number, list});
        }
    }
    return true;
}

}  // namespace

// Resets the song first, so nothing from an earlier load remains. After a failure its contents are
// incomplete and should not be used.
bool LoadScore(const std::string& path, Song& song, std::string& error) {
    song = Song();
    std::vector<Statement> statements;
    if (!ReadStatements(path, statements, error)) return false;
    Compiler compiler(path, song, error);
    for (const Statement& s : statements) {
        compiler.line = s.line;
        if (!compiler.Statement(s.words)) return false;
    }
    return compiler.SetUp();
}

// The length of one pass. A tick lasts 2.5 / tempo seconds and a row has speed ticks: at 6 and 125
// a row takes 0.12 s and a pattern 7.68 s. Counting full patterns is right because the compiler
// emits no effect that jumps or leaves a pattern early.
double SongSeconds(const Song& song) {
    double rowSeconds = song.speed * 2.5 / song.tempo;
    return rowSeconds * ModRows * song.order.size();
}
