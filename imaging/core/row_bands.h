#pragma once
// A large picture is resampled on two threads: the target's rows split in
// two bands, the lower on the caller's thread and the upper on one more (the
// machines the program runs on have at least two cores). Each band reads only
// its own source rows and writes only its own target rows.
#include <cstdint>
#include <functional>

namespace quenby::imaging {

// Calls writeRows(begin, end) for bands of target rows that together cover
// [0, targetHeight): one band when the source has fewer than
// kThreadedPixels pixels or no thread can be started, else two at once.
// An exception from either band is thrown here once both have ended.
void ForEachRowBand(std::int32_t targetHeight, std::int64_t sourcePixels,
                    const std::function<void(std::int32_t begin, std::int32_t end)>& writeRows);

// Below this a second thread costs more to start than it saves.
inline constexpr std::int64_t kThreadedPixels = std::int64_t{1} << 20;

}  // namespace quenby::imaging
