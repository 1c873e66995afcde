#pragma once

namespace floorbound {

class ContentLibrary;

// The shipped content, loaded once for every benchmark that builds rooms or enemies; null when it does
// not load.
const ContentLibrary* ShippedContent();

} // namespace floorbound
