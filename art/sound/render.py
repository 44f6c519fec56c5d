#!/usr/bin/env python3
"""Renders the game's sound: disk tunes, place loops, jingles, effects and speech blips, as mono Ogg Vorbis.

Usage: render.py OUT_DIR WORK_DIR [NAME_FILTER]

Scores are ABC. Loops are rendered three times over and one period is cut from the middle, so that the
reverb and the notes still sounding at the seam are the ones the loop itself leaves: it loops without a
click. Everything is levelled to one loudness (music and long effects by RMS, short ones by peak) and
kept below -1 dBFS.
"""

import array
import fractions
import pathlib
import re
import subprocess
import sys
import zlib

HERE = pathlib.Path(__file__).parent
RATE = 22050
# Loops are synthesised at LOOP_SYNTH_RATE and halved to LOOP_RATE. The synthesiser starts notes only on
# 64-sample block boundaries, so a period must be a whole number of blocks to repeat sample for sample.
LOOP_SYNTH_RATE = 48000
LOOP_RATE = 24000
BLOCK = 64
FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
MUSIC_RMS = -20.0
EFFECT_RMS = -18.0
EFFECT_CEILING = -3.0
VOICE_RMS = -22.0
VOICE_CEILING = -6.0
CEILING = -1.0
QUALITY = "1"  # about 45 kbit/s for mono at this rate


def run(*command):
    command = [str(part) for part in command]
    if command[0] == "sox":
        # repeatable noise and dither, so that a render changes only the files whose sources changed
        command.insert(1, "-R")
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        raise SystemExit(f"{' '.join(map(str, command))}\n{result.stderr}")
    return result.stdout + result.stderr


def stats(wav):
    text = run("sox", wav, "-n", "stats")
    peak = float(re.search(r"Pk lev dB\s+(-?[\d.inf]+)", text).group(1))
    rms = float(re.search(r"RMS lev dB\s+(-?[\d.inf]+)", text).group(1))
    return peak, rms


def synth_midi(abc, work, name, synth_rate=RATE, rate=RATE):
    mid = work / f"{name}.mid"
    wav = work / f"{name}_raw.wav"
    run("abc2midi", abc, "-o", mid)
    # no chorus: its sweep is not in step with a loop's period and would leave a seam
    run("fluidsynth", "-ni", "-q", "-C", "0", "-F", wav, "-r", synth_rate, "-g", "0.5", FONT, mid)
    mono = work / f"{name}_mono.wav"
    # a gentle limiter before levelling, so that loud chords do not set the level for the whole tune
    run("sox", wav, "-c", "1", mono, "remix", "-", "compand", "0.005,0.25", "6:-24,-24,-12,-16,0,-10", "-4",
        "rate", "-v", rate)
    return mono


def level(wav, out, rms=MUSIC_RMS, ceiling=CEILING):
    """Gain to the target RMS, held back where that would take the peak above the ceiling."""
    peak, measured = stats(wav)
    gain = min(rms - measured, ceiling - peak)
    run("sox", wav, "-b", "16", out, "gain", f"{gain:.2f}")
    return out


def check_seam(wav):
    """Fails on a click where the loop meets itself: a jump well beyond the steps the wave takes beside it.

    This is checked before encoding, since the codec's own noise is larger than any such step."""
    raw = subprocess.run(["sox", str(wav), "-t", "raw", "-e", "signed", "-b", "16", "-c", "1", "-"],
                         capture_output=True, check=True).stdout
    x = array.array("h", raw)
    near = list(x[-32:]) + list(x[:32])
    beside = max(abs(near[i + 1] - near[i]) for i in range(len(near) - 1) if i != 31)
    seam = abs(x[0] - x[-1])
    if seam > 2 * beside + 64:
        raise SystemExit(f"{wav.name}: the loop clicks (a step of {seam} at the seam, {beside} beside it)")
    return wav


def encode(wav, target):
    target.parent.mkdir(parents=True, exist_ok=True)
    serial = zlib.crc32(target.name.encode()) & 0x7FFFFFFF  # a fixed stream serial, for the same reason
    run("oggenc", "-Q", "-q", QUALITY, "-s", serial, "-o", target, wav)
    peak, rms = stats(wav)
    length = float(run("soxi", "-D", wav))
    print(f"{target.name:32s} {length:6.2f} s  peak {peak:6.1f} dB  rms {rms:6.1f} dB")


# ---------------------------------------------------------------- scores


def disk(abc, out, work):
    name = abc.stem
    mono = synth_midi(abc, work, name)
    cropped = work / f"{name}_crop.wav"
    trimmed = work / f"{name}_trim.wav"
    # from the first note; 45 s at most, with the last two seconds faded
    run("sox", mono, cropped, "silence", "1", "0.01", "-50d", "trim", "0", "45", "reverse", "silence", "1",
            "0.01",
        "-60d", "reverse")
    run("sox", cropped, trimmed, "fade", "t", "0.01", "-0", "2")
    encode(level(trimmed, work / f"{name}.wav", rms=MUSIC_RMS), out / f"{name}.ogg")


def period_seconds(text):
    metre = re.search(r"^M:\s*(\d+)/(\d+)", text, re.M)
    tempo = re.search(r"^Q:\s*(\d+)/(\d+)=(\d+)", text, re.M)
    bars = len(re.findall(r"\|", first_voice(text)))
    bar = fractions.Fraction(int(metre.group(1)), int(metre.group(2)))
    beat = fractions.Fraction(int(tempo.group(1)), int(tempo.group(2)))
    seconds_per_whole = fractions.Fraction(60, int(tempo.group(3))) / beat
    return bars * bar * seconds_per_whole


def first_voice(text):
    body = text.split("V:1", 1)[1] if "V:1" in text else text.split("\nK:", 1)[1].split("\n", 1)[1]
    body = body.split("\nV:", 1)[0]
    return "\n".join(line for line in body.splitlines() if line and not line.startswith("%"))


def repeated(text, times):
    """The score with every voice's music written out `times` times over."""
    out = []
    music = []

    def flush():
        for _ in range(times):
            out.extend(music)
        music.clear()

    in_body = False
    for line in text.splitlines():
        if line.startswith("K:"):
            out.append(line)
            in_body = True
            continue
        if not in_body or line.startswith("%") or line.startswith("V:") or not line.strip():
            flush()
            out.append(line)
            continue
        music.append(line)
    flush()
    return "\n".join(out) + "\n"


def loop(abc, out, work):
    name = abc.stem
    text = abc.read_text()
    seconds = period_seconds(text)
    tempo = re.search(r"^Q:\s*(\d+)/(\d+)=(\d+)", text, re.M)
    quarter = fractions.Fraction(60_000_000 * int(tempo.group(2)),
            4 * int(tempo.group(1)) * int(tempo.group(3)))
    if quarter.denominator != 1:
        # MIDI files store whole microseconds a quarter note: anything else drifts against the period
        raise SystemExit(f"{abc.name}: the tempo is not a whole number of microseconds a quarter note")
    blocks = seconds * LOOP_SYNTH_RATE / BLOCK
    if blocks.denominator != 1:
        raise SystemExit(f"{abc.name}: a period of {float(seconds):.3f} s is not a whole number of "
                f"synthesis blocks")
    samples = seconds * LOOP_RATE
    tripled = work / f"{name}_x3.abc"
    tripled.write_text(repeated(text, 3))
    mono = synth_midi(tripled, work, name, LOOP_SYNTH_RATE, LOOP_RATE)
    cut = work / f"{name}_cut.wav"
    run("sox", mono, cut, "trim", f"{samples.numerator}s", f"{samples.numerator}s")
    encode(check_seam(level(cut, work / f"{name}.wav", rms=MUSIC_RMS)), out / f"{name}.ogg")


def jingle(abc, out, work):
    name = abc.stem
    mono = synth_midi(abc, work, name)
    cropped = work / f"{name}_crop.wav"
    trimmed = work / f"{name}_trim.wav"
    run("sox", mono, cropped, "silence", "1", "0.005", "-50d", "reverse", "silence", "1", "0.01", "-50d",
            "reverse",
        "trim", "0", "5")
    run("sox", cropped, trimmed, "fade", "t", "0.005", "-0", "0.8")
    encode(level(trimmed, work / f"{name}.wav", EFFECT_RMS, EFFECT_CEILING), out / f"{name}.ogg")


# ---------------------------------------------------------------- synthesised effects


def sox_effect(name, out, work, *arguments, rms=EFFECT_RMS, ceiling=EFFECT_CEILING):
    raw = work / f"{name}_raw.wav"
    run("sox", "-n", "-r", RATE, "-c", "1", raw, *arguments)
    encode(level(raw, work / f"{name}.wav", rms, ceiling), out / f"{name}.ogg")


def joined(name, out, work, parts, rms=EFFECT_RMS, ceiling=EFFECT_CEILING):
    """Effects made of a few synthesised pieces played one after another."""
    pieces = []
    for index, arguments in enumerate(parts):
        piece = work / f"{name}_{index}.wav"
        run("sox", "-n", "-r", RATE, "-c", "1", piece, *arguments)
        pieces.append(piece)
    raw = work / f"{name}_raw.wav"
    run("sox", *pieces, raw)
    encode(level(raw, work / f"{name}.wav", rms, ceiling), out / f"{name}.ogg")


def mixed(name, out, work, parts, rms=EFFECT_RMS, ceiling=EFFECT_CEILING, loops=False):
    """Effects made of synthesised layers sounding together."""
    pieces = []
    for index, arguments in enumerate(parts):
        piece = work / f"{name}_{index}.wav"
        run("sox", "-n", "-r", RATE, "-c", "1", piece, *arguments)
        pieces += ["-v", "1", piece]
    raw = work / f"{name}_raw.wav"
    run("sox", "-m", *pieces, raw)
    levelled = level(raw, work / f"{name}.wav", rms, ceiling)
    encode(check_seam(levelled) if loops else levelled, out / f"{name}.ogg")


def noise_loop(name, out, work, seconds, *arguments, rms=MUSIC_RMS - 4):
    """A loop of shaped noise whose seam is an equal-power crossfade of its own tail into its head."""
    fade = 0.5
    raw = work / f"{name}_raw.wav"
    run("sox", "-n", "-r", RATE, "-c", "1", raw, "synth", seconds + fade, *arguments)
    body = work / f"{name}_body.wav"
    tail = work / f"{name}_tail.wav"
    head = work / f"{name}_head.wav"
    seam = work / f"{name}_seam.wav"
    run("sox", raw, body, "trim", fade, seconds - fade)
    run("sox", raw, tail, "trim", seconds, fade, "fade", "q", "0", fade, fade)
    run("sox", raw, head, "trim", "0", fade, "fade", "q", fade)
    run("sox", "-m", "-v", "1", tail, "-v", "1", head, seam)
    joined_wav = work / f"{name}_joined.wav"
    run("sox", body, seam, joined_wav)
    encode(check_seam(level(joined_wav, work / f"{name}.wav", rms)), out / f"{name}.ogg")


def effects(out, work, wanted):
    table = {
        "sfx_tap": lambda: sox_effect("sfx_tap", out, work, "synth", "0.07", "pluck", "1320", "fade", "t",
                "0", "0.07", "0.06"),
        "sfx_open": lambda: joined("sfx_open", out, work, [
            ["synth", "0.07", "pluck", "660", "fade", "t", "0", "0.07", "0.05"],
            ["synth", "0.16", "pluck", "990", "fade", "t", "0", "0.16", "0.14"]]),
        "sfx_close": lambda: joined("sfx_close", out, work, [
            ["synth", "0.07", "pluck", "990", "fade", "t", "0", "0.07", "0.05"],
            ["synth", "0.16", "pluck", "660", "fade", "t", "0", "0.16", "0.14"]]),
        "sfx_vk_tick": lambda: sox_effect("sfx_vk_tick", out, work, "synth", "0.05", "sine", "1760", "fade",
                "t", "0", "0.05", "0.045"),
        "sfx_radio_tune": lambda: sox_effect("sfx_radio_tune", out, work, "synth", "0.7", "pinknoise",
                "sinc", "900-2600",
                                             "tremolo", "14", "70", "fade", "t", "0.03", "0.7", "0.3"),
        "sfx_footstep": lambda: sox_effect("sfx_footstep", out, work, "synth", "0.08", "brownnoise",
                "lowpass", "700",
                                           "fade", "t", "0.003", "0.08", "0.07", rms=-22),
        "sfx_door": lambda: mixed("sfx_door", out, work, [
            ["synth", "0.35", "sine", "90", "fade", "t", "0", "0.35", "0.33"],
            ["synth", "0.35", "brownnoise", "lowpass", "400", "fade", "t", "0", "0.35", "0.3"]]),
        "sfx_memo": lambda: sox_effect("sfx_memo", out, work, "synth", "0.4", "whitenoise", "highpass",
                "1800",
                                       "tremolo", "23", "80", "fade", "t", "0.02", "0.4", "0.25", rms=-22),
        "sfx_foghorn": lambda: mixed("sfx_foghorn", out, work, [
            ["synth", "2.6", "sawtooth", "98", "lowpass", "500", "fade", "t", "0.4", "2.6", "1.2"],
            ["synth", "2.6", "sine", "49", "fade", "t", "0.4", "2.6", "1.2"]]),
        "sfx_glass_break": lambda: mixed("sfx_glass_break", out, work, [
            ["synth", "0.9", "whitenoise", "highpass", "3000", "fade", "t", "0", "0.9", "0.85"],
            ["synth", "1.2", "sine", "3520", "fade", "t", "0", "1.2", "1.15"],
            ["synth", "1.0", "sine", "4186", "delay", "0.05", "fade", "t", "0", "1.05", "1.0"],
            ["synth", "0.8", "sine", "5274", "delay", "0.11", "fade", "t", "0", "0.91", "0.8"]]),
        "sfx_torch_out": lambda: sox_effect("sfx_torch_out", out, work, "synth", "0.9", "pinknoise", "sinc",
                "300-1800",
                                            "fade", "t", "0.05", "0.9", "0.8", rms=-20),
        "sfx_burst": lambda: mixed("sfx_burst", out, work, [
            ["synth", "1.4", "pinknoise", "highpass", "500", "fade", "t", "0.01", "1.4", "1.3"],
            ["synth", "1.4", "sine", "220-1760", "fade", "t", "0.01", "1.4", "1.2"]]),
        "sfx_chill": lambda: sox_effect("sfx_chill", out, work, "synth", "1.4", "pinknoise", "sinc",
                "500-1400",
                                        "tremolo", "3", "60", "fade", "t", "0.3", "1.4", "0.8", rms=-22),
        "sfx_locker_open": lambda: mixed("sfx_locker_open", out, work, [
            ["synth", "0.5", "sine", "300-520", "tremolo", "28", "90", "fade", "t", "0.02", "0.5", "0.2"],
            ["synth", "1.6", "sine", "1568", "delay", "0.4", "fade", "t", "0", "2.0", "1.5"]]),
        "sfx_gate_hum": lambda: gate_hum(out, work),
        "sfx_radio_static": lambda: noise_loop("sfx_radio_static", out, work, 4, "pinknoise", "sinc",
                "700-3000"),
        "sfx_waves_loop": lambda: noise_loop("sfx_waves_loop", out, work, 8, "brownnoise", "lowpass", "900",
                                             "tremolo", "0.25", "70"),
    }
    for name, make in table.items():
        if wanted in name:
            make()


def gate_hum(out, work):
    # Whole cycles of every partial in four seconds, so the loop meets itself exactly.
    mixed("sfx_gate_hum", out, work, [
        ["synth", "4", "sine", "110", "tremolo", "0.5", "40"],
        ["synth", "4", "sine", "165", "tremolo", "0.75", "50"],
        ["synth", "4", "sine", "220", "tremolo", "1", "60"]], rms=-22, loops=True)


# ---------------------------------------------------------------- speech blips

VOICES = {
    # who: (wave, three pitches in Hz, length in s, extra sox effects)
    "tsugumi": ("triangle", (520, 585, 650), 0.06, []),
    "gen": ("sine", (220, 247, 262), 0.085, ["lowpass", "1500"]),
    "pim": ("square", (700, 790, 880), 0.045, ["lowpass", "2800"]),
    "sawa": ("triangle", (370, 415, 466), 0.07, []),
    "shion": ("sine", (660, 740, 698), 0.095, []),
    "noro": ("sawtooth", (147, 165, 185), 0.08, ["lowpass", "1100"]),
    "radio": ("square", (494, 523, 554), 0.05, ["sinc", "700-2600", "overdrive", "6"]),
    "narration": ("sine", (330, 349, 392), 0.05, ["lowpass", "1200"]),
}


def voices(out, work, wanted):
    for who, (wave, pitches, length, extra) in VOICES.items():
        name = f"voice_{who}"
        if wanted not in name:
            continue
        for index, pitch in enumerate(pitches, start=1):
            sox_effect(f"{name}_{index}", out, work, "synth", length, wave, pitch, *extra,
                       "fade", "t", "0.004", length, length * 0.6, rms=VOICE_RMS, ceiling=VOICE_CEILING)


def main():
    out = pathlib.Path(sys.argv[1])
    work = pathlib.Path(sys.argv[2]) / "sound"
    wanted = sys.argv[3] if len(sys.argv) > 3 else ""
    work.mkdir(parents=True, exist_ok=True)
    out.mkdir(parents=True, exist_ok=True)
    for folder, render in (("disks", disk), ("loops", loop), ("jingles", jingle)):
        for abc in sorted((HERE / folder).glob("*.abc")):
            if wanted in abc.stem:
                render(abc, out, work)
    effects(out, work, wanted)
    voices(out, work, wanted)


if __name__ == "__main__":
    main()
