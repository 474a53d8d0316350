#include "framework/routines/coroutine_core.h"
#include "framework/storage/crypt_utils.h"
#include "framework/storage/text_data.h"
#include "tests/support/framework_test.h"

#include <gmock/gmock.h>

namespace Kovalt {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StrEq;
using testing::ThrowsMessage;
using enum TextCatalog;

// Saved games depend on these. They were made with `openssl enc`, not with this code.
TEST(CryptTest, TextsHaveTheirPinnedEncryptedForms) {
    // The lengths matter as much as the letters. The first text has 15 bytes in UTF-8 and fills
    // one block of 16; the others have 16 and 32 bytes and each gain a whole block of padding,
    // giving 32 and 48 bytes before Base64. The long key shows that its tail has no influence.
    const struct {
        std::string key, text, encrypted;
    } cases[] = {
        {"short key", "Grüße, 世界", "ROKXi5lxc6p9UO99yPS/6Q=="},
        {"kö\uFFFF🍓", "sixteen letters!", "SvPYa/4S+F3Hix7XHgKnyoLL8M3hHIJtB/KKKv+HzdM="},
        {std::string(48, 'x') + " and what does not count", std::string(32, 'a'),
         "YHLoGdF8hzrHyLa/XvISisq7M60CC/wxGbelS/gPnM21gaR7xAazM2IKW75Ykfud"},
    };
    for (const auto& [key, text, encrypted] : cases) {
        EXPECT_EQ(CryptUtils::Encrypt(text, key), encrypted);
        EXPECT_EQ(CryptUtils::Decrypt(" \t" + encrypted + "\r\n", key), text);
    }
    EXPECT_THAT([] { CryptUtils::Encrypt("", "key"); },
                ThrowsMessage<ArgumentNullError>(StrEq("plainText")));
}

TEST(CryptTest, WhatDoesNotDecryptReadsAsEmpty) {
    // The text has 29 bytes, so it encrypts to two blocks. Cutting four Base64 characters takes
    // three bytes away and leaves a broken block, while one character more is no valid Base64.
    const std::string good = CryptUtils::Encrypt("A text of more than one block", "key");
    const std::string notUtf8 = "y6sll//3l/qa7UREc/YNQg==";
    for (const std::string& bad : std::vector<std::string>{
             "", " ", "=", "====", "AAAA", "\xFF\xFE??", good.substr(4), good + "A", notUtf8})
        EXPECT_EQ(CryptUtils::Decrypt(bad, "key"), "") << bad;

    // Enough keys that some leave a padding that looks right.
    for (int key = 0; key < 1000; ++key)
        ASSERT_EQ(CryptUtils::Decrypt(good, std::to_string(key)), "");
}

using TextDataTest = FrameworkTest;

TEST_F(TextDataTest, SavesLoadsAndRemovesInThePerUserFolder) {
    EXPECT_EQ(TextData::LoadText("New/Note.ks", Persistent), "");
    TextData::SaveText("New/Note.ks", "first", Persistent);
    // Shorter than the first text on purpose: if the file were not cut to its new length, it would
    // read "2ndst".
    TextData::SaveText("New/Note.ks", "2nd", Persistent);
    EXPECT_EQ(platform->Files().Read(platform->UserFolder() + "/New/Note.ks"), "2nd");
    EXPECT_EQ(TextData::LoadText("New/Note.ks", Persistent), "2nd");
    EXPECT_EQ(TextData::LoadText("New/Note.ks", Packaged), "");

    TextData::RemoveText("New/Note.ks", Persistent);
    EXPECT_EQ(TextData::LoadText("New/Note.ks", Persistent), "");
}

TEST_F(TextDataTest, RefusesClosedCataloguesAndPathsThatLeaveTheirs) {
    EXPECT_THAT([] { TextData::LoadText("a", AuthoringResources); },
                ThrowsMessage<Error>(StrEq("No read access for the catalog: AuthoringResources")));
    EXPECT_THAT([] { TextData::SaveText("a", "text", Packaged); },
                ThrowsMessage<Error>(StrEq("No write access for the catalog: Packaged")));
    EXPECT_THROW(TextData::RemoveText("a", Packaged), InvalidOperationError);

    // The last path starts inside the catalogue, goes down one folder and up two, so looking at
    // its beginning alone would not catch it.
    for (const char* path : {"/etc/passwd", "../a", "Data/../../a"}) {
        EXPECT_THROW(TextData::LoadText(path, Packaged), ArgumentError);
        EXPECT_THROW(TextData::SaveText(path, "text", Persistent), ArgumentError);
        EXPECT_THROW(TextData::RemoveText(path, Persistent), ArgumentError);
    }
    // As a request this would fail, and be logged.
    EXPECT_EQ(TextData::LoadText("https://example.com/a", Packaged), "");
}

class AddressedPackageTest : public FrameworkTest {
protected:
    AddressedPackageTest() : FrameworkTest({.packagedFolder = "file:///game/package"}) {
        // The name holds a percent sign and a space, which must be escaped when the path becomes
        // part of an address. The second file lies beside the package, not in it.
        platform->Files().Shadow("/game/package/100% jam.ks", "jam");
        platform->Files().Shadow("/game/secret.ks", "secret");
    }
};

TEST_F(AddressedPackageTest, ReadsAtOnceAndLogsAFailedRequest) {
    EXPECT_EQ(TextData::LoadText("100% jam.ks"), "jam");
    // An escaped ".." has to be taken as a literal name. If it were decoded as a step up, this
    // would return "secret".
    EXPECT_EQ(TextData::LoadText("%2E%2E/secret.ks"), "");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Text is not loaded.\nProtocolError: ")));
}

TEST_F(AddressedPackageTest, ARoutineWaitsForItsRequestAndIsNotCalledBackAfterAFailure) {
    CoroutineCore core;
    std::vector<std::string> results;
    for (const char* path : {"100% jam.ks", "missing.ks"})
        core.Run(TextData::LoadTextProcess(path, [&](auto text) { results.push_back(text); }));
    EXPECT_THAT(results, ElementsAre());

    // One update settles both requests. The missing file is logged with its address, and its
    // callback is not called, not even with an empty text.
    core.Update(CoroutineCore::Loop::Update);
    EXPECT_THAT(results, ElementsAre("jam"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("file:///game/package/missing.ks")));
}

} // namespace
} // namespace Kovalt
