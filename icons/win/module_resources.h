#pragma once
// Lists the resource types of a module, and the resource names of each type.
// The module is opened as data only: no code of it runs.
#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "icons/core/module_icons.h"
#include "platform/win/handles.h"

namespace quenby::icons {

class ModuleResources {
 public:
  ModuleResources() = default;
  ModuleResources(ModuleResources&&) noexcept = default;
  ModuleResources& operator=(ModuleResources&&) noexcept = default;

  static std::string ResourceTypeName(std::int32_t type);
  int ResourceTypeCount() const { return static_cast<int>(types_.size()); }
  int IndexOfResourceType(std::int32_t type) const;
  ResourceKey ResourceType(int index) const;
  int ResourceNameCount(int typeIndex) const;
  ResourceKey ResourceName(int typeIndex, int nameIndex) const;

  bool GetResourceTypes();
  bool GetResourceNames(int index);

  const std::filesystem::path& file() const { return file_; }
  // Checks and opens the module; raises 1049 with the system's message when it
  // cannot, or with what is wrong when the module is damaged or truncated.
  void file(const std::filesystem::path& file);
  void UnloadModule();
  HMODULE hModule() const { return module_.get(); }
  void Clear();

 private:
  struct TypeEntry {
    std::int32_t number;  // 0 for a named type
    std::string name;     // empty for a numbered type
  };
  struct NameSlot {
    int typeIndex = 0;  // 0 = free
    std::vector<ResourceKey> names;
  };
  const NameSlot& SlotOf(int typeIndex) const;

  std::filesystem::path file_;
  KernelHandle moduleFile_;  // keeps the checked file from being rewritten while it is open
  Module module_;
  std::vector<TypeEntry> types_;
  std::vector<NameSlot> slots_;
};

}  // namespace quenby::icons
