#pragma once
// Pitched voices shared by the effects and the music. Pitches are MIDI note numbers (69 is A at
// 440 Hz, fractions bend), lengths in seconds; each voice returns a mono buffer that rings out
// after `hold`.

#include "synth/dsp.h"

namespace synth {

// A struck metal bar: two-operator FM whose brightness dies faster than its tone.
Samples Bell(double note, double hold, double brightness = 1);

// A mellow electric piano: FM at ratio 1 for the body, a short high tine for the attack.
Samples Keys(double note, double hold, double velocity);

// A plucked upright bass: few harmonics, the upper ones dying first.
Samples Bass(double note, double hold, double velocity);

// A soft pad: detuned voices of few harmonics, a slow swell and release.
Samples Pad(double note, double hold, double detune_cents);

// A bright horn: harmonics that open with the attack and close as the note fades.
Samples Horn(double note, double hold, double velocity);

// A vibraphone: a pure bar tone with its fourth partial and a slow tremolo.
Samples Vibes(double note, double hold, double velocity);

}  // namespace synth
