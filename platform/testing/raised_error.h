#pragma once
// Runs an action that must raise an ObjectError and returns that error, so a
// test can check its number, description and source.
//
//   const ObjectError e = Raised([&] { icon.SaveIcon(""); });
#include <gtest/gtest.h>

#include "platform/core/error.h"

namespace quenby::testing {

template <typename Action>
ObjectError Raised(Action action) {
  try {
    action();
  } catch (const ObjectError& e) {
    return e;
  }
  ADD_FAILURE() << "no error raised";
  return ObjectError(0, "", "");
}

}  // namespace quenby::testing
