// One audio-manager frame with 32 pool sources playing and 16 fades running. Running fades must
// allocate nothing per frame: the allocation count is reported beside the time.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/audio/Audio.h"
#include "platform/harness/TestRuntime.h"
#include "platform/scene/GameObject.h"
#include "testkit/AllocationCounter.h"
#include "world_ui_audio/ManagerAudio.h"
#include "world_ui_audio/ManagerAudioConfig.h"
#include "world_ui_audio/SettingsAudioInstance.h"

namespace {

using game::ManagerAudio;
using game::TAudio;

void BM_AudioFrame(benchmark::State& state) {
    platform::harness::TestRuntime t;
    auto config = platform::MakeRef<game::ManagerAudioConfig>();
    auto sound = platform::MakeRef<game::SettingsAudioInstance>();
    sound->name = "music_garden";
    sound->audioClip = platform::AudioClip::Make("music_garden", 3600.0f);
    sound->loop = true;
    config->soundsAssets.push_back(sound);

    auto home = platform::GameObject::Create("ManagerAudio");
    home->SetActive(false);
    auto manager = home->AddComponent<ManagerAudio>();
    manager->managerAudioConfig = config;
    home->SetActive(true);
    t.Step();
    for (int i = 0; i < 32; ++i) manager->PlayAudioClip(TAudio::music_garden);
    // Fades so long that they run for the whole measurement.
    for (int i = 0; i < 16; ++i) manager->ChangeVolume(manager->audioSources[static_cast<size_t>(i)], 0.0f, 1.0e6f, 0.0f);
    t.StepFrames(5);

    testkit::AllocationCounter count;
    for (auto _ : state) manager->Update();
    state.counters["allocations_per_frame"] =
        static_cast<double>(count.Allocations()) / static_cast<double>(state.iterations());
    state.counters["fades"] = static_cast<double>(manager->audioSourcesVolumeChangeList.size());
}
BENCHMARK(BM_AudioFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
