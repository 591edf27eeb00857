/*
 * Turns one note request (timbre, MIDI pitch, held time, velocity) into a mono float buffer:
 * RenderNote converts the pitch to Hz and dispatches to one of several synthesis routines. The
 * routines are a Karplus-Strong plucked string, an additive bank of decaying sine partials,
 * two-operator FM, detuned saws through low-pass filters, and a noise layer added on top for the
 * wind timbres. Each routine sizes its buffer from the gate plus a release tail and fills it in
 * one per-frame loop. The shared Rng is drawn from only by the plucked, string and breathy paths,
 * so the order in which notes are rendered changes later random draws.
 */
#include "Instruments.h"

#include "Dsp.h"
#include "Stereo.h"

#include <algorithm>
#include <cmath>

namespace snd {

namespace {

// Per-timbre settings for Pluck: t60 and release_t60 are seconds to fall 60 dB while held and
// after release, pick_position is a fraction of the delay-line length, and body_low_pass is the
// cutoff in Hz of the output filter.
struct PluckSpec {
    double t60;         // ring time at 220 Hz
    double brightness;  // 0..1, excitation and loop brightness
    double pick_position;
    double release_t60;
    double body_low_pass;
};

// Karplus-Strong string with a fractional all-pass tuner.
std::vector<float> Pluck(double hz, double gate, double velocity, const PluckSpec& voice, Rng& rng)
{
    // Higher strings ring shorter: the 220 Hz ring time scales by sqrt(220 / hz) and is clamped to
    // 0.3..6 s, so Nylon's 2.2 s becomes 1.1 s at 880 Hz.
    const double t60 = std::clamp(voice.t60 * std::sqrt(220.0 / hz), 0.3, 6.0);
    // The string is held for at most 1.4 × t60, after which the release gain takes over; the
    // buffer adds 20 ms beyond the release time.
    const double ring = std::min(gate, 1.4 * t60);
    std::vector<float> out(ToFrames(ring + voice.release_t60 + 0.02));

    // The loop filter (1 - s)·x + s·prev is a two-tap average whose delay is s samples: 0.5 for a
    // dull string, down to 0.05 at full brightness, which keeps more high end.
    const double s = 0.5 - 0.45 * voice.brightness;  // loop filter delay in samples
    const double total = kRate / hz - s;
    // The loop must total one period, so the filter's s samples are subtracted and the rest is
    // split into an integer delay line and a fraction for the all-pass; flooring total - 0.1 keeps
    // the fraction between 0.1 and 1.1. For total = 100.4, length is 100, frac 0.4 and c = 0.6 /
    // 1.4 ≈ 0.43.
    const int length = static_cast<int>(std::floor(total - 0.1));
    const double frac = total - length;
    const double c = (1.0 - frac) / (1.0 + frac);

    std::vector<float> line(static_cast<std::size_t>(length));
    // The noise burst that fills the line is low-passed at 2 to 16 times the pitch, rising with
    // brightness × velocity and capped at 0.4 × kRate.
    OnePole excite(std::min(hz * (2.0 + 14.0 * voice.brightness * velocity), 0.4 * kRate));
    for (float& v : line)
        v = excite.LowPass(static_cast<float>(rng.Bipolar()));
    // Subtracting a copy delayed by the pick distance (at least one sample) notches the harmonics
    // a pluck at that point would not excite.
    const int pick = std::max(1, static_cast<int>(voice.pick_position * length));
    std::vector<float> shaped(line.size());
    double mean = 0.0;
    for (int i = 0; i < length; ++i) {
        shaped[i] = line[i] - (i >= pick ? line[i - pick] : 0.0f);
        mean += shaped[i];
    }
    // The excitation is made zero-mean so the loop holds no DC offset, then scaled so its largest
    // sample equals velocity; peak starts at 1e-9 so an all-zero burst does not divide by zero.
    mean /= length;
    double peak = 1e-9;
    for (float& v : shaped) {
        v = static_cast<float>(v - mean);
        peak = std::max(peak, double(std::fabs(v)));
    }
    for (int i = 0; i < length; ++i)
        line[i] = static_cast<float>(shaped[i] / peak * velocity);

    // Each stored sample passes the loop once per period, hz times a second, so a per-pass gain of
    // 0.001^(1 / (hz · t60)) brings it down 60 dB after t60 seconds; the release gain does the
    // same over release_t60.
    const double hold_gain = std::exp(std::log(0.001) / (hz * t60));
    const double release_gain = std::exp(std::log(0.001) / (hz * voice.release_t60));
    const std::size_t gate_frames = ToFrames(ring);
    Biquad body(Biquad::Kind::LowPass, voice.body_low_pass, 0.7);
    std::size_t pos = 0;
    double prev = 0.0, ap_in = 0.0, ap_out = 0.0;
    // Per frame: read the oldest sample, damp and average it with the previous read, delay it by
    // the fraction through the first-order all-pass, and write it back in place, so the line
    // itself is the string; the output is the read sample through the body low-pass.
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double g = i < gate_frames ? hold_gain : release_gain;
        const double x = line[pos];
        const double filtered = g * ((1.0 - s) * x + s * prev);
        prev = x;
        const double y = c * filtered + ap_in - c * ap_out;
        ap_in = filtered;
        ap_out = y;
        line[pos] = static_cast<float>(y);
        if (++pos == line.size())
            pos = 0;
        out[i] = body.Process(static_cast<float>(x));
    }
    return out;
}

// ratio multiplies the note frequency; amplitude is relative, since Additive divides by the sum of
// the kept amplitudes.
struct Partial {
    double ratio;
    double amplitude;
    double decay;  // seconds to 1/e; <= 0 means sustained
};

// Sum of sine partials with their own decays, shaped by an envelope.
std::vector<float> Additive(double hz, const std::vector<Partial>& partials, Envelope env,
                            double velocity, double vibrato_depth = 0.0, double tremolo = 0.0)
{
    std::vector<float> out(ToFrames(env.Length()));
    // Per-partial oscillator: phase and inc count cycles, amp is the current amplitude and k the
    // per-frame decay multiplier.
    struct State {
        double phase = 0, inc = 0, amp = 0, k = 1;
    };
    std::vector<State> states;
    double norm = 0.0;
    for (const auto& p : partials) {
        // Partials above 16 kHz are dropped and left out of the normalising sum, so high notes
        // keep their level with fewer partials.
        if (hz * p.ratio > 16000.0)
            continue;
        State st;
        st.inc = hz * p.ratio / kRate;
        st.amp = p.amplitude;
        // k = exp(-1 / (decay · kRate)) shrinks amp to 1/e after decay seconds; a decay of zero or
        // less leaves k at 1 and the partial sustains.
        st.k = p.decay > 0 ? std::exp(-1.0 / (p.decay * kRate)) : 1.0;
        states.push_back(st);
        norm += p.amplitude;
    }
    // Dividing by the summed amplitudes means all partials in phase at full level would peak at
    // velocity.
    const double gain = velocity / std::max(norm, 1e-9);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        // Vibrato scales every phase increment by 1 ± vibrato_depth at 5.2 Hz, with the depth
        // fading in linearly over the first 0.6 s.
        const double vib = 1.0 + vibrato_depth * std::min(1.0, t / 0.6) * Sine(5.2 * t);
        double acc = 0.0;
        for (auto& st : states) {
            acc += st.amp * Sine(st.phase);
            st.phase += st.inc * vib;
            st.amp *= st.k;
        }
        // Tremolo swings the gain between 1 and 1 - tremolo at 4.6 Hz.
        const double trem = 1.0 - tremolo * (0.5 + 0.5 * Sine(4.6 * t));
        out[i] = static_cast<float>(acc * gain * trem * env.Next());
    }
    return out;
}

std::vector<float> Epiano(double hz, double gate, double velocity)
{
    // Decay shortens with pitch, 1.6 s at 261 Hz, clamped to 0.4..3 s; the buffer stops 1 s after
    // the gate even if the envelope would run longer.
    const double decay = std::clamp(1.6 * std::pow(261.0 / hz, 0.4), 0.4, 3.0);
    Envelope env(0.002, decay, 0.0, 0.12, gate);
    std::vector<float> out(ToFrames(std::min(env.Length(), gate + 1.0)));
    double pc = 0, pt = 0;
    const double inc = hz / kRate;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        // The carrier modulates its own phase: the index falls from 1.3·velocity toward
        // 0.2·velocity with a 0.3 s time constant, so loud notes start brighter, and dividing by
        // kTwoPi turns the modulation into a phase offset in cycles.
        const double index = velocity * (1.1 * std::exp(-t / 0.3) + 0.2);
        const double mod = index * Sine(pc) / kTwoPi;
        // A partial at 14 times the pitch, dying with a 25 ms time constant, adds the tine's
        // attack.
        const double tine = 0.12 * velocity * std::exp(-t / 0.025) * Sine(pt);
        out[i] = static_cast<float>(velocity * env.Next() * (Sine(pc + mod) + tine));
        pc += inc;
        pt += 14.0 * inc;
    }
    return out;
}

std::vector<float> Celesta(double hz, double gate, double velocity)
{
    // The modulator runs at 3.5 times the carrier, so the sidebands are inharmonic, and the index
    // drops from 1.75 toward 0.15; decay is 1.4 s at 523 Hz and longer below.
    Envelope env(0.001, 1.4 * std::sqrt(523.0 / hz), 0.0, 0.4, gate);
    std::vector<float> out(ToFrames(std::min(env.Length(), gate + 1.5)));
    double pc = 0, pm = 0;
    const double inc = hz / kRate;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        const double index = 1.6 * std::exp(-t / 0.2) + 0.15;
        const double mod = index * Sine(pm) / kTwoPi;
        out[i] = static_cast<float>(velocity * env.Next() * Sine(pc + mod));
        pc += inc;
        pm += 3.5 * inc;
    }
    return out;
}

std::vector<float> Strings(double hz, double gate, double velocity, Rng& rng)
{
    Envelope env(0.35, 0.5, 0.9, 0.5, gate);
    std::vector<float> out(ToFrames(env.Length()));
    // Three saws, two detuned by ∓0.3% around one in tune, each starting at a phase drawn from
    // rng.
    Saw a(hz * 0.997, rng.Uniform()), b(hz * 1.003, rng.Uniform()), c(hz, rng.Uniform());
    // Two identical low-passes in series at five times the pitch, capped at 2600 Hz, give a
    // steeper roll-off than one.
    const double cutoff = std::min(2600.0, hz * 5.0);
    Biquad lp1(Biquad::Kind::LowPass, cutoff, 0.6), lp2(Biquad::Kind::LowPass, cutoff, 0.6);
    const double vib_rate = rng.Range(4.5, 5.5);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        // Vibrato depth is 0.25%, fading in over 0.8 s at a rate drawn once per note between 4.5
        // and 5.5 Hz, applied to all three saws.
        const double vib = 1.0 + 0.0025 * std::min(1.0, t / 0.8) * Sine(vib_rate * t);
        a.SetHz(hz * 0.997 * vib);
        b.SetHz(hz * 1.003 * vib);
        c.SetHz(hz * vib);
        const float x = (a.Next() + b.Next() + c.Next()) / 3.0f;
        out[i] = static_cast<float>(velocity * 1.6 * env.Next() * lp2.Process(lp1.Process(x)));
    }
    return out;
}

std::vector<float> Brass(double hz, double gate, double velocity)
{
    // A second envelope drives the cutoff, from 1.5 up to 7.5 times the pitch when both it and
    // velocity are at 1.
    Envelope amp(0.03, 0.4, 0.75, 0.18, gate);
    Envelope filter(0.05, 0.35, 0.35, 0.2, gate);
    std::vector<float> out(ToFrames(amp.Length()));
    Saw a(hz * 0.998), b(hz * 1.002, 0.3);
    Biquad lp;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double f = filter.Next();
        // The filter is rebuilt only every 16 frames with the new cutoff, copying z1 and z2 across
        // so its state stays continuous; frame 0 is a multiple of 16, so the default-constructed
        // lp is replaced before first use.
        if (i % 16 == 0)
            lp = [&] {
                Biquad next(Biquad::Kind::LowPass, hz * (1.5 + 6.0 * f * velocity), 0.9);
                next.z1 = lp.z1;
                next.z2 = lp.z2;
                return next;
            }();
        const float x = 0.5f * (a.Next() + b.Next());
        out[i] = static_cast<float>(velocity * amp.Next() * lp.Process(x));
    }
    return out;
}

std::vector<float> Breathy(std::vector<float> tone, double hz, double amount, Rng& rng)
{
    // The same noise sample feeds both bands: one at twice the pitch is scaled by the tone's
    // instantaneous level so the breath follows the note, the other at three times the pitch fades
    // with a 20 ms time constant as an attack chiff; the centres are capped at 9 and 12 kHz.
    Biquad band(Biquad::Kind::BandPass, std::min(hz * 2.0, 9000.0), 2.0);
    Biquad chiff(Biquad::Kind::BandPass, std::min(hz * 3.0, 12000.0), 1.5);
    for (std::size_t i = 0; i < tone.size(); ++i) {
        const double t = double(i) / kRate;
        const float noise = static_cast<float>(rng.Bipolar());
        const double level = std::fabs(tone[i]);
        tone[i] += static_cast<float>(amount * level * band.Process(noise) +
                                      0.25 * std::exp(-t / 0.02) * chiff.Process(noise));
    }
    return tone;
}

}  // namespace

// The empty vector after the switch is reached only for a value outside the listed timbres.
std::vector<float> RenderNote(Timbre timbre, double midi, double gate, double velocity, Rng& rng)
{
    const double hz = MidiToHz(midi);
    switch (timbre) {
    case Timbre::Nylon: return Pluck(hz, gate, velocity, {2.2, 0.35, 0.18, 0.12, 4500.0}, rng);
    case Timbre::Harp: return Pluck(hz, gate, velocity, {3.5, 0.5, 0.5, 0.35, 6500.0}, rng);
    case Timbre::Lute: return Pluck(hz, gate, velocity, {1.2, 0.75, 0.12, 0.08, 7000.0}, rng);
    // A sine at the fundamental is added under the pluck with a 4 ms linear attack, 0.7 s decay
    // and, after the gate, a 30 ms fade; Sine(hz · t) takes hz · t as cycles.
    case Timbre::Bass: {
        auto out = Pluck(hz, gate, velocity, {1.6, 0.1, 0.2, 0.09, 1100.0}, rng);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = double(i) / kRate;
            const double env = std::min(1.0, t / 0.004) * std::exp(-t / 0.7) *
                               (t > gate ? std::exp(-(t - gate) / 0.03) : 1.0);
            out[i] += static_cast<float>(0.6 * velocity * env * Sine(hz * t));
        }
        return out;
    }
    case Timbre::EPiano: return Epiano(hz, gate, velocity);
    case Timbre::Piano: {
        // Nine partials, each stretched by sqrt(1 + 0.0003 n²) (about 1.012 for the ninth) and
        // weighted n^-1.3 × bright^(n-1), so harder notes keep more upper partials; each decays in
        // tau / (1 + 0.6 (n - 1)), with tau 2.4 s at 261 Hz, clamped to 0.5..4 s.
        const double tau = std::clamp(2.4 * std::sqrt(261.0 / hz), 0.5, 4.0);
        std::vector<Partial> partials;
        const double bright = 0.45 + 0.35 * velocity;
        for (int n = 1; n <= 9; ++n) {
            const double stretch = std::sqrt(1.0 + 0.0003 * n * n);
            partials.push_back({n * stretch, std::pow(n, -1.3) * std::pow(bright, n - 1),
                                tau / (1.0 + 0.6 * (n - 1))});
        }
        // The gate passed to the envelope is capped at 2.5 × tau.
        return Additive(hz, partials, Envelope(0.003, 8.0, 1.0, 0.2, std::min(gate, 2.5 * tau)),
                        velocity);
    }
    case Timbre::Vibes:
        // Fundamental plus partials at 4 and 10 times with short decays, 30% tremolo and the gate
        // capped at 3 s.
        return Additive(hz, {{1.0, 1.0, 2.8}, {4.0, 0.25, 0.3}, {10.0, 0.05, 0.06}},
                        Envelope(0.001, 8.0, 1.0, 0.35, std::min(gate, 3.0)), velocity, 0.0, 0.3);
    case Timbre::Marimba: {
        // Fundamental decay is 0.5 s at 440 Hz, clamped to 0.2..1 s; the 3.93 and 9.2 partials are
        // inharmonic and die with 0.12 and 0.03 s time constants.
        const double tau = std::clamp(0.5 * std::sqrt(440.0 / hz), 0.2, 1.0);
        return Additive(hz, {{1.0, 1.0, tau}, {3.93, 0.35, 0.12}, {9.2, 0.08, 0.03}},
                        Envelope(0.001, 8.0, 1.0, 0.1, std::min(gate, 4.0 * tau)), velocity);
    }
    case Timbre::Celesta: return Celesta(hz, gate, velocity);
    case Timbre::Flute: {
        // Sustained harmonics (decay 0) with light vibrato, then breath noise at 8% of the tone's
        // level.
        auto tone = Additive(hz, {{1.0, 1.0, 0}, {2.0, 0.22, 0}, {3.0, 0.07, 0}},
                             Envelope(0.06, 0.25, 0.85, 0.12, gate), velocity, 0.004);
        return Breathy(std::move(tone), hz, 0.08, rng);
    }
    case Timbre::Clarinet: {
        // b rises from 0.6 to 1 with velocity and lifts the 5th to 9th harmonics as b², faster
        // than the 3rd, so loud notes are brighter; the 2nd stays very weak.
        const double b = 0.6 + 0.4 * velocity;
        auto tone = Additive(hz,
                             {{1.0, 1.0, 0},
                              {2.0, 0.04, 0},
                              {3.0, 0.45 * b, 0},
                              {5.0, 0.22 * b * b, 0},
                              {7.0, 0.1 * b * b, 0},
                              {9.0, 0.05 * b * b, 0}},
                             Envelope(0.04, 0.3, 0.9, 0.1, gate), velocity, 0.002);
        return Breathy(std::move(tone), hz, 0.04, rng);
    }
    case Timbre::Accordion: {
        std::vector<Partial> partials;
        for (int n = 1; n <= 10; ++n) {
            // Two reeds per harmonic detuned by ∓0.28% beat against each other; amplitude (1/n)(1
            // - n/13) falls from about 0.92 at n = 1 to 0.023 at n = 10.
            const double a = (1.0 / n) * (1.0 - n / 13.0);
            partials.push_back({n * 0.9972, a, 0});
            partials.push_back({n * 1.0028, a * 0.8, 0});
        }
        return Additive(hz, partials, Envelope(0.04, 0.3, 0.85, 0.08, gate), velocity);
    }
    case Timbre::Organ:
        // Ratio 0.5 adds a tone an octave below the note; light vibrato and 12% tremolo.
        return Additive(hz,
                        {{0.5, 0.45, 0},
                         {1.0, 1.0, 0},
                         {2.0, 0.55, 0},
                         {3.0, 0.25, 0},
                         {4.0, 0.22, 0},
                         {6.0, 0.06, 0}},
                        Envelope(0.01, 0.2, 0.9, 0.07, gate), velocity, 0.002, 0.12);
    case Timbre::Strings: return Strings(hz, gate, velocity, rng);
    case Timbre::Brass: return Brass(hz, gate, velocity);
    }
    return {};
}

}  // namespace snd
