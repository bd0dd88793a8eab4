#pragma once
// Gives a drive its own icon: a copy of an .ico file in the drive's root and
// the icon= key of AUTORUN.INF's [autorun] section naming it. Every other
// line of an existing AUTORUN.INF stays as it was; an icon file of the same
// name is replaced only when the user agrees. Stops at the first failure,
// before anything is written when it can.
//
//   DriveIconOutcome done = ApplyDriveIcon(DriveRoot(L'C'), L"Local(C)", iconFile, askUser);
#include <functional>
#include <string>

namespace quenby::desktop {

struct DriveIconOutcome {
  bool ok = false;
  // "Sucessfully changed!", "Somthin' is wrong: " and what failed, or empty
  // when the user chose to keep the existing icon file.
  std::wstring message;
};

// Asked with the path of an existing icon file; true replaces it.
using ReplaceQuestion = std::function<bool(const std::wstring& existingFile)>;

// iconName is the copy's name without ".ico"; it must be a plain file name.
DriveIconOutcome ApplyDriveIcon(const std::wstring& driveRoot, const std::wstring& iconName,
                                const std::wstring& iconFile, const ReplaceQuestion& mayReplace);

}  // namespace quenby::desktop
