#!/usr/bin/env python3
"""Synthesizes the built-in bundle's sounds with SoX: short mono WAV effects
(22050 Hz, 16 bit) and OGG Vorbis music loops.

    make_sounds.py               writes content/bundle/Sounds/
    make_sounds.py --out DIR     writes them under DIR instead

The effects are chains of SoX's own generators (sine, square, pluck, noise)
and effects; the music loops are notes laid out here, each rendered by SoX,
mixed, given a little reverb and encoded as Vorbis. A clip's address is
"Sounds/<name>"; effects play in the WAV sound category, music in OGGVORBIS.
After writing into the bundle, run content/update_catalog.py.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

BUNDLE_SOUNDS = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "bundle", "Sounds")
RATE = "22050"
FORMAT = ["-r", RATE, "-c", "1", "-b", "16"]


def sox(*args):
    # -R: repeatable output (fixed seeds for noise and dither).
    subprocess.run(["sox", "-R", "-V1"] + [str(a) for a in args], check=True)


def synth(out, seconds, *generator_and_effects):
    sox("-n", *FORMAT, out, "synth", seconds, *generator_and_effects)


def mix(out, parts, *effects):
    if len(parts) == 1:
        sox(parts[0], *FORMAT, out, *effects)
    else:
        sox("-m", *parts, *FORMAT, out, *effects)


def chain(out, parts, *effects):
    sox(*parts, *FORMAT, out, *effects)


# name -> function(tmp, out) making one effect
def sfx_merge(t, out):
    synth(t("a"), 0.16, "sine", "520-1040", "fade", "q", 0.005, 0.16, 0.08)
    synth(t("b"), 0.22, "sine", "2100", "sine", "3150", "fade", "q", 0.002, 0.22, 0.2, "pad", 0.08)
    mix(out, [t("a"), t("b")], "gain", "-n", "-3")


def sfx_produce(t, out):
    synth(t("a"), 0.22, "pinknoise", "band", "-n", 2500, 1800, "tremolo", 28, 80, "fade", "q", 0.01, 0.22, 0.12)
    synth(t("b"), 0.18, "sine", "180-90", "fade", "q", 0.01, 0.18, 0.1)
    mix(out, [t("a"), t("b")], "gain", "-n", "-4")


def sfx_produce_fail(t, out):
    synth(out, 0.14, "pluck", 110, "lowpass", 600, "fade", "q", 0.001, 0.14, 0.1, "gain", "-n", "-4")


def sfx_unlock_tangle(t, out):
    parts = []
    for k, at in enumerate((0.0, 0.07, 0.15)):
        synth(t("s%d" % k), 0.06, "whitenoise", "highpass", 1500, "fade", "q", 0.001, 0.06, 0.05, "pad", at)
        parts.append(t("s%d" % k))
    mix(out, parts, "gain", "-n", "-4")


def sfx_fog_clear(t, out):
    synth(out, 0.6, "pinknoise", "sinc", "300-2000", "fade", "h", 0.25, 0.6, 0.35, "gain", "-n", "-6")


def sfx_order_complete(t, out):
    synth(t("a"), 0.5, "sine", 880, "sine", 1760, "fade", "q", 0.002, 0.5, 0.45)
    synth(t("b"), 0.6, "sine", 1318.5, "sine", 2637, "fade", "q", 0.002, 0.6, 0.55, "pad", 0.16)
    mix(out, [t("a"), t("b")], "gain", "-n", "-3")


def sfx_reward_fly(t, out):
    synth(out, 0.3, "sine", "1200-2400", "tremolo", 14, 30, "fade", "q", 0.03, 0.3, 0.1, "gain", "-n", "-6")


def sfx_reward_land(t, out):
    synth(t("a"), 0.18, "sine", 2800, "sine", 4100, "fade", "q", 0.001, 0.18, 0.16)
    synth(t("b"), 0.16, "sine", 3300, "fade", "q", 0.001, 0.16, 0.14, "pad", 0.05)
    mix(out, [t("a"), t("b")], "gain", "-n", "-4")


def sfx_level_up(t, out):
    parts = []
    for k, note in enumerate((523.25, 659.25, 783.99, 1046.5)):
        synth(t("n%d" % k), 0.35, "square", note, "lowpass", 2200, "fade", "q", 0.01, 0.35, 0.2, "pad", k * 0.09)
        parts.append(t("n%d" % k))
    synth(t("bell"), 0.8, "sine", 2093, "sine", 3136, "fade", "q", 0.002, 0.8, 0.75, "pad", 0.36)
    parts.append(t("bell"))
    mix(out, parts, "gain", "-n", "-3")


def sfx_task_complete(t, out):
    synth(out, 0.35, "whitenoise", "bandpass", 4000, 1.5, "tremolo", 18, 90, "fade", "q", 0.01, 0.35, 0.1,
          "gain", "-n", "-8")


def sfx_site_restore(t, out):
    synth(t("a"), 0.45, "brownnoise", "lowpass", 500, "fade", "q", 0.05, 0.45, 0.3)
    synth(t("b"), 0.7, "sine", 1568, "sine", 2349, "tremolo", 9, 40, "fade", "q", 0.1, 0.7, 0.4, "pad", 0.2)
    mix(out, [t("a"), t("b")], "gain", "-n", "-3")


def sfx_button(t, out):
    synth(out, 0.05, "pluck", 900, "highpass", 400, "fade", "q", 0.001, 0.05, 0.04, "gain", "-n", "-6")


def sfx_dialogue_blip(t, out):
    synth(out, 0.07, "square", "420-520", "lowpass", 1200, "fade", "q", 0.005, 0.07, 0.05, "gain", "-n", "-10")


def sfx_mixer_done(t, out):
    synth(out, 0.8, "sine", "1500-1900", "sine", "2250-2850", "tremolo", 6, 25, "fade", "q", 0.15, 0.8, 0.25,
          "gain", "-n", "-6")


def sfx_firefly_release(t, out):
    synth(t("a"), 0.5, "sine", 3520, "fade", "q", 0.001, 0.5, 0.48)
    synth(t("b"), 0.45, "sine", 4699, "fade", "q", 0.001, 0.45, 0.43, "pad", 0.06)
    mix(out, [t("a"), t("b")], "gain", "-n", "-4")


EFFECTS = [sfx_merge, sfx_produce, sfx_produce_fail, sfx_unlock_tangle, sfx_fog_clear, sfx_order_complete,
           sfx_reward_fly, sfx_reward_land, sfx_level_up, sfx_task_complete, sfx_site_restore, sfx_button,
           sfx_dialogue_blip, sfx_mixer_done, sfx_firefly_release]

# ---------------------------------------------------------------- music
NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def freq(name):
    """'A4' -> 440 Hz; sharps as 'F#4'."""
    pitch, octave = name[:-1], int(name[-1])
    semis = NOTE[pitch[0]] + (1 if pitch.endswith("#") else 0) + (octave - 4) * 12 - 9
    return 440.0 * 2 ** (semis / 12.0)


def render_notes(t, prefix, notes, total, voice):
    """notes: (start s, length s, note name, volume); voice: SoX generator args per frequency."""
    parts = []
    for k, (start, length, name, volume) in enumerate(notes):
        part = t("%s%03d" % (prefix, k))
        synth(part, length, *voice(freq(name)), "fade", "q", 0.01, length, length * 0.6, "vol", volume, "pad", start,
              max(0.0, total - start - length))
        parts.append(part)
    return parts


def mix_many(t, name, parts):
    """Mixes many equally long parts in batches (SoX opens every input at once)."""
    level = 0
    while len(parts) > 1:
        batched = []
        for k in range(0, len(parts), 16):
            out = t("%s_m%d_%d" % (name, level, k))
            group = parts[k:k + 16]
            if len(group) == 1:
                batched.append(group[0])
                continue
            sox("-m", *group, *FORMAT, out)
            batched.append(out)
        parts = batched
        level += 1
    return parts[0]


def music_home(t, out):
    beat = 60.0 / 84
    bars = [("C4", "E4", "G4"), ("A3", "C4", "E4"), ("F3", "A3", "C4"), ("G3", "B3", "D4")] * 2
    melody = ["E5", "G5", "E5", "D5", "C5", "A4", "C5", "D5", "F5", "E5", "D5", "B4",
              "E5", "G5", "A5", "G5", "E5", "C5", "A4", "C5", "E5", "D5", "B4", "G4"]
    total = len(bars) * 3 * beat
    chords, harp = [], []
    for b, chord in enumerate(bars):
        t0 = b * 3 * beat
        chords.append((t0, beat * 0.9, chord[0].replace("3", "2").replace("4", "3"), 0.5))
        for k in (1, 2):
            for n in chord:
                chords.append((t0 + k * beat, beat * 0.8, n, 0.22))
        for k, n in enumerate(melody[b * 3:b * 3 + 3]):
            harp.append((t0 + k * beat, beat * 1.6, n, 0.45))
    accordion = render_notes(t, "acc", chords, total, lambda f: ["square", f, "square", f * 1.004, "lowpass", 1400,
                                                                 "tremolo", 5, 20])
    plucks = render_notes(t, "harp", harp, total, lambda f: ["pluck", f])
    mixed = mix_many(t, "home", accordion + plucks)
    sox(mixed, "-r", RATE, "-c", "1", out, "gain", "-n", "-3", "reverb", 35)


def music_board(t, out):
    beat = 60.0 / 112
    pattern = ["C5", "E5", "G5", "E5", "A4", "C5", "E5", "C5", "F4", "A4", "C5", "A4", "G4", "B4", "D5", "B4"]
    notes = [(k * beat / 2 * 2, beat * 0.9, n, 0.5) for k, n in enumerate(pattern)]
    bass = [(k * 4 * beat, beat * 3.5, n, 0.5) for k, n in enumerate(["C3", "A2", "F2", "G2"])]
    total = len(pattern) * beat
    parts = render_notes(t, "pl", notes, total, lambda f: ["pluck", f]) + \
        render_notes(t, "bs", bass, total, lambda f: ["sine", f, "sine", f * 2])
    mixed = mix_many(t, "board", parts)
    sox(mixed, "-r", RATE, "-c", "1", out, "gain", "-n", "-3", "reverb", 20)


def music_event(t, out):
    beat = 60.0 / 72
    twinkles = ["E6", "B5", "G#5", "E6", "C#6", "B5", "G#5", "F#5", "E6", "G#6", "F#6", "C#6"]
    notes = [(k * beat, beat * 1.5, n, 0.35) for k, n in enumerate(twinkles)]
    pads = [(k * 4 * beat, beat * 4, n, 0.25) for k, n in enumerate(["E3", "C#3", "A2"])]
    total = len(twinkles) * beat
    parts = render_notes(t, "tw", notes, total, lambda f: ["sine", f, "sine", f * 3]) + \
        render_notes(t, "pad", pads, total, lambda f: ["triangle", f, "lowpass", 800])
    crickets = t("crickets")
    synth(crickets, total, "sine", 4600, "tremolo", 30, 100, "tremolo", 0.7, 100, "vol", 0.05)
    mixed = mix_many(t, "event", parts + [crickets])
    sox(mixed, "-r", RATE, "-c", "1", out, "gain", "-n", "-3", "reverb", 50)


MUSIC = [music_home, music_board, music_event]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", default=BUNDLE_SOUNDS)
    args = parser.parse_args()
    if not shutil.which("sox"):
        raise SystemExit("make_sounds.py needs SoX (Debian package sox)")
    os.makedirs(args.out, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for make in EFFECTS + MUSIC:
            def t(part, name=make.__name__):
                return os.path.join(tmp, "%s_%s.wav" % (name, part))
            extension = ".ogg" if make in MUSIC else ".wav"
            # SoX picks the file type (WAV or Vorbis) from the extension.
            make(t, os.path.join(args.out, make.__name__ + extension))
    total = sum(os.path.getsize(os.path.join(args.out, f)) for f in os.listdir(args.out))
    print("sounds: %d clips, %d bytes into %s" % (len(EFFECTS + MUSIC), total, args.out), file=sys.stderr)


if __name__ == "__main__":
    main()
