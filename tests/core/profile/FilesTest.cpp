// Whole-file JSON and encrypted helpers, the saved dictionary and the binary record form.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/extensions/BinarySerializer.h"
#include "core/extensions/FileExtensions.h"
#include "core/extensions/SerializableDictionary.h"
#include "platform/base/StaticState.h"
#include "platform/crypto/Crypto.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "tests/support/TestFolder.h"

using namespace game;

namespace {

// Drives whole-file save and load helpers as plain JSON and through a cipher, then checks a
// dictionary's JSON form and a base64 binary record form. The fixture gives each test a fresh
// folder and hands the helpers a cipher it also keeps, so a test can switch the key off later.
// Most tests write a file, load it with a fallback and read the name to see which path ran: "new"
// comes from an object that parsed without a name, "default" from the fallback. The log capture is
// shared within a test, so it is cleared before a step whose entries are counted.
struct Profile {
    int32_t level = 1;
    std::string name = "new";
    SerializableDictionary<int32_t, bool> flags;
    PLAT_RECORD(Profile, F(level), F(name), F(flags))
};

// AES-256-CBC with a fixed key, as the save code's cipher does with its stored one.
class TestCipher final : public ISaveCipher {
public:
    // The cipher bytes are base64 encoded so the result can be stored as a text file. The span
    // only views plainText, so nothing is copied before the cipher reads it.
    std::string Encrypt(std::string_view plainText) override {
        const auto bytes = platform::Aes256Cbc::Encrypt(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(plainText.data()), plainText.size()), key, iv);
        return platform::Base64::Encode(bytes);
    }
    // False here means there is no key, and the input is handed back unchanged. With a key, a
    // throw while decoding or decrypting leaves plainText untouched, since the assignment comes
    // last.
    bool TryDecrypt(std::string_view cipherText, std::string& plainText) override {
        if (!hasKey) {
            plainText = std::string(cipherText);
            return false;
        }
        const auto bytes = platform::Aes256Cbc::Decrypt(platform::Base64::Decode(cipherText), key, iv);
        plainText.assign(bytes.begin(), bytes.end());
        return true;
    }
    // AES-256 takes a key of 32 bytes and CBC an initial block of 16. Both are constant, so equal
    // plain text gives equal cipher text on each run.
    std::vector<uint8_t> key = std::vector<uint8_t>(32, 7);
    std::vector<uint8_t> iv = std::vector<uint8_t>(16, 3);
    bool hasKey = true;
};

class FilesTest : public ::testing::Test {
protected:
    // The folder must exist before any test writes to it, and the cipher must be set before the
    // first encrypted call.
    void SetUp() override {
        dir = test_support::FreshTestFolder("core_profile_files");
        FileExtensions::CreateDirIfNotExists(dir.string());
        cipher = std::make_shared<TestCipher>();
        FileExtensions::SetSaveCipher(cipher);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        platform::StaticRegistry::ResetAll();
    }
    std::string Path(const char* name) const { return (dir / name).string(); }

    std::filesystem::path dir;
    // The same object the helpers were given, so a change of hasKey made here takes effect in
    // their next call.
    platform::Ref<TestCipher> cipher;
    platform::LogCapture log;
};

// Only the name differs from a freshly constructed Profile; the level stays 1 and cannot tell the
// two apart.
Profile Default() {
    Profile p;
    p.name = "default";
    return p;
}

TEST_F(FilesTest, LoadGivesTheDefaultForMissingEmptyAndBrokenFiles) {
    struct Case {
        const char* name;
        const char* content;  // null: no file
        std::string expectedName;
        int errors;
    };
    // An absent file and an empty one give the fallback quietly, while text that breaks off
    // mid-object gives it with one error. "{}" is a valid record, so its name is the member
    // default "new" and not the fallback's.
    const Case cases[] = {
        {"missing", nullptr, "default", 0},
        {"empty", "", "default", 0},
        {"object", "{}", "new", 0},
        {"broken", "{\"level\":", "default", 1},
        {"kept", "{\"level\":4,\"name\":\"Ann\"}", "Ann", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // The test is for a null pointer, so the "" case still writes an empty file.
        if (c.content) FileExtensions::Save(std::string_view(c.content), Path(c.name));
        const Profile p = FileExtensions::Load(Path(c.name), Default());
        EXPECT_EQ(p.name, c.expectedName);
        EXPECT_EQ(log.Count(platform::LogType::Error), c.errors);
    }
    log.Clear();
    FileExtensions::Save(std::string_view("nope"), Path("bad"));
    FileExtensions::Load(Path("bad"), Default());
    // The message must name the file, since the caller only gets a default value and could not
    // tell which load failed.
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "Failed to parse " + Path("bad") + "\nException:"));
}

TEST_F(FilesTest, EncryptedRecordsRoundTripAndATamperedFileGivesTheDefault) {
    Profile p;
    p.level = 12;
    p.name = "Ann";
    p.flags.Add(1, true);
    p.flags.Add(2, false);
    FileExtensions::SaveEncrypted(p, Path("data"));
    // Read as raw text, past the cipher, to see what is really on disk.
    const std::string stored = platform::File::ReadAllText(Path("data"));
    EXPECT_EQ(stored.find("Ann"), std::string::npos) << "the file holds cipher text only";
    Profile back = FileExtensions::LoadEncrypted(Path("data"), Default());
    EXPECT_EQ(back.level, 12);
    EXPECT_EQ(back.name, "Ann");
    EXPECT_EQ(back.flags.At(2), false);

    // Flip a byte of the cipher: the padding check or the JSON parse fails; never a crash.
    std::vector<uint8_t> raw = platform::Base64::Decode(stored);
    // The last byte belongs to the last cipher block, and in CBC a change there garbles that whole
    // block once decrypted, padding included. Earlier blocks still decrypt. Key and initial block
    // are fixed, so each run takes the same path.
    raw[raw.size() - 1] ^= 0x5A;
    platform::File::WriteAllText(Path("data"), platform::Base64::Encode(raw));
    log.Clear();
    EXPECT_EQ(FileExtensions::LoadEncrypted(Path("data"), Default()).name, "default");
    EXPECT_GE(log.Entries().size(), 1u);

    platform::File::WriteAllText(Path("data"), "not base64 at all!");
    log.Clear();
    std::string text;
    // When decoding fails the call answers false, logs one error and still hands out the file's
    // text as it was read.
    EXPECT_FALSE(FileExtensions::TryLoadEncryptedData(Path("data"), text));
    EXPECT_EQ(text, "not base64 at all!");
    EXPECT_EQ(log.Count(platform::LogType::Error), 1);
    EXPECT_EQ(FileExtensions::LoadEncrypted(Path("missing"), Default()).name, "default");
}

TEST_F(FilesTest, AnEncryptedFileThatDecryptsToNothingGivesTheDefault) {
    // A single space encrypts and decrypts without trouble, so this reaches the check on the
    // decrypted text. Unlike an empty plain file, blank decrypted text is logged as an error.
    platform::File::WriteAllText(Path("blank"), cipher->Encrypt(" "));
    log.Clear();
    EXPECT_EQ(FileExtensions::LoadEncrypted(Path("blank"), Default()).name, "default");
    EXPECT_EQ(log.Count(platform::LogType::Error), 1);
}

TEST_F(FilesTest, WithoutAKeyAPlainFileReadsAsItStands) {
    cipher->hasKey = false;
    FileExtensions::Save(std::string_view("{\"level\":3}"), Path("data"));
    std::string text;
    // The cipher's own TryDecrypt answers false without a key, yet the load reports success,
    // because a missing key means the file is taken as plain text.
    EXPECT_TRUE(FileExtensions::TryLoadEncryptedData(Path("data"), text));
    EXPECT_EQ(text, "{\"level\":3}");
    EXPECT_EQ(FileExtensions::LoadEncrypted(Path("data"), Default()).level, 3);
}

// With no cipher set, writing throws instead of falling back to plain text, while reading only
// answers false.
TEST_F(FilesTest, WritingEncryptedWithoutACipherIsMisuse) {
    FileExtensions::SetSaveCipher(nullptr);
    EXPECT_THROW(FileExtensions::SaveEncryptedText(Path("x"), "{}"), platform::MisuseError);
    std::string text;
    FileExtensions::Save(std::string_view("abc"), Path("x"));
    EXPECT_FALSE(FileExtensions::TryLoadEncryptedData(Path("x"), text));
}

TEST_F(FilesTest, TheSavedDictionaryKeepsItsTwoArraysAndTheFirstOfARepeatedKey) {
    Profile p;
    p.flags.Add(1, true);
    p.flags.Add(2, false);
    // The dictionary is stored as two parallel lists, where position i of one belongs to position
    // i of the other.
    EXPECT_EQ(platform::JsonUtility::ToJson(p),
              "{\"level\":1,\"name\":\"new\",\"flags\":{\"keys\":[1,2],\"values\":[true,false]}}");
    // The pairs read are 1:true, 2:false and 1:false. The third repeats key 1, so it is logged and
    // left out of the lookup: Count is 2 and key 1 stays true, though the key list still has 3
    // items.
    auto back = platform::JsonUtility::FromJson<Profile>(
        "{\"level\":2,\"flags\":{\"keys\":[1,2,1],\"values\":[true,false,false]}}");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->level, 2) << "one repeated key does not cost the record";
    EXPECT_EQ(back->flags.Count(), 2);
    EXPECT_EQ(back->flags.At(1), true);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "the key 1 is stored twice"));
    EXPECT_EQ(back->flags.keys.size(), 3u) << "the lists keep what was read until the next save";
    // Lists of unequal length cannot be paired, so unlike a repeated key this fails the whole
    // read.
    EXPECT_THROW(platform::JsonUtility::FromJson<Profile>("{\"flags\":{\"keys\":[1,2],\"values\":[true]}}"),
                 platform::ArgumentOutOfRangeError);
}

// WriteBinary and ReadBinary must handle the same fields in the same order and width, since the
// fields carry no names in the data.
struct Conditions {
    static constexpr const char* BinaryTypeName = "Meta.Quests.QuestConditions";
    std::string buildingId;
    int32_t state = 0;
    std::vector<double> amounts;
    void WriteBinary(BinaryWriter& w) const {
        w.String(buildingId);
        w.Int32(state);
        // The count goes ahead of the elements so the reader knows how many doubles to take.
        w.Count(amounts.size());
        for (double a : amounts) w.Double(a);
    }
    void ReadBinary(BinaryReader& r) {
        buildingId = r.String();
        state = r.Int32();
        // The 8 is the size of one double, which lets the reader compare the count with the bytes
        // left before resize allocates.
        amounts.resize(r.Count(8));
        for (double& a : amounts) a = r.Double();
    }
};

// A second record type with its own BinaryTypeName, used to show that text of one type is refused
// when read as another.
struct Other {
    static constexpr const char* BinaryTypeName = "Other";
    int32_t x = 0;
    void WriteBinary(BinaryWriter& w) const { w.Int32(x); }
    void ReadBinary(BinaryReader& r) { x = r.Int32(); }
};

TEST_F(FilesTest, BinaryRecordsRoundTripAndAnythingElseIsRefused) {
    Conditions c{"Tower", -1, {2.5, 100}};
    const std::string text = BinarySerializer::Serialize(c);
    const Conditions back = BinarySerializer::Deserialize<Conditions>(text);
    EXPECT_EQ(back.buildingId, "Tower");
    EXPECT_EQ(back.state, -1);
    EXPECT_EQ(back.amounts, (std::vector<double>{2.5, 100}));
    // Empty text gives a fresh record even though the second argument holds "Tower".
    EXPECT_EQ(BinarySerializer::Deserialize<Conditions>("", c).buildingId, "") << "data does not shape the result";
    EXPECT_EQ(BinarySerializer::Serialize(platform::Ref<Conditions>()), "");
    EXPECT_THROW(BinarySerializer::Deserialize<Other>(text), platform::InvalidCastError);
    EXPECT_THROW(BinarySerializer::Deserialize<Conditions>("%%%%"), platform::FormatError);
    std::vector<uint8_t> bytes = platform::Base64::Decode(text);
    // Three bytes short, the data ends before the record has been read in full.
    std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 3);
    EXPECT_THROW(BinarySerializer::Deserialize<Conditions>(platform::Base64::Encode(cut)), platform::FormatError);
    // One byte too many is refused as well: the record has to use up its input exactly.
    bytes.push_back(0);
    EXPECT_THROW(BinarySerializer::Deserialize<Conditions>(platform::Base64::Encode(bytes)), platform::FormatError);
    // A count claiming more elements than bytes left is refused before anything is allocated.
    BinaryWriter w;
    w.String("Tower");
    w.Int32(0);
    // 2^30 doubles would need 8 GiB, and no byte follows the count.
    w.Count(1u << 30);
    BinaryReader r(w.Bytes());
    Conditions huge;
    EXPECT_THROW(huge.ReadBinary(r), platform::FormatError);
}

}  // namespace
