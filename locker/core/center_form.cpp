#include "locker/core/center_form.h"

#include <cmath>

namespace quenby::locker {

FormPosition centerform(int screenWidth, int screenHeight, int windowWidth, int windowHeight) {
  // Halves are whole-number divisions of whole numbers; 0.85 of the height is
  // rounded half to even first, as the original arithmetic did.
  const int shortened = static_cast<int>(std::nearbyint(screenHeight * 0.85));
  return {screenWidth / 2 - windowWidth / 2, shortened / 2 - windowHeight / 2};
}

}  // namespace quenby::locker
