/*
 * Generates melodies as walks over scale degrees, turning each degree into a MIDI pitch from the
 * tonic and the mode's scale, inside a degree window fitted to the MelodyRange when the writer is
 * built. section chooses rhythm cells bar by bar, and writePhrase turns their slots into notes by
 * random steps, pulled onto chord tones on strong beats, long notes and the last note. The answer
 * half copies the question's opening and then writes a new ending. ornament and harmonyUnder
 * rework a finished tune. rng_ and lastStep_ carry over between calls, so the order of calls
 * changes the result.
 */
#include "melody.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace snd {

namespace {

// mod stays in [0, m) for positive m even when x is negative, and floorDiv rounds down: mod(-1, 7)
// is 6 and floorDiv(-1, 7) is (-1 - 6) / 7 = -1.
int mod(int x, int m) { return ((x % m) + m) % m; }
int floorDiv(int x, int m) { return (x - mod(x, m)) / m; }

// The cells of a set each fill one bar in eighths, 8 for four beats and 6 for three, so slots
// never cross into the next bar; any meter other than 3 uses the four-beat cells.
const std::vector<std::vector<int>>& cellsFor(int beatsPerBar, bool cadence)
{
    // Note lengths in eighths; negative lengths are rests.
    static const std::vector<std::vector<int>> four{
        {2, 2, 2, 2}, {3, 1, 2, 2}, {2, 2, 4}, {4, 2, 2},       {1, 1, 2, 2, 2},
        {2, 1, 1, 4}, {6, 2},       {3, 3, 2}, {2, 2, 2, 1, 1}, {-2, 2, 2, 2}};
    static const std::vector<std::vector<int>> fourEnd{{8}, {6, -2}, {4, 4}, {2, 6}};
    static const std::vector<std::vector<int>> three{
        {2, 2, 2}, {4, 2}, {3, 1, 2}, {2, 1, 1, 2}, {2, 4}, {1, 1, 2, 2}, {-2, 2, 2}};
    static const std::vector<std::vector<int>> threeEnd{{6}, {4, -2}, {2, 4}};
    if (beatsPerBar == 3)
        return cadence ? threeEnd : three;
    return cadence ? fourEnd : four;
}

// The bar index is clamped, so beats past the end read the last bar, and the bar's chords share it
// evenly: four beats, a two-chord bar and beat 6.5 give bar 1, 2.5 beats in, 2-beat spans, index
// 1.
const Chord& chordIn(const Progression& bars, double beat, int beatsPerBar)
{
    const int bar =
        std::clamp(static_cast<int>(beat / beatsPerBar), 0, static_cast<int>(bars.size()) - 1);
    const Bar& chords = bars[bar];
    const double within = beat - bar * beatsPerBar;
    const auto index = static_cast<std::size_t>(within / (double(beatsPerBar) / chords.size()));
    return chords[std::min(index, chords.size() - 1)];
}

}  // namespace

// lowDegree_ rises to the first degree at or above range.low, and highDegree_ then becomes the
// last degree whose pitch does not pass range.high.
MelodyWriter::MelodyWriter(Rng& rng, Mode mode, int tonic, int beatsPerBar, MelodyRange range)
    : rng_(rng), scale_(scaleOf(mode)), tonic_(tonic), beatsPerBar_(beatsPerBar)
{
    lowDegree_ = -30;
    while (midiOf(lowDegree_) < range.low)
        ++lowDegree_;
    highDegree_ = lowDegree_;
    while (midiOf(highDegree_ + 1) <= range.high)
        ++highDegree_;
}

// Degree 0 is the tonic and every 7 degrees is an octave: degree -1 gives tonic - 12 + scale_[6].
int MelodyWriter::midiOf(int degree) const
{
    return tonic_ + 12 * floorDiv(degree, 7) + scale_[static_cast<std::size_t>(mod(degree, 7))];
}

const Chord& MelodyWriter::chordAt(const Progression& bars, double beat) const
{
    return chordIn(bars, beat, beatsPerBar_);
}

// A chord tone never clashes; any other pitch clashes when it sits one semitone from a chord tone,
// the chord being asked with pitches taken relative to the tonic.
bool MelodyWriter::clashes(const Chord& chord, int midi) const
{
    if (chord.contains(midi - tonic_))
        return false;
    return chord.contains(midi - tonic_ + 1) || chord.contains(midi - tonic_ - 1);
}

// Out-of-range degrees are reflected back into the window: with a 0..10 window, 12 becomes 8 and
// -2 becomes 2.
int MelodyWriter::clampDegree(int degree) const
{
    if (degree < lowDegree_)
        return lowDegree_ + (lowDegree_ - degree);
    if (degree > highDegree_)
        return highDegree_ - (degree - highDegree_);
    return degree;
}

// The search looks outward up to 4 degrees, above before below at each distance, and returns the
// degree unchanged when no chord tone lies within the window.
int MelodyWriter::snapToChord(const Chord& chord, int degree) const
{
    for (int distance = 0; distance <= 4; ++distance)
        for (int sign : {1, -1}) {
            const int d = degree + sign * distance;
            if (d >= lowDegree_ && d <= highDegree_ && chord.contains(midiOf(d) - tonic_))
                return d;
        }
    return degree;
}

// A leap of 3 or more is always followed by one step back the other way; otherwise the table
// favours small steps, and only 1 entry in 17 stands still.
int MelodyWriter::walk(int degree)
{
    int step;
    if (std::abs(lastStep_) >= 3) {
        step = lastStep_ > 0 ? -1 : 1;
    } else {
        static const int steps[] = {-4, -3, -2, -2, -1, -1, -1, -1, 0, 1, 1, 1, 1, 2, 2, 3, 4};
        step = steps[rng_.below(static_cast<int>(std::size(steps)))];
    }
    lastStep_ = step;
    return clampDegree(degree + step);
}

std::vector<int> MelodyWriter::pickCell(bool cadence)
{
    const auto& cells = cellsFor(beatsPerBar_, cadence);
    return cells[static_cast<std::size_t>(rng_.below(static_cast<int>(cells.size())))];
}

// {3, 1, 2, 2} in bar 1 of a four-beat meter gives slots at beats 4, 5.5, 6 and 7, lasting 1.5,
// 0.5, 1 and 1 beats.
std::vector<MelodyWriter::Slot> MelodyWriter::rhythm(int bar, const std::vector<int>& eighths) const
{
    std::vector<Slot> slots;
    double beat = bar * beatsPerBar_;
    for (int e : eighths) {
        slots.push_back({beat, std::abs(e) / 2.0, e < 0});
        beat += std::abs(e) / 2.0;
    }
    return slots;
}

// degree is read and written back, so the next phrase goes on from where this one stopped.
void MelodyWriter::writePhrase(const Progression& bars, int firstBar,
                               const std::vector<std::vector<int>>& cells, std::vector<Note>& out,
                               int& degree, bool finalTonic, bool finalRest)
{
    std::vector<Slot> slots;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const auto part = rhythm(firstBar + static_cast<int>(i), cells[i]);
        slots.insert(slots.end(), part.begin(), part.end());
    }
    // Stays -1 when every slot is a rest, and then no note gets the ending treatment.
    int lastSounding = -1;
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (!slots[i].rest)
            lastSounding = static_cast<int>(i);

    const double phraseStart = firstBar * beatsPerBar_;
    const double phraseBeats = static_cast<double>(cells.size()) * beatsPerBar_;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const Slot& slot = slots[i];
        if (slot.rest)
            continue;
        const Chord& chord = chordAt(bars, slot.beat);
        degree = walk(degree);
        const double inBar = std::fmod(slot.beat, beatsPerBar_);
        // Halves and whole beats are exact in a double, so comparing fmod with 0.0 and 2.0 is
        // reliable here.
        const bool strong = inBar == 0.0 || (beatsPerBar_ == 4 && inBar == 2.0);
        if (static_cast<int>(i) == lastSounding) {
            degree = snapToChord(chord, degree);
            // Moves to the nearest in-range degree that is a multiple of 7, keeping the lower one
            // on a tie; best starts 100 degrees away, so if no tonic fits the window the snapped
            // degree is kept.
            if (finalTonic && chord.contains(0)) {
                int best = degree + 100;
                for (int d = lowDegree_; d <= highDegree_; ++d)
                    if (mod(d, 7) == 0 && std::abs(d - degree) < std::abs(best - degree))
                        best = d;
                if (best <= highDegree_)
                    degree = best;
            }
        } else if (strong || slot.beats >= 1.5) {
            degree = snapToChord(chord, degree);
        } else {
            // Short weak notes take the first nudge that doesn't clash, so a passing note a whole
            // step from the chord can stay; if all five clash, the note snaps to a chord tone.
            for (int nudge : {0, 1, -1, 2, -2})
                if (!clashes(chord, midiOf(clampDegree(degree + nudge)))) {
                    degree = clampDegree(degree + nudge);
                    break;
                }
            if (clashes(chord, midiOf(degree)))
                degree = snapToChord(chord, degree);
        }
        // The sine is 0 at the phrase start and 1 halfway through, giving a base velocity of 0.68
        // to 0.80 before the accent and the random term, clamped to [0.3, 1].
        const double arch = std::sin(std::numbers::pi * (slot.beat - phraseStart) / phraseBeats);
        const double velocity = std::clamp(
            0.68 + 0.12 * arch + (strong ? 0.07 : 0.0) + 0.04 * rng_.bipolar(), 0.3, 1.0);
        double beats = slot.beats;
        // The final note loses a beat but keeps at least one: 4 beats become 3, 1.5 become 1, and
        // notes of a beat or less are unchanged.
        if (static_cast<int>(i) == lastSounding && finalRest)
            beats = std::min(beats, std::max(1.0, beats - 1.0));
        out.push_back({slot.beat, beats, midiOf(degree), velocity});
    }
}

std::vector<Note> MelodyWriter::section(const Progression& bars, bool endOnTonic)
{
    std::vector<Note> out;
    // Each half gets bars.size() / 2 bars, so an 8-bar progression gives 4-bar phrases.
    const int phraseBars = static_cast<int>(bars.size()) / 2;
    std::vector<std::vector<int>> question;
    for (int b = 0; b < phraseBars; ++b)
        question.push_back(pickCell(b == phraseBars - 1));
    if (phraseBars >= 3 && rng_.chance(0.6))
        question[2] = question[0];

    // Starts within one degree of the window's middle, snapped to the first chord of the first
    // bar.
    int degree = snapToChord(bars.front().front(),
                             clampDegree((lowDegree_ + highDegree_) / 2 + rng_.below(3) - 1));
    writePhrase(bars, 0, question, out, degree, false, false);

    // The answer opens like the question, then finds its own way home.
    const std::size_t opening = out.size();
    // With 4-bar phrases the question's bars 0 and 1 are copied to bars 4 and 5; a copy that is
    // not a chord tone and falls on a downbeat or clashes moves to the lowest degree at or above
    // its pitch, then snaps.
    const int echoBars = phraseBars / 2;
    for (std::size_t i = 0; i < opening; ++i) {
        const Note& n = out[i];
        // Stopping early is valid because writePhrase appends notes in beat order.
        if (n.beat >= echoBars * beatsPerBar_)
            break;
        Note copy = n;
        copy.beat += phraseBars * beatsPerBar_;
        const Chord& chord = chordAt(bars, copy.beat);
        const bool downbeat = std::fmod(copy.beat, beatsPerBar_) == 0.0;
        if (!chord.contains(copy.midi - tonic_) && (downbeat || clashes(chord, copy.midi))) {
            int d = lowDegree_;
            while (d < highDegree_ && midiOf(d) < copy.midi)
                ++d;
            copy.midi = midiOf(snapToChord(chord, d));
        }
        out.push_back(copy);
    }
    // The answer reuses the question's rhythm for its middle bars and closes on a fresh cadence
    // cell: with 4-bar phrases, bar 2's cell and a cadence cell fill bars 6 and 7.
    std::vector<std::vector<int>> answer;
    for (int b = echoBars; b < phraseBars; ++b)
        answer.push_back(b == phraseBars - 1 ? pickCell(true)
                                             : question[static_cast<std::size_t>(b)]);
    degree = lowDegree_;
    while (degree < highDegree_ && midiOf(degree) < out.back().midi)
        ++degree;
    writePhrase(bars, phraseBars + echoBars, answer, out, degree, endOnTonic, true);
    return out;
}

// Every note except the last that lasts exactly one beat has a 30% chance of splitting into two
// halves: the pitch, then a scale neighbour above or below, which falls back to the pitch when it
// clashes with the chord at the half beat.
std::vector<Note> MelodyWriter::ornament(const std::vector<Note>& tune, const Progression& bars)
{
    std::vector<Note> out;
    for (std::size_t i = 0; i < tune.size(); ++i) {
        const Note& n = tune[i];
        const bool last = i + 1 == tune.size();
        if (!last && n.beats == 1.0 && rng_.chance(0.3)) {
            const Chord& chord = chordAt(bars, n.beat + 0.5);
            int d = lowDegree_;
            while (d < highDegree_ && midiOf(d) < n.midi)
                ++d;
            const int neighbour = midiOf(clampDegree(d + (rng_.chance(0.5) ? 1 : -1)));
            out.push_back({n.beat, 0.5, n.midi, n.velocity});
            out.push_back({n.beat + 0.5, 0.5, clashes(chord, neighbour) ? n.midi : neighbour,
                           n.velocity * 0.9});
        } else {
            out.push_back(n);
        }
    }
    return out;
}

// Each note takes the nearest chord tone 3 to 9 semitones below it, at the same time and length; a
// note with none gets no partner.
std::vector<Note> harmonyUnder(const std::vector<Note>& tune, const Progression& bars, int tonic,
                               int beatsPerBar)
{
    std::vector<Note> out;
    for (const Note& n : tune) {
        const Chord& chord = chordIn(bars, n.beat, beatsPerBar);
        for (int below = 3; below <= 9; ++below)
            if (chord.contains(n.midi - below - tonic)) {
                out.push_back({n.beat, n.beats, n.midi - below, n.velocity * 0.8});
                break;
            }
    }
    return out;
}

}  // namespace snd
