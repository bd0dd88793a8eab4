; The suite's per-user installer. make-release writes the file lists and passes:
;   VERSION    the suite's version (MAJOR.MINOR.PATCH)
;   STAGE      the folder to install: the shipped folder with its readme and notices
;   LISTS      the folder of files.nsh and uninstall-files.nsh (every file but config.ini)
;   ICON       the program icon; WELCOME the welcome and finish picture
;   OUTFILE    the installer to write
; Installs for the invoking user only: no elevation, nothing outside the user's
; profile. "Uninstall.exe /S" removes it silently and keeps the user's
; settings; add /RemoveSettings to remove them as well.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true
ManifestSupportedOS Win10

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define PRODUCT "Quenby"
!define PUBLISHER "Quenby"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quenby"
; The launcher's caption: a running Tessera is found by it.
!define LAUNCHER_CAPTION "Quenby Glyphwright 5"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Quenby"
; Installing again goes where the last install went.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${WELCOME}"
!define MUI_ABORTWARNING

!define MUI_WELCOMEPAGE_TEXT "$(WelcomeText)"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\Tessera.exe"
!define MUI_FINISHPAGE_RUN_TEXT "$(RunTessera)"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; English first: the language of any system that is not Chinese.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "SimpChinese"

LangString WelcomeText ${LANG_ENGLISH} "Setup will install Quenby ${VERSION} for you alone: into your user folder, with no administrator rights.$\r$\n$\r$\nTessera changes the icons of the desktop, folders and drives, and creates and collects icons. Cloister locks folders behind a master password.$\r$\n$\r$\nClick Next to continue."
LangString WelcomeText ${LANG_SIMPCHINESE} "安装程序将只为您安装 Quenby ${VERSION}：装入您的用户文件夹，无需管理员权限。$\r$\n$\r$\nTessera 更改桌面、文件夹和驱动器的图标，并制作和收集图标。Cloister 用主密码锁定文件夹。$\r$\n$\r$\n单击“下一步”继续。"
LangString RunTessera ${LANG_ENGLISH} "Start Tessera"
LangString RunTessera ${LANG_SIMPCHINESE} "启动 Tessera"
LangString TesseraRunning ${LANG_ENGLISH} "Tessera is running. Close it, then choose Retry."
LangString TesseraRunning ${LANG_SIMPCHINESE} "Tessera 正在运行。请先关闭它，然后选择“重试”。"
LangString RemoveSettings ${LANG_ENGLISH} "Also remove your Quenby settings?$\r$\n$\r$\nChoose No to keep them for a later install."
LangString RemoveSettings ${LANG_SIMPCHINESE} "同时删除您的 Quenby 设置吗？$\r$\n$\r$\n选择“否”将保留设置，供以后安装使用。"
LangString TesseraShortcut ${LANG_ENGLISH} "Change the icons of the desktop, folders and drives; create and collect icons"
LangString TesseraShortcut ${LANG_SIMPCHINESE} "更改桌面、文件夹和驱动器的图标；制作和收集图标"
LangString CloisterShortcut ${LANG_ENGLISH} "Lock folders behind a master password"
LangString CloisterShortcut ${LANG_SIMPCHINESE} "用主密码锁定文件夹"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
!macro VersionKeys LANG
  VIAddVersionKey /LANG=${LANG} "ProductName" "${PRODUCT}"
  VIAddVersionKey /LANG=${LANG} "CompanyName" "${PUBLISHER}"
  VIAddVersionKey /LANG=${LANG} "FileDescription" "${PRODUCT} ${VERSION} setup"
  VIAddVersionKey /LANG=${LANG} "FileVersion" "${VERSION}"
  VIAddVersionKey /LANG=${LANG} "ProductVersion" "${VERSION}"
  VIAddVersionKey /LANG=${LANG} "LegalCopyright" "Quenby"
!macroend
!insertmacro VersionKeys ${LANG_ENGLISH}
!insertmacro VersionKeys ${LANG_SIMPCHINESE}

; Files the running launcher holds cannot be replaced or removed on Windows.
!macro WaitForTesseraToClose
  ${Do}
    FindWindow $0 "" "${LAUNCHER_CAPTION}"
    ${If} $0 == 0
      ${Break}
    ${EndIf}
    ${IfNot} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(TesseraRunning)" /SD IDCANCEL IDRETRY`
      Abort
    ${EndIf}
  ${Loop}
!macroend

Section "Quenby"
  SetShellVarContext current
  !insertmacro WaitForTesseraToClose

  ; An older version: its own uninstaller takes away its files, shortcuts and
  ; entry in place (and keeps the user's settings) before the new files come.
  ${If} ${FileExists} "$INSTDIR\Uninstall.exe"
    DetailPrint "Removing the version installed before"
    ExecWait '"$INSTDIR\Uninstall.exe" /S _?=$INSTDIR'
    Delete "$INSTDIR\Uninstall.exe"
  ${EndIf}

  SetOutPath "$INSTDIR"
  !include "${LISTS}\files.nsh"
  SetOutPath "$INSTDIR"

  ; config.ini holds the user's settings once the program has run: an install
  ; over it keeps every value, takes the new version and adds the keys the
  ; user's file lacks.
  ${If} ${FileExists} "$INSTDIR\config.ini"
    !include "${LISTS}\merge-settings.nsh"
  ${Else}
    File "${STAGE}/config.ini"
  ${EndIf}

  WriteUninstaller "$INSTDIR\Uninstall.exe"

  ; Started from here, the programs find their files beside them.
  CreateShortcut "$SMPROGRAMS\Tessera.lnk" "$INSTDIR\Tessera.exe" "" "$INSTDIR\Tessera.exe" 0 SW_SHOWNORMAL "" "$(TesseraShortcut)"
  CreateShortcut "$SMPROGRAMS\Cloister.lnk" "$INSTDIR\Cloister.exe" "" "$INSTDIR\Cloister.exe" 0 SW_SHOWNORMAL "" "$(CloisterShortcut)"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Tessera.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Language" "$LANGUAGE"
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Function un.onInit
  ; The uninstaller speaks the language the installer spoke.
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "Language"
  ${If} $0 != ""
    StrCpy $LANGUAGE $0
  ${EndIf}
FunctionEnd

Section "Uninstall"
  SetShellVarContext current
  !insertmacro WaitForTesseraToClose

  ; The settings: in config.ini beside the programs and, where the program
  ; folder could not be written, under %APPDATA%\Quenby. Kept unless the user
  ; says otherwise (silently: unless /RemoveSettings is given).
  StrCpy $1 "keep"
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/RemoveSettings" $2
  ${IfNot} ${Errors}
    StrCpy $1 "remove"
  ${ElseIf} ${Cmd} `MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "$(RemoveSettings)" /SD IDNO IDYES`
    StrCpy $1 "remove"
  ${EndIf}

  Delete "$SMPROGRAMS\Tessera.lnk"
  Delete "$SMPROGRAMS\Cloister.lnk"
  ; Only the files this version installed, never the whole folder: files the
  ; user put there stay, and with them the folder.
  !include "${LISTS}\uninstall-files.nsh"
  Delete "$INSTDIR\Uninstall.exe"
  ${If} $1 == "remove"
    Delete "$INSTDIR\config.ini"
    RMDir /r "$APPDATA\Quenby"
  ${EndIf}
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
