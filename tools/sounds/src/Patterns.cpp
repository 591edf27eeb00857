/*
 * Turns one bar's chords into notes and drum hits on a Mixer. Each bar is cut into equal spans,
 * one per chord, and each player style walks those spans, calling Mixer::PlayNote or PlayHit at
 * absolute beats. PlayComp and PlayPad write their voicing back through the reference, so the
 * caller must pass the same vector bar after bar for VoiceChord to lead from the previous chord.
 * Random choices here draw on the caller's Rng, so the number and order of calls shape what later
 * bars get for a given seed.
 */
#include "Patterns.h"

#include <algorithm>
#include <cmath>

namespace snd {

namespace {

// A chord's slot inside a bar: absolute start beat and length in beats. It references the
// BarContext's Bar, so it must not outlive that bar.
struct Span {
    double start;
    double beats;
    const Chord& chord;
};

// Splits the bar evenly among its chords. A 4-beat bar at beat 8 with two chords gives spans (8,
// 2) and (10, 2). An empty chord list yields no spans.
std::vector<Span> Spans(const BarContext& bar)
{
    std::vector<Span> out;
    const double len = double(bar.beats_per_bar) / bar.chords.size();
    for (std::size_t i = 0; i < bar.chords.size(); ++i)
        out.push_back({bar.beat + i * len, len, bar.chords[i]});
    return out;
}

// Plays the notes one after another, each delayed spread seconds more than the last; the delay
// goes to Mixer in seconds, not beats. Down strokes run from the first note; up strokes start at
// the last note at 85% velocity. With spread 0.006 and four notes, the last note sounds 18 ms
// after the first.
void Strum(Mixer& mixer, const Voice& voice, double beat, double beats,
           const std::vector<int>& notes, double velocity, bool down, double spread)
{
    for (std::size_t k = 0; k < notes.size(); ++k) {
        const std::size_t i = down ? k : notes.size() - 1 - k;
        mixer.PlayNote(voice, beat, beats, notes[i], velocity * (down ? 1.0 : 0.85), spread * k);
    }
}

}  // namespace

// Folds tonic plus offset to a pitch class, then places it in the octave starting at MIDI 36. The
// double modulo keeps negative sums in 0..11. Example: tonic 62 and offset -5 give 57 % 12 = 9, so
// 45.
int BassNote(int tonic, int semitones_above_tonic)
{
    const int pc = ((tonic + semitones_above_tonic) % 12 + 12) % 12;
    return 36 + pc;
}

void PlayComp(Mixer& mixer, const Voice& voice, CompStyle style, const BarContext& bar,
              std::vector<int>& voicing, Rng& rng)
{
    const int bpb = bar.beats_per_bar;
    for (const Span& span : Spans(bar)) {
        // Revoices each span within MIDI 52..70 starting from the previous voicing. The result is
        // written back so the next span and the next bar lead from it.
        voicing = VoiceChord(span.chord, bar.tonic, voicing, 52, 70);
        switch (style) {
        case CompStyle::Arpeggio: {
            std::vector<int> notes = voicing;
            // Adds the first voicing note an octave up as the arpeggio's turning point, so
            // VoiceChord must return at least one note.
            notes.push_back(voicing.front() + 12);
            static const int order[] = {0, 1, 2, 3, 4, 3, 2, 1};
            // One step per eighth, so a 2-beat span gives 4 steps. The order table rises to 4 and
            // falls back, wrapped by the note count: with three chord tones plus the octave, index
            // 4 wraps to 0.
            const int steps = static_cast<int>(span.beats * 2);
            for (int s = 0; s < steps; ++s) {
                const int idx = order[s % 8] % static_cast<int>(notes.size());
                const double at = span.start + s * 0.5;
                // Each note rings until half a beat past the span's end, so arpeggio notes
                // overlap. Even steps are slightly louder (0.6 against 0.48).
                mixer.PlayNote(voice, at, span.start + span.beats - at + 0.5,
                               notes[static_cast<std::size_t>(idx)], s % 2 == 0 ? 0.6 : 0.48);
            }
            break;
        }
        case CompStyle::Waltz:
            // Plays the chord on every beat of the span except the first. A span shorter than 1.5
            // beats has no such beat, so it plays its chord on its own start instead.
            for (double b = 1.0; b < span.beats; b += 1.0)
                for (int n : voicing)
                    mixer.PlayNote(voice, span.start + b, 0.55, n, 0.5);
            if (span.beats < 1.5)
                for (int n : voicing)
                    mixer.PlayNote(voice, span.start, 0.55, n, 0.5);
            break;
        case CompStyle::Stabs:
            // Full four-beat spans pick at random between a three-hit and a two-hit rhythm, given
            // as (offset, length) in beats. Shorter spans get one strum lasting 80% of the span.
            if (span.beats >= 4) {
                const bool busy = rng.Chance(0.5);
                const std::vector<std::pair<double, double>> hits =
                    busy ? std::vector<std::pair<double, double>>{{0, 0.9}, {1.5, 0.4}, {3, 0.8}}
                         : std::vector<std::pair<double, double>>{{0, 1.4}, {2.5, 1.2}};
                for (auto [at, len] : hits)
                    Strum(mixer, voice, span.start + at, len, voicing, 0.55, true, 0.006);
            } else {
                Strum(mixer, voice, span.start, span.beats * 0.8, voicing, 0.55, true, 0.006);
            }
            break;
        case CompStyle::Sustain:
            for (int n : voicing)
                mixer.PlayNote(voice, span.start, span.beats, n, 0.45);
            break;
        case CompStyle::Strum: {
            static const std::vector<std::pair<double, bool>> four{
                {0, true}, {1, true}, {1.5, false}, {2.5, false}, {3, true}, {3.5, false}};
            static const std::vector<std::pair<double, bool>> three{
                {0, true}, {1, true}, {1.5, false}, {2, true}, {2.5, false}};
            // The stroke pattern is fixed per bar, with offsets from the bar's start, and a 3-beat
            // bar uses the shorter one. Each span plays only the strokes that fall inside it. A
            // stroke rings until the next stroke's offset, or until the bar's end for the last,
            // plus 0.1 beat.
            const auto& pattern = bpb == 3 ? three : four;
            for (std::size_t i = 0; i < pattern.size(); ++i) {
                const auto [at, down] = pattern[i];
                if (at < span.start - bar.beat || at >= span.start - bar.beat + span.beats)
                    continue;
                const double end = i + 1 < pattern.size() ? pattern[i + 1].first : bpb;
                std::vector<int> notes = voicing;
                // Up strokes drop the voicing's first note, which needs a non-empty voicing.
                if (!down)
                    notes.erase(notes.begin());
                // The bar's first stroke is accented at 0.62; other down strokes get 0.5 and up
                // strokes 0.4.
                Strum(mixer, voice, bar.beat + at, end - at + 0.1, notes,
                      at == 0 ? 0.62 : (down ? 0.5 : 0.4), down, 0.013);
            }
            break;
        }
        case CompStyle::Bossa: {
            // Even bar indices strum at 0, 1.5 and 3, odd ones at 1 and 2.5, giving a two-bar
            // figure. As in Strum, only offsets inside the current span are played.
            const std::vector<double> even{0, 1.5, 3}, odd{1, 2.5};
            for (double at : bar.index % 2 == 0 ? even : odd)
                if (at >= span.start - bar.beat && at < span.start - bar.beat + span.beats)
                    Strum(mixer, voice, bar.beat + at, 0.8, voicing, 0.5, true, 0.008);
            break;
        }
        }
    }
}

// Holds each chord for its whole span in MIDI 55..74, revoiced from the pad's own previous
// voicing, separate from the comp's.
void PlayPad(Mixer& mixer, const Voice& voice, const BarContext& bar, std::vector<int>& voicing)
{
    for (const Span& span : Spans(bar)) {
        voicing = VoiceChord(span.chord, bar.tonic, voicing, 55, 74);
        for (int n : voicing)
            mixer.PlayNote(voice, span.start, span.beats, n, 0.4);
    }
}

void PlayBass(Mixer& mixer, const Voice& voice, BassStyle style, const BarContext& bar, Rng& rng)
{
    for (const Span& span : Spans(bar)) {
        // The root sits in MIDI 36..47. The fifth is taken above when it stays at or below 50,
        // otherwise the fourth below: root 45 gives 52 > 50, so 40.
        const int root = BassNote(bar.tonic, span.chord.root);
        const int fifth = root + 7 > 50 ? root - 5 : root + 7;
        // The third is the chord's second interval, so every chord here needs at least two
        // intervals.
        const int third = root + span.chord.intervals[1];
        // A span counts as last when it ends within 0.01 beat of the bar's end. Only then does the
        // walking line approach the next bar's root; otherwise it approaches this root.
        const bool last_span = span.start + span.beats >= bar.beat + bar.beats_per_bar - 0.01;
        const int next_root = last_span ? BassNote(bar.tonic, bar.next.root) : root;
        switch (style) {
        case BassStyle::RootFifth:
            // Plays the root for up to 1.8 beats; spans of three beats or more add the fifth on
            // their third beat.
            mixer.PlayNote(voice, span.start, std::min(1.8, span.beats * 0.9), root, 0.8);
            if (span.beats >= 3)
                mixer.PlayNote(voice, span.start + 2, std::min(1.8, span.beats - 2.1), fifth, 0.7);
            break;
        case BassStyle::Walking: {
            // One note per beat: root, then third or fifth, then fifth above or third, then a
            // semitone neighbour of the target root. A 4-beat span gets all four, a 3-beat span
            // skips the third entry, a 2-beat span plays root and approach, and a 1-beat span only
            // the root. Rng is drawn only for notes that get added.
            std::vector<int> line{root};
            if (span.beats >= 3)
                line.push_back(rng.Chance(0.5) ? third : fifth);
            if (span.beats >= 4)
                line.push_back(rng.Chance(0.6) ? root + 7 : third);
            if (span.beats >= 2)
                line.push_back(next_root + (rng.Chance(0.5) ? 1 : -1));
            for (std::size_t i = 0; i < line.size(); ++i)
                mixer.PlayNote(voice, span.start + i, 0.9, line[i], i == 0 ? 0.8 : 0.68);
            break;
        }
        case BassStyle::Bossa:
            // Root and fifth with a syncopated answer at 1.5 beats; full four-beat spans repeat
            // the figure from beat 2.
            mixer.PlayNote(voice, span.start, 1.4, root, 0.8);
            mixer.PlayNote(voice, span.start + 1.5, 0.45, fifth, 0.65);
            if (span.beats >= 4) {
                mixer.PlayNote(voice, span.start + 2, 1.4, fifth, 0.75);
                mixer.PlayNote(voice, span.start + 3.5, 0.45, root, 0.6);
            }
            break;
        case BassStyle::Waltz:
            // One note on each span's first beat. Odd bars that hold a single chord play the fifth
            // instead of the root.
            mixer.PlayNote(voice, span.start, 0.95,
                           bar.index % 2 == 1 && bar.chords.size() == 1 ? fifth : root, 0.8);
            break;
        }
    }
}

// Hits are placed at absolute beats from the bar start b. Each intensity test uses >=, so a higher
// level adds layers on top of the lower ones.
void PlayDrums(Mixer& mixer, DrumStyle style, const BarContext& bar, int intensity, float gain,
               Rng& rng)
{
    const double b = bar.beat;
    const int bpb = bar.beats_per_bar;
    // An eighth-note stream across the bar, using on for beats and off for off-beats. With bpb 4
    // this is 8 hits at 0, 0.5 ... 3.5.
    auto eighths = [&](Drum drum, double on, double off, float pan) {
        for (int e = 0; e < bpb * 2; ++e)
            mixer.PlayHit(drum, b + e * 0.5, e % 2 == 0 ? on : off, gain, pan, 0.15f);
    };
    switch (style) {
    case DrumStyle::Shaker:
        eighths(Drum::Shaker, 0.3, 0.45, -0.3f);
        if (intensity >= 1) {
            mixer.PlayHit(Drum::Kick, b, 0.5, gain, 0.0f, 0.05f);
            mixer.PlayHit(Drum::Rim, b + bpb - 1, 0.4, gain, -0.15f, 0.2f);
        }
        if (intensity >= 2 && rng.Chance(0.6))
            mixer.PlayHit(Drum::Kick, b + 2.5, 0.32, gain, 0.0f, 0.05f);
        break;
    case DrumStyle::Brushes:
        // A swish every two beats, each 1.9 beats long, with brush taps on the beats in between.
        for (double at = 0; at < bpb; at += 2)
            mixer.PlayHit(Drum::Swish, b + at, 0.15, gain, -0.1f, 0.2f, 1.9);
        for (double at = 1; at < bpb; at += 2)
            mixer.PlayHit(Drum::BrushTap, b + at, 0.45, gain, 0.1f, 0.2f);
        if (intensity >= 1)
            for (double at : {0.0, 1.0, 1.5, 2.0, 3.0, 3.5})
                mixer.PlayHit(Drum::Hat, b + at, at == std::floor(at) ? 0.22 : 0.15, gain, 0.35f,
                              0.25f);
        if (intensity >= 2)
            mixer.PlayHit(Drum::Kick, b, 0.35, gain, 0.0f, 0.05f);
        break;
    case DrumStyle::Tavern:
        mixer.PlayHit(Drum::FrameDrum, b, 0.8, gain, 0.05f, 0.12f);
        if (intensity >= 1) {
            mixer.PlayHit(Drum::FrameDrum, b + 2, 0.6, gain, 0.05f, 0.12f);
            mixer.PlayHit(Drum::Tambourine, b + 1, 0.35, gain, 0.4f, 0.2f);
            mixer.PlayHit(Drum::Tambourine, b + 3, 0.35, gain, 0.4f, 0.2f);
        }
        if (intensity >= 2) {
            eighths(Drum::Shaker, 0.15, 0.28, -0.3f);
            if (rng.Chance(0.5))
                mixer.PlayHit(Drum::FrameDrum, b + 3.5, 0.4, gain, 0.05f, 0.12f);
        }
        break;
    case DrumStyle::Bossa: {
        eighths(Drum::Shaker, 0.25, 0.4, -0.3f);
        if (intensity >= 1) {
            const std::vector<double> even{0, 1.5, 3}, odd{1, 2};
            // Rim hits alternate with bar parity, like the comp's Bossa style, but odd bars hit 1
            // and 2.
            for (double at : bar.index % 2 == 0 ? even : odd)
                mixer.PlayHit(Drum::Rim, b + at, 0.4, gain, -0.15f, 0.2f);
        }
        if (intensity >= 2)
            for (auto [at, v] : std::initializer_list<std::pair<double, double>>{
                     {0.0, 0.5}, {1.5, 0.3}, {2.0, 0.5}, {3.5, 0.3}})
                mixer.PlayHit(Drum::Kick, b + at, v, gain, 0.0f, 0.05f);
        break;
    }
    case DrumStyle::SoftKit:
        eighths(Drum::Hat, 0.28, 0.18, 0.35f);
        if (intensity >= 1) {
            mixer.PlayHit(Drum::Kick, b, 0.55, gain, 0.0f, 0.05f);
            mixer.PlayHit(Drum::Rim, b + 1, 0.4, gain, -0.15f, 0.2f);
            mixer.PlayHit(Drum::Rim, b + 3, 0.4, gain, -0.15f, 0.2f);
        }
        if (intensity >= 2)
            mixer.PlayHit(Drum::Kick, b + 2.5, 0.38, gain, 0.0f, 0.05f);
        break;
    case DrumStyle::Waltz:
        mixer.PlayHit(Drum::FrameDrum, b, 0.6, gain, 0.05f, 0.12f);
        // Tambourine on every beat after the first; at full intensity the shaker fills each
        // off-beat.
        if (intensity >= 1)
            for (double at = 1; at < bpb; at += 1)
                mixer.PlayHit(Drum::Tambourine, b + at, 0.28, gain, 0.4f, 0.2f);
        if (intensity >= 2)
            for (double at = 0.5; at < bpb; at += 1)
                mixer.PlayHit(Drum::Shaker, b + at, 0.25, gain, -0.3f, 0.15f);
        break;
    }
}

}  // namespace snd
