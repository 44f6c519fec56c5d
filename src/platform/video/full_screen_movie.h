#pragma once
/// The device's own movie player: a video file played over the whole screen, on black, above every camera
/// and canvas, with its sound. It shows no controls; when asked, a touch on the screen ends the movie.
/// Scenes carry on underneath, so whoever started a movie waits for `IsPlaying` to turn false.

#include "platform/base/math.h"
#include "platform/object/object.h"
#include "platform/scene/runtime.h"

#include <memory>
#include <string>

namespace Platform {

class SceneObject;
class TextureAsset;
class VideoClip;
class VideoPlayer;

class FullScreenMovie final : public RuntimeService {
public:
    /// The current runtime's movie player, added on first use.
    static FullScreenMovie& Get();
    /// The current runtime's movie player, or null when none has played yet.
    static FullScreenMovie* Find();

    explicit FullScreenMovie(Runtime& runtime);
    ~FullScreenMovie() override;

    /// Plays the file at `path` in the content folder from its start, in place of any movie on show. A
    /// missing or damaged file logs an error and plays nothing. Returns whether the movie plays.
    bool Play(const std::string& path, bool endOnTouch);
    /// Ends the movie on show, if any.
    void Stop();
    /// From `Play` until the movie ends, is stopped, fails or a touch ends it.
    bool IsPlaying() const;
    /// The picture on show; null when nothing plays.
    const TextureAsset* Picture() const;
    /// Where the picture lies on a screen of `screenSize` pixels: as large as fits, centred, its shape
    /// kept, black around it.
    static Rect PictureRect(Vector2Int pictureSize, Vector2Int screenSize);

private:
    void CheckTouches();
    void Draw();
    VideoPlayer* Player() const;

    Runtime& runtime;
    std::unique_ptr<VideoClip> clip;
    /// The object in the persistent scene that carries the player and its sound, so that a scene change
    /// does not end the movie.
    Ref<SceneObject> screen;
    bool endOnTouch = false;
};

} // namespace Platform
