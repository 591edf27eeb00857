/*
 * Writes a melody as timed notes over a chord progression, working in scale degrees that map to
 * MIDI through the mode's scale and the tonic. Section picks a rhythm cell per bar, walks the
 * degree by weighted random steps, and pulls notes onto chord tones on strong beats, long notes
 * and phrase ends; the second half echoes the opening of the first and then closes. Ornament and
 * HarmonyUnder derive a decorated repeat and a lower voice from a finished tune. The Rng is
 * shared, so the number and order of calls decide every later draw, and last_step_ carries the
 * previous step between calls to Walk.
 */
#include "Melody.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace snd {

namespace {

// For positive m, Mod is in 0..m-1 and FloorDiv rounds toward negative infinity: -3 and 7 give 4
// and -1.
int Mod(int x, int m) { return ((x % m) + m) % m; }
int FloorDiv(int x, int m) { return (x - Mod(x, m)) / m; }

// Each cell sums to a full bar of eighths, 8 in 4/4 and 6 in 3/4; any meter other than 3 uses the
// 4/4 tables. Cadence cells end on a long note, or a note then a rest.
const std::vector<std::vector<int>>& CellsFor(int beats_per_bar, bool cadence)
{
    // Note lengths in eighths; negative lengths are rests.
    static const std::vector<std::vector<int>> four{
        {2, 2, 2, 2}, {3, 1, 2, 2}, {2, 2, 4}, {4, 2, 2},       {1, 1, 2, 2, 2},
        {2, 1, 1, 4}, {6, 2},       {3, 3, 2}, {2, 2, 2, 1, 1}, {-2, 2, 2, 2}};
    static const std::vector<std::vector<int>> four_end{{8}, {6, -2}, {4, 4}, {2, 6}};
    static const std::vector<std::vector<int>> three{
        {2, 2, 2}, {4, 2}, {3, 1, 2}, {2, 1, 1, 2}, {2, 4}, {1, 1, 2, 2}, {-2, 2, 2}};
    static const std::vector<std::vector<int>> three_end{{6}, {4, -2}, {2, 4}};
    if (beats_per_bar == 3)
        return cadence ? three_end : three;
    return cadence ? four_end : four;
}

const Chord& ChordIn(const Progression& bars, double beat, int beats_per_bar)
{
    // The bar index is clamped into the progression, so beats past the end read the last bar, and
    // a bar's chords split it equally: in 4/4 with two chords in bar 1, beat 5.5 is 1.5 beats in
    // and takes chord 0. The progression and each bar must be non-empty.
    const int bar =
        std::clamp(static_cast<int>(beat / beats_per_bar), 0, static_cast<int>(bars.size()) - 1);
    const Bar& chords = bars[bar];
    const double within = beat - bar * beats_per_bar;
    const auto index = static_cast<std::size_t>(within / (double(beats_per_bar) / chords.size()));
    return chords[std::min(index, chords.size() - 1)];
}

}  // namespace

MelodyWriter::MelodyWriter(Rng& rng, Mode mode, int tonic, int beats_per_bar, MelodyRange range)
    : rng_(rng), scale_(ScaleOf(mode)), tonic_(tonic), beats_per_bar_(beats_per_bar)
{
    // Steps up from degree -30 to the lowest degree at or above range.low; high_degree_ is the
    // last degree still at or below range.high, so both bounds are inclusive.
    low_degree_ = -30;
    while (MidiOf(low_degree_) < range.low)
        ++low_degree_;
    high_degree_ = low_degree_;
    while (MidiOf(high_degree_ + 1) <= range.high)
        ++high_degree_;
}

int MelodyWriter::MidiOf(int degree) const
{
    // Octave from FloorDiv and step from the scale table: degree 7 is the tonic an octave up,
    // degree -1 the seventh scale step an octave down.
    return tonic_ + 12 * FloorDiv(degree, 7) + scale_[static_cast<std::size_t>(Mod(degree, 7))];
}

const Chord& MelodyWriter::ChordAt(const Progression& bars, double beat) const
{
    return ChordIn(bars, beat, beats_per_bar_);
}

bool MelodyWriter::Clashes(const Chord& chord, int midi) const
{
    // A chord tone never clashes; any other note clashes when it sits a semitone above or below a
    // chord tone.
    if (chord.Contains(midi - tonic_))
        return false;
    return chord.Contains(midi - tonic_ + 1) || chord.Contains(midi - tonic_ - 1);
}

int MelodyWriter::ClampDegree(int degree) const
{
    // Out-of-range degrees are reflected off the bound: with high_degree_ 10, degree 12 becomes 8.
    if (degree < low_degree_)
        return low_degree_ + (low_degree_ - degree);
    if (degree > high_degree_)
        return high_degree_ - (degree - high_degree_);
    return degree;
}

int MelodyWriter::SnapToChord(const Chord& chord, int degree) const
{
    // Searches outward up to four degrees, above before below at each distance, for an in-range
    // chord tone; if none is found the degree is returned unchanged.
    for (int distance = 0; distance <= 4; ++distance)
        for (int sign : {1, -1}) {
            const int d = degree + sign * distance;
            if (d >= low_degree_ && d <= high_degree_ && chord.Contains(MidiOf(d) - tonic_))
                return d;
        }
    return degree;
}

int MelodyWriter::Walk(int degree)
{
    int step;
    // After a leap of three or more degrees the next step is one degree back the other way;
    // otherwise the step comes from a table symmetric about 0 where single steps are likeliest and
    // 0 has 1 chance in 17.
    if (std::abs(last_step_) >= 3) {
        step = last_step_ > 0 ? -1 : 1;
    } else {
        static const int steps[] = {-4, -3, -2, -2, -1, -1, -1, -1, 0, 1, 1, 1, 1, 2, 2, 3, 4};
        step = steps[rng_.Below(static_cast<int>(std::size(steps)))];
    }
    last_step_ = step;
    return ClampDegree(degree + step);
}

std::vector<int> MelodyWriter::PickCell(bool cadence)
{
    const auto& cells = CellsFor(beats_per_bar_, cadence);
    return cells[static_cast<std::size_t>(rng_.Below(static_cast<int>(cells.size())))];
}

std::vector<MelodyWriter::Slot> MelodyWriter::Rhythm(int bar, const std::vector<int>& eighths) const
{
    std::vector<Slot> slots;
    // Eighths become beats by halving, so {3, 1, 2, 2} in bar 2 of 4/4 gives slots at beats 8,
    // 9.5, 10 and 11; negative counts become rests of the same length.
    double beat = bar * beats_per_bar_;
    for (int e : eighths) {
        slots.push_back({beat, std::abs(e) / 2.0, e < 0});
        beat += std::abs(e) / 2.0;
    }
    return slots;
}

void MelodyWriter::WritePhrase(const Progression& bars, int first_bar,
                               const std::vector<std::vector<int>>& cells, std::vector<Note>& out,
                               int& degree, bool final_tonic, bool final_rest)
{
    std::vector<Slot> slots;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const auto part = Rhythm(first_bar + static_cast<int>(i), cells[i]);
        slots.insert(slots.end(), part.begin(), part.end());
    }
    // The last non-rest slot is the phrase's final note; -1 if every slot is a rest.
    int last_sounding = -1;
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (!slots[i].rest)
            last_sounding = static_cast<int>(i);

    const double phrase_start = first_bar * beats_per_bar_;
    const double phrase_beats = static_cast<double>(cells.size()) * beats_per_bar_;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const Slot& slot = slots[i];
        if (slot.rest)
            continue;
        const Chord& chord = ChordAt(bars, slot.beat);
        degree = Walk(degree);
        const double in_bar = std::fmod(slot.beat, beats_per_bar_);
        // Strong beats are the downbeat and, in 4/4, beat 3.
        const bool strong = in_bar == 0.0 || (beats_per_bar_ == 4 && in_bar == 2.0);
        if (static_cast<int>(i) == last_sounding) {
            degree = SnapToChord(chord, degree);
            // In a closing phrase over a chord containing the tonic, the final note moves to the
            // nearest in-range tonic degree (a multiple of 7), the lower one on a tie; best starts
            // far above the range, so it is kept only if such a degree was found.
            if (final_tonic && chord.Contains(0)) {
                int best = degree + 100;
                for (int d = low_degree_; d <= high_degree_; ++d)
                    if (Mod(d, 7) == 0 && std::abs(d - degree) < std::abs(best - degree))
                        best = d;
                if (best <= high_degree_)
                    degree = best;
            }
        } else if (strong || slot.beats >= 1.5) {
            degree = SnapToChord(chord, degree);
        } else {
            // Weak short notes may stay off the chord if they don't clash: the first nudge in the
            // order 0, +1, -1, +2, -2 that avoids a clash is taken, and if none does the note
            // snaps to a chord tone.
            for (int nudge : {0, 1, -1, 2, -2})
                if (!Clashes(chord, MidiOf(ClampDegree(degree + nudge)))) {
                    degree = ClampDegree(degree + nudge);
                    break;
                }
            if (Clashes(chord, MidiOf(degree)))
                degree = SnapToChord(chord, degree);
        }
        // Velocity follows a sine arch over the phrase, 0 at its start and highest halfway, plus
        // an accent on strong beats and a small random spread, clamped to 0.3..1.
        const double arch = std::sin(std::numbers::pi * (slot.beat - phrase_start) / phrase_beats);
        const double velocity = std::clamp(
            0.68 + 0.12 * arch + (strong ? 0.07 : 0.0) + 0.04 * rng_.Bipolar(), 0.3, 1.0);
        double beats = slot.beats;
        if (static_cast<int>(i) == last_sounding && final_rest)
            beats = std::min(beats, std::max(1.0, beats - 1.0));
        out.push_back({slot.beat, beats, MidiOf(degree), velocity});
    }
}

std::vector<Note> MelodyWriter::Section(const Progression& bars, bool end_on_tonic)
{
    std::vector<Note> out;
    // Each phrase is half the progression, so eight bars give a four-bar question and answer; the
    // last question cell is a cadence, and with at least three bars the third repeats the first
    // 60% of the time.
    const int phrase_bars = static_cast<int>(bars.size()) / 2;
    std::vector<std::vector<int>> question;
    for (int b = 0; b < phrase_bars; ++b)
        question.push_back(PickCell(b == phrase_bars - 1));
    if (phrase_bars >= 3 && rng_.Chance(0.6))
        question[2] = question[0];

    // The start is the middle of the range shifted by -1, 0 or +1, snapped to the first chord.
    int degree = SnapToChord(bars.front().front(),
                             ClampDegree((low_degree_ + high_degree_) / 2 + rng_.Below(3) - 1));
    WritePhrase(bars, 0, question, out, degree, false, false);

    // The answer opens like the question, then finds its own way home.
    const std::size_t opening = out.size();
    // The answer copies the question's notes from its first echo_bars bars, shifted by a whole
    // phrase; a copy that is not a chord tone is re-snapped if it lands on a downbeat or clashes,
    // searching from the lowest degree at or above its pitch.
    const int echo_bars = phrase_bars / 2;
    for (std::size_t i = 0; i < opening; ++i) {
        const Note& n = out[i];
        if (n.beat >= echo_bars * beats_per_bar_)
            break;
        Note copy = n;
        copy.beat += phrase_bars * beats_per_bar_;
        const Chord& chord = ChordAt(bars, copy.beat);
        const bool downbeat = std::fmod(copy.beat, beats_per_bar_) == 0.0;
        if (!chord.Contains(copy.midi - tonic_) && (downbeat || Clashes(chord, copy.midi))) {
            int d = low_degree_;
            while (d < high_degree_ && MidiOf(d) < copy.midi)
                ++d;
            copy.midi = MidiOf(SnapToChord(chord, d));
        }
        out.push_back(copy);
    }
    std::vector<std::vector<int>> answer;
    // The rest of the answer reuses the question's cells for the same bars with a fresh cadence
    // cell last, and continues from the degree at or just above the last note's pitch.
    for (int b = echo_bars; b < phrase_bars; ++b)
        answer.push_back(b == phrase_bars - 1 ? PickCell(true)
                                              : question[static_cast<std::size_t>(b)]);
    degree = low_degree_;
    while (degree < high_degree_ && MidiOf(degree) < out.back().midi)
        ++degree;
    WritePhrase(bars, phrase_bars + echo_bars, answer, out, degree, end_on_tonic, true);
    return out;
}

std::vector<Note> MelodyWriter::Ornament(const std::vector<Note>& tune, const Progression& bars)
{
    std::vector<Note> out;
    for (std::size_t i = 0; i < tune.size(); ++i) {
        const Note& n = tune[i];
        const bool last = i + 1 == tune.size();
        // One-beat notes other than the last have a 30% chance of becoming two eighths, the second
        // a scale step above or below at 90% velocity, or the same pitch if that step clashes with
        // the chord half a beat in.
        if (!last && n.beats == 1.0 && rng_.Chance(0.3)) {
            const Chord& chord = ChordAt(bars, n.beat + 0.5);
            int d = low_degree_;
            while (d < high_degree_ && MidiOf(d) < n.midi)
                ++d;
            const int neighbour = MidiOf(ClampDegree(d + (rng_.Chance(0.5) ? 1 : -1)));
            out.push_back({n.beat, 0.5, n.midi, n.velocity});
            out.push_back({n.beat + 0.5, 0.5, Clashes(chord, neighbour) ? n.midi : neighbour,
                           n.velocity * 0.9});
        } else {
            out.push_back(n);
        }
    }
    return out;
}

std::vector<Note> HarmonyUnder(const std::vector<Note>& tune, const Progression& bars, int tonic,
                               int beats_per_bar)
{
    std::vector<Note> out;
    for (const Note& n : tune) {
        const Chord& chord = ChordIn(bars, n.beat, beats_per_bar);
        // Tries 3 to 9 semitones below the tune, closest first, and takes the first chord tone; a
        // tune note with none gets no harmony note.
        for (int below = 3; below <= 9; ++below)
            if (chord.Contains(n.midi - below - tonic)) {
                out.push_back({n.beat, n.beats, n.midi - below, n.velocity * 0.8});
                break;
            }
    }
    return out;
}

}  // namespace snd
