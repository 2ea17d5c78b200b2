// The encrypted save files over a real runtime's folders: the key pair, the resource save that
// is missing or damaged, writes killed at every byte, and the copy and wipe of the save set.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/data/Paths.h"
#include "core/data/PlayerProgress.h"
#include "core/data/ResourceData.h"
#include "core/extensions/FileExtensions.h"
#include "platform/base/Exception.h"
#include "platform/crypto/Crypto.h"
#include "platform/files/FileFaults.h"
#include "platform/files/Files.h"
#include "platform/harness/TestRuntime.h"
#include "platform/prefs/Prefs.h"
#include "services/saves/AESTool.h"
#include "services/saves/FileManager.h"
#include "services/saves/SavesHelper.h"

using namespace game;
namespace Store = platform::ProtectedKeyStore;
using platform::LogType;

namespace {

// The tests work on real files in the runtime's data folder. What survives Restart() is what
// reached the disk, so a test restarts to tell a committed key or save from one held in memory.
class SaveFilesTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    // What the save code does when it starts, after every (re)start.
    void Start() { AESTool::InstallSaveCipher(); }
    // The cipher has to be installed again after the runtime restarts and before a save is read or
    // written, so tests call this and not t.Restart() directly.
    void Restart() {
        t.Restart();
        Start();
    }
    // The data path has no slash at its end, so the name has to bring its own, as in
    // "/World_beach".
    std::string P(const std::string& name) const { return t.dataPath().string() + name; }
    // The coins are the mark by which a test recognises which save it got back; the other fields
    // are the same in each profile.
    static ResourceData Profile(int32_t coins) {
        ResourceData d;
        d.Coins = coins;
        d.Level = 7;
        d.PlayerName = "Ann";
        return d;
    }
    static std::string Read(const std::string& path) { return platform::File::ReadAllText(path); }

    platform::harness::TestRuntime t;
};

TEST_F(SaveFilesTest, EmptyTextsAreRefusedSoNoEmptyEncryptedFileIsWritten) {
    try {
        AESTool::Encrypt("");
        FAIL() << "an empty text was encrypted";
    } catch (const platform::ArgumentError& e) {
        EXPECT_EQ(e.ParamName(), "plainText");
    }
    EXPECT_THROW(FileExtensions::SaveEncryptedText(Paths::ResourceFilePath(), ""), platform::ArgumentError);
    EXPECT_FALSE(platform::File::Exists(Paths::ResourceFilePath()));
    // This makes a key pair, so the refusal below comes from the empty argument and not from a
    // missing key.
    AESTool::Encrypt("x");
    // The output text is filled beforehand to show that a refused call leaves it alone.
    std::string plain = "kept";
    try {
        AESTool::TryDecrypt("", plain);
        FAIL() << "an empty cipher text was decrypted";
    } catch (const platform::ArgumentError& e) {
        EXPECT_EQ(e.ParamName(), "cipherText");
    }
    EXPECT_EQ(plain, "kept");
}

TEST_F(SaveFilesTest, TheFirstWriteMakesOneKeyPairThatLaterWritesAndRunsKeep) {
    // Starting up makes no keys; the pair comes into being with the first text that is encrypted.
    EXPECT_FALSE(Store::Has(AESTool::AES_Key));
    const std::string first = AESTool::Encrypt("{\"Coins\":5}");
    ASSERT_TRUE(Store::Has(AESTool::AES_Key));
    ASSERT_TRUE(Store::Has(AESTool::AES_IV));
    // A 32-byte key is the size AES-256 needs, and the 16-byte IV checked next is one AES block.
    EXPECT_EQ(platform::Base64::Decode(Store::Get(AESTool::AES_Key)).size(), 32u);
    EXPECT_EQ(platform::Base64::Decode(Store::Get(AESTool::AES_IV)).size(), 16u);
    // Encryption is deterministic here because the IV is stored with the key and used again. Other
    // tests rely on this: equal texts with different cipher texts mean that the pair has changed.
    EXPECT_EQ(AESTool::Encrypt("{\"Coins\":5}"), first) << "the same pair, the same IV, the same text";

    FileExtensions::SaveEncrypted(Profile(40), Paths::ResourceFilePath());
    // Without the restart the pair could still come from memory, and a commit that had not taken
    // place would go unnoticed.
    Restart();
    EXPECT_EQ(AESTool::Encrypt("{\"Coins\":5}"), first) << "the pair was committed with the first write";
    ResourceData back;
    EXPECT_EQ(PlayerProgress::LoadResourceData(back), LoadStatus::Loaded);
    EXPECT_EQ(back.Coins, 40);
    EXPECT_EQ(back.PlayerName, "Ann");
}

// A pair whose commit failed must not encrypt the next save: that save would be unreadable
// after a restart.
TEST_F(SaveFilesTest, APairThatFailedToReachTheDiskEncryptsNothing) {
    // With no bytes allowed, the first thing written fails, and on a new installation that is the
    // commit of the key pair, ahead of the save itself.
    platform::FileFaults::FailAfterBytes(0, false);
    EXPECT_THROW(FileExtensions::SaveEncrypted(Profile(20), Paths::ResourceFilePath()), platform::IoError);
    EXPECT_FALSE(Store::Has(AESTool::AES_Key));
    EXPECT_FALSE(Store::Has(AESTool::AES_IV));
    // This save succeeds without a Clear() in between, and since the failed pair was taken out of
    // the store it makes a new one, which the load after the restart then depends on.
    FileExtensions::SaveEncrypted(Profile(30), Paths::ResourceFilePath());
    Restart();
    ResourceData back;
    ASSERT_EQ(PlayerProgress::LoadResourceData(back), LoadStatus::Loaded);
    EXPECT_EQ(back.Coins, 30);

    // The same when a lone key was waiting to be set aside, whether the copy of its save or the
    // commit fails: the store stays as it was, and so does the save.
    Store::Delete(AESTool::AES_IV);
    Store::Commit();
    // With the IV deleted, the store holds a key that cannot be used alone, and the save on disk
    // belongs to it. Both are remembered to compare with after each failure.
    const std::string lone = Store::Get(AESTool::AES_Key);
    const std::string save = Read(Paths::ResourceFilePath());
    for (const bool copyFails : {true, false}) {
        SCOPED_TRACE(copyFails ? "copy fails" : "commit fails");
        platform::FileFaults::Clear();
        // The save is copied aside before the store is committed. One failing rename therefore
        // stops the copy, while a budget of exactly save.size() bytes lets the copy through and
        // stops the commit at its first byte.
        if (copyFails) platform::FileFaults::FailRenames(1);
        else platform::FileFaults::FailAfterBytes(save.size(), false);  // the copy, then nothing
        // Encrypting any text is enough to set the old pair aside; no save has to be written for
        // it.
        EXPECT_THROW(AESTool::Encrypt("x"), platform::IoError);
        EXPECT_EQ(Store::Get(AESTool::AES_Key), lone);
        EXPECT_FALSE(Store::Has(AESTool::AES_IV));
        // The entry under the new name has to be withdrawn too, or the store in memory would
        // differ from the one on disk.
        EXPECT_FALSE(Store::Has("aes_key.unpaired"));
        EXPECT_EQ(Read(Paths::ResourceFilePath()), save);
    }
}

TEST_F(SaveFilesTest, AnIncompletePairIsKeptAsideBeforeANewPairIsMade) {
    const std::string goodKey = platform::Base64::Encode(std::vector<uint8_t>(32, 0x11));
    const std::string goodIv = platform::Base64::Encode(std::vector<uint8_t>(16, 0x22));
    struct Case {
        const char* name;
        std::optional<std::string> key, iv;
    };
    // A pair counts as incomplete when an entry is absent and also when one is there but unusable,
    // being no Base64 or decoding to the wrong length, such as 8 bytes where the IV needs 16.
    const Case cases[] = {
        {"key without its IV", goodKey, std::nullopt},
        {"IV without its key", std::nullopt, goodIv},
        {"key that is no key", std::string("not base64!"), goodIv},
        {"IV of the wrong size", goodKey, platform::Base64::Encode(std::vector<uint8_t>(8, 1))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Entries already kept aside are not replaced, so those of the case before have to go, and
        // its copied save further down, or this case would find them in place of its own.
        for (const char* name : {"aes_key", "aes_IV", "aes_key.unpaired", "aes_IV.unpaired"}) Store::Delete(name);
        if (c.key) Store::Set(AESTool::AES_Key, *c.key);
        if (c.iv) Store::Set(AESTool::AES_IV, *c.iv);
        Store::Commit();
        // The text need not be a real save: it is never decrypted, and the case name in it shows
        // whose save was kept.
        const std::string oldSave = std::string("written with the old pair: ") + c.name;
        platform::File::WriteAllText(Paths::ResourceFilePath(), oldSave);
        platform::File::Delete(Paths::ResourceFilePath() + ".unpaired");
        // The error is counted below, so the messages of the earlier cases must not be included.
        t.log().Clear();

        // Encrypting sets the old pair and its save aside, which has to happen before the next
        // statement but one writes over that save.
        const std::string cipher = AESTool::Encrypt("{\"Coins\":5}");
        EXPECT_EQ(t.log().CountContaining(LogType::Error, "incomplete key pair"), 1);
        FileExtensions::SaveEncrypted(Profile(5), Paths::ResourceFilePath());
        EXPECT_EQ(Read(Paths::ResourceFilePath() + ".unpaired"), oldSave)
            << "the save of the old pair is kept before the new pair writes over it";
        // The entries found are still there for the files they wrote, also after a restart.
        Restart();
        std::string aside;
        // An entry is kept aside exactly when it was there: the case of an IV without its key must
        // not leave an invented key entry.
        EXPECT_EQ(Store::TryGet("aes_key.unpaired", aside), c.key.has_value());
        if (c.key) {
            EXPECT_EQ(aside, *c.key);
        }
        EXPECT_EQ(Store::TryGet("aes_IV.unpaired", aside), c.iv.has_value());
        if (c.iv) {
            EXPECT_EQ(aside, *c.iv);
        }
        // The new pair is whole and decrypts what it wrote.
        EXPECT_NE(Store::Get(AESTool::AES_Key), c.key.value_or(""));
        std::string plain;
        // The text was encrypted before the restart, so reading it now also shows that the new
        // pair reached the disk.
        EXPECT_TRUE(AESTool::TryDecrypt(cipher, plain));
        EXPECT_EQ(plain, "{\"Coins\":5}");
        // A second incomplete pair never replaces the first one kept.
        Store::Delete(AESTool::AES_IV);
        // With its IV gone, the second pair is now incomplete as well, and this call replaces it
        // with a third. The names for kept entries are already taken by the first pair, which may
        // still be needed for its save.
        AESTool::Encrypt("again");
        // The check is limited to cases that kept a key in the first place; where none was kept,
        // what becomes of the second key is left open here.
        if (c.key) {
            EXPECT_EQ(Store::Get("aes_key.unpaired"), *c.key);
        }
        EXPECT_EQ(Read(Paths::ResourceFilePath() + ".unpaired"), oldSave) << "and so is its save";
    }
}

TEST_F(SaveFilesTest, AKeyWithoutItsIvReadsTheSaveAsDamagedNotAsANewPlayer) {
    FileExtensions::SaveEncrypted(Profile(40), Paths::ResourceFilePath());
    const std::string stored = Read(Paths::ResourceFilePath());
    Store::Delete(AESTool::AES_IV);
    Store::Commit();
    Restart();
    // The record starts with 1 coin where the save holds 40, so a load that filled it in part
    // would be noticed.
    ResourceData back = Profile(1);
    // The file is there but cannot be read without the IV. Missing would count as settled, as it
    // does for a new player, and a fresh profile could then be written over the save.
    EXPECT_EQ(PlayerProgress::LoadResourceData(back), LoadStatus::Damaged);
    EXPECT_EQ(back.Coins, 1) << "the record is left as it was";
    EXPECT_FALSE(PlayerProgress::IsSettled());
    EXPECT_EQ(Read(PlayerProgress::DamagedCopyPath(Paths::ResourceFilePath())), stored);
}

TEST_F(SaveFilesTest, APlainSaveFromBeforeAnyKeyReadsOnlyWhileThereIsNoKey) {
    FileExtensions::Save(std::string_view("{\"Coins\":3}"), Paths::ResourceFilePath());
    std::string text;
    // While no key exists, the encrypted load hands the text over as it stands.
    EXPECT_TRUE(FileExtensions::TryLoadEncryptedData(Paths::ResourceFilePath(), text));
    EXPECT_EQ(text, "{\"Coins\":3}");
    ResourceData back;
    EXPECT_EQ(PlayerProgress::LoadResourceData(back), LoadStatus::Loaded);
    EXPECT_EQ(back.Coins, 3);

    // The file stays the same and just the presence of a key changes: from now on its content has
    // to be cipher text, and plain JSON is refused.
    AESTool::Encrypt("makes the key");
    t.log().Clear();
    EXPECT_FALSE(FileExtensions::TryLoadEncryptedData(Paths::ResourceFilePath(), text));
    // This is still the text of the first load; the failed one has not touched it.
    EXPECT_EQ(text, "{\"Coins\":3}");
    EXPECT_EQ(t.log().Count(LogType::Error), 1);
}

TEST_F(SaveFilesTest, AMissingSaveIsANewPlayerAndADamagedOneIsKeptAndBlocksItsOverwrite) {
    // Without a key the plain JSON case below would load as a valid save, so the pair has to exist
    // before the cases run.
    AESTool::Encrypt("makes the key");
    // The cipher text is well formed, two bytes padded to one 16-byte block, so it passes the
    // checks on its form and fails because of the key.
    const std::string otherInstallation = platform::Base64::Encode(platform::Aes256Cbc::Encrypt(
        std::vector<uint8_t>{'{', '}'}, std::vector<uint8_t>(32, 9), std::vector<uint8_t>(16, 9)));
    struct Case {
        const char* name;
        std::optional<std::string> file;  // none: no "/data"
        LoadStatus status;
    };
    // The cases fail one stage after another: no file, no content, Base64, decryption, JSON. The
    // last two are encrypted with the stored pair, which outlives the restarts in the loop, so
    // they do decrypt. Encrypt refuses an empty text, which is why the last case uses a single
    // space.
    const Case cases[] = {
        {"missing", std::nullopt, LoadStatus::Missing},
        {"empty file", std::string(), LoadStatus::Damaged},
        {"not base64", std::string("{\"Coins\":9}"), LoadStatus::Damaged},
        {"base64 of nothing", std::string("AAAA"), LoadStatus::Damaged},
        {"another installation's key", otherInstallation, LoadStatus::Damaged},
        {"decrypts to no JSON", AESTool::Encrypt("Coins: 9"), LoadStatus::Damaged},
        {"decrypts to nothing", AESTool::Encrypt(" "), LoadStatus::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is read in a run of its own, as it would be when the game starts.
        Restart();
        const std::string content = c.file.value_or("");
        platform::File::Delete(Paths::ResourceFilePath());
        if (c.file) platform::File::WriteAllText(Paths::ResourceFilePath(), content);

        ResourceData back = Profile(1);
        EXPECT_EQ(PlayerProgress::LoadResourceData(back), c.status);
        // Neither a missing nor a damaged save changes the record that was passed in.
        EXPECT_EQ(back.Coins, 1);
        const std::string copy = PlayerProgress::DamagedCopyPath(Paths::ResourceFilePath());
        if (c.status == LoadStatus::Missing) {
            EXPECT_TRUE(PlayerProgress::IsSettled());
            EXPECT_FALSE(platform::File::Exists(copy));
            EXPECT_FALSE(t.log().Contains(LogType::Error, "damaged"));
        } else {
            EXPECT_FALSE(PlayerProgress::IsSettled());
            // The reason has to name the file, so that whoever is blocked by it can tell which
            // save is meant.
            EXPECT_NE(PlayerProgress::UnsettledReason().find(Paths::ResourceFilePath()), std::string::npos);
            EXPECT_EQ(Read(copy), content) << "the copy is byte for byte the damaged file";
            EXPECT_EQ(Read(Paths::ResourceFilePath()), content) << "reading never changes the file";
            EXPECT_TRUE(t.log().Contains(LogType::Error, "The resource save is damaged"));
            // Once settled, the account the player is given still names the damage and what became of it.
            PlayerProgress::Settle("taken from elsewhere");
            // The text given to Settle() is added after the damage and the place of the copy, and
            // replaces neither.
            EXPECT_EQ(PlayerProgress::DamageFound(),
                      Paths::ResourceFilePath() + " is damaged; a copy is kept at " + copy + "; taken from elsewhere");
        }
        EXPECT_EQ(PlayerProgress::DamageFound().empty(), c.status == LoadStatus::Missing);
        // A copy left behind would be found by the next case, which could then pass without making
        // its own.
        platform::File::Delete(copy);
    }
}

// Kills a resource save at every byte it writes (the key store's commit on a fresh installation
// included): after a restart the last good save always loads, and a save never reads damaged.
TEST_F(SaveFilesTest, ASaveKilledAtAnyByteLeavesTheLastGoodSaveLoadable) {
    // The first round writes two files, the key store and then the save. The second already has a
    // pair and writes just the save, over an older one that must survive.
    for (const bool freshInstallation : {true, false}) {
        SCOPED_TRACE(freshInstallation ? "fresh installation" : "second save");
        SavesHelper::Clear();
        if (!freshInstallation) FileExtensions::SaveEncrypted(Profile(10), Paths::ResourceFilePath());
        // Measure the pass once, then put things back as they were.
        std::string keyStoreBefore;
        const std::string keyStorePath = P("/KeyStore.json");
        if (platform::File::Exists(keyStorePath)) keyStoreBefore = Read(keyStorePath);
        const std::string dataBefore =
            platform::File::Exists(Paths::ResourceFilePath()) ? Read(Paths::ResourceFilePath()) : "";
        // The count of written bytes has to start from zero here, or the save made above would be
        // included in the length of the pass.
        platform::FileFaults::Clear();
        FileExtensions::SaveEncrypted(Profile(20), Paths::ResourceFilePath());
        const uint64_t passBytes = platform::FileFaults::BytesWritten();
        ASSERT_GT(passBytes, 0u);

        // Every byte near the start and the end of each file the pass writes (the key store on a
        // fresh installation, then the save), and a stride between them: inside one temporary
        // file every byte fails alike, and each step here costs a restart's disk syncs.
        const uint64_t saveBytes = Read(Paths::ResourceFilePath()).size();
        // In the second round the key store is not written, so this is 0 and its edge falls
        // together with the start of the pass.
        const uint64_t keyStoreBytes = passBytes - saveBytes;
        std::vector<uint64_t> cuts;
        for (uint64_t n = 0; n <= passBytes; ++n) {
            // Both sides are written as sums because the values are unsigned: for edge 0, edge - 8
            // would wrap round to a huge number and no n would count as near.
            const auto near = [n](uint64_t edge) { return n + 8 >= edge && n <= edge + 8; };
            // For example, with 120 bytes of key store in a pass of 300, the cuts are 0 to 8, 37,
            // 74, 111 to 128, 148, 185, 222, 259 and 292 to 300.
            if (near(0) || near(keyStoreBytes) || near(passBytes) || n % 37 == 0) cuts.push_back(n);
        }
        for (const uint64_t n : cuts) {
            SCOPED_TRACE(n);
            // Back to the state before the pass.
            if (freshInstallation) {
                platform::File::Delete(Paths::ResourceFilePath());
                Store::Delete(AESTool::AES_Key);
                Store::Delete(AESTool::AES_IV);
                // The deletion has to reach the disk as well, or the restart below could bring
                // back the pair of the cut before.
                Store::Commit();
            } else {
                // The key pair is left alone in this round, since the old save can be decrypted
                // with no other.
                platform::File::WriteAllText(Paths::ResourceFilePath(), dataBefore);
            }
            // The state is restored before the budget is set, so those writes take nothing from
            // the n bytes that the save under test may use.
            platform::FileFaults::Clear();
            platform::FileFaults::FailAfterBytes(n);
            bool completed = true;
            try {
                FileExtensions::SaveEncrypted(Profile(20), Paths::ResourceFilePath());
            } catch (const platform::IoError&) {
                completed = false;
            }
            // Only the full budget lets the save finish; one byte less must already fail. This
            // also shows that each repetition writes exactly as many bytes as were measured.
            EXPECT_EQ(completed, n == passBytes);
            // The fault has to be lifted before the restart, so that the new run works on an
            // undisturbed disk.
            platform::FileFaults::Clear();
            Restart();

            ResourceData back;
            const LoadStatus status = PlayerProgress::LoadResourceData(back);
            ASSERT_NE(status, LoadStatus::Damaged);
            EXPECT_TRUE(PlayerProgress::IsSettled());
            if (completed) {
                EXPECT_EQ(back.Coins, 20);
            } else if (freshInstallation) {
                // This holds on both sides of the key store's edge: a pair that was committed
                // before its save was cut off is still a new player and not damage.
                EXPECT_EQ(status, LoadStatus::Missing);
            } else {
                EXPECT_EQ(status, LoadStatus::Loaded);
                // 10 coins mark the old save and 20 the new one, so this shows that the
                // interrupted write left the old file in place.
                EXPECT_EQ(back.Coins, 10);
            }
        }
    }
}

TEST_F(SaveFilesTest, TheSaveSetCopiesOnlyWhatIsThereAndComesBack) {
    FileExtensions::SaveEncrypted(Profile(40), Paths::ResourceFilePath());
    FileManager::WriteTextToFile(Paths::LogicDataFilePath(), "logic");
    FileManager::WriteTextToFile(P("/World_beach"), "beach");
    FileManager::WriteTextToFile(Paths::SessionFilePath(), "{}");
    FileManager::WriteTextToFile(Paths::MergeFilePath(), "merge");
    // SavesHelper is given the folder with its closing slash, while the listing below needs it
    // without, hence the shortened string there.
    const std::string folder = Paths::AutoTestSaves() + "one/";
    SavesHelper::CopySavesTo(folder);
    std::vector<std::string> copied;
    for (const std::string& f : platform::Directory::GetFiles(folder.substr(0, folder.size() - 1)))
        copied.push_back(f.substr(f.rfind('/') + 1));
    // The session and merge files were written too but are not part of what is copied, and parts
    // without a file, such as the characters, are passed over without an error.
    EXPECT_EQ(copied, (std::vector<std::string>{"Logic", "World_beach", "data"}));

    SavesHelper::Clear();
    EXPECT_FALSE(FileManager::ReadTextFromFile(Paths::LogicDataFilePath()).has_value());
    SavesHelper::CopySavesFrom(folder);
    EXPECT_EQ(FileManager::ReadTextFromFile(P("/World_beach")), std::optional<std::string>("beach"));
    // Since the merge save was not copied, the wipe has removed it for good.
    EXPECT_FALSE(platform::File::Exists(Paths::MergeFilePath()));
    // The copy came back, but the wipe made a new key: the old resource save is now damaged.
    ResourceData back;
    // Clear() removed the old pair and this call makes the next one, so the load below goes
    // through decryption and not through the plain reading used while there is no key.
    AESTool::Encrypt("new pair");
    EXPECT_EQ(PlayerProgress::LoadResourceData(back), LoadStatus::Damaged);
}

TEST_F(SaveFilesTest, ClearWipesTheSaveSetThePreferencesAndTheKeyPair) {
    // Three world files with different locations are written, so a wipe that took just the active
    // location's file would leave some behind.
    for (const std::string& path : {Paths::CharactersDataFilePath(), Paths::LogicDataFilePath(),
                                    Paths::EventsDataFilePath(), Paths::SessionFilePath(), Paths::MergeFilePath(),
                                    Paths::StatisticsPath(), Paths::PlayerDataMetaPath(), P("/World_Mansion"),
                                    P("/World_beach"), P("/World_Cellar")})
        FileManager::WriteTextToFile(path, "x");
    FileExtensions::SaveEncrypted(Profile(40), Paths::ResourceFilePath());
    const std::string oldCipher = AESTool::Encrypt("same");
    FileManager::WriteTextToFile(Paths::GetPathForConfig("MergeShop"), "cache");
    FileManager::WriteTextToFile(P("/unrelated"), "stays");
    platform::PlayerPrefs::SetInt("first_launch", 1);
    // This entry shares the key store with the save keys, so wiping the whole store would lose it.
    Store::Set("auth_token", "token");
    // The wipe removes the save that was in doubt, so the unsettled state must not outlast it and
    // go on blocking the new player's saves.
    PlayerProgress::MarkUnsettled("test");

    SavesHelper::Clear();
    // Looking after a restart shows that the removals reached the disk and were not just made in
    // memory.
    Restart();
    std::vector<std::string> left;
    for (const std::string& f : platform::Directory::GetFiles(t.dataPath().string()))
        left.push_back(f.substr(f.rfind('/') + 1));
    // The two stores remain as files although entries were taken out of them; the key store still
    // holds the token.
    EXPECT_EQ(left, (std::vector<std::string>{"KeyStore.json", "PlayerPrefs.json", "unrelated"}));
    EXPECT_FALSE(platform::Directory::Exists(Paths::ConfigDirPath()));
    EXPECT_FALSE(platform::PlayerPrefs::HasKey("first_launch"));
    EXPECT_FALSE(Store::Has(AESTool::AES_Key));
    EXPECT_FALSE(Store::Has(AESTool::AES_IV));
    EXPECT_EQ(Store::Get("auth_token"), "token") << "only the save keys go";
    // Equal texts give equal cipher texts under one pair, so a difference proves that the pair is
    // new.
    EXPECT_NE(AESTool::Encrypt("same"), oldCipher) << "the next write makes a new pair";
    EXPECT_TRUE(PlayerProgress::IsSettled());
    // Had the wipe removed only one of the two entries, the Encrypt() call above would have found
    // an incomplete pair and logged it.
    EXPECT_FALSE(t.log().Contains(LogType::Error, "incomplete key pair"));
}

}  // namespace
