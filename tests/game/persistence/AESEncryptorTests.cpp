/*
 * Encrypts and decrypts byte buffers and compares the results with a published vector, with the
 * original plaintext or with an expected exception. A null key pointer switches the cipher off,
 * while a key or ciphertext of the wrong size raises. The last tests turn a key into its text form
 * and back, where unusable text gives an empty result instead of an exception.
 */
#include "game/persistence/AESEncryptor.h"

#include "game/persistence/RecordCodecError.h"
#include "game/persistence/SerializationExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace floorbound {
namespace {

Bytes FromHex(std::string_view hex) {
    Bytes bytes;
    // Takes two digits per byte; a leftover single digit at the end is dropped.
    for (std::size_t index = 0; index + 1 < hex.size(); index += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(index, 2)), nullptr, 16)));
    }
    return bytes;
}

Bytes BytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// CBC-AES256 example of NIST SP 800-38A, F.2.5.
TEST(AESEncryptor, MatchesTheNistCbcAes256Vector) {
    const CipherKey key{FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4"),
                        FromHex("000102030405060708090a0b0c0d0e0f")};
    const Bytes plaintext = FromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                                    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const Bytes expected = FromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
                                   "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");
    const Bytes ciphertext = AESEncryptor::Encrypt(plaintext, key);
    ASSERT_EQ(ciphertext.size(), plaintext.size() + 16); // a whole block of padding
    // The vector covers the 32 plaintext bytes, so the padding block stays out of the comparison.
    // This form of std::equal trusts the second range to be long enough, which the ASSERT on the
    // size guarantees.
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), ciphertext.begin()));
    EXPECT_EQ(AESEncryptor::Decrypt(ciphertext, &key), plaintext);
}

TEST(AESEncryptor, PaddingAddsOneToSixteenBytes) {
    const CipherKey key = AESEncryptor::GenerateSymmetricKey();
    for (const std::size_t size : {0, 1, 15, 16, 17, 31, 32, 1000}) {
        const Bytes plaintext(size, 0xA5);
        Bytes stream = plaintext;
        AESEncryptor::EncryptStream(stream, &key);
        // Whole blocks grow too: 15 bytes become 16, but 16 become 32, so there is padding to
        // remove whatever the size.
        EXPECT_EQ(stream.size(), 16 * (size / 16 + 1)) << size;
        EXPECT_EQ(AESEncryptor::Decrypt(stream, &key), plaintext) << size;
    }
}

TEST(AESEncryptor, WithoutAKeyNothingChanges) {
    Bytes stream = BytesOf("plain");
    AESEncryptor::EncryptStream(stream, nullptr);
    EXPECT_EQ(stream, BytesOf("plain"));
    EXPECT_EQ(AESEncryptor::Decrypt(stream, nullptr), BytesOf("plain"));
}

TEST(AESEncryptor, WrongKeysAndDamagedDataRaise) {
    const CipherKey key{Bytes(32, 1), Bytes(16, 2)};
    // Differs in the key and shares the IV. Fixed bytes keep the outcome repeatable, since a
    // random wrong key can by chance leave padding that looks valid.
    const CipherKey otherKey{Bytes(32, 3), Bytes(16, 2)};
    const Bytes ciphertext = AESEncryptor::Encrypt(BytesOf("some record bytes"), key);
    EXPECT_THROW(AESEncryptor::Decrypt(ciphertext, &otherKey), RecordCodecError);
    // 17 bytes of text encrypt to 32, so dropping one leaves 31, which is not a whole number of
    // blocks.
    EXPECT_THROW(AESEncryptor::Decrypt(Bytes(ciphertext.begin(), ciphertext.end() - 1), &key),
                 RecordCodecError);
    // Even an empty plaintext encrypts to one block, so empty ciphertext cannot be genuine.
    EXPECT_THROW(AESEncryptor::Decrypt(Bytes{}, &key), RecordCodecError);
    // A 20-byte key and, below, an 8-byte IV are refused before there is any data to encrypt.
    EXPECT_THROW(AESEncryptor::Encrypt(Bytes{}, CipherKey{Bytes(20, 1), Bytes(16, 2)}), RecordCodecError);
    EXPECT_THROW(AESEncryptor::Encrypt(Bytes{}, CipherKey{Bytes(32, 1), Bytes(8, 2)}), RecordCodecError);
}

TEST(AESEncryptor, KeyTextFormRoundTrips) {
    const CipherKey key = AESEncryptor::GenerateSymmetricKey();
    EXPECT_EQ(key.key.size(), 32u);
    EXPECT_EQ(key.iv.size(), 16u);
    EXPECT_NE(key, AESEncryptor::GenerateSymmetricKey());
    const Bytes text = AESEncryptor::GetRijndaelBytes(key);
    // Base64 turns 32 bytes into 44 characters and 16 bytes into 24; with the separator at index
    // 44 that makes 69.
    EXPECT_EQ(text.size(), 69u);
    EXPECT_EQ(std::count(text.begin(), text.end(), '|'), 1);
    EXPECT_EQ(text[44], '|');
    EXPECT_EQ(AESEncryptor::GetRijndaelKey(text), key);
}

TEST(AESEncryptor, TextsThatAreNotAKeyGiveNoKey) {
    const std::string key = SerializationExtensions::ToStringBase64(Bytes(32, 1));
    const std::string iv = SerializationExtensions::ToStringBase64(Bytes(16, 2));
    // In order: no separator, an empty IV, an empty key, an IV one character short, an IV with a
    // character outside Base64, and a key of 20 bytes.
    for (const std::string& text : {key + iv, key + "|", "|" + iv, key + "|" + iv.substr(1), key + "|!" + iv,
                                    SerializationExtensions::ToStringBase64(Bytes(20, 1)) + "|" + iv}) {
        EXPECT_FALSE(AESEncryptor::GetRijndaelKey(BytesOf(text))) << text;
    }
    // Text after a second separator does not spoil the two parts before it.
    EXPECT_TRUE(AESEncryptor::GetRijndaelKey(BytesOf(key + "|" + iv + "|ignored")));
}

} // namespace
} // namespace floorbound
