#pragma once
// A bounds-checked look at a module file (.exe, .dll) before the system's
// loader sees it. The loader maps a module as data without checking that its
// resource directory and resource data lie inside the file, and its resource
// functions then read past the end of the mapping. This check reads the same
// structures the way those functions do and refuses a file they would
// overrun. Portable: plain byte arithmetic over the file's bytes.
#include <cstdint>
#include <span>
#include <string>

namespace quenby::icons {

enum class ModuleVerdict {
  Sound,       // every structure the resource functions read lies in the file
  NotAModule,  // no MZ and PE signatures: the loader refuses it by itself
  Damaged,     // a module whose headers or resource tree run outside the file
};

struct ModuleCheck {
  ModuleVerdict verdict = ModuleVerdict::NotAModule;
  // For a damaged module: what is wrong, as the end of a sentence
  // ("its section table runs past the end of the file").
  std::string problem;
};

// The tree is the usual three levels (type, name, language); a deeper tree,
// a node outside the resource section, two nodes sharing bytes (which covers
// loops) or resource data outside the file makes the module damaged.
// With `onlyTypes`, the root's entries are checked but only the subtrees of
// those numbered types below them: all that a caller who finds resources of
// those types alone makes the system read.
ModuleCheck CheckModule(std::span<const std::uint8_t> file, std::span<const std::uint32_t> onlyTypes = {});

}  // namespace quenby::icons
