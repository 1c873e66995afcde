/*
 * Checks that a reference to an interface which is not itself tracked follows the life of the
 * tracked object implementing it.
 */
#include "engine/core/Ref.h"

#include <gtest/gtest.h>

#include <memory>

namespace floorbound {
namespace {

class Wallet {
public:
    virtual ~Wallet() = default;
    virtual int Coins() const = 0;
};

class Purse : public Tracked, public Wallet {
public:
    int Coins() const override { return 7; }
};

TEST(InterfaceRef, ReachesTheInterfaceWhileItsOwnerLivesAndReadsNullAfter) {
    auto purse = std::make_unique<Purse>();
    const Ref<Wallet> wallet = InterfaceRef<Wallet>(*purse);
    ASSERT_TRUE(wallet);
    EXPECT_EQ(wallet->Coins(), 7);
    // Wallet is the second base, so its address can differ from the Purse's; the cast gives the
    // address to expect.
    EXPECT_EQ(wallet.Get(), static_cast<Wallet*>(purse.get()));

    purse.reset();
    EXPECT_FALSE(wallet);
    EXPECT_EQ(wallet.Get(), nullptr);
}

} // namespace
} // namespace floorbound
