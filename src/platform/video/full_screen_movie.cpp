/*
 * Plays one movie at a time over the finished frame, as a service that hooks itself into two
 * phases. `Play` loads a clip and hands it to a `VideoPlayer` on a persistent object, which later
 * movies reuse. At the start of a frame `CheckTouches` may stop the movie; after the GUI `Draw`
 * paints it, or releases the clip once playback has ended. The service owns the clip and the
 * player only points to it, so `Stop` has to detach it before freeing it.
 */
#include "platform/video/full_screen_movie.h"

#include "platform/base/files.h"
#include "platform/input/input_service.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_service.h"
#include "platform/render/sprite_batcher.h"
#include "platform/scene/scene_object.h"
#include "platform/video/video_clip.h"
#include "platform/video/video_player.h"

#include <algorithm>

namespace Platform {

FullScreenMovie& FullScreenMovie::Get() {
    if (FullScreenMovie* movie = Find()) {
        return *movie;
    }
    Runtime& runtime = Runtime::Current();
    return runtime.AddService(std::make_unique<FullScreenMovie>(runtime));
}

FullScreenMovie* FullScreenMovie::Find() {
    return Runtime::Exists() ? Runtime::Current().Service<FullScreenMovie>() : nullptr;
}

FullScreenMovie::FullScreenMovie(Runtime& owner) : runtime(owner) {
    // A touch ends the movie in the frame it begins, before any scene reads it.
    runtime.AddSystem(FramePhase::FrameStart, [this] { CheckTouches(); });
    // Last of all the drawing, so that the movie covers the canvases and the immediate-mode pass too.
    runtime.AddSystem(FramePhase::AfterGui, [this] { Draw(); });
}

FullScreenMovie::~FullScreenMovie() = default;

VideoPlayer* FullScreenMovie::Player() const {
    SceneObject* object = screen.Get();
    return object ? object->GetComponent<VideoPlayer>() : nullptr;
}

bool FullScreenMovie::Play(const std::string& path, bool touchEnds) {
    // Detaches the old clip from the player before the next line replaces and frees it. Even when
    // the new file fails to load, the old movie has ended.
    Stop();
    clip = VideoClip::Load(runtime.Files(), Path::Join(runtime.ContentFolder(), path));
    if (!clip) {
        return false;
    }
    VideoPlayer* player = Player();
    if (!player) {
        SceneObject& object = SceneObject::Create("FullScreenMovie", &runtime.Scenes().PersistentScene());
        // Kept inactive until `playOnAwake` is off, so that waking the object does not start
        // playback before the clip is set.
        object.SetActive(false);
        player = &object.AddComponent<VideoPlayer>();
        player->playOnAwake = false;
        object.SetActive(true);
        screen = &object;
    }
    // Set only now because `Stop`, called above, clears it.
    endOnTouch = touchEnds;
    player->clip = clip.get();
    player->Play();
    // A clip can load and still fail to start; `Stop` then releases it, so a failed call leaves
    // nothing attached.
    if (player->HasError()) {
        Stop();
        return false;
    }
    return true;
}

void FullScreenMovie::Stop() {
    if (VideoPlayer* player = Player()) {
        player->Stop();
        player->clip = nullptr;
    }
    clip.reset();
    endOnTouch = false;
}

bool FullScreenMovie::IsPlaying() const {
    VideoPlayer* player = Player();
    // An error during playback counts as the end, so the next `Draw` releases the clip.
    return clip && player && !player->HasError() && player->IsPlaying();
}

const TextureAsset* FullScreenMovie::Picture() const {
    VideoPlayer* player = Player();
    return IsPlaying() && player->IsPrepared() ? player->Picture() : nullptr;
}

Rect FullScreenMovie::PictureRect(Vector2Int pictureSize, Vector2Int screenSize) {
    if (pictureSize.x <= 0 || pictureSize.y <= 0) {
        return {0, 0, 0, 0};
    }
    Vector2 screenPixels(screenSize);
    // The smaller ratio makes the picture fit both ways. A 640x480 picture on a 1920x1080 screen
    // has ratios 3 and 2.25, so it becomes 1440x1080 and starts at x 240, y 0.
    float scale = std::min(screenPixels.x / static_cast<float>(pictureSize.x),
                           screenPixels.y / static_cast<float>(pictureSize.y));
    Vector2 size = Vector2(pictureSize) * scale;
    return {(screenPixels.x - size.x) * 0.5f, (screenPixels.y - size.y) * 0.5f, size.x, size.y};
}

void FullScreenMovie::CheckTouches() {
    if (!endOnTouch || !IsPlaying()) {
        return;
    }
    InputState* input = InputService::Current();
    if (!input) {
        return;
    }
    for (const Touch& touch : input->Touches()) {
        if (touch.phase == TouchPhase::Began) {
            Stop();
            return;
        }
    }
}

void FullScreenMovie::Draw() {
    if (!IsPlaying()) {
        // A movie that ended lets go of its clip, and of the sound that came with it.
        if (clip) {
            Stop();
        }
        return;
    }
    SpriteBatcher* batcher = RenderService::Get().BeginOverlay();
    if (!batcher) {
        return;
    }
    // Drawn in the screen's own -1..1 square: black over everything, then the picture once it is ready.
    SpriteQuad black;
    black.rect = {-1, -1, 2, 2};
    black.color = Color::Black();
    batcher->Add(black);
    if (const TextureAsset* picture = Picture()) {
        Vector2 screenPixels(RenderService::Get().ScreenSize());
        Rect pixels = PictureRect({picture->Width(), picture->Height()}, RenderService::Get().ScreenSize());
        SpriteQuad shown;
        // Sets the picture's key apart from the black quad's default one, so that the picture lies
        // over the black.
        shown.key.creation = 1;
        // Maps pixels to the -1..1 square: x 240 and width 1440 on a screen 1920 wide become -0.75
        // and 1.5.
        shown.rect = {pixels.x / screenPixels.x * 2.0f - 1.0f, pixels.y / screenPixels.y * 2.0f - 1.0f,
                      pixels.width / screenPixels.x * 2.0f, pixels.height / screenPixels.y * 2.0f};
        shown.texture = &picture->Gpu();
        batcher->Add(shown);
    }
    // The quads are already in the square's coordinates, so the identity leaves them in place.
    batcher->Draw(Matrix4x4(1.0f));
}

} // namespace Platform
