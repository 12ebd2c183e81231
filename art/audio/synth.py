"""Building blocks for effects. A sound is a numpy array of samples; times are in seconds and pitches in hertz.

Where a pitch is asked for, a tuple of pitches glides through them.
"""

import numpy as np
from scipy import signal

RATE = 44100
# The partials of a struck thing, as (ratio, level).
BELL = ((1, 1), (2, .4), (3.01, .16), (4.2, .09), (5.4, .04))
TIN = ((1, 1), (1.59, .75), (2.14, .55), (2.65, .4), (3.48, .25), (4.9, .12))
WOOD = ((1, 1), (2.57, .4), (4.1, .15))
GLASS = ((1, 1), (2.32, .5), (4.25, .2))

_random = np.random.default_rng(0)


def reseed(name):
    """Makes the noise that follows depend on the name alone, so that a rebuild gives the same sound."""
    global _random
    _random = np.random.default_rng(list(name.encode()))


def _times(seconds):
    return np.arange(round(seconds * RATE)) / RATE


def _glide(pitch, count):
    points = np.log(np.atleast_1d(pitch))
    return np.exp(np.interp(np.linspace(0, len(points) - 1, count), np.arange(len(points)), points))


def _full_scale(sound):
    return sound / np.abs(sound).max()


def tone(pitch, seconds, harmonics=1, vibrato=0, vibrato_rate=7):
    """A sine wave, or with more harmonics an ever buzzier one."""
    times = _times(seconds)
    hertz = _glide(pitch, len(times)) * (1 + vibrato * np.sin(2 * np.pi * vibrato_rate * times))
    phase = 2 * np.pi * np.cumsum(hertz) / RATE
    return _full_scale(sum(np.sin(n * phase) / n for n in range(1, harmonics + 1)))


def noise(pitch, seconds, octaves=1):
    """A band of noise around the pitch."""
    count = len(_times(seconds))
    hertz, _, spectrum = signal.stft(_random.standard_normal(count + 1024), RATE, nperseg=512)
    distance = np.log2(np.maximum(hertz, 20)[:, None] / _glide(pitch, spectrum.shape[1])) / octaves
    tilt = np.maximum(hertz, 80)[:, None] ** -.5
    return _full_scale(signal.istft(spectrum * tilt * np.exp(-distance ** 2), RATE)[1][:count])


def decay(sound, attack=.003, steepness=5):
    """Starts almost at once and dies away to nothing."""
    along = np.linspace(0, 1, len(sound))
    rise = np.minimum(np.arange(len(sound)) / (attack * RATE), 1)
    return sound * rise * np.exp(-steepness * along) * (1 - along ** 4)


def soften(sound, seconds=.005):
    """Eases the start in over `seconds`, so that a click heard again and again has no sharp edge."""
    rise = np.minimum(np.arange(len(sound)) / (seconds * RATE), 1)
    return sound * np.sin(rise * np.pi / 2) ** 2


def swell(sound, peak=.4):
    """Grows until `peak` of the way through, then fades."""
    return sound * np.sin(np.interp(np.linspace(0, 1, len(sound)), (0, peak, 1), (0, np.pi / 2, np.pi))) ** 2


def flutter(sound, rate, depth=.8):
    phase = 2 * np.pi * np.cumsum(_glide(rate, len(sound))) / RATE
    return sound * (1 - depth * (.5 + .5 * np.sin(phase)))


def muffle(sound, hertz):
    return signal.sosfilt(signal.butter(2, hertz, fs=RATE, output="sos"), sound, axis=0)


def drive(sound, amount):
    return np.tanh(sound * amount) / np.tanh(amount)


def mix(*layers):
    """Adds layers up. Each is a sound, or (start, sound)."""
    layers = [layer if isinstance(layer, tuple) else (0, layer) for layer in layers]
    result = np.zeros(max(round(start * RATE) + len(sound) for start, sound in layers))
    for start, sound in layers:
        result[round(start * RATE):][:len(sound)] += sound
    return result


def series(sounds, gap):
    return mix(*((index * gap, sound) for index, sound in enumerate(sounds)))


def scatter(make, pitches, count, seconds):
    """Many small sounds of random pitch that thin out and fade: debris, coins, sparks."""
    starts = np.linspace(0, 1, count) ** 1.4 + _random.uniform(0, .6 / count, count)
    return mix(*((start * seconds, make(_random.uniform(*pitches)) * (1 - .7 * start) * _random.uniform(.6, 1))
                 for start in starts))


def room(sound, seconds=.5, amount=.2):
    response = decay(noise(1800, seconds, 2), .012, 6)
    return mix(sound, amount * signal.fftconvolve(sound, response / np.linalg.norm(response)))


def strike(pitch, seconds, partials=TIN):
    """A struck object; its higher partials die sooner."""
    return _full_scale(mix(*(level * decay(tone(pitch * ratio, seconds / ratio ** .6), .0012)
                             for ratio, level in partials if pitch * ratio < 12000)))


def chime(pitch, seconds=.5):
    return strike(pitch, seconds, BELL)


def knock(pitch, seconds=.08):
    return mix(strike(pitch, seconds, WOOD), .3 * puff(pitch * 3, .02))


def thump(pitch, seconds):
    """Driven a little, so that small loudspeakers can carry it."""
    return drive(decay(tone((pitch * 2.4, pitch, pitch * .75, pitch * .6), seconds)), 2)


def puff(pitch, seconds, octaves=1.2):
    return decay(noise(pitch, seconds, octaves), .002)


def whoosh(pitch, seconds, peak=.4):
    return swell(noise(pitch, seconds, .7), peak)


def bubble(pitch, seconds=.07):
    return decay(tone((pitch, pitch * 1.9), seconds), .004, 3)


def blast(seconds, pitch=70):
    return drive(mix(thump(pitch, seconds * .6),
                     1.5 * puff((pitch * 22, pitch * 6, pitch * 3, pitch * 2), seconds, 1.5)), 1.5)


def debris(count, seconds, pitches=(500, 1700)):
    return scatter(lambda pitch: strike(pitch, .13), pitches, count, seconds)


def crackle(count, seconds, pitches=(1500, 4500)):
    return scatter(lambda pitch: puff(pitch, .018), pitches, count, seconds)


def sparkle(count, seconds):
    scale = np.array((2093, 2349, 2637, 3136, 3520, 4186))
    return scatter(lambda pitch: chime(scale[np.abs(scale - pitch).argmin()], .25), (2000, 4300), count, seconds)


def coins(count, seconds):
    return scatter(lambda pitch: strike(pitch, .2, GLASS), (2000, 3100), count, seconds)


def ratchet(count, gap, pitch=(900, 1400)):
    return series([mix(strike(p, .04), .6 * puff(p * 2, .015)) for p in _glide(pitch, count)], gap)


def arcing(pitch, seconds):
    """The buzz of a spark."""
    jitter = np.repeat(_random.uniform(.7, 1.4, int(seconds * 70) + 2), 2)
    return mix(tone(tuple(pitch * jitter), seconds, 18), .7 * flutter(noise(3200, seconds), 65))


def voice(pitch, seconds, vowel=(650, 1100), roughness=0):
    """A wordless cartoon cry."""
    throat = flutter(tone(pitch, seconds, 24, .02), 32, roughness)
    formants = (signal.lfilter(*signal.iirpeak(hertz, 4, RATE), throat) for hertz in vowel)
    return swell(_full_scale(sum(formants) + .1 * throat), .15)


def looped(sound, overlap=.25):
    """Blends a steady sound's end into its beginning."""
    count = round(overlap * RATE)
    angle = np.linspace(0, np.pi / 2, count)
    return np.concatenate((sound[:count] * np.sin(angle) + sound[-count:] * np.cos(angle), sound[count:-count]))
