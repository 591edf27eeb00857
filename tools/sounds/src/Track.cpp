/*
 * Renders one whole background piece from a TrackStyle. It writes the A and B melodies and their
 * ornamented repeats, picks the song form whose length is nearest the target, and lays out Placed
 * sections followed by a one-bar closing chord. It then walks every bar, driving the comp, bass,
 * drum and pad players and the melody on one Mixer, whose Clock slows over the two bars before the
 * closing bar. The mix is cut to length, checked to be 60 to 120 seconds, then levelled, limited
 * and faded.
 */
#include "Track.h"

#include "Mastering.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace snd {

namespace {

enum class Part { Intro, A, B, Outro };

constexpr double kTailSeconds = 4.0;

// Candidate forms, shortest first. Because the comparison below is strict, a tie keeps the earlier
// form.
std::vector<std::vector<Part>> Forms()
{
    using P = Part;
    return {{P::Intro, P::A, P::B, P::A, P::Outro},
            {P::Intro, P::A, P::A, P::B, P::A, P::Outro},
            {P::Intro, P::A, P::B, P::A, P::B, P::A, P::Outro},
            {P::Intro, P::A, P::A, P::B, P::A, P::B, P::A, P::Outro},
            {P::Intro, P::A, P::A, P::B, P::B, P::A, P::A, P::B, P::A, P::Outro}};
}

// Copies count bars starting at from, clamped to the progression's end, so an out-of-range request
// gives fewer or no bars.
Progression Slice(const Progression& p, std::size_t from, std::size_t count)
{
    return Progression(p.begin() + static_cast<long>(std::min(from, p.size())),
                       p.begin() + static_cast<long>(std::min(from + count, p.size())));
}

// The intro is the first half of A, capped at four bars: an eight-bar A gives 4, a three-bar A
// gives 1.
std::size_t IntroBars(const Progression& a) { return std::min<std::size_t>(4, a.size() / 2); }

// Counts bars the same way the layout below builds them. Example: eight-bar A and B in the first
// form give 1 + 4 + 8 + 8 + 8 + 4 = 33.
std::size_t BarsOf(const std::vector<Part>& form, const Progression& a, const Progression& b)
{
    std::size_t bars = 1;  // the closing chord
    for (Part part : form)
        if (part == Part::Intro)
            bars += IntroBars(a);
        else if (part == Part::Outro)
            bars += a.size() - a.size() / 2;
        else
            bars += part == Part::A ? a.size() : b.size();
    return bars;
}

// One section of the layout. Its melody and harmony notes have beats relative to the section
// start, and intensity is the drum level 0..2.
struct Placed {
    Progression bars;
    std::vector<Note> tune;
    std::vector<Note> second;  // harmony voice
    int intensity;
    bool pad;
};

}  // namespace

Stereo RenderTrack(const TrackStyle& style)
{
    Rng rng(style.seed);
    const Progression a = ParseProgression(style.progression_a);
    const Progression b = ParseProgression(style.progression_b);
    const int bpb = style.beats_per_bar;

    MelodyWriter writer(rng, style.mode, style.tonic, bpb, style.melody_range);
    const auto tune_a = writer.Section(a, true);
    const auto tune_b = writer.Section(b, false);
    const auto tune_a2 = writer.Ornament(tune_a, a);
    const auto tune_b2 = writer.Ornament(tune_b, b);

    // The form whose length lands nearest the wanted one.
    const double bar_seconds = bpb * 60.0 / style.bpm;
    std::vector<Part> form;
    double best_miss = 1e9;
    for (const auto& candidate : Forms()) {
        // The estimate ignores swing and the final slowing. Example: 33 bars of 4 beats at 100 bpm
        // give 33 × 2.4 + 4 = 83.2 seconds.
        const double seconds = BarsOf(candidate, a, b) * bar_seconds + kTailSeconds;
        if (std::fabs(seconds - style.target_seconds) < best_miss) {
            best_miss = std::fabs(seconds - style.target_seconds);
            form = candidate;
        }
    }

    std::vector<Placed> parts;
    int a_count = 0, b_count = 0;
    // Counts the A sections so the last one can get a harmony voice, but only when the form has
    // more than one A.
    const int last_a = static_cast<int>(std::count(form.begin(), form.end(), Part::A));
    for (Part part : form) {
        switch (part) {
        case Part::Intro: parts.push_back({Slice(a, 0, IntroBars(a)), {}, {}, 0, false}); break;
        case Part::A: {
            ++a_count;
            // The first A plays the plain tune at intensity 1 without pad. Later As alternate
            // between ornamented and plain at full intensity, with the pad when the style has one.
            Placed p{a,
                     a_count % 2 == 1 ? tune_a : tune_a2,
                     {},
                     a_count == 1 ? 1 : 2,
                     style.has_pad && a_count > 1};
            if (a_count == last_a && a_count > 1)
                p.second = HarmonyUnder(p.tune, a, style.tonic, bpb);
            parts.push_back(std::move(p));
            break;
        }
        case Part::B:
            ++b_count;
            parts.push_back({b, b_count % 2 == 1 ? tune_b : tune_b2, {}, 2, style.has_pad});
            break;
        case Part::Outro: {
            const std::size_t half = a.size() / 2;
            std::vector<Note> tail;
            // The outro reuses the second half of tune A, shifted to start at the outro's first
            // beat; notes before the halfway point are dropped.
            for (Note n : tune_a)
                if (n.beat >= double(half * bpb)) {
                    n.beat -= double(half * bpb);
                    tail.push_back(n);
                }
            parts.push_back({Slice(a, half, a.size() - half), tail, {}, 1, style.has_pad});
            break;
        }
        }
    }
    // The home chord is the last chord of A's last bar, so A needs a non-empty final bar.
    const Chord home = a.back().back();
    parts.push_back({Progression{Bar{home}}, {}, {}, 0, false});

    double total_beats = 0;
    for (const auto& p : parts)
        total_beats += double(p.bars.size() * bpb);
    // final_beat is where the closing bar starts. With 33 bars of 4 beats, total is 132, so
    // final_beat is 128 and the slowing runs from beat 120 over 8 beats.
    const double final_beat = total_beats - bpb;
    Clock clock(style.bpm, style.swing, final_beat - 2 * bpb, 2.0 * bpb);
    Mixer mixer(clock, rng);

    // The harmony voice uses the melody's sound at 55% gain, panned to the mirror position.
    Voice second = style.melody;
    second.gain *= 0.55f;
    second.pan = -style.melody.pan;
    std::vector<int> comp_voicing, pad_voicing;
    double beat = 0;
    int bar_index = 0;
    // Stops before the closing section, which is rendered below. That section also supplies the
    // next chord for the last bar before it.
    for (std::size_t pi = 0; pi + 1 < parts.size(); ++pi) {
        const Placed& p = parts[pi];
        for (std::size_t bi = 0; bi < p.bars.size(); ++bi, ++bar_index) {
            const Chord& next = bi + 1 < p.bars.size() ? p.bars[bi + 1].front()
                                                       : parts[pi + 1].bars.front().front();
            const BarContext ctx{
                beat + double(bi * bpb), bpb, p.bars[bi], next, style.tonic, bar_index};
            PlayComp(mixer, style.comp, style.comp_style, ctx, comp_voicing, rng);
            PlayBass(mixer, style.bass, style.bass_style, ctx, rng);
            PlayDrums(mixer, style.drums, ctx, p.intensity, style.drum_gain, rng);
            if (p.pad)
                PlayPad(mixer, style.pad, ctx, pad_voicing);
        }
        // Melody notes are cut to 95% of their written length so repeated pitches stay separate.
        for (const Note& n : p.tune)
            mixer.PlayNote(style.melody, beat + n.beat, n.beats * 0.95, n.midi, n.velocity);
        for (const Note& n : p.second)
            mixer.PlayNote(second, beat + n.beat, n.beats * 0.95, n.midi, n.velocity);
        beat += double(p.bars.size() * bpb);
    }

    // Closing chord, rolled upwards, over the root; the tune lands on the tonic.
    comp_voicing = VoiceChord(home, style.tonic, comp_voicing, 52, 70);
    // Each closing chord note starts 70 ms after the one before it in the voicing, rolling the
    // chord.
    for (std::size_t i = 0; i < comp_voicing.size(); ++i)
        mixer.PlayNote(style.comp, final_beat, 1.5 * bpb, comp_voicing[i], 0.5, 0.07 * i);
    mixer.PlayNote(style.bass, final_beat, 1.5 * bpb, BassNote(style.tonic, home.root), 0.75);
    if (style.has_pad)
        PlayPad(mixer, style.pad, {final_beat, bpb, Bar{home}, home, style.tonic, bar_index},
                pad_voicing);
    // The Tavern and Waltz kits mark the closing downbeat with the frame drum; all other kits use
    // the kick.
    mixer.PlayHit(style.drums == DrumStyle::Tavern || style.drums == DrumStyle::Waltz
                      ? Drum::FrameDrum
                      : Drum::Kick,
                  final_beat, 0.45, style.drum_gain, 0.0f, 0.1f);

    const double end_seconds = clock.Seconds(total_beats) + kTailSeconds;
    // Finish renders two seconds more tail than kept. The buffer is then cut to the clock's end
    // time plus kTailSeconds, and the length check uses that cut length.
    Stereo out = mixer.Finish(style.room, kTailSeconds + 2.0, style.wet);
    out.Resize(ToFrames(end_seconds));
    if (end_seconds < 60.0 || end_seconds > 120.0)
        throw std::runtime_error("track length out of range: " + std::to_string(end_seconds));

    RemoveDc(out);
    // Scales the mix to an RMS of -17 dB, about 0.141, before the limiter.
    Scale(out, std::pow(10.0, -17.0 / 20.0) / RmsOf(out));
    Limit(out, -1.0);
    FadeEnds(out, 0.01, kTailSeconds + 1.0);
    return out;
}

}  // namespace snd
