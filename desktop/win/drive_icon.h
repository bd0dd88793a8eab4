#pragma once
// Gives a drive its own icon: a copy of an .ico file in the drive's root and
// an AUTORUN.INF there that names it. Stops at the first failure, so a failed
// copy leaves AUTORUN.INF as it was.
//
//   DriveIconOutcome done = ApplyDriveIcon(DriveRoot(L'C'), L"Local(C)", iconFile);
#include <string>

namespace quenby::desktop {

struct DriveIconOutcome {
  bool ok = false;
  std::wstring message;  // "Sucessfully changed!" or "Somthin' is wrong: " and the system's text
};

// iconName is the copy's name without ".ico"; it must be a plain file name.
DriveIconOutcome ApplyDriveIcon(const std::wstring& driveRoot, const std::wstring& iconName,
                                const std::wstring& iconFile);

}  // namespace quenby::desktop
