#include "tracks.h"

namespace snd {

namespace {

using T = Timbre;
using C = CompStyle;
using B = BassStyle;
using D = DrumStyle;

// Each piece has its own key signature (C, and one to five sharps or flats),
// so no two share a scale.
std::vector<TrackStyle> makeTracks()
{
    std::vector<TrackStyle> t;
    // 01: C major, nylon guitar under a wooden flute.
    t.push_back({101, 72, Mode::Major, 96, 4, 0.5, "IM7 vi7 ii7 V7 iii7 vi7 ii7,V7 I",
                 "IVM7 V7 iii7 vi7 ii7 V7 IVM7 V7", {T::Flute, 0.42f, 0.15f, 0.3f}, {T::Nylon, 0.5f, -0.3f, 0.2f},
                 {T::Bass, 0.55f, 0.0f, 0.05f}, {T::Strings, 0.12f, 0.3f, 0.4f}, true, C::Arpeggio, B::RootFifth,
                 D::Shaker, 0.3f, {72, 91}, 88, {0.7, 0.5}, 0.9f});
    // 02: D minor tavern waltz on accordion.
    t.push_back({202, 62, Mode::Minor, 138, 3, 0.5, "i iv bVII bIII bVI iv V7 i", "bVI bVII bIII i iv V7 i V7",
                 {T::Accordion, 0.36f, 0.2f, 0.25f}, {T::Nylon, 0.42f, -0.25f, 0.15f}, {T::Bass, 0.55f, 0.0f, 0.05f},
                 {T::Strings, 0.1f, 0.3f, 0.4f}, false, C::Waltz, B::Waltz, D::Waltz, 0.3f, {62, 81}, 76,
                 {0.6, 0.45}, 0.8f});
    // 03: E flat major lounge, vibraphone over tine piano, brushes, walking bass.
    t.push_back({303, 63, Mode::Major, 84, 4, 0.63, "IM7 vi7 ii7 V7 iii7 VI7 ii7,V7 IM7",
                 "IVM7 iv7 iii7 VI7 ii7 V7 IM7 ii7,V7", {T::Vibes, 0.42f, 0.2f, 0.3f},
                 {T::EPiano, 0.36f, -0.25f, 0.2f}, {T::Bass, 0.6f, 0.0f, 0.05f}, {T::Strings, 0.1f, 0.3f, 0.4f}, false,
                 C::Stabs, B::Walking, D::Brushes, 0.35f, {65, 87}, 104, {0.75, 0.55}, 1.0f});
    // 04: E minor, clarinet over harp with a string pad.
    t.push_back({404, 64, Mode::Minor, 100, 4, 0.5, "i bVI bIII bVII i bVI iv,V7 i", "iv i bVI bIII iv i bVII V7",
                 {T::Clarinet, 0.4f, 0.15f, 0.3f}, {T::Harp, 0.42f, -0.3f, 0.25f}, {T::Bass, 0.55f, 0.0f, 0.05f},
                 {T::Strings, 0.14f, 0.35f, 0.45f}, true, C::Arpeggio, B::RootFifth, D::Tavern, 0.28f, {62, 81}, 95,
                 {0.8, 0.4}, 1.0f});
    // 05: D major jig-like tune on lute, accordion chords, hand drum.
    t.push_back({505, 74, Mode::Major, 116, 4, 0.5, "I IV I V I IV V I", "vi IV I V vi IV ii V",
                 {T::Lute, 0.5f, 0.2f, 0.25f}, {T::Accordion, 0.22f, -0.3f, 0.2f}, {T::Bass, 0.55f, 0.0f, 0.05f},
                 {T::Strings, 0.1f, 0.3f, 0.4f}, false, C::Sustain, B::RootFifth, D::Tavern, 0.34f, {69, 88}, 70,
                 {0.55, 0.5}, 0.8f});
    // 06: G minor bossa: tine piano tune, nylon comping, rim clave.
    t.push_back({606, 67, Mode::Minor, 120, 4, 0.5, "i7 iv7 bVII7 bIIIM7 bVIM7 iih7 V7 i7",
                 "iv7 bVII7 bIIIM7 bVIM7 iih7 V7 i7 V7", {T::EPiano, 0.42f, 0.15f, 0.3f},
                 {T::Nylon, 0.48f, -0.3f, 0.15f}, {T::Bass, 0.55f, 0.0f, 0.05f}, {T::Strings, 0.1f, 0.3f, 0.4f}, false,
                 C::Bossa, B::Bossa, D::Bossa, 0.3f, {67, 86}, 82, {0.65, 0.5}, 0.9f});
    // 07: A major, a slow waltz: soft piano over strings.
    t.push_back({707, 69, Mode::Major, 92, 3, 0.5, "I iii IV V I vi ii,V I", "IV I V vi IV I ii V",
                 {T::Piano, 0.5f, 0.1f, 0.3f}, {T::Strings, 0.2f, -0.2f, 0.35f}, {T::Bass, 0.5f, 0.0f, 0.05f},
                 {T::Strings, 0.1f, 0.3f, 0.4f}, false, C::Sustain, B::Waltz, D::Shaker, 0.2f, {69, 90}, 100,
                 {0.8, 0.55}, 1.1f});
    // 08: B flat minor, late-night organ over piano, brushes.
    t.push_back({808, 58, Mode::Minor, 78, 4, 0.62, "i7 iv7 i7 V7 bVIM7 iv7 iih7,V7 i7",
                 "iv7 bVII7 bIIIM7 bVIM7 iih7 V7 i7 V7", {T::Organ, 0.3f, 0.15f, 0.3f}, {T::Piano, 0.42f, -0.25f, 0.2f},
                 {T::Bass, 0.6f, 0.0f, 0.05f}, {T::Strings, 0.1f, 0.3f, 0.4f}, false, C::Stabs, B::Walking,
                 D::Brushes, 0.35f, {65, 84}, 110, {0.75, 0.6}, 1.0f});
    // 09: E major, marimba over a strummed guitar and a soft kit.
    t.push_back({909, 64, Mode::Major, 104, 4, 0.55, "I V vi IV I V IV I", "vi IV I V vi IV ii V",
                 {T::Marimba, 0.55f, 0.2f, 0.25f}, {T::Nylon, 0.4f, -0.3f, 0.15f}, {T::Bass, 0.55f, 0.0f, 0.05f},
                 {T::Strings, 0.12f, 0.35f, 0.4f}, true, C::Strum, B::RootFifth, D::SoftKit, 0.28f, {68, 88}, 79,
                 {0.6, 0.5}, 0.9f});
    // 10: A flat major, music-box bells over harp and strings.
    t.push_back({1010, 68, Mode::Major, 80, 4, 0.5, "IM7 iii7 IVM7 V I vi7 IVM7,V7 I", "IVM7 V iii7 vi7 ii7 V7 IM7 V7",
                 {T::Celesta, 0.38f, 0.2f, 0.35f}, {T::Harp, 0.42f, -0.3f, 0.25f}, {T::Bass, 0.45f, 0.0f, 0.05f},
                 {T::Strings, 0.15f, 0.3f, 0.45f}, true, C::Arpeggio, B::RootFifth, D::Shaker, 0.18f, {72, 92}, 92,
                 {0.85, 0.5}, 1.1f});
    // 11: B major waltz: harp tune, tine piano, strings.
    t.push_back({1111, 59, Mode::Major, 126, 3, 0.5, "IM7 ii7 iii7 IVM7 IM7 vi7 ii7 V7 ii7 V7 IM7 vi7 IVM7 V7 IM7 I",
                 "IVM7 iii7 ii7 IM7 IVM7 V7 iii7 vi7 ii7 V7 iii7 vi7 IVM7 ii7 V7 V7", {T::Harp, 0.5f, 0.2f, 0.3f},
                 {T::EPiano, 0.28f, -0.25f, 0.2f}, {T::Bass, 0.5f, 0.0f, 0.05f}, {T::Strings, 0.12f, 0.3f, 0.4f}, true,
                 C::Waltz, B::Waltz, D::Waltz, 0.24f, {66, 88}, 86, {0.7, 0.5}, 1.0f});
    return t;
}

} // namespace

const std::vector<TrackStyle>& musicTracks()
{
    static const std::vector<TrackStyle> tracks = makeTracks();
    return tracks;
}

} // namespace snd
