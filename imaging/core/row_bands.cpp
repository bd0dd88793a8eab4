#include "imaging/core/row_bands.h"

#include <exception>
#include <system_error>
#include <thread>

namespace quenby::imaging {

void ForEachRowBand(std::int32_t targetHeight, std::int64_t sourcePixels,
                    const std::function<void(std::int32_t begin, std::int32_t end)>& writeRows) {
  if (sourcePixels < kThreadedPixels || targetHeight < 2) {
    writeRows(0, targetHeight);
    return;
  }
  const std::int32_t split = targetHeight / 2;
  std::exception_ptr upperFailure;
  std::thread upper;
  try {
    upper = std::thread([&] {
      try {
        writeRows(split, targetHeight);
      } catch (...) {
        upperFailure = std::current_exception();
      }
    });
  } catch (const std::system_error&) {
    writeRows(0, targetHeight);  // no thread to be had: all on this one
    return;
  }
  std::exception_ptr lowerFailure;
  try {
    writeRows(0, split);
  } catch (...) {
    lowerFailure = std::current_exception();
  }
  upper.join();
  if (lowerFailure) std::rethrow_exception(lowerFailure);
  if (upperFailure) std::rethrow_exception(upperFailure);
}

}  // namespace quenby::imaging
