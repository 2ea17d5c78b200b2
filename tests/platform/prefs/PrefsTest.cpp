/*
 * Checks the two small stores kept in a data folder: preferences typed by kind, and a separate key
 * store with restricted file permissions. Both change in memory first and reach the disk only
 * through Save or Commit, so most tests open a second instance on the same folder to see what a
 * restart would find. Damaged files and full disks are simulated, and what is logged is checked
 * along with what is kept. Each test works in its own temporary folder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>

#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"
#include "platform/files/FileFaults.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"

using platform::KeyStore;
using platform::LogCapture;
using platform::LogType;
using platform::Preferences;
namespace File = platform::File;

namespace {

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp replaces the X characters in place with the name it
        // chose.
        char tmpl[] = "/tmp/prefs_test_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        folder_ = std::string(tmpl) + "/data";  // not there yet: the first save makes it
    }
    // Static state is reset first, so that the facades let go of the folder before it is deleted.
    // The parent goes too, since it is the directory mkdtemp made.
    void TearDown() override {
        platform::StaticRegistry::ResetAll();
        std::filesystem::remove_all(std::filesystem::path(folder_).parent_path());
    }
    std::string PrefsFile() const { return folder_ + "/" + Preferences::FileName; }
    std::string KeysFile() const { return folder_ + "/" + KeyStore::FileName; }

    std::string folder_;
};

// Gives the raw bits of a float. Comparing values would not do, because -0.0 == 0.0 holds although
// their bits differ.
uint32_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

}  // namespace

TEST_F(PrefsTest, KindsDefaultsAndDeletes) {
    Preferences p(folder_);
    p.SetInt("first_launch", 3);
    p.SetFloat("SoundsVolume", 0.5f);
    p.SetString("Language", "en");
    struct Case {
        const char* key;
        int32_t i;
        float f;
        const char* s;
    };
    // Each row reads one key as all three kinds. A value answers only to the kind it was stored
    // as, and the other getters return the default they were given.
    const Case cases[] = {
        {"first_launch", 3, -1.0f, "d"},
        {"SoundsVolume", -1, 0.5f, "d"},
        {"Language", -1, -1.0f, "en"},
        {"missing", -1, -1.0f, "d"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(p.GetInt(c.key, -1), c.i) << c.key;
        EXPECT_EQ(p.GetFloat(c.key, -1.0f), c.f) << c.key;
        EXPECT_EQ(p.GetString(c.key, "d"), c.s) << c.key;
    }
    EXPECT_EQ(p.GetInt("missing"), 0);
    EXPECT_EQ(p.GetString("missing"), "");

    // A key holds one value of one kind: storing text replaces the number, so GetInt falls back to
    // 7 although the key still exists.
    p.SetString("first_launch", "now a text");
    EXPECT_EQ(p.GetInt("first_launch", 7), 7);
    EXPECT_TRUE(p.HasKey("first_launch"));
    p.DeleteKey("first_launch");
    EXPECT_FALSE(p.HasKey("first_launch"));
    p.DeleteAll();
    EXPECT_FALSE(p.HasKey("Language"));
}

TEST_F(PrefsTest, SavedValuesSurviveARestartExactly) {
    {
        // The first instance is gone before the second one reads, so nothing can pass between them
        // except through the file.
        Preferences p(folder_);
        p.SetInt("min", INT32_MIN);
        p.SetFloat("tenth", 0.1f);
        p.SetFloat("negZero", -0.0f);
        // The smallest positive float, along with 0.1 and negative zero, shows whether the saved
        // form keeps each bit.
        p.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        p.SetString("text", "line\n\"quoted\" \xc3\xa9");
        p.Save();
        // Set after the save and never saved: going out of scope must not write it.
        p.SetInt("unsaved", 1);
    }
    Preferences p(folder_);
    EXPECT_EQ(p.GetInt("min"), INT32_MIN);
    EXPECT_EQ(Bits(p.GetFloat("tenth")), Bits(0.1f));
    // The default is 1 so that a lost entry could not pass for the stored zero.
    EXPECT_EQ(Bits(p.GetFloat("negZero", 1.0f)), Bits(-0.0f));
    EXPECT_EQ(Bits(p.GetFloat("tiny")), Bits(std::numeric_limits<float>::denorm_min()));
    EXPECT_EQ(p.GetString("text"), "line\n\"quoted\" \xc3\xa9");
    EXPECT_FALSE(p.HasKey("unsaved"));

    p.DeleteAll();
    // Deleting changes only the memory too; without this save the old values would be back in the
    // next instance.
    p.Save();
    EXPECT_FALSE(Preferences(folder_).HasKey("min"));
}

TEST_F(PrefsTest, ADamagedFileIsKeptAsideAndReplacedOnlyBySave) {
    // The stores make the folder when they save, but here the file is written by hand first.
    platform::Directory::CreateDirectory(folder_);
    // The text breaks off before its last two closing braces, as after an interrupted write.
    const std::string damaged = R"({"version":1,"values":{"Language":{"string":"en"})";
    File::WriteAllText(PrefsFile(), damaged);
    {
        LogCapture log;
        Preferences p(folder_);
        EXPECT_FALSE(p.HasKey("Language"));
        EXPECT_EQ(log.Count(LogType::Error), 1);
        EXPECT_TRUE(log.Contains(LogType::Error, PrefsFile())) << log.Dump();
        // Loading copies the damaged text aside and leaves the file itself alone. Only the save
        // below replaces it, and the copy survives that as well.
        EXPECT_EQ(File::ReadAllText(PrefsFile()), damaged);
        EXPECT_EQ(File::ReadAllText(PrefsFile() + ".bad"), damaged);
        p.SetInt("fresh", 1);
        p.Save();
    }
    EXPECT_EQ(Preferences(folder_).GetInt("fresh"), 1);
    EXPECT_EQ(File::ReadAllText(PrefsFile() + ".bad"), damaged);

    // One damaged entry costs only itself.
    File::WriteAllText(PrefsFile(), R"({"values":{"a":{"int":"x"},"b":{"int":2},"c":{"int":3000000000},"d":7,)"
                                    R"("e":{"float":1e39}}})");
    LogCapture log;
    Preferences p(folder_);
    EXPECT_FALSE(p.HasKey("a"));
    EXPECT_EQ(p.GetInt("b"), 2);
    EXPECT_FALSE(p.HasKey("c"));
    EXPECT_FALSE(p.HasKey("e")) << "beyond the float range: it would be saved as null and lost";
    // One warning for each bad entry: a is text where a number belongs, c is above the int32 limit
    // of 2147483647, d is not an object, and e exceeds the largest float, about 3.4e38. Only b is
    // kept.
    EXPECT_EQ(log.Count(LogType::Warning), 4);
}

TEST_F(PrefsTest, KeyStoreCommitsToItsOwnProtectedFile) {
    {
        KeyStore k(folder_);
        k.Set("aes_key", "S2V5");
        k.Set("auth_token", "token-secret");
        k.Commit();
        // Changed after the commit, and so expected to be missing from the next instance, just as
        // the deletion below must not show there.
        k.Set("aes_IV", "not committed");
        k.Delete("auth_token");  // not committed either
    }
    KeyStore k(folder_);
    EXPECT_EQ(k.Get("aes_key"), "S2V5");
    EXPECT_TRUE(k.Has("auth_token"));
    EXPECT_FALSE(k.Has("aes_IV"));
    // Starts with old content to prove that a failed TryGet empties the output instead of leaving
    // it as it was.
    std::string value = "stale";
    EXPECT_FALSE(k.TryGet("aes_IV", value));
    EXPECT_EQ(value, "");
    EXPECT_EQ(k.Get("aes_IV"), "");

    struct stat st {};
    ASSERT_EQ(::stat(KeysFile().c_str(), &st), 0);
    // Only the permission bits are compared: read and write for the owner, nothing for group and
    // others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Deleting every preference leaves the secrets alone.
    Preferences p(folder_);
    p.SetInt("x", 1);
    // Preferences and keys share the folder but not the file, so clearing one must not touch the
    // other.
    p.DeleteAll();
    p.Save();
    EXPECT_EQ(KeyStore(folder_).Get("auth_token"), "token-secret");
}

TEST_F(PrefsTest, ADamagedKeyStoreIsLoggedWithoutItsSecrets) {
    platform::Directory::CreateDirectory(folder_);
    // Cut off in the middle, with a secret in the readable part. An error message that quoted the
    // text would leak it into the log.
    File::WriteAllText(KeysFile(), R"({"auth_token":"token-secret","aes_key":)");
    LogCapture log;
    KeyStore k(folder_);
    EXPECT_FALSE(k.Has("auth_token"));
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_FALSE(log.Contains(LogType::Error, "token-secret"));
    EXPECT_TRUE(File::Exists(KeysFile() + ".bad"));
}

TEST_F(PrefsTest, FacadesNeedTheRuntimesFolder) {
    // Forgets any folder set before. Until Use names one, the static facades throw instead of
    // guessing a place to store to.
    platform::StaticRegistry::ResetAll();
    EXPECT_THROW(platform::PlayerPrefs::GetInt("a"), platform::MisuseError);
    EXPECT_THROW(platform::ProtectedKeyStore::Has("a"), platform::MisuseError);

    platform::PlayerPrefs::Use(folder_);
    platform::ProtectedKeyStore::Use(folder_);
    platform::PlayerPrefs::SetString("current_network_server", "Production");
    // Both stores must write before the reset below, which drops whatever they hold in memory.
    platform::PlayerPrefs::Save();
    platform::ProtectedKeyStore::Set("auth_token", "t");
    platform::ProtectedKeyStore::Commit();

    platform::StaticRegistry::ResetAll();  // a restart: new runtime, same folder
    platform::PlayerPrefs::Use(folder_);
    platform::ProtectedKeyStore::Use(folder_);
    EXPECT_EQ(platform::PlayerPrefs::GetString("current_network_server"), "Production");
    EXPECT_EQ(platform::ProtectedKeyStore::Get("auth_token"), "t");
}

// A full disk: the save is logged and never thrown, the file keeps what the last good save wrote,
// and the entries stay in memory, so the next save once there is room writes them all.
TEST_F(PrefsTest, AFullDiskKeepsTheFileWholeAndTheEntriesForTheNextSave) {
    Preferences prefs(folder_);
    prefs.SetInt("level", 3);
    ASSERT_TRUE(prefs.Save());
    KeyStore keys(folder_);
    keys.Set("auth_token", "old");
    ASSERT_TRUE(keys.Commit());
    // The files as the last good save left them; each failed attempt below must leave exactly
    // these contents.
    const std::string prefsBefore = File::ReadAllText(PrefsFile());
    const std::string keysBefore = File::ReadAllText(KeysFile());

    prefs.SetInt("level", 4);
    keys.Set("auth_token", "secret-new-token");
    // No room at all fails at the first byte, while five bytes let a write begin and break off,
    // the case that could leave a half-written file.
    for (const uint64_t room : {uint64_t{0}, uint64_t{5}}) {
        SCOPED_TRACE(room);
        platform::FileFaults::FailAfterBytes(room);
        LogCapture log;
        // Both start as true, so the false expected below can come only from the calls.
        bool saved = true, committed = true;
        EXPECT_NO_THROW(saved = prefs.Save());
        EXPECT_NO_THROW(committed = keys.Commit());
        EXPECT_FALSE(saved);
        EXPECT_FALSE(committed);
        // One error from each store.
        EXPECT_EQ(log.Count(LogType::Error), 2);
        EXPECT_FALSE(log.Contains(LogType::Error, "secret-new-token")) << "no secret in the log";
        // The fault is lifted before the files are read back, and the next round sets its own.
        platform::FileFaults::Clear();
        EXPECT_EQ(File::ReadAllText(PrefsFile()), prefsBefore);
        EXPECT_EQ(File::ReadAllText(KeysFile()), keysBefore);
        EXPECT_EQ(prefs.GetInt("level"), 4);
    }

    // Room again: everything kept in memory reaches the files.
    ASSERT_TRUE(prefs.Save());
    ASSERT_TRUE(keys.Commit());
    // New instances read from disk, so this checks the files and not what the old instances
    // remember.
    EXPECT_EQ(Preferences(folder_).GetInt("level"), 4);
    EXPECT_EQ(KeyStore(folder_).Get("auth_token"), "secret-new-token");
}
