#pragma once
/// The two persistent soundtrack players: music, and the ambience that plays as effects. They differ only in
/// the project settings they read and the saved fields they write.

#include "interface/sound/soundtrack.h"

namespace Tovel {

struct MainData;

class Music : public Soundtrack {
    DESCRIBED(Music, Soundtrack)

public:
    MainData& SaveMainData(MainData& mainData);
    void LoadMainData(const MainData& mainData);

    bool EndsOthers() const override;
    const std::vector<MusicStorage>* Storages() const override;
    bool IsMusic() const override { return true; }
    float LoadFadeTime() const override;
    bool CrossfadeWhenLoading() const override;
    bool RestartTrackWhenLoading() const override;

protected:
    void OnCreate() override;
    bool PlaysWhilePaused() const override;
};

class Ambience : public Soundtrack {
    DESCRIBED(Ambience, Soundtrack)

public:
    MainData& SaveMainData(MainData& mainData);
    void LoadMainData(const MainData& mainData);

    const std::vector<MusicStorage>* Storages() const override;
    float LoadFadeTime() const override;
    bool CrossfadeWhenLoading() const override;
    bool RestartTrackWhenLoading() const override;

protected:
    void OnCreate() override;
    bool PlaysWhilePaused() const override;
};

} // namespace Tovel
