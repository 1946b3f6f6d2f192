#pragma once

namespace engine {

// The version of this build ("0.1.0+<commit>"): a replay recorded by another build is
// refused, since the same input need not give the same run there.
const char* BuildVersion();

}  // namespace engine
