#pragma once
/// What the disk screens do around the song they play: silence the background music (the controller's
/// current track, kept loaded, and the scene's own music loaders) and bring it back from its beginning,
/// and stop their song at once or with a fade. Without a music controller the background is left alone;
/// the controller's lookup reports that.

namespace Tovel {
class Sound;
}

namespace Quorrin {

void SilenceBackgroundMusic(float seconds);
void RestoreBackgroundMusic(float seconds);
/// Stops at once below 0 (and at 0), else fades out over `fadeDuration` seconds.
void StopScreenSong(Tovel::Sound* sound, float fadeDuration);
/// Whether a tap skips the speech line on screen; the disk screens keep taps for themselves.
void SetSkipSpeechByTaps(bool skip);

} // namespace Quorrin
