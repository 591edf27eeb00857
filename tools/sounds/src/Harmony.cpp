/*
 * Parses chord symbols written as Roman numerals and voices them as MIDI notes. ParseProgression
 * splits the text into bars on spaces and into chords on commas. ParseChord turns each token into
 * a root, in semitones above the tonic, plus the intervals above that root. VoiceChord then picks
 * the inversion and octave that best fit a note range, staying close to the previous voicing when
 * one is given. Bad tokens, and chords that cannot fit the range, throw invalid_argument.
 */
#include "Harmony.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <string>

namespace snd {

namespace {

// The result is always 0 to 11, even for negative input: Mod12(-1) is 11.
int Mod12(int x) { return ((x % 12) + 12) % 12; }

Chord ParseChord(std::string_view token)
{
    std::size_t i = 0;
    int shift = 0;
    // An optional flat or sharp prefix moves the root by a semitone, so "bVII" has root 11 - 1 =
    // 10.
    if (i < token.size() && (token[i] == 'b' || token[i] == '#'))
        shift = token[i++] == 'b' ? -1 : 1;
    std::string numeral;
    // Letters are read greedily, so "IV" and "VI" come out whole. Case picks major or minor and is
    // dropped for the lookup.
    while (i < token.size() && std::string_view("IViv").find(token[i]) != std::string_view::npos)
        numeral += token[i++];
    std::string upper = numeral;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    static const std::vector<std::pair<std::string, int>> numerals{
        {"I", 0}, {"II", 2}, {"III", 4}, {"IV", 5}, {"V", 7}, {"VI", 9}, {"VII", 11}};
    const auto found =
        std::find_if(numerals.begin(), numerals.end(), [&](auto& p) { return p.first == upper; });
    if (found == numerals.end())
        throw std::invalid_argument("bad chord " + std::string(token));
    // Only the first letter's case counts, so "iV" matches IV but is treated as minor.
    const bool major = std::isupper(static_cast<unsigned char>(numeral[0])) != 0;
    const std::string_view suffix = token.substr(i);

    Chord chord;
    chord.root = Mod12(found->second + shift);
    const int third = major ? 4 : 3;
    // "V7" gives root 7 with 0, 4, 7, 10, and "ii" gives root 2 with 0, 3, 7. The h7, o and sus
    // forms ignore the numeral's case.
    if (suffix.empty())
        chord.intervals = {0, third, 7};
    else if (suffix == "7")
        chord.intervals = {0, third, 7, 10};
    else if (suffix == "M7")
        chord.intervals = {0, third, 7, 11};
    else if (suffix == "6")
        chord.intervals = {0, third, 7, 9};
    else if (suffix == "h7")
        chord.intervals = {0, 3, 6, 10};
    else if (suffix == "o")
        chord.intervals = {0, 3, 6};
    else if (suffix == "s4")
        chord.intervals = {0, 5, 7};
    else if (suffix == "s7")
        chord.intervals = {0, 5, 7, 10};
    else
        throw std::invalid_argument("bad chord suffix " + std::string(token));
    return chord;
}

}  // namespace

bool Chord::Contains(int semitones_above_tonic) const
{
    // Pitch classes are compared, so octaves fold away: with root 7, both 11 and -1 match the
    // third, 4.
    const int rel = Mod12(semitones_above_tonic - root);
    return std::find(intervals.begin(), intervals.end(), rel) != intervals.end();
}

Progression ParseProgression(std::string_view text)
{
    Progression bars;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Runs of spaces produce empty bars, which are skipped.
        const std::size_t end = std::min(text.find(' ', pos), text.size());
        const std::string_view bar_text = text.substr(pos, end - pos);
        pos = end + 1;
        if (bar_text.empty())
            continue;
        Bar bar;
        std::size_t p = 0;
        // The `<=` lets the chord after the last comma be parsed. A trailing comma therefore
        // yields an empty token, and ParseChord throws on it.
        while (p <= bar_text.size()) {
            const std::size_t comma = std::min(bar_text.find(',', p), bar_text.size());
            bar.push_back(ParseChord(bar_text.substr(p, comma - p)));
            p = comma + 1;
        }
        bars.push_back(std::move(bar));
    }
    return bars;
}

const std::vector<int>& ScaleOf(Mode mode)
{
    static const std::vector<int> major{0, 2, 4, 5, 7, 9, 11};
    static const std::vector<int> minor{0, 2, 3, 5, 7, 8, 10};
    return mode == Mode::Major ? major : minor;
}

std::vector<int> VoiceChord(const Chord& chord, int tonic, const std::vector<int>& previous,
                            int low, int high)
{
    std::vector<int> pcs;
    for (int iv : chord.intervals)
        pcs.push_back(Mod12(tonic + chord.root + iv));
    std::vector<int> best;
    double best_cost = std::numeric_limits<double>::max();
    const double centre = (low + high) / 2.0;
    // Tries each chord tone as the bottom note, in the lowest octave at or above low and one
    // octave higher, stacking the other tones upward.
    for (std::size_t inv = 0; inv < pcs.size(); ++inv) {
        for (int lift : {0, 12}) {
            std::vector<int> notes;
            int note = low + Mod12(pcs[inv] - low) + lift;
            for (std::size_t k = 0; k < pcs.size(); ++k) {
                const int pc = pcs[(inv + k) % pcs.size()];
                // Each next note is the next higher pitch of its class; a repeated class moves up
                // a full octave, so no two notes are equal.
                if (k > 0)
                    note += Mod12(pc - note) == 0 ? 12 : Mod12(pc - note);
                notes.push_back(note);
            }
            if (notes.back() > high)
                continue;
            double cost = 0.0;
            // With no previous chord, the cost is the mean note's distance from the range centre.
            // Otherwise it sums each sorted note's move to the previous note at the same index, or
            // to the previous top note once previous has run out.
            if (previous.empty()) {
                cost = std::fabs(std::accumulate(notes.begin(), notes.end(), 0.0) / notes.size() -
                                 centre);
            } else {
                std::vector<int> sorted = notes;
                std::sort(sorted.begin(), sorted.end());
                for (std::size_t k = 0; k < sorted.size(); ++k)
                    cost += std::abs(sorted[k] - previous[std::min(k, previous.size() - 1)]);
            }
            // Ties keep the earlier candidate. For a C triad, tonic 0, in 48 to 72, the candidate
            // 55, 60, 64 wins with cost 0.33 against centre 60.
            if (cost < best_cost) {
                best_cost = cost;
                best = notes;
            }
        }
    }
    // best is empty only when every candidate reached above high.
    if (best.empty())
        throw std::invalid_argument("chord does not fit the voicing range");
    std::sort(best.begin(), best.end());
    return best;
}

}  // namespace snd
