#pragma once
// Where the locker's windows sit: horizontally centred, with their centre at
// 42.5 percent of the screen height rather than at half of it.
namespace quenby::locker {

struct FormPosition {
  int left = 0;
  int top = 0;
};

FormPosition centerform(int screenWidth, int screenHeight, int windowWidth, int windowHeight);

}  // namespace quenby::locker
