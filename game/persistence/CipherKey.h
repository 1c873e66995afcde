#pragma once

#include "game/persistence/Bytes.h"

namespace floorbound {

// An AES key with the IV that belongs to it; every record encrypted with one key uses the same IV.
// The mode is always CBC and the padding always PKCS#7. Holds secret material: never log it.
struct CipherKey {
    Bytes key; // 16, 24 or 32 bytes; generated keys have 32
    Bytes iv;  // 16 bytes

    bool operator==(const CipherKey&) const = default;
};

} // namespace floorbound
