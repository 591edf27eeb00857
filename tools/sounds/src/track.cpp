/*
 * Builds a whole piece from one TrackStyle: A and B melodies with ornamented copies, a form chosen
 * to come closest to the target length, and a list of placed parts. It then walks the parts bar by
 * bar, calling the comp, bass, drum and pad players and placing tune notes into a Mixer, adds a
 * closing chord, and mixes in the reverb. The length is checked against 60 to 120 seconds before
 * mastering. One Rng seeded from style.seed drives every random choice, so the same style gives
 * the same audio.
 */
#include "track.h"

#include "mastering.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace snd {

namespace {

enum class Part { Intro, A, B, Outro };

constexpr double kTailSeconds = 4.0;

std::vector<std::vector<Part>> forms()
{
    using P = Part;
    return {{P::Intro, P::A, P::B, P::A, P::Outro},
            {P::Intro, P::A, P::A, P::B, P::A, P::Outro},
            {P::Intro, P::A, P::B, P::A, P::B, P::A, P::Outro},
            {P::Intro, P::A, P::A, P::B, P::A, P::B, P::A, P::Outro},
            {P::Intro, P::A, P::A, P::B, P::B, P::A, P::A, P::B, P::A, P::Outro}};
}

// Both ends are clamped to the progression, so a range past the end gives a shorter or empty
// slice.
Progression slice(const Progression& p, std::size_t from, std::size_t count)
{
    return Progression(p.begin() + static_cast<long>(std::min(from, p.size())),
                       p.begin() + static_cast<long>(std::min(from + count, p.size())));
}

// Half of A, but no more than four bars: an 8-bar A gives a 4-bar intro.
std::size_t introBars(const Progression& a) { return std::min<std::size_t>(4, a.size() / 2); }

// With 8-bar A and B, the first form counts 1 + 4 + 8 + 8 + 8 + 4 = 33 bars.
std::size_t barsOf(const std::vector<Part>& form, const Progression& a, const Progression& b)
{
    std::size_t bars = 1;  // the closing chord
    for (Part part : form)
        if (part == Part::Intro)
            bars += introBars(a);
        else if (part == Part::Outro)
            bars += a.size() - a.size() / 2;
        else
            bars += part == Part::A ? a.size() : b.size();
    return bars;
}

// intensity goes to playDrums: 0 for the intro and closing bar, 1 for the first A and the outro, 2
// elsewhere.
struct Placed {
    Progression bars;
    std::vector<Note> tune;
    std::vector<Note> second;  // harmony voice
    int intensity;
    bool pad;
};

}  // namespace

Stereo renderTrack(const TrackStyle& style)
{
    Rng rng(style.seed);
    const Progression a = parseProgression(style.progressionA);
    const Progression b = parseProgression(style.progressionB);
    const int bpb = style.beatsPerBar;

    MelodyWriter writer(rng, style.mode, style.tonic, bpb, style.melodyRange);
    const auto tuneA = writer.section(a, true);
    const auto tuneB = writer.section(b, false);
    const auto tuneA2 = writer.ornament(tuneA, a);
    const auto tuneB2 = writer.ornament(tuneB, b);

    // The form whose length lands nearest the wanted one.
    const double barSeconds = bpb * 60.0 / style.bpm;
    std::vector<Part> form;
    double bestMiss = 1e9;
    for (const auto& candidate : forms()) {
        const double seconds = barsOf(candidate, a, b) * barSeconds + kTailSeconds;
        if (std::fabs(seconds - style.targetSeconds) < bestMiss) {
            bestMiss = std::fabs(seconds - style.targetSeconds);
            form = candidate;
        }
    }

    std::vector<Placed> parts;
    int aCount = 0, bCount = 0;
    const int lastA = static_cast<int>(std::count(form.begin(), form.end(), Part::A));
    for (Part part : form) {
        switch (part) {
        case Part::Intro: parts.push_back({slice(a, 0, introBars(a)), {}, {}, 0, false}); break;
        case Part::A: {
            ++aCount;
            // Odd-numbered A sections play the plain tune and even ones the ornamented copy; only
            // the first A is softer and without the pad.
            Placed p{a,
                     aCount % 2 == 1 ? tuneA : tuneA2,
                     {},
                     aCount == 1 ? 1 : 2,
                     style.hasPad && aCount > 1};
            // Only the last A gets the harmony voice, and only when the form has more than one A.
            if (aCount == lastA && aCount > 1)
                p.second = harmonyUnder(p.tune, a, style.tonic, bpb);
            parts.push_back(std::move(p));
            break;
        }
        case Part::B:
            ++bCount;
            parts.push_back({b, bCount % 2 == 1 ? tuneB : tuneB2, {}, 2, style.hasPad});
            break;
        case Part::Outro: {
            const std::size_t half = a.size() / 2;
            std::vector<Note> tail;
            // The outro plays the second half of the A tune, shifted back to start at the
            // beginning of its slice.
            for (Note n : tuneA)
                if (n.beat >= double(half * bpb)) {
                    n.beat -= double(half * bpb);
                    tail.push_back(n);
                }
            parts.push_back({slice(a, half, a.size() - half), tail, {}, 1, style.hasPad});
            break;
        }
        }
    }
    const Chord home = a.back().back();
    // The closing bar holds A's last chord and is played after the loop below.
    parts.push_back({Progression{Bar{home}}, {}, {}, 0, false});

    double totalBeats = 0;
    for (const auto& p : parts)
        totalBeats += double(p.bars.size() * bpb);
    const double finalBeat = totalBeats - bpb;
    Clock clock(style.bpm, style.swing, finalBeat - 2 * bpb, 2.0 * bpb);
    Mixer mixer(clock, rng);

    // The harmony voice is the melody's timbre at 55% gain, panned to the mirrored side.
    Voice second = style.melody;
    second.gain *= 0.55f;
    second.pan = -style.melody.pan;
    std::vector<int> compVoicing, padVoicing;
    double beat = 0;
    int barIndex = 0;
    // The closing part is skipped here; at a part boundary, next is the following part's first
    // chord.
    for (std::size_t pi = 0; pi + 1 < parts.size(); ++pi) {
        const Placed& p = parts[pi];
        for (std::size_t bi = 0; bi < p.bars.size(); ++bi, ++barIndex) {
            const Chord& next = bi + 1 < p.bars.size() ? p.bars[bi + 1].front()
                                                       : parts[pi + 1].bars.front().front();
            const BarContext ctx{
                beat + double(bi * bpb), bpb, p.bars[bi], next, style.tonic, barIndex};
            playComp(mixer, style.comp, style.compStyle, ctx, compVoicing, rng);
            playBass(mixer, style.bass, style.bassStyle, ctx, rng);
            playDrums(mixer, style.drums, ctx, p.intensity, style.drumGain, rng);
            if (p.pad)
                playPad(mixer, style.pad, ctx, padVoicing);
        }
        for (const Note& n : p.tune)
            mixer.note(style.melody, beat + n.beat, n.beats * 0.95, n.midi, n.velocity);
        for (const Note& n : p.second)
            mixer.note(second, beat + n.beat, n.beats * 0.95, n.midi, n.velocity);
        beat += double(p.bars.size() * bpb);
    }

    // Closing chord, rolled upwards, over the root; the tune lands on the tonic.
    compVoicing = voiceChord(home, style.tonic, compVoicing, 52, 70);
    for (std::size_t i = 0; i < compVoicing.size(); ++i)
        mixer.note(style.comp, finalBeat, 1.5 * bpb, compVoicing[i], 0.5, 0.07 * i);
    mixer.note(style.bass, finalBeat, 1.5 * bpb, bassNote(style.tonic, home.root), 0.75);
    if (style.hasPad)
        playPad(mixer, style.pad, {finalBeat, bpb, Bar{home}, home, style.tonic, barIndex},
                padVoicing);
    // Frame drum for the tavern and waltz styles, kick for the rest.
    mixer.hit(style.drums == DrumStyle::Tavern || style.drums == DrumStyle::Waltz ? Drum::FrameDrum
                                                                                  : Drum::Kick,
              finalBeat, 0.45, style.drumGain, 0.0f, 0.1f);

    const double endSeconds = clock.seconds(totalBeats) + kTailSeconds;
    // The reverb tail renders 2 s longer than kTailSeconds and the resize cuts the mix to the end
    // time.
    Stereo out = mixer.finish(style.room, kTailSeconds + 2.0, style.wet);
    out.resize(toFrames(endSeconds));
    if (endSeconds < 60.0 || endSeconds > 120.0)
        throw std::runtime_error("track length out of range: " + std::to_string(endSeconds));

    removeDc(out);
    // Levels to an RMS of -17 dBFS, a gain of about 0.141 / rms, before limiting at -1 dBFS, a 10
    // ms fade-in and a 5 s fade-out.
    scale(out, std::pow(10.0, -17.0 / 20.0) / rmsOf(out));
    limit(out, -1.0);
    fadeEnds(out, 0.01, kTailSeconds + 1.0);
    return out;
}

}  // namespace snd
