// The sound table and the player's switches: how designer assets become ids, placeholders for
// ids without an asset, the chapter, board and emotion picks, and the stored switches.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/Audio.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "world_ui_audio/ManagerAudio.h"
#include "world_ui_audio/ManagerAudioConfig.h"
#include "world_ui_audio/SettingsAudioInstance.h"

namespace {

using game::ManagerAudioConfig;
using game::TAudio;
using platform::LogType;

// Each test gets a fresh fixture. The runtime is declared before the config, so it exists before
// any asset is made and is destroyed after the config is released.
class ManagerAudioConfigTest : public ::testing::Test {
protected:
    platform::harness::TestRuntime runtime;
    platform::Ref<ManagerAudioConfig> config = platform::MakeRef<ManagerAudioConfig>();

    // Only the asset's name ties it to an id: the table matches that name against the id names, so
    // the spelling passed here decides the entry. The clip shares the name and lasts one second.
    platform::Ref<game::SettingsAudioInstance> Asset(const std::string& name) {
        auto s = platform::MakeRef<game::SettingsAudioInstance>();
        s->name = name;
        s->audioClip = platform::AudioClip::Make(name, 1.0f);
        return s;
    }
    // Chapter lookups take no argument. They read the dialogue variable "Chapter", so a test picks
    // the chapter by setting it here.
    static platform::dialogue::Lua& Lua() { return platform::dialogue::DialogueManager::Instance().lua(); }
};

TEST_F(ManagerAudioConfigTest, TheTableKeysAssetsByIdNameReportsEmptySlotsAndKeepsTheFirstOfTwo) {
    const auto capitals = Asset("CLICK");
    const auto second = Asset("Click");
    // The order of the slots matters: the null sits at index 1, the number the error text must
    // name, and CLICK comes before Click, so the survivor shows which of two wins. Five slots
    // leave two entries, click and music_garden.
    config->soundsAssets = {capitals, nullptr, Asset("not_a_sound"), second, Asset("music_garden")};
    config->InitializeInherit();

    EXPECT_TRUE(config->IfManagerAudioEnabled());
    EXPECT_EQ(config->GetAudioClip(TAudio::click), capitals) << "an asset in capitals registers its id";
    EXPECT_EQ(config->GetAudioClip("click"), capitals);
    ASSERT_NE(config->GetAudioClip(TAudio::music_garden), nullptr);
    EXPECT_EQ(config->sounds.size(), 2u) << "no entry for a name that is no id, nor for the second click";
    // The whole list of errors is compared, so this also proves that the unknown name and the
    // duplicate log no error.
    EXPECT_EQ(runtime.log().Texts(LogType::Error),
              (std::vector<std::string>{
                  "RepositoryManagerAudio. There is an empty element in array. Remove it, index: 1.\r\n\r\n"}));
    EXPECT_EQ(runtime.log().Count(LogType::Warning), 1) << runtime.log().Dump();
    EXPECT_TRUE(runtime.log().Contains(LogType::Warning, "click"));
    EXPECT_FALSE(runtime.log().Contains(LogType::Warning, "not_a_sound")) << "skipped silently";
}

TEST_F(ManagerAudioConfigTest, AnIdWithoutAnAssetGetsOneSilentPlaceholderAndUnloadingSilencesAnId) {
    config->soundsAssets = {Asset("click")};
    config->InitializeInherit();

    // This lookup returns null and still changes the table: the one click entry becomes two, with
    // the new one at the back.
    EXPECT_EQ(config->GetAudioClip("chest_open"), nullptr);
    ASSERT_EQ(config->sounds.size(), 2u);
    EXPECT_EQ(config->sounds.back()->tAudio, TAudio::chest_open);
    EXPECT_EQ(config->GetAudioClip("chest_open"), nullptr) << "the placeholder is found and stays silent";
    EXPECT_EQ(config->GetAudioClip(TAudio::chest_open), nullptr);
    EXPECT_EQ(config->sounds.size(), 2u) << "a second lookup adds nothing";
    EXPECT_EQ(config->GetAudioClip("CHEST_OPEN"), nullptr);
    EXPECT_EQ(config->GetAudioClip("nothing"), nullptr);
    EXPECT_EQ(config->sounds.size(), 2u) << "a lookup by name is exact: no placeholder for other spellings";
    EXPECT_EQ(config->GetAudioClip(TAudio::None), nullptr);

    // Unloading must leave soundsAssets alone, because the rebuild below takes the click clip from
    // that list again.
    config->UnLoadAudio(TAudio::click);
    EXPECT_EQ(config->GetAudioClip(TAudio::click), nullptr);
    EXPECT_EQ(config->GetAudioClip(TAudio::click), nullptr) << "now a placeholder until the table is built again";
    config->InitializeInherit();
    EXPECT_NE(config->GetAudioClip(TAudio::click), nullptr);
}

TEST_F(ManagerAudioConfigTest, ChapterMusicTakesTheFirstLowerCaseMatchAmbienceTheLastEmotionsTheExactKey) {
    // Chapter "Garden" is lowered to "garden" before the comparison, so the entry at index 0,
    // spelt with a capital, never matches and index 1 wins over index 2. Each filled entry has a
    // single candidate, which keeps the pick predictable.
    config->metaMusic = {{"Garden", {TAudio::music_castle}}, {"garden", {TAudio::music_garden}},
                         {"garden", {TAudio::music_castle}}, {"castle", {}}};
    // The same key twice with different ids shows the opposite rule: the later entry, amb_garden,
    // wins.
    config->ambientSounds = {{"garden", {TAudio::amb_castle}}, {"garden", {TAudio::amb_garden}}};
    config->emotionsSounds = {{"happy", {TAudio::vexa_happy_1}}, {"Sad", {TAudio::vexa_sad_1}}};

    Lua().SetVariable("Chapter", platform::dialogue::LuaValue(std::string("Garden")));
    EXPECT_EQ(config->GetMetaMusic(), TAudio::music_garden);
    EXPECT_EQ(config->GetAmbient(), TAudio::amb_garden);
    Lua().SetVariable("Chapter", platform::dialogue::LuaValue(std::string("castle")));
    EXPECT_EQ(config->GetMetaMusic(), TAudio::None) << "an entry without candidates";
    EXPECT_EQ(config->GetAmbient(), TAudio::None) << "no entry";
    EXPECT_EQ(config->GetCoreMusic(), TAudio::None) << "no board music";

    // Emotion keys are compared as they stand, so "Happy" misses "happy" while "Sad" finds its own
    // entry.
    EXPECT_EQ(config->GetEmotionSound("happy"), TAudio::vexa_happy_1);
    EXPECT_EQ(config->GetEmotionSound("Happy"), TAudio::None);
    EXPECT_EQ(config->GetEmotionSound("Sad"), TAudio::vexa_sad_1);
}

// A runtime per case: each starts from its own stored preferences.
TEST(AudioSwitches, AreReadAsOnOrOffAndRewrittenWhenTheManagerStarts) {
    // One stored state of a switch: store puts it under the given key, and on is how the switch
    // must then read.
    struct Case {
        const char* name;
        std::function<void(const char*)> store;
        bool on;
    };
    // Only a stored number of 0 or less means off. So 5 reads as on and is rewritten to 1, and -2
    // reads as off and is rewritten to 0. A text value counts as on, like an absent key, even when
    // the text is "off".
    const Case cases[] = {
        {"absent", [](const char* key) { platform::PlayerPrefs::DeleteKey(key); }, true},
        {"five", [](const char* key) { platform::PlayerPrefs::SetInt(key, 5); }, true},
        {"zero", [](const char* key) { platform::PlayerPrefs::SetInt(key, 0); }, false},
        {"negative", [](const char* key) { platform::PlayerPrefs::SetInt(key, -2); }, false},
        {"text", [](const char* key) { platform::PlayerPrefs::SetString(key, "off"); }, true},
    };
    for (const Case& c : cases) {
        platform::harness::TestRuntime fresh;
        // The preferences have to be stored after the fresh runtime exists and before the manager
        // starts, since starting is what reads and rewrites them.
        c.store(ManagerAudioConfig::SoundVolumeKey);
        c.store(ManagerAudioConfig::MusicVolumeKey);
        auto cfg = platform::MakeRef<ManagerAudioConfig>();
        cfg->audioMixer = platform::MakeRef<platform::AudioMixer>();
        // 12 dB is neither of the two expected levels, 0 and -80, so a parameter the manager never
        // wrote fails the check.
        cfg->audioMixer->Expose("SoundsVolume", 12.0f);
        cfg->audioMixer->Expose("MusicVolume", 12.0f);
        platform::Handle<platform::GameObject> home = platform::GameObject::Create("ManagerAudio");
        // The object stays inactive until the config is assigned, so the component's start-up
        // hooks find it in place.
        home->SetActive(false);
        home->AddComponent<game::ManagerAudio>()->managerAudioConfig = cfg;
        home->SetActive(true);
        fresh.Step();

        for (const char* key : {ManagerAudioConfig::SoundVolumeKey, ManagerAudioConfig::MusicVolumeKey}) {
            // The fallback 99 tells a key that was never written from a rewritten 0 or 1. The same
            // key also names the mixer parameter read below, so the key constants must equal the
            // exposed names.
            EXPECT_EQ(platform::PlayerPrefs::GetInt(key, 99), c.on ? 1 : 0) << c.name << " " << key;
            float db = 12.0f;
            ASSERT_TRUE(cfg->audioMixer->GetFloat(key, db));
            EXPECT_EQ(db, c.on ? 0.0f : -80.0f) << c.name << " " << key;
        }
        EXPECT_EQ(ManagerAudioConfig::IfSoundEnabled(), c.on) << c.name;
        EXPECT_EQ(ManagerAudioConfig::IfMusicEnabled(), c.on) << c.name;
    }
}

}  // namespace
